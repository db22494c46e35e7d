// "Отпускные" of the working year 2009 under the main program: the real
// 2008 vacation module in place of its fake, the personnel stand-in beside
// the program over a personnel file that the personnel module's record
// class wrote, and the previous payroll's tables beside the data folder.
// Under the window script a calculation is added (the person from the
// stand-in's chooser, a start date, "Расcчитать ", the coefficients, a
// line), saved, listed, and deleted after the library's question.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "library/base/QzDate.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/script_answers.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_files.h"
#include "orvel/tests/orvel_tree.h"

namespace {

// Gives the value of the first field with this code, or an empty text when there is none, so a
// missing field and an empty one look alike.
std::string Of(const qztest::Fields& f, std::string_view code) {
  for (const auto& [c, v] : f)
    if (c == code) return v;
  return {};
}

// Lays out what the calculation draws on: payroll tables under orvel, the personnel file under
// Bestor, the accrual list in the data folder. The person has to agree between them, as 7 in the
// personnel file and 007 in the payroll tables.
class Vacation2009 : public qztest::OrvelTree {
 protected:
  void Dbf(const std::string& name, const qztest::DbfFile& f) {
    std::filesystem::create_directories(root / "orvel");
    std::ofstream(root / ("orvel/" + name), std::ios::binary) << f.Bytes();
  }
  // The twelve months before March 2009: 10000 of code 1, fully worked.
  void PreviousPayroll() {
    std::vector<qztest::DbfRecord> totals, calendar;
    int month = 3, year = 2009;
    for (int n = 1; n <= 12; ++n) {
      // Steps back before use, so the first month is February 2009 and the twelfth March 2008. At
      // n = 3 the month drops from 1 to 0 and becomes December 2008.
      if (--month < 1) month = 12, --year;
      char ym[24];
      std::snprintf(ym, sizeof ym, "%04d%02d", year, month);
      Dbf(std::string("it") + ym + ".dbf", {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 12, 2}},
                                            {{' ', {"007", "1", S("Оклад"_cp), "10000"}}}});
      // 21 days worked, equal to the 21 in the calendar record of the same month, which makes the
      // month a full one.
      totals.push_back({' ', {"007", ym, "21"}});
      const int days = DateMonthDays(year, month);
      // D29 to D31 are filled as far as the month is long: February 2009 leaves all three empty,
      // April 2008 has 30 but no D31, and a month of 31 days gets -31, with the minus sign.
      calendar.push_back({' ',
                          {std::to_string(year), std::to_string(month), "21", "24", "28", days >= 29 ? "29" : "",
                           days >= 30 ? "30" : "", days >= 31 ? "-31" : ""}});
    }
    Dbf("tab_ok.DBA", {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'N', 3}}, totals});
    Dbf("KAL.DBA", {{{"KAL1", 'C', 4},
                     {"KAL", 'N', 2},
                     {"RD5", 'N', 3},
                     {"RD6", 'N', 3},
                     {"D28", 'N', 3},
                     {"D29", 'N', 3},
                     {"D30", 'N', 3},
                     {"D31", 'N', 3}},
                    calendar});
  }
  void Personnel() {
    std::filesystem::create_directories(root / "Bestor");
    std::filesystem::copy_file(std::string(QZ_DLL_DIR) + "/Dramin07a.so", root / "Bestor/Dramin07a.so",
                               std::filesystem::copy_options::overwrite_existing);
    qztest::DraminBuild build;
    std::filesystem::create_directories(root / "Bestor/Data/2009");
    // ФН is stored without zeros, while the calculation's window is expected to show 007, the form
    // used in the payroll tables.
    qztest::MakePersonnel(root / "Bestor/Data/2009/Main.QzB", {{{S("К"_cp), "20090"},
                                                                {S("П"_cp), " "},
                                                                {S("ФН"_cp), "7"},
                                                                {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                {S("ФИ"_cp), S("ИВАН"_cp)},
                                                                {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}}});
  }
  // The accrual list of March 2009 with code 1, as the list window keeps it.
  void AccrualList() {
    qztest::MakeRecordFile(Data() + "2009/SpOt03.QzB",
                           {{{S("К"_cp), S("Код"_cp)}, {S("НАЧ"_cp), S("Номер начисления"_cp)}},
                            {{S("К"_cp), "1"}, {S("НАЧ"_cp), "1"}, {S("НАЗ"_cp), S("Оклад"_cp)}}});
  }
};

