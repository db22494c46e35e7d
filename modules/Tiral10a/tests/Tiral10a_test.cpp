// The 2010 to 2013 contribution build as its hosts load it: through the
// binding class TDllTiral10a, and in the module test host with the set-up
// given as commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(Tiral10aBuild, ExactlyTheNineteenExports) {
  const char* present[] = {"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",  "LogLevelSet", "LogDefine",
                           "LogEnable",       "LogDisable",    "CloneCreate", "CloneFree",   "Alarm",
                           "Retreat",         "PathQzBaseSet", "PathBDSet",   "PathSysSet",  "PathExpSet",
                           "PrnAppSet",       "PrnPathSet",    "YearSet",     "Execute"};
  const char* absent[] = {"FileNameSet", "FileNameGet", "FileExtSet", "MonthSet",
                          "PathAppSet",  "PathDataSet", "ExecuteCard"};
  TDllTiral10a dll;
  dll.Candidates = {QZ_MODULE_DLL};
  ASSERT_TRUE(dll.Load());
  for (const char* e : present) EXPECT_TRUE(dll.ProcExists(e)) << e;
  for (const char* e : absent) EXPECT_FALSE(dll.ProcExists(e)) << e;
  EXPECT_EQ(dll.Version(), "20161214");
  dll.Unload();
}

