#pragma once
// Bestor: the personnel program as the suite needs it, a launcher of the
// full card file of Dramin16a for a working year. Installed in
// <root>/Bestor/ beside the module, it loads Dramin16a from the candidates
// the contribution modules use (<root>/Bestor/Dramin16a.so, then Dll/ and
// Dll/Dramin16a/ below it), sets up its log in <root>/Bestor/Log/, the
// icon, the four bases as <root>, no viewer (documents open through the
// desktop) and the year, then raises it, shows the card file, and lets it go.
//
//   Bestor [YYYY]
//
// Without a year it opens the working year of the payroll database
// (ГОД of <root>/WinOrvel/Data/Init.QzB).
//
// Exit codes are those of the module host (ModuleHost.h): 0 the card file
// ran; 1 no year given (how to start it is printed); 2 the module could not
// be loaded (after its message); 4 the module refused to open.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "modules/common/host/ModuleHost.h"

// The working year of the arguments: one argument of four digits.
std::optional<int> BestorYear(const std::vector<std::string>& args);

// The working year stored in the payroll database's settings beside the
// program's folder (1251, ending with a separator); none when the settings
// file is missing or holds no four-digit year. The file is never created.
std::optional<int> BestorStoredYear(const std::string& programFolder);

// What the host hands the module, for the program's folder (1251, ending
// with a separator: <root>/Bestor/) and the year.
THostSettings BestorSettings(const std::string& programFolder, int year);

// The whole run; the exit code. Complaints go to err.
int BestorRun(const std::vector<std::string>& args, const std::string& programFolder, std::ostream& err);