TEST_F(Vacation2009, ACalculationAddedListedAndDeleted) {
  Settings(2009, 3);
  YearFolder(2009);
  Fake("Gendo08a");
  // Without overwrite_existing the copy would fail if a file of that name, such as the fake, were
  // already there.
  std::filesystem::copy_file(std::string(QZ_DLL_DIR) + "/Lumev08a.so", App() + "Dll/Lumev08a.so",
                             std::filesystem::copy_options::overwrite_existing);
  Personnel();
  PreviousPayroll();
  AccrualList();
  Start();
  std::string coefficients;
  // Twelve coefficients of 1 leave the monthly amounts of 10000 as they are, so the expected daily
  // average is that of the plain sums.
  for (int i = 1; i <= 12; ++i) coefficients += "  set Edit" + std::to_string(i) + " 1\n";
  // The blocks are tied to windows by name: FormMainJob opens out of FormMain, and the chooser and
  // the coefficients out of FormMainJob, so a block's later commands wait until the inner window
  // is closed. From 1 to 28 March is 28 days, and 28 x 340.14 = 9523.92.
  qztest::AnswerByScript(ui, "window FormMain\n"
                             "  click BitBtnAdd\n"
                             "  click BitBtnCancel\n"
                             "end\n"
                             "window FormMainJob\n"
                             "  click Button1\n"
                             "  set EditSt 01.03.2009\n"
                             "  set EditFn 28.03.2009\n"
                             "  click ButtonCalc\n"
                             "  click Button10\n"
                             "  set EditD1 28\n"
                             "  expect EditTn 007\n"
                             "  expect EditSped 340.14\n"
                             "  expect EditSym1 9523.92\n"
                             "  click BitBtnOK\n"
                             "end\n"
                             "window FormDramin\n"
                             "  select PanelMainQzColLiListBox #0\n"
                             "  click BitBtnChoose\n"
                             "end\n"
                             "window FormPlusFSS\n" +
                                 coefficients +
                                 "  click BitBtnOK\n"
                                 "end\n");
  // Drops what the start wrote, so the lines read below belong to the menu command.
  journal.Clear();
  Click("N8");
  EXPECT_TRUE(form->Visible());
  // Read from the file and not from the window: the OK in FormMainJob has to be enough to save,
  // although the list is then closed with Cancel.
  const std::vector<qztest::Fields> saved = qztest::FileRecords(Data() + "2009/Lumev03.QzB");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(Of(saved[0], S("ФИО"_cp)), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
  EXPECT_EQ(Of(saved[0], S("СМ1"_cp)), "9523.92");
  // the timesheet list bound (its fake) and released
  const std::vector<std::string> gendo = journal.Lines("Gendo08a");
  ASSERT_FALSE(gendo.empty());
  EXPECT_EQ(gendo.back(), "CloneFree(0)");

  // listed, and deleted after the question
  qztest::AnswerByScript(ui, "window FormMain\n"
                             "  select PanelMainQzColLiListBox #0\n"
                             "  click BitBtnDel\n"
                             "  click BitBtnCancel\n"
                             "end\n"
                             "window FormQzMsg\n"
                             "  click " +
                                 qztest::U(S("Да"_cp)) +
                                 "\n"
                                 "end\n");
  Click("N8");
  // The deletion has to reach the file too, although the list is closed with Cancel.
  EXPECT_TRUE(qztest::FileRecords(Data() + "2009/Lumev03.QzB").empty());
}

}  // namespace
