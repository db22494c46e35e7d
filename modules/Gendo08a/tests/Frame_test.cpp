// The list of timesheets as the main program drives it, in the module test
// host under the script driver: exactly its exports; the menu's "Табель"
// set-up with a new user's work on a fresh tree (a timesheet added, opened,
// filled by list, a row corrected, printed); the pay slips' set-up asking a
// person's timesheets.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/exports.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

using qztest::ListRow;
using qztest::SheetRow;
using qztest::U;

class GendoFrame : public qztest::SheetFixture {
 protected:
  // Builds the host's command line for the older set-up. viewer_ is read at the time of the call,
  // so a test that wants its own viewer must set it before calling this.
  std::vector<std::string> OlderSetUp(int year, int month) const {
    // The print folder is created up front, since it is handed over as an existing place for the
    // printed files.
    std::filesystem::create_directories(Rtf());
    return {"--dll",     App() + "Dll/Gendo08a.so",
            "--setup",   "older",
            "--app",     App(),
            "--data",    Data(),
            "--system",  Root() + "System/",
            "--kimsa",   Root() + "System/Kimsa/",
            "--sysdll",  Root() + "SysDll/",
            "--prnpath", Rtf(),
            "--prnapp",  viewer_,
            "--year",    std::to_string(year),
            "--month",   std::to_string(month)};
  }
};

TEST_F(GendoFrame, ExportsExactlyTheListsSet) {
  // Sets are compared, so the order of the exports does not matter, but one too many fails just as
  // one missing does. A new export has to be entered here too.
  EXPECT_EQ(qztest::DefinedExports(std::string(QZ_DLL_DIR) + "/Gendo08a.so"),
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
                                   "FileNameGet",
                                   "YearSet",
                                   "MonthSet",
                                   "PrnAppSet",
                                   "PrnPathSet",
                                   "Alarm",
                                   "Retreat",
                                   "Execute",
                                   "ShowTableBrenik",
                                   "ShowTableLumev",
                                   "ShowTableSred",
                                   "ListTableNameDayHourOf",
                                   "FindValueOf_K_KKarsen_KFerrin"}));
}