class Tiral10aHost : public ::testing::Test {
 protected:
  // The host with the set-up as commands (the four parents, viewer, print
  // folder, year), then `commands`.
  qztest::ScriptedRun Run(const std::vector<std::string>& commands, const std::string& pathBD = "", bool log = true,
                          const std::string& script = "") {
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
    std::vector<std::string> args = {"--dll", QZ_MODULE_DLL, "--setup", "none", "--level", "10"};
    if (log) args.insert(args.end(), {"--log", tree / "Log/"});
    for (const std::string& c :
         {"call PathQzBaseSet t:" + tree / "Q/", "call PathBDSet t:" + (pathBD.empty() ? tree / "B/" : pathBD),
          "call PathSysSet t:" + tree / "S/", "call PathExpSet t:" + tree / "E/", std::string("call PrnAppSet t:"),
          "call PrnPathSet t:" + tree / "Elsewhere/", "call YearSet t:" + year})
      args.push_back(c);
    args.insert(args.end(), commands.begin(), commands.end());
    return qztest::RunScripted(scripts, script, QZ_MODULE_HOST, args);
  }
  std::string Log(const std::string& folder = "Log") {
    std::string text;
    if (!fs::exists(tree / folder)) return text;
    for (const auto& e : fs::directory_iterator(tree / folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return U(text);
  }
  qztest::TempDir tree, scripts;
  std::string year = "2012";
};

TEST_F(Tiral10aHost, VersionLogLinesAndNoCount) {
  // Execute shows the main window; without its five sisters each one's
  // message comes, then the window closes
  std::string missing;
  for (int i = 0; i < 5; ++i) missing += "window FormQzMsg\n  click CancelButton\nend\n";
  const auto r = Run({"CallBuffer VersionYYYYMMDD b:9", "CallVoid LogEnable", "CallVoid LogDisable", "Alarm", "Alarm",
                      "Execute", "Retreat", "Retreat", "Retreat"},
                     "", true, missing);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("VersionYYYYMMDD - 8 \"20161214\""), std::string::npos) << r.out;
  // every Retreat answers true: nothing is counted
  EXPECT_NE(r.out.find("Alarm 1\nAlarm 1\nExecute 1\nRetreat 1\nRetreat 1\nRetreat 1\n"), std::string::npos) << r.out;
  const std::string log = Log();
  for (const char* line : {"Tiral10a: (10) Alarm(0)...", "Tiral10a: (10) Alarm(0) Done", "Tiral10a: (10) Retreat(0)...",
                           "Tiral10a: (10) Retreat(0) Done"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(Count(log, "Alarm(0) Done"), 2u) << log;
  EXPECT_EQ(Count(log, "Retreat(0) Done"), 3u) << log;
  // no version marker, no count
  EXPECT_EQ(log.find(U(" Версия="_cp)), std::string::npos) << log;
  EXPECT_EQ(log.find("AlarmCount"), std::string::npos) << log;
  // the host's log stays the log; the local log folder is made for the sisters
  EXPECT_TRUE(fs::is_directory(tree / "E/Tiral10/Log"));
  EXPECT_TRUE(fs::is_empty(tree / "E/Tiral10/Log"));
  // the print folder given is replaced
  EXPECT_TRUE(fs::is_directory(tree / "E/Tiral10/Rtf"));
  EXPECT_FALSE(fs::exists(tree / "Elsewhere"));
}

TEST_F(Tiral10aHost, WithoutALogFolderNothingIsLogged) {
  const auto r = Run({"Alarm", "Retreat"}, "", false);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(fs::is_empty(tree / "E/Tiral10/Log"));
  EXPECT_TRUE(Log().empty());
}

TEST_F(Tiral10aHost, AFailingDataBaseRefusesTheAlarm) {
  // the folder routine's question about the drive letter cancelled
  const auto r = Run({"Alarm"}, "Z:\\Missing\\", true, "window FormQzMsg\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
  EXPECT_EQ(r.exitCode, 4) << r.err << r.out;
  EXPECT_NE(r.out.find("Alarm 0"), std::string::npos) << r.out;
  // the program folder was formed, nothing after the data folder
  EXPECT_TRUE(fs::is_directory(tree / "Q/Tiral10"));
  EXPECT_FALSE(fs::exists(tree / "E/Tiral10"));
  EXPECT_FALSE(fs::exists(tree / "Q/People"));
  EXPECT_NE(Log().find("Tiral10a: (10) Alarm(0) Done"), std::string::npos);
}

// The main window over the real code lists, budgets and departments and
// the personnel stand-in, each where the sister table looks: the limit of
// the year, also for years the program itself would not give this build,
// the year record of a first start copied and logged; closed with Esc.
TEST_F(Tiral10aHost, TheWindowShowsTheLimitOfTheYear) {
  const std::pair<const char*, const char*> cases[] = {
      {"2013", "568000.00"}, {"2009", "624000.00"}, {"2014", "624000.00"}};
  for (const char* f : {"Q/Bestor", "Q/WinOrvel/Dll"}) fs::create_directories(tree / f);
  fs::copy_file(QZ_DRAMIN08A, tree / "Q/Bestor/Dramin08a.so");
  fs::copy_file(QZ_TARLO08A, tree / "Q/WinOrvel/Tarlo08a.so");
  fs::copy_file(QZ_YOLAN08A, tree / "Q/WinOrvel/Yolan08a.so");
  fs::copy_file(QZ_PARVIS08A, tree / "Q/WinOrvel/Dll/Parvis08a.so");
  for (const auto& [y, limit] : cases) {
    SCOPED_TRACE(y);
    year = y;
    qztest::MakePersonnel(tree / ("B/Bestor/Data/" + year + "/Main.QzB"), {});
    const std::string script = "window FormMain\n  expect EditPredSym " + std::string(limit) + "\n  expect Label11 \"" +
                               U("С начала "_cp) + year + U(" года"_cp) + "\"\n  key . Esc\nend\n";
    const auto r = Run({"Alarm", "Execute", "Retreat"}, "", true, script);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
    const std::string log = Log();
    EXPECT_EQ(log.find(U("НЕ загружен"_cp)), std::string::npos) << log;
    EXPECT_NE(log.find(U("Нет Ini-файла \""_cp)), std::string::npos) << log;
    EXPECT_NE(log.find(year + U("\\Init.QzB\" из \""_cp)), std::string::npos) << log;
    EXPECT_EQ(log.find(U(" НЕ выполнено"_cp)), std::string::npos) << log;
    fs::remove_all(tree / "Log");
  }
}

}  // namespace
