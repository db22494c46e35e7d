#pragma once
// The sister modules of the older contribution builds as one table: per
// binding of the clone record its module, candidate paths, set-up calls and
// whether it logs (LogDisable at its release). The main window makes the
// bindings, loads them in table order when it activates (each with its
// missing-module message; one still missing is logged "<file> НЕ загружен"
// at level 0 and gets no call) and releases them in table order when it
// closes (Retreat, LogDisable where it logs, unload), a row released last
// after the others. The 2010 build's five rows; the 2014 and 2015 builds
// bind the tariff codes (Mirel14a) second and release them last.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Tiral/OlderFrame.h"
#include "modules/common/QzSisters.h"

namespace tiral {

// What the set-up hands over besides the clone's folders: the viewer of the
// local settings and the working month 1..12. The year is the number the
// clone holds (the leading digits of its year text).
struct TSisterValues {
  std::string Viewer;
  std::int32_t Month = 1;
};

struct TOlderSisterRow {
  std::string_view Module;
  TQzDll* (*Binding)(THeadVarItem& c);  // the clone's field
  std::vector<TQzCandidate> Candidates;
  bool Logs = false;  // the log set-up first, LogDisable at the release
  void (*SetUp)(THeadVarItem& c, const TQzModule& module, const TSisterValues& values);
  bool ReleasedLast = false;  // released after every other row
};

// Dramin08a, Tarlo08a on "Tiral", Tarlo08a on "TRFSS", Yolan08a, Parvis08a.
const std::vector<TOlderSisterRow>& SistersOlder2010();
// The 2014 and 2015 builds: Dramin08a (its candidates named from
// PathQzBase + "Bestor\", the same files), Mirel14a, then the other four;
// Mirel14a released after Parvis08a.
const std::vector<TOlderSisterRow>& SistersOlder2014();

// The rows' bindings made (DllMirel only where the table has it).
void SistersOlderMake(THeadVarItem& c, const std::vector<TOlderSisterRow>& rows);
// Each row loaded and set up in table order: true when all loaded.
bool SistersOlderLoad(THeadVarItem& c, const std::vector<TOlderSisterRow>& rows, const TQzModule& module,
                      const TSisterValues& values);
// Each loaded one released in table order, the rows released last after the others.
void SistersOlderClose(THeadVarItem& c, const std::vector<TOlderSisterRow>& rows);
// The bindings freed (what is still loaded unloaded), the fields emptied.
void SistersOlderFree(THeadVarItem& c);

}  // namespace tiral
