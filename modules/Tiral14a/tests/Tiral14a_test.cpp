// The 2014 contribution build as its hosts load it: through its binding
// class (the nineteen exports, its version) and in the module test host
// (its log prefix, no version line, no count).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/scripted_run.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

TEST(Tiral14aBuild, TheNineteenExportsAndItsVersion) {
  const char* present[] = {"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",  "LogLevelSet",   "LogDefine",
                           "LogEnable",       "LogDisable",    "CloneCreate", "CloneFree",     "Alarm",
                           "Retreat",         "PathQzBaseSet", "PathBDSet",   "PathSysSet",    "PathExpSet",
                           "PrnAppSet",       "PrnPathSet",    "YearSet",     "Execute"};
  TDllTiral14a dll;
  dll.Candidates = {QZ_MODULE_DLL};
  ASSERT_TRUE(dll.Load());
  for (const char* e : present) EXPECT_TRUE(dll.ProcExists(e)) << e;
  for (const char* e : {"FileNameSet", "MonthSet", "PathAppSet", "ExecuteCard"}) EXPECT_FALSE(dll.ProcExists(e)) << e;
  EXPECT_EQ(dll.Version(), "20161214");
  dll.Unload();
}

TEST(Tiral14aHost, ItsPrefixAndEveryAlarmFormsAgain) {
  qztest::TempDir tree, scripts;
  for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
  std::vector<std::string> args = {"--dll", QZ_MODULE_DLL, "--setup", "none", "--level", "10", "--log", tree / "Log/"};
  for (const std::string& c : {"call PathQzBaseSet t:" + tree / "Q/", "call PathBDSet t:" + tree / "B/",
                               "call PathSysSet t:" + tree / "S/", "call PathExpSet t:" + tree / "E/",
                               std::string("call YearSet t:2014")})
    args.push_back(c);
  for (const char* c : {"Alarm", "Alarm", "Retreat", "Retreat", "Retreat"}) args.push_back(c);
  const auto r = qztest::RunScripted(scripts, "", QZ_MODULE_HOST, args);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("Alarm 1\nAlarm 1\nRetreat 1\nRetreat 1\nRetreat 1\n"), std::string::npos) << r.out;
  std::string log;
  for (const auto& e : fs::directory_iterator(tree / "Log")) {
    std::ifstream in(e.path(), std::ios::binary);
    log += U(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_NE(log.find("Tiral14a: (10) Alarm(0) Done"), std::string::npos) << log;
  EXPECT_EQ(log.find(U(" Версия="_cp)), std::string::npos) << log;
  EXPECT_EQ(log.find("AlarmCount"), std::string::npos) << log;
  EXPECT_EQ(log.find(std::string(20, '~')), std::string::npos) << log;
}

}  // namespace
