// The vacation module run by the module test host in an installed tree with
// its real sisters: its exports, then the older set-up, Alarm, the dates of
// a calculation, Execute (no window yet) and Retreat.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "library/tests/coded_files.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/exports.h"
#include "platform/codepage.h"

namespace {

// Here the module runs inside a separate host program, so the tests see only its exports, its exit
// code and its printed output. Each test gets its own temporary tree.
class LumevHost : public ::testing::Test {
 protected:
  std::string Root() const { return root_.path() + "/"; }
  // Copies a built module into the tree and returns the new path, which the host needs for its
  // --dll argument. Placing the same module again replaces the copy instead of throwing.
  std::string Place(const std::string& module) {
    std::string to = Root() + "WinOrvel/Dll/" + module + ".so";
    std::filesystem::create_directories(Root() + "WinOrvel/Dll");
    std::filesystem::copy_file(std::string(QZ_TEST_DLL_DIR) + "/" + module + ".so", to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  qztest::TempDir root_;
};

TEST_F(LumevHost, ExportsExactlyTheFramesSetAndTheDates) {
  // Both sides are sets, so the order of the names is irrelevant, but a missing export fails the
  // test just as an extra one does.
  EXPECT_EQ(qztest::DefinedExports(QZ_LUMEV10A),
            (std::set<std::string>{
                "VersionYYYYMMDD", "AppIconDefine", "LogPathSet",   "LogLevelSet",   "LogDefine",
                "LogEnable",       "LogDisable",    "CloneCreate",  "CloneFree",     "PathAppSet",
                "PathDataSet",     "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "FileNameSet",
                "FileExtSet",      "FileNameGet",   "YearSet",      "MonthSet",      "PrnAppSet",
                "PrnPathSet",      "Alarm",         "Retreat",      "Execute",       "FindK_to_YMDnach_YMDuder"}));
}

TEST_F(LumevHost, TheHostReadsTheDatesOfACalculation) {
  const std::string dll = Place("Lumev10a");
  // The real sisters have to be in the tree before the host starts, since Alarm, its first
  // command, looks for them.
  for (const char* m : {"Karsen08a", "Gendo08a", "Tessar10a", "Nolve08a", "Soval08a", "Yolan08a"}) Place(m);
  const std::string data = Root() + "WinOrvel/Data/";
  std::filesystem::create_directories(data + "2016");
  // The file is written directly, without the module's own record description. Calculation "1" is
  // the one the first lookup reads; no record has the key "9".
  qztest::MakeRecordFile(data + "2016/Lumev03.QzB",
                         {{{S("К"_cp), S("Код"_cp)}},
                          {{S("К"_cp), "1"}, {S("ДаВып"_cp), "15.03.2016"}, {S("ДаНал"_cp), "20.03.2016"}}});
  // The options come first, then the commands in the order they run: the lookups and Execute sit
  // between Alarm and Retreat. In a lookup "t:1" passes the key and "b:15" a buffer with a
  // capacity of 15; "=a" fills that buffer beforehand, so a failed lookup can be seen to leave it
  // alone.
  const std::vector<std::string> args = {"--dll",
                                         dll,
                                         "--setup",
                                         "older",
                                         "--app",
                                         Root() + "WinOrvel/",
                                         "--data",
                                         data,
                                         "--system",
                                         Root() + "System/",
                                         "--year",
                                         "2016",
                                         "--month",
                                         "3",
                                         "Alarm",
                                         "find FindK_to_YMDnach_YMDuder t:1 b:15 b:15",
                                         "find FindK_to_YMDnach_YMDuder t:9 b:15=a b:15=b",
                                         "Execute",
                                         "Retreat"};
  // Execute shows the list "Отпуска", closed with Cancel
  const qztest::ScriptedRun r = qztest::RunScripted(
      root_, "window \"" + plat::Cp1251ToUtf8("Отпуска"_cp) + "\"\n  click BitBtnCancel\nend\n", QZ_MODULE_HOST, args);
  // The host's error text is attached, as a failed start would otherwise show only a number.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Alarm 1\n"
            "FindK_to_YMDnach_YMDuder true 8 \"20160315\" 8 \"20160320\"\n"
            "FindK_to_YMDnach_YMDuder false 1 \"a\" 1 \"b\"\n"  // the buffers as they were
            "Execute 0\n"
            "Retreat 1\n");
}

}  // namespace
