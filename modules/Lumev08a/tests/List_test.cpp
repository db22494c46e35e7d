// The month's list with the personnel stand-in over a personnel file the
// personnel module's record class wrote, under the window script: a
// calculation added (the person from the stand-in's chooser, a start date,
// "Расcчитать " over the previous payroll's tables, the coefficients, a
// line) and saved; listed; deleted after the library's question naming it.
// An empty file offers only Add and Cancel; "&Настройка" opens the accrual
// list; "По&мощь" hands the help's path to the print program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "library/base/QzDate.h"
#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "library/tests/script_answers.h"
#include "modules/Lumev08a/Main.h"
#include "modules/Lumev08a/tests/lumev08_host.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

// The constructor makes the year's data folder. Each test then lays out the files it needs, takes
// a clone for March 2009, and registers its window answers before Execute, because the windows
// live only during that call.
class List08 : public Lumev08Fixture {
 protected:
  List08() { std::filesystem::create_directories(Data() + "2009"); }
  // The personnel stand-in where the module looks for it, over one card.
  void Personnel() {
    // copy_file needs the folder to exist. The module itself goes straight into Bestor, the card
    // file into Bestor/Data/2009.
    std::filesystem::create_directories(Root() + "Bestor");
    std::filesystem::copy_file(QZ_DRAMIN07A, Root() + "Bestor/Dramin07a.so",
                               std::filesystem::copy_options::overwrite_existing);
    DraminBuild build;
    const std::string file = Root() + "Bestor/Data/2009/Main.QzB";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    MakePersonnel(file, {{{S("К"_cp), "20090"},
                          {S("П"_cp), " "},
                          {S("ФН"_cp), "7"},
                          {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                          {S("ФИ"_cp), S("ИВАН"_cp)},
                          {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}}});
  }
  // The twelve months before March 2009 fully worked, 10000 of code 1 each.
  void FullYear() {
    // Each month gets a pay slip file of its own, while the totals and the calendar are gathered
    // over the loop and written once. The 21 in the totals equals the 21 in the calendar, which
    // makes the month fully worked, so all its calendar days count.
    std::vector<DbfRecord> totals, calendar;
    int month = 3, year = 2009;
    for (int n = 1; n <= 12; ++n) {
      // The step back comes before the month is used: the first pass gives 200902, the third turns
      // month 0 into December 2008, and the twelfth ends at 200803.
      if (--month < 1) month = 12, --year;
      char ym[32];
      std::snprintf(ym, sizeof ym, "%04d%02d", year, month);
      PaySlips(ym, {{' ', {"007", "1", S("Оклад"_cp), "10000"}}});
      totals.push_back({' ', {"007", ym, "21"}});
      calendar.push_back(Month(std::to_string(year), month, DateMonthDays(year, month), "21"));
    }
    Totals(totals);
    Calendar(calendar);
    // Only listed codes count as earnings, so without code 1 here the 10000 of each month would be
    // left out.
    AccrualList(2009, 3, "SpOt", {"1"});
  }
  std::string Calculations() const { return Data() + "2009/Lumev03.QzB"; }
  Lumev08Build build_;
};

TEST_F(List08, ACalculationAddedListedAndDeleted) {
  Personnel();
  FullYear();
  // The modules and tables are laid out before the clone is raised and the list is opened.
  lumev08::TLumevItem& c = Clone(2009, 3);
  // A coefficient of 1 in all twelve edits leaves the earnings as they are, so the expected sums
  // can be followed by hand.
  std::string coefficients;
  for (int i = 1; i <= 12; ++i) coefficients += "  set Edit" + std::to_string(i) + " 1\n";
  // The figures: each month gives 29.40 days, twelve give 352.80; 120000.00 / 352.80 is 340.14 a
  // day, and 28 days of it make 9523.92. The answers for FormDramin and FormPlusFSS stand beside
  // the card's, as those windows open while the card's own script is running.
  AnswerByScript(ui_, "window FormMain\n"
                      "  click BitBtnAdd\n"
                      "  click BitBtnCancel\n"
                      "end\n"
                      "window FormMainJob\n"
                      "  click Button1\n"
                      "  expect EditTn 007\n"
                      "  set EditSt 01.03.2009\n"
                      "  set EditFn 28.03.2009\n"
                      "  click ButtonCalc\n"
                      "  click Button10\n"
                      "  set EditD1 28\n"
                      "  expect EditCorr1 10000.00\n"
                      "  expect EditT12 29.40\n"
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
  // The answer is false even though a calculation was saved, so the result says nothing about
  // changes; the file has to be read for that.
  EXPECT_FALSE(module_.Execute(c));  // browse mode
  EXPECT_TRUE(said_.Take().empty());
  const std::vector<Fields> records = FileRecords(Calculations());
  ASSERT_EQ(records.size(), 1u);
  // The key is made of the card's П, a space, and its К, 20090, each after a backslash.
  EXPECT_EQ(Of(records[0], S("КОД"_cp)), "\\ \\20090");
  EXPECT_EQ(Of(records[0], S("ТНМ"_cp)), "007");
  EXPECT_EQ(Of(records[0], S("ФИО"_cp)), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
  EXPECT_EQ(Of(records[0], S("ДНБ"_cp)), "01.03.2009");
  EXPECT_EQ(Of(records[0], S("СУМ12"_cp)), "10000.00");
  EXPECT_EQ(Of(records[0], S("ТБ1"_cp)), "29.40");
  // 28 is the length of February 2009, the first month before the leave. It equals the leave's 28
  // days in ДН1 only by coincidence.
  EXPECT_EQ(Of(records[0], S("ЗНТ1"_cp)), "28");
  EXPECT_EQ(Of(records[0], S("КФ5"_cp)), "1");
  EXPECT_EQ(Of(records[0], S("ИТС5"_cp)), "10000.00");
  EXPECT_EQ(Of(records[0], S("ДН1"_cp)), "28");
  EXPECT_EQ(Of(records[0], S("СМ1"_cp)), "9523.92");
  EXPECT_EQ(Of(records[0], S("СМ2"_cp)), "0.00");
  // listed, then deleted after the question
  said_.Prefer = S("Да"_cp);
  std::string shown;
  // The cells are read before the script runs, since the script deletes the row and closes the
  // window.
  ui_->Answer("FormMain", [&](ui::Form& f) {
    auto& list = *static_cast<lumev08::TFormMain&>(f).List();
    shown = list.CellGetByColumn(1, 0, "-") + "|" + list.CellGetByColumn(2, 0, "-") + "|" +
            list.CellGetByColumn(3, 0, "-");
    RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(shown, S("007|ИВАНОВ ИВАН ИВАНОВИЧ|01.03.2009"_cp));
  const std::vector<std::string> asked = said_.Take();
  // Exactly one question is expected, so a second message during the delete would fail here.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(S("\"007\": ИВАНОВ ИВАН ИВАНОВИЧ"_cp)), std::string::npos) << asked[0];
  EXPECT_TRUE(FileRecords(Calculations()).empty());
  module_.Retreat(c.Clone);
}

TEST_F(List08, AnEmptyFileOffersAddAndCancel) {
  Personnel();
  lumev08::TLumevItem& c = Clone(2009, 3);
  // The states are copied out while the window is open and compared after Execute has returned,
  // when the form may be gone.
  std::map<std::string, bool> enabled;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "...");
    for (const char* b : {"BitBtnOK", "BitBtnAdd", "BitBtnEdit", "BitBtnDel", "BitBtnUnlock", "BitBtnCancel",
                          "BitBtnSpis", "BitBtnHelp"})
      enabled[b] = ui::FindControl(f, b)->Enabled();
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(enabled, (std::map<std::string, bool>{{"BitBtnOK", false},
                                                  {"BitBtnAdd", true},
                                                  {"BitBtnEdit", false},
                                                  {"BitBtnDel", false},
                                                  {"BitBtnUnlock", false},
                                                  {"BitBtnCancel", true},
                                                  {"BitBtnSpis", true},
                                                  {"BitBtnHelp", true}}));
  // The test wrote neither of these files, so opening the empty month is enough to create both the
  // calculations and the accrual list.
  EXPECT_TRUE(std::filesystem::exists(Calculations()));
  EXPECT_TRUE(std::filesystem::exists(Data() + "2009/SpOt03.QzB"));
  module_.Retreat(c.Clone);
}

TEST_F(List08, TheAccrualListAndTheHelp) {
  Personnel();
  Recorder(root_, "viewer");
  root_.Write("WinOrvel/Data/pp922_otp.rtf", "{\\rtf1 }");  // a fixture: none ships
  lumev08::TLumevItem& c = Clone(2009, 3);
  // The recording program stands in for the print program, so the path handed over can be read
  // back. It must be set before Execute.
  c.PrnApp = Root() + "viewer";
  std::string caption;
  // The answer for FormSpis is registered inside the one for FormMain, before the click that opens
  // it; otherwise the inner window would have no answer waiting.
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui_->Answer("FormSpis", [&](ui::Form& s) {
      caption = s.Caption();
      RunScriptOn(ui_, s, "  click BitBtnCancel\n");
    });
    RunScriptOn(ui_, f, "  click BitBtnSpis\n  click BitBtnHelp\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(caption, S("Начисления"_cp));
  const std::string want = Data() + "pp922_otp.rtf\n";
  // The viewer is a program of its own and may write after Execute has returned, so its record is
  // waited for. The whole text is compared, the path and its newline.
  EXPECT_EQ(SeenWhen(root_, 300, [&](const std::string& s) { return s == want; }), want);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

}  // namespace
