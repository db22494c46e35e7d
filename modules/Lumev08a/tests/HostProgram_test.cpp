// The 2008 vacation module run by the module test host in an installed
// tree (its binding TLordDll, as TDllLumev08a is): exactly the frame's
// exports; the older set-up, nested Alarms, the cut file name, Execute with
// the personnel stand-in (the list "..." closed with Cancel: 0) and
// without it (its message, 0).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "library/tests/scripted_run.h"
#include "modules/common/tests/exports.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"

namespace {

// The tests start the host as a separate program over a tree under a temporary folder. Place puts
// the modules into that tree, Args builds the host's command line, and Root and Data end in a
// slash, so the folder names are joined on without one.
class Lumev08Host : public ::testing::Test {
 protected:
  std::string Root() const { return root_.path() + "/"; }
  // The folder is relative to Root and must end in "/": "Bestor/" and "Dramin07a" give
  // Bestor/Dramin07a.so. It is made first because copy_file does not create missing parents.
  std::string Place(const std::string& module, const std::string& folder) {
    std::string to = Root() + folder + module + ".so";
    std::filesystem::create_directories(Root() + folder);
    std::filesystem::copy_file(std::string(QZ_TEST_DLL_DIR) + "/" + module + ".so", to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  // The commands follow the options in the order given, which is the order of the answers the
  // tests compare. Year 2009 and month 3 give the data file 2009/Lumev03.QzB.
  std::vector<std::string> Args(const std::string& dll, std::vector<std::string> commands) {
    std::vector<std::string> args = {"--dll",  dll,    "--setup", "older", "--app",   Root() + "WinOrvel/",
                                     "--data", Data(), "--year",  "2009",  "--month", "3"};
    args.insert(args.end(), commands.begin(), commands.end());
    return args;
  }
  std::string Data() const { return Root() + "WinOrvel/Data/"; }
  qztest::TempDir root_;
};

// The sets are compared for equality, so an extra export fails the test just as a missing one
// does.
TEST_F(Lumev08Host, ExportsExactlyTheFramesSet) {
  EXPECT_EQ(qztest::DefinedExports(QZ_LUMEV08A),
            (std::set<std::string>{"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",   "LogLevelSet",   "LogDefine",
                                   "LogEnable",       "LogDisable",    "CloneCreate",  "CloneFree",     "PathAppSet",
                                   "PathDataSet",     "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "FileNameSet",
                                   "FileExtSet",      "FileNameGet",   "YearSet",      "MonthSet",      "PrnAppSet",
                                   "PrnPathSet",      "Alarm",         "Retreat",      "Execute"}));
}

TEST_F(Lumev08Host, TheHostRunsTheListWithThePersonnelStandIn) {
  const std::string dll = Place("Lumev08a", "WinOrvel/Dll/");
  Place("Gendo08a", "WinOrvel/Dll/");
  Place("Dramin07a", "Bestor/");
  {
    // This scope covers only the writing of the personnel file and is closed before the host is
    // started.
    qztest::DraminBuild build;
    std::filesystem::create_directories(Root() + "Bestor/Data/2009");
    qztest::MakePersonnel(Root() + "Bestor/Data/2009/Main.QzB",
                          {{{S("К"_cp), "20090"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("ИВАНОВ"_cp)}}});
  }
  std::filesystem::create_directories(Data() + "2009");
  const qztest::ScriptedRun r = qztest::RunScripted(
      root_,
      "window FormMain\n  expect BitBtnAdd " + plat::Cp1251ToUtf8("Доба&вить"_cp) + "\n  click BitBtnCancel\nend\n",
      QZ_MODULE_HOST,
      Args(dll, {"Alarm", "Alarm", "find FileNameGet b:3", "Execute", "Retreat", "Retreat", "Retreat"}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Two Alarms are followed by three Retreats, and the third, with no Alarm left to match it,
  // still answers 1. The buffer of 3 gives back just "Lum".
  EXPECT_EQ(r.out, "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Lum\"\nExecute 0\nRetreat 1\nRetreat 1\nRetreat 1\n");
  // The month's file exists although the list was closed with Cancel and nothing was added.
  EXPECT_TRUE(std::filesystem::exists(Data() + "2009/Lumev03.QzB"));
}

TEST_F(Lumev08Host, WithoutThePersonnelModuleExecuteTellsAndAnswers0) {
  const std::string dll = Place("Lumev08a", "WinOrvel/Dll/");
  // The only window scripted is the message. Its button is found by the caption, turned from code
  // page 1251 into the script's UTF-8.
  const qztest::ScriptedRun r = qztest::RunScripted(
      root_, "window FormQzMsg\n  click " + plat::Cp1251ToUtf8("Отмена"_cp) + "\nend\n", QZ_MODULE_HOST,
      Args(dll, {"Alarm", "Execute", "Retreat"}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n");
  // Execute gave up before it made the month's file.
  EXPECT_FALSE(std::filesystem::exists(Data() + "2009/Lumev03.QzB"));
}

}  // namespace
