#pragma once
// A 2014 or 2015 build run by the module test host over a tree laid out as
// the builds find their sisters (the real code lists, budgets and
// departments, the personnel and tariff-code stand-ins), with one person and
// one card of the year written by their record classes. The build's frame
// runs in-process once only to name the year's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// The older builds' nineteen exports (and none of their sisters' set-up)
// in the built module, and its version.
template <class Binding>
void ExpectOlderExports() {
  const char* present[] = {"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",  "LogLevelSet", "LogDefine",
                           "LogEnable",       "LogDisable",    "CloneCreate", "CloneFree",   "Alarm",
                           "Retreat",         "PathQzBaseSet", "PathBDSet",   "PathSysSet",  "PathExpSet",
                           "PrnAppSet",       "PrnPathSet",    "YearSet",     "Execute"};
  Binding dll;
  dll.Candidates = {QZ_MODULE_DLL};
  ASSERT_TRUE(dll.Load());
  for (const char* e : present) EXPECT_TRUE(dll.ProcExists(e)) << e;
  for (const char* e : {"FileNameSet", "MonthSet", "PathAppSet", "ExecuteCard"}) EXPECT_FALSE(dll.ProcExists(e)) << e;
  EXPECT_EQ(dll.Version(), "20161214");
  dll.Unload();
}

template <class Frame>
class OlderHostOf : public ::testing::Test, public OlderFolders {
 protected:
  // The tree of `year` with its person and card.
  void Lay(const std::string& year) {
    PlaceAll();
    Frame frame;
    std::int32_t n = -1;
    frame.CloneCreate(&n);
    tiral::THeadVarItem& c = *frame.HeadVarItemOf(n);
    Root(c);
    frame.YearSet(n, year);
    ASSERT_EQ(frame.AlarmOlder(n), 1);
    ASSERT_TRUE(tiral::SetYearPaths(c, year));
    Persons(year, OnePerson());
    Cards(c.FileCards, OneCard());
    frame.CloneFree(n);
  }
  // The host with the four parents and the year, logging from `level`,
  // then the commands, its windows answered by `script`.
  qztest::ScriptedRun Host(const std::string& year, const std::vector<std::string>& commands,
                           const std::string& script = "", int level = 10) {
    std::vector<std::string> args = {"--dll",   QZ_MODULE_DLL,         "--setup", "none",
                                     "--level", std::to_string(level), "--log",   tree / "Log/"};
    for (const std::string& c :
         {"call PathQzBaseSet t:" + tree / "Q/", "call PathBDSet t:" + tree / "B/", "call PathSysSet t:" + tree / "S/",
          "call PathExpSet t:" + tree / "E/", "call YearSet t:" + year})
      args.push_back(c);
    args.insert(args.end(), commands.begin(), commands.end());
    return qztest::RunScripted(scripts, script, QZ_MODULE_HOST, args);
  }
  // Alarm, Execute with its windows answered by `script`, Retreat.
  qztest::ScriptedRun Execute(const std::string& year, const std::string& script) {
    return Host(year, {"Alarm", "Execute", "Retreat"}, script);
  }
  // The log as UTF-8.
  std::string Log() const { return plat::Cp1251ToUtf8(OlderFolders::Log()); }
  qztest::TempDir scripts;
};

}  // namespace qztest