TEST_F(GendoFrame, TheMenusTimesheetOnAFreshTreeAsANewUserWouldWorkIt) {
  PlaceAll();
  // the month's cards, departments and timesheet parameters; no timesheet yet
  Cards(2015, 2, {{"K1", "001", S("АНТОНОВ А.А."_cp), "1"}, {"K2", "7", S("БОРИСОВ Б.Б."_cp), "2"}});
  Departments(2015, 2, {{"1", S("Бухгалтерия"_cp)}, {"2", S("Склад"_cp)}});
  // One parameter only, "Т40", so EditParameter0 in the script below can mean nothing else.
  Parameters(2015, 2, {{S("Т40"_cp), S("Явки"_cp)}});
  root_.Write("tools/viewer", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/seen.txt\"\n");
  // Without the execute permission the script could not be started as a program.
  std::filesystem::permissions(root_ / "tools/viewer", std::filesystem::perms::owner_all);
  viewer_ = root_ / "tools/viewer";
  // Window names repeat, so the order of the blocks counts. The first FormMain is the list and the
  // second the timesheet opened from it. The first FormMainCard is the new timesheet's card, the
  // second a person's row. FormMainAdd comes up between them, from BitBtnAddList.
  const std::string script =
      // the list of timesheets, empty: add one, open it, close the list
      "window FormMain\n"
      "  expect BitBtnOK \"" +
      U(S("Открыть табель"_cp)) +
      "\"\n"
      "  click BitBtnAdd\n"
      "  click BitBtnOK\n"
      "  click BitBtnCancel\n"
      "end\n"
      "window FormMainCard\n"
      "  set EditName \"" +
      U(S("Основной"_cp)) +
      "\"\n"
      "  set EditDays 20\n"
      "  set EditHours 160\n"
      "  click BitBtnOK\n"
      "end\n"
      // the timesheet: filled with everybody, a row corrected, printed
      "window FormMain\n"
      "  click BitBtnAddList\n"
      "  wait 1100\n"
      "  select PanelMainQzColLiListBox #0\n"
      "  click BitBtnEdit\n"
      "  click BitBtnPrint\n"
      "  expect LabelProgress \"2 / 2\"\n"
      "  click BitBtnCancel\n"
      "end\n"
      "window FormMainAdd\n"
      "  set EditDays 19\n"
      "  set EditHours 152\n"
      "  set EditParameter0 2\n"
      "  set EditDay2 8\n"
      "  click BitBtnOK\n"
      "end\n"
      "window FormMainCard\n"
      "  expect EditTN 1\n"
      "  set EditDay3 " +
      U(S("Б"_cp)) +
      "\n"
      "  click BitBtnOK\n"
      "end\n";
  std::vector<std::string> args = OlderSetUp(2015, 2);
  // The commands follow the settings and run in this order, each leaving one line in the output
  // checked below.
  for (const char* c : {"Alarm", "Execute", "Retreat"}) args.push_back(c);
  const qztest::ScriptedRun r = qztest::RunScripted(root_, script, QZ_MODULE_HOST, args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Execute answers 0 after a normal session too, so the proof of the work is in the files and not
  // in this line.
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n");
  // what was keyed is in the files
  EXPECT_EQ(qztest::ReferenceField(List(2015, 2), "0", S(timesheet::kListName)), S("Основной"_cp));
  // The first timesheet added to an empty list gets the key "0", which also names its file in the
  // checks that follow.
  EXPECT_EQ(qztest::ReferenceField(List(2015, 2), "0", S(timesheet::kNormHours)), "160");
  const std::string sheet = Sheet(2015, 2, "0");
  // Looks a person's record up by person key and not by position, so the checks do not depend on
  // the order in which the rows were added.
  auto field = [&](const char* person, std::string_view code) {
    return qztest::RecordField(sheet, S(timesheet::kPerson), person, code);
  };
  EXPECT_EQ(field("K1", timesheet::kTabNumber), "1");
  // 19 was keyed once in FormMainAdd and must have reached the rows of everybody added.
  EXPECT_EQ(field("K1", timesheet::kDays), "19");
  // The correction was made on the card of the first row. K1 must have it, and K2, checked next,
  // must still have nothing on day 3.
  EXPECT_EQ(field("K1", "Т03"_cp), S("Б"_cp));
  EXPECT_EQ(field("K2", "Т03"_cp), "-");
  // Parameter 0 of the filling window lands in "Т40", and its EditDay2 in "Т02" below.
  EXPECT_EQ(field("K2", "Т40"_cp), "2");
  EXPECT_EQ(field("K2", "Т02"_cp), "8");
  // An assertion that stops the test: without the printed file, waiting for the viewer would be
  // pointless.
  ASSERT_TRUE(std::filesystem::exists(Rtf() + "Rindo_0.rtf"));
  std::string seen;
  // The viewer runs as a process of its own and may finish after the host. The loop polls for up
  // to 500 times 10 ms, about 5 seconds, and ends as soon as something has been written.
  for (int i = 0; i < 500 && seen.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen = root_.Read("tools/seen.txt");
  }
  // The newline at the end comes from the script's echo.
  EXPECT_EQ(seen, Rtf() + "Rindo_0.rtf\n");
}

TEST_F(GendoFrame, ThePaySlipsSetUpAsksAPersonsTimesheets) {
  PlaceAll();
  // The second timesheet has no norm of days. The answer expected below still has figures for it,
  // because it gives the person's own days and hours and not the norms.
  qztest::MakeList(List(2019, 3),
                   {ListRow("0", S("Основной"_cp), "21", "168"), ListRow("1", S("Совместители"_cp), "", "84")});
  qztest::MakeSheet(Sheet(2019, 3, "0"), {SheetRow("1", "K1", "12", S("ИВАНОВ И.И."_cp), "21", "168")});
  qztest::MakeSheet(Sheet(2019, 3, "1"), {SheetRow("1", "K1", "12", S("ИВАНОВ И.И."_cp), "2", "16")});
  // the pay slips hand over the folders, year, month and viewer, nothing else
  std::vector<std::string> args = {"--dll", App() + "Dll/Gendo08a.so", "--setup", "none"};
  // With the set-up "none" the host fills in nothing, so each setting is passed as an explicit
  // call. They must all come before Alarm, which opens the clone with them.
  for (const std::string& call :
       {"call PathAppSet t:" + App(), "call PathDataSet t:" + Data(), "call PathSystemSet t:" + Root() + "System/",
        "call PathKimsaSet t:" + Root() + "System/Kimsa/", "call PathSysDllSet t:" + Root() + "SysDll/",
        std::string("call YearSet i:2019"), std::string("call MonthSet i:3"), std::string("call PrnAppSet t:")})
    args.push_back(call);
  // The call passes both the person key K1 and the tab number 12, a carriage return as separator
  // and a buffer of 4095.
  for (const char* c : {"Alarm", "find ListTableNameDayHourOf t:K1 t:12 t:\"\\r\" b:4095", "Retreat"})
    args.push_back(c);
  // The script is empty because this path must not open a window.
  const qztest::ScriptedRun r = qztest::RunScripted(root_, "", QZ_MODULE_HOST, args);
  EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
  // The length 34 is the sum of two whole entries, counted in single-byte letters: 8+1+2+1+3+1 =
  // 16 for the first name with 21 and 168, and 12+1+1+1+2+1 = 18 for the second with 2 and 16. The
  // search is for a part of the output, as the setting calls come before it.
  EXPECT_NE(r.out.find("Alarm 1\nListTableNameDayHourOf true 34 \"" + U(S("Основной"_cp)) + "\\r21\\r168\\r" +
                       U(S("Совместители"_cp)) + "\\r2\\r16\\r\"\nRetreat 1\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
