#pragma once
// Which contribution build serves a working year, and one run of it: the
// build bound through its binding class, handed the program's folders, log
// settings and the year, raised, its card file shown, released. Every step
// begun is closed again in reverse order, whatever ends the run.
#include <memory>
#include <string>
#include <string_view>

#include "library/modules/bindings/DllFamily.h"
#include "platform/ui/graphics.h"
#include "tiral10/HeadVar.h"

struct TTiralBuild {
  std::string_view Name;                   // the module's file name without extension
  bool PrnPath;                            // hands over the print folder
  std::unique_ptr<TTiralCards> (*Bind)();  // a new object of its binding class
};

// The build of a working year: none for 2009 and below; 2010 to 2013 the
// 2010 rules; 2014, 2015 and 2016 their own; 2017 and later the 2017 rules.
const TTiralBuild* TiralBuildOf(int year);

// The year the newest build was made for; later years get a warning.
inline constexpr int kTiralNewest = 2017;

// A new binding object of the build, its candidates under the program's
// folder (the file itself, in "Dll\", in "Dll\<build>\") and its
// missing-module text naming the file.
std::unique_ptr<TTiralCards> TiralBindingOf(const TTiralBuild& build, const std::string& pathApp);

// One run for the year edit's text (steps from reading the year to the
// closing log line): a year of 2009 or below is refused with its message,
// a year above the newest build's is warned about and runs that build.
void TiralRun(const TTiralVar& hv, std::string_view yearText, const plat::ui::Bitmap& icon);
