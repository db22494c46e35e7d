/*
 * Works out the working year, fills in the host's settings from the program's folder, and lets
 * TModuleHost load and run the module. BestorRun ties the steps together: the year comes from the
 * argument or, with none given, from the payroll settings, and without a year the run ends before
 * a log folder is made or a module sought.
 */
#include "outside/Bestor/Bestor.h"

#include <ostream>
#include <sstream>

#include "modules/common/settings/IniDUse.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

constexpr const char* kModule = "Dramin16a";

}  // namespace

std::optional<int> BestorYear(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].size() != 4) return std::nullopt;
  // The length is known to be four here, so once the digits pass, std::stoi can neither throw nor
  // overflow: "2019" gives 2019, "20x7" gives none.
  for (char c : args[0])
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(args[0]);
}

std::optional<int> BestorStoredYear(const std::string& programFolder) {
  TDatabaseIni settings;
  settings.SetFileName(programFolder + "..\\WinOrvel\\Data\\Init.QzB");
  if (!settings.LoadExisting()) return std::nullopt;
  return BestorYear({settings.Year()});
}

THostSettings BestorSettings(const std::string& programFolder, int year) {
  THostSettings s;
  const std::string& bestor = programFolder;
  for (const char* candidate : {"Dramin16a.so", "Dll\\Dramin16a.so", "Dll\\Dramin16a\\Dramin16a.so"})
    s.Candidates.push_back(bestor + candidate);
  s.LogFolder = bestor + "Log\\";
  s.LogLevel = 1;
  s.Icon = plat::ui::Bitmap(16, 16, plat::ui::Rgb(0, 0, 128));
  s.SetUp = THostSetUp::Newer;
  // the newer set-up hands over the parents of these: <root> each time
  s.Folders.App = bestor;
  s.Folders.Data = bestor + "Data\\";
  s.Folders.System = bestor + "..\\System\\";
  s.Year = year;
  return s;
}

int BestorRun(const std::vector<std::string>& args, const std::string& programFolder, std::ostream& err) {
  // The stored year stands in for a missing argument but never for a bad one: "17" ends in the
  // usage text even when the payroll has a year.
  const std::optional<int> year = args.empty() ? BestorStoredYear(programFolder) : BestorYear(args);
  if (!year) {
    err << plat::Cp1251ToUtf8("Картотека отдела кадров: укажите рабочий год, четыре цифры:\n"_cp) << "  Bestor YYYY\n";
    return kHostBadCommand;
  }
  const THostSettings settings = BestorSettings(programFolder, *year);
  plat::CreateFolder(settings.LogFolder);
  // the module's own messages tell the user; the host's answers are nobody's
  std::ostringstream answers, complaints;
  TModuleHost host(answers, complaints);
  host.Name = "Bestor";
  host.Dll().SetMissingModule(kModule);
  const int code = host.Run(settings, {{"Bestor", "Alarm"}, {"Bestor", "func Execute t:"}, {"Bestor", "Retreat"}});
  if (code != kHostOk) err << complaints.str();
  return code;
}
