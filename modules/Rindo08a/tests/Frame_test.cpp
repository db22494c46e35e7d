// The timesheet module's frame as hosts drive it: exactly its exports, its
// sisters bound at the first Alarm in their order and set-ups (fakes
// journaling the calls) and released at the last Retreat or by freeing the
// clone still open, and a run of the module test host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllRindo08a.h"
#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/exports.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

using ::testing::ElementsAre;
using qztest::SheetRow;

class RindoFrame : public qztest::SheetFixture {};

// The names are compared as whole sets, so an export too many fails the test just as a missing one
// does, while their order does not matter. The second half loads the same library through its
// binding.
TEST_F(RindoFrame, ExportsExactlyTheTimesheetsSet) {
  EXPECT_EQ(qztest::DefinedExports(std::string(QZ_DLL_DIR) + "/Rindo08a.so"),
            (std::set<std::string>{"VersionYYYYMMDD",
                                   "AppIconDefine",
                                   "LogPathSet",
                                   "LogLevelSet",
                                   "LogDefine",
                                   "LogEnable",
                                   "LogDisable",
                                   "CloneCreate",
                                   "CloneFree",
                                   "PathAppSet",
                                   "PathDataSet",
                                   "PathSystemSet",
                                   "PathKimsaSet",
                                   "PathSysDllSet",
                                   "FileNameSet",
                                   "FileExtSet",
                                   "FileSuffixSet",
                                   "FileNameGet",
                                   "YearSet",
                                   "MonthSet",
                                   "PrnAppSet",
                                   "PrnPathSet",
                                   "Alarm",
                                   "Retreat",
                                   "ExecuteTable",
                                   "ShowTableNameDayHourSet",
                                   "InTable",
                                   "FindTableDayHourOf",
                                   "FindValueOf_KKarsen_KFerrin",
                                   "ShowTableBrenik",
                                   "ShowTableLumev",
                                   "ShowTableSred"}));
  TDllRindo08a dll;
  // Points the binding at the library whose exports were just listed, without placing a copy in
  // the test's folders.
  dll.Candidates.push_back(std::string(QZ_DLL_DIR) + "/Rindo08a.so");
  ASSERT_TRUE(dll.LoadQuiet());
  EXPECT_EQ(dll.Version(), "20161209");
}

TEST_F(RindoFrame, SistersInTheirOrderAndReleasedAlsoWhenTheOpenCloneIsFreed) {
  // Only the timesheet module is real here. The fakes take the sisters' file names, so the module
  // finds and drives them as it would the real ones.
  Place({"Rindo08a"});
  PlaceFakeAs("FakeOlderSister", "Ferrin08a");
  PlaceFakeAs("FakeOlderSister", "Karsen08a");
  PlaceFakeAs("FakeNewer", "Parvis08a");
  // Has to exist before Raise, because the calls to be checked are made while the clone is being
  // opened.
  FakeJournal journal(Root() + "journal.txt");
  TDllRindo08a dll;
  Raise(dll, 2019, 4, "3");
  const std::string a = App(), d = Data(), s = Root() + "System/";
  auto older = [&](const char* m) {
    // There is no Alarm among the expected calls: binding creates and sets up a sister but does
    // not open it. The code that uses a sister, such as ParametersRead and ShowTable, alarms and
    // retreats it around the work.
    return std::vector<std::string>{"CloneCreate()=0",
                                    R"(LogPathSet(""))",
                                    "LogLevelSet(0)",
                                    "LogDefine()",
                                    "LogEnable()",
                                    "AppIconDefine(bytes=54)",
                                    "PathAppSet(0,\"" + a + "\")",
                                    "PathSystemSet(0,\"" + s + "\")",
                                    "PathKimsaSet(0,\"" + s + "Kimsa/\")",
                                    "PathSysDllSet(0,\"" + Root() + "SysDll/\")",
                                    "PathDataSet(0,\"" + d + "\")",
                                    "YearSet(0,2019)",
                                    "MonthSet(0,4)",
                                    R"(PrnAppSet(0,""))",
                                    "PrnPathSet(0,\"" + Rtf() + "\")"};
  };
  EXPECT_EQ(journal.Lines("Ferrin08a"), older("Ferrin08a"));
  EXPECT_EQ(journal.Lines("Karsen08a"), older("Karsen08a"));
  // The newer set-up uses other names for the folder calls and hands over paths relative to the
  // clone's: the data folder goes up two levels, the other two go up one. It also sets the year
  // and month last, after PrnApp.
  EXPECT_THAT(journal.Lines("Parvis08a"),
              ElementsAre("CloneCreate()=0", R"(LogPathSet(""))", "LogLevelSet(0)", "LogDefine()", "LogEnable()",
                          "AppIconDefine(bytes=54)", "PathQzBaseSet(0,\"" + a + "..\\\")",
                          "PathBDSet(0,\"" + d + "..\\..\\\")", "PathSysSet(0,\"" + s + "..\\\")",
                          "PathExpSet(0,\"" + d + "..\\..\\\")", R"(PrnAppSet(0,""))", "YearSet(0,2019)",
                          "MonthSet(0,4)"));
  // in that order: Ferrin08a, Karsen08a, Parvis08a
  std::vector<std::string> creates;
  // The unfiltered journal puts the module's name and a colon before each call, so cutting the
  // creation lines at the colon leaves the modules in the order they were bound.
  for (const std::string& line : journal.Lines())
    if (line.find(": CloneCreate") != std::string::npos) creates.push_back(line.substr(0, line.find(':')));
  EXPECT_THAT(creates, ElementsAre("Ferrin08a", "Karsen08a", "Parvis08a"));

  // a second Alarm binds nothing more; freeing the clone still open releases them
  journal.Clear();
  // The answer is 1 again, yet the sisters are not called: they were bound by the first Alarm
  // inside Raise.
  EXPECT_EQ(dll.Alarm(), 1);
  EXPECT_TRUE(journal.Lines().empty());
  // Called straight through the export and not through the binding, so that no Retreat comes first
  // and the module itself has to close the open clone.
  reinterpret_cast<void (*)(std::int32_t)>(plat::FindExport(dll.Handle, "CloneFree"))(dll.Clone);
  // Two Alarms and no Retreat still give each sister one release, with its log disabled before its
  // clone is freed.
  for (const char* m : {"Ferrin08a", "Karsen08a", "Parvis08a"})
    EXPECT_THAT(journal.Lines(m), ElementsAre("LogDisable()", "CloneFree(0)")) << m;
  journal.Clear();
  dll.Unload();
  // The sisters are already gone, so unloading the module must not release them again.
  EXPECT_TRUE(journal.Lines().empty());
}

