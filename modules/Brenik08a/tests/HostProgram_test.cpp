// The 2008 sick-leave module run by the module test host as the main
// program runs it: exactly the frame's exports; Execute shows the list, an
// added calculation opens the editor, and the list closed with Cancel
// answers 0; both files of the month are prepared.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "library/tests/scripted_run.h"
#include "modules/common/tests/exports.h"
#include "platform/codepage.h"

namespace {

// Checks the built module from outside: its export table is read straight from the library, and
// the module test host drives it through a window script. The fixture lays out a temporary tree,
// with WinOrvel/Dll for the libraries and WinOrvel/Data for the files. The scripted test places
// the libraries and the year folder there first, because the host gets those paths as arguments
// and starts at once.
class Brenik08HostProgram : public ::testing::Test {
 protected:
  std::string Root() const { return root_.path() + "/"; }
  std::string Data() const { return Root() + "WinOrvel/Data/"; }
  // Copies a library from the build folder and returns its new path, the value later given to
  // --dll. The target folder is made first because copy_file does not create parents; a failed
  // copy throws and so fails the test.
  std::string Place(const std::string& module) {
    std::string to = Root() + "WinOrvel/Dll/" + module + ".so";
    std::filesystem::create_directories(Root() + "WinOrvel/Dll/");
    std::filesystem::copy_file(std::string(QZ_TEST_DLL_DIR) + "/" + module + ".so", to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  qztest::TempDir root_;
};

TEST_F(Brenik08HostProgram, ExportsExactlyTheFramesSet) {
  // Sets are compared whole, so an extra export fails the test just as a lost one does.
  EXPECT_EQ(qztest::DefinedExports(QZ_MODULE_DLL),
            (std::set<std::string>{"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",   "LogLevelSet",   "LogDefine",
                                   "LogEnable",       "LogDisable",    "CloneCreate",  "CloneFree",     "PathAppSet",
                                   "PathDataSet",     "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "FileNameSet",
                                   "FileExtSet",      "FileNameGet",   "YearSet",      "MonthSet",      "PrnAppSet",
                                   "PrnPathSet",      "Alarm",         "Retreat",      "Execute"}));
}

TEST_F(Brenik08HostProgram, TheListOpensTheEditorAndAnswers0) {
  const std::string dll = Place("Brenik08a");
  // The path is dropped because no argument names this library; it just lies beside Brenik08a.
  Place("Gendo08a");
  std::filesystem::create_directories(Data() + "2008");
  const qztest::ScriptedRun r = qztest::RunScripted(
      root_,
      "window FormMain\n  expect BitBtnSpis " + plat::Cp1251ToUtf8("На&стройка"_cp) +
          "\n  key PanelMainQzColLiListBox Ins\n  click BitBtnCancel\nend\n"
          "window FormMainJob\n  print ComboBox1\n  expect EditTn \"\"\n  click BitBtnCancel\nend\n",
      QZ_MODULE_HOST,
      {"--dll", dll, "--setup", "older", "--app", Root() + "WinOrvel/", "--data", Data(), "--year", "2008", "--month",
       "3", "Alarm", "Execute", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The reason's text stands between Alarm and Execute because the script prints it while Execute
  // is still running.
  EXPECT_EQ(r.out, "Alarm 1\n" + plat::Cp1251ToUtf8("Обшее заболевание (2дня за счет предприятия)"_cp) +
                       "\nExecute 0\nRetreat 1\n");
  EXPECT_TRUE(std::filesystem::exists(Data() + "2008/Brenik03.QzB"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "2008/SpHs03.QzB"));
}

}  // namespace