// Runs the module in the separate test host, with a script that answers the windows and a list of
// calls whose printed results are compared as one text. A change in the calls therefore needs the
// matching change in the expected output.
TEST_F(RindoFrame, ModuleTestHostAsksThePersonsRowAndOffersItsCard) {
  PlaceAll();
  // The number is stored as 12 while the host asks InTable for 012 with no key, so the answer 1
  // shows that leading zeros do not hinder the search.
  qztest::MakeSheet(Sheet(2019, 4, "3"), {SheetRow("1", "K1", "12", S("ИВАНОВ И.И."_cp), "21", "168")});
  std::filesystem::create_directories(Rtf());
  // The script presses Открыть in the question and OK on the card, after checking that the card
  // shows the row's 21 days. ShowTableSred can answer with edited 1 only if both windows came up
  // and were accepted.
  const qztest::ScriptedRun r = qztest::RunScripted(
      root_,
      "window FormQzMsg\n"
      "  click " +
          qztest::U(S("Открыть"_cp)) +
          "\n"
          "end\n"
          "window FormMainCard\n"
          "  expect EditDays 21\n"
          "  click BitBtnOK\n"
          "end\n",
      QZ_MODULE_HOST,
      {"--dll",
       App() + "Dll/Rindo08a.so",
       "--setup",
       "older",
       "--app",
       App(),
       "--data",
       Data(),
       "--system",
       Root() + "System/",
       "--prnpath",
       Rtf(),
       "--year",
       "2019",
       "--month",
       "4",
       "call FileSuffixSet t:3",
       "Alarm",
       "func InTable t: t:012",
       "find FindTableDayHourOf t:K1 t: b:1023 b:1023",
       "find FindValueOf_KKarsen_KFerrin t:K1 t:" + qztest::U(S("ТТЧ"_cp)) + " b:2",
       "call ShowTableNameDayHourSet t:" + qztest::U(S("Основной"_cp)) + " t:21 t:168",
       "find ShowTableSred t:K1 t: p:0 b:1023=5",
       "find FileNameGet b:3",
       "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Two results are cut by their buffers and still true: the hours 168 become 16 in two
  // characters, and the file name becomes Rin in three. In the ShowTableSred line, 2 is the length
  // of the text 21 and the last 1 is edited.
  EXPECT_EQ(r.out, "FileSuffixSet -\nAlarm 1\nInTable 1\nFindTableDayHourOf true 2 \"21\" 3 \"168\"\n"
                   "FindValueOf_KKarsen_KFerrin true 2 \"16\"\nShowTableNameDayHourSet -\n"
                   "ShowTableSred true 2 \"21\" 1\nFileNameGet true 3 \"Rin\"\nRetreat 1\n");
}

}  // namespace
