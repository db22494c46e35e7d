// The list of calculations and the calculation card under the window
// script, in the test process with the real employee card module: a
// calculation made on the card, saved (its lines in the month's totals
// file), reopened with a typed row sum put back to days × average, then
// deleted with its lines; the list's OK never enabled; the two accrual
// lists with the code book missing and present; the previous payroll's
// pay stub taken into a row; the help document in the viewer.
#include <gtest/gtest.h>

#include "library/tests/dbf_fixture.h"
#include "library/tests/script_answers.h"
#include "modules/Madrel12a/MainJob.h"
#include "modules/Madrel12a/Pickers.h"
#include "modules/Madrel12a/tests/madrel_host.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }
std::string Q(std::string_view cp1251) { return "\"" + U(cp1251) + "\""; }

class CalcWindows : public MadrelFixture {
 protected:
  CalcWindows() { std::filesystem::create_directories(Data() + "2013"); }
  // The month's calculations as stored.
  std::vector<Fields> Calculations() { return FileRecords(MonthlyFile(2013, 5, "Madrel")); }
  // The list window answered by these script lines, then closed.
  void List(const std::string& commands, const std::function<void(ui::Form&)>& more = {}) {
    ui_->Answer("FormMain", [this, commands, more](ui::Form& f) {
      RunScriptOn(ui_, f, commands);
      if (more) more(f);
      RunScriptOn(ui_, f, "  click BitBtnCancel\n");
    });
  }
  void Card(const std::string& commands, const std::function<void(ui::Form&)>& more = {}) {
    ui_->Answer("FormMainJob", [this, commands, more](ui::Form& f) {
      if (more) more(f);
      RunScriptOn(ui_, f, commands);
    });
  }
  static bool Enabled(ui::Form& f, std::string_view name) { return ui::FindControl(f, name)->Enabled(); }
  MadrelBuild build_;
};

TEST_F(CalcWindows, ACalculationIsMadeSavedReopenedAndDeleted) {
  Month(2013, 5);
  PlaceFakeAs("FakeCodeBook", "Tessar12a");
  const std::string totals = Totals(2013, 5);
  madrel::TMadrelItem& c = Clone(2013, 5);

  // the list: OK disabled, Add offered; the card: the person from the card
  // list, two months typed, an accrual row chosen with 3 days, its sum typed over
  List("  click BitBtnAdd\n", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Расчет"_cp));
    EXPECT_FALSE(Enabled(f, "BitBtnOK"));
    EXPECT_TRUE(Enabled(f, "BitBtnAdd"));
    EXPECT_EQ(ui::FindControl(f, "BitBtnSpis")->Caption(), S("Начисления &C"_cp));
  });
  ui_->Answer("FormMainJob", [this](ui::Form& f) {
    auto& card = dynamic_cast<madrel::TFormMainJob&>(f);
    EXPECT_TRUE(card.RadioButton1->Checked());  // a new record: the previous payroll
    EXPECT_GE(f.Width(), 760);
    RunScriptOn(ui_, f,
                "  click Button1\n"
                "  expect EditTn 7\n"
                "  set EditKLM 2\n"
                "  set EditSt 15.03.2013\n"
                "  expect ButtonK1 02.2013\n"
                "  expect ButtonK2 01.2013\n");
    EXPECT_TRUE(card.Months[1].Edit->Visible());
    EXPECT_FALSE(card.Months[2].Edit->Visible());
    EXPECT_FALSE(card.Months[2].ButtonK->Visible());
    RunScriptOn(ui_, f,
                "  set Edit1 600\n  set Edit2 400\n  set EditTb1 11\n  set EditTb2 10\n"
                "  expect LabelCorrSum 1000.00\n  expect Label22 21.00\n  expect EditSped 47.62\n"
                "  click Button31\n"
                "  expect EditC1 2001\n"
                "  set EditD1 3\n"
                "  expect EditSym1 142.86\n"
                "  set EditSym1 150.00\n"
                "  click BitBtnOK\n");
  });
  ui_->Answer("FormMain",
              [this](ui::Form& f) { RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n"); });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_TRUE(said_.Take().empty());

  std::vector<Fields> stored = Calculations();
  ASSERT_EQ(stored.size(), 1u);
  const std::string key = Of(stored[0], kQzFieldCode);
  EXPECT_EQ(Of(stored[0], "КОД"_cp), "K7");
  EXPECT_EQ(Of(stored[0], "ДНБ"_cp), "15.03.2013");
  EXPECT_EQ(Of(stored[0], "СТНВ"_cp), "0");
  EXPECT_EQ(Of(stored[0], "СМ1"_cp), "150.00");
  EXPECT_EQ(Of(stored[0], "СУМ3"_cp), "<none>");
  std::vector<std::string> lines = Keys(totals);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(lines[0].find('/')), "/K7/" + S("Д2_"_cp) + key);

  // reopened: the same months, the row sum worked out again; cancelled
  List("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n", [&](ui::Form& f) {
    EXPECT_TRUE(Enabled(f, "BitBtnEdit"));
    EXPECT_FALSE(Enabled(f, "BitBtnOK"));
  });
  Card("  expect LabelCod " + key + "\n  expect EditFio " + Q("ИВАНОВ И.И."_cp) +
       "\n  expect Edit1 600\n  expect EditTb2 10\n  expect EditSped 47.62\n  expect EditSym1 142.86\n"
       "  click BitBtnCancel\n");
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(Of(Calculations()[0], "СМ1"_cp), "150.00");  // cancelled: nothing written

  // deleted with its lines
  said_.Prefer = S("Да"_cp);
  List("  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n");
  EXPECT_FALSE(module_.Execute(c));
  const std::vector<std::string> asked = said_.Take();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(S("\"7\": ИВАНОВ И.И."_cp)), std::string::npos) << asked[0];
  EXPECT_TRUE(Calculations().empty());
  EXPECT_TRUE(Keys(totals).empty());
  module_.Retreat(c.Clone);
}

// A card that fails its checks stays open with both messages; the fill
// refuses without a person.
TEST_F(CalcWindows, ACardFailingItsChecksStaysOpen) {
  madrel::TMadrelItem& c = Clone(2013, 5);
  List("  click BitBtnAdd\n");
  Card("  click ButtonCalc\n"
       "  set EditKLM 1\n  set Edit1 0\n  set EditTb1 0\n"
       "  click BitBtnOK\n"
       "  click BitBtnCancel\n");
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(said_.Take(),
            (std::vector<std::string>{Said("Ошибка!"_cp, "Не выбран человек, кому нужна справка."_cp),
                                      Said("Внимание!"_cp, "\rВ поле \"Сумма\" должно быть значение!\r\r"_cp),
                                      Said("Внимание!"_cp, "\rВ поле \"Табель\" должно быть значение!\r\r"_cp)}));
  EXPECT_TRUE(Calculations().empty());
  module_.Retreat(c.Clone);
}

// List "C" takes a code of the older payroll's code list; list "Н" tells
// the missing code book and adds nothing, then takes a code of the book.
TEST_F(CalcWindows, TheTwoAccrualLists) {
  DbfFile codes{{{"NACH", 'C', 4}, {"NAME", 'C', 30}}, {{' ', {"12", S("Оклад"_cp)}}}};
  std::filesystem::create_directories(Orvel());
  std::ofstream(Orvel() + "nachud.dbf", std::ios::binary) << codes.Bytes();
  madrel::TMadrelItem& c = Clone(2013, 5);
  List("  click BitBtnSpis\n  click BitBtn2\n");
  ui_->Answer("FormSpis", [this](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Начисления"_cp));
    RunScriptOn(ui_, f, "  click BitBtnAdd\n  click BitBtnCancel\n");
  });
  ui_->Answer("FormDNach",
              [this](ui::Form& f) { RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n"); });
  ui_->Answer("FormSpiN", [this](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Начисления"_cp));
    RunScriptOn(ui_, f, "  click BitBtnAdd\n");
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 0);
    PlaceFakeAs("FakeCodeBook", "Tessar12a");
    RunScriptOn(ui_, f, "  click BitBtnAdd\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(MissingText("Tessar12a")), std::string::npos) << said[0];
  const std::vector<Fields> spmadr = FileRecords(c.SpMadr->FileName);
  ASSERT_EQ(spmadr.size(), 1u);
  EXPECT_EQ(Of(spmadr[0], "НАЧ"_cp), "12");
  EXPECT_EQ(Of(spmadr[0], "НАЗ"_cp), S("Оклад"_cp));
  const std::vector<Fields> snmadr = FileRecords(c.SnMadr->FileName);
  ASSERT_EQ(snmadr.size(), 1u);
  EXPECT_EQ(Of(snmadr[0], "НАЧ"_cp), "2001");
  EXPECT_EQ(Of(snmadr[0], "НАЗ"_cp), S("Оклад"_cp));
  module_.Retreat(c.Clone);
}

// The previous payroll's pay stub of the row's month: the lines of the
// three-character tab number, the listed numbers counted; the accepted sum
// replaces the row's.
TEST_F(CalcWindows, ThePreviousPayrollsPayStubIsTakenIntoTheRow) {
  madrel::TMadrelItem& c = Clone(2013, 5);
  AccrualList(2013, 5, "SpMadr", {"1"});
  DbfFile stub{{{"NOM", 'C', 6}, {"NACH", 'C', 4}, {"NAME", 'C', 20}, {"SYM", 'C', 12}},
               {{' ', {"007", "1", S("Оклад"_cp), "100.5"}},
                {' ', {"007", "2", S("Премия"_cp), "20.25"}},
                {' ', {"008", "1", S("Оклад"_cp), "99"}}}};
  std::filesystem::create_directories(Orvel());
  std::ofstream(Orvel() + "it201302.dbf", std::ios::binary) << stub.Bytes();
  madrel::TCalcModel m;
  m.EditTn = "7";
  m.SetEditKLM("1");
  m.SetEditSt("15.03.2013");
  ui_->Answer("FormDItg", [this](ui::Form& f) {
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 2);
    RunScriptOn(ui_, f, "  click BitBtnOK\n");
  });
  EXPECT_TRUE(madrel::PaySlipShow(c, m, 1));
  EXPECT_EQ(m.Rows[0].Edit, "100.5");
  ui_->Answer("FormDItg", [this](ui::Form& f) { RunScriptOn(ui_, f, "  click BitBtnCancel\n"); });
  m.SetEdit(1, "5");
  EXPECT_FALSE(madrel::PaySlipShow(c, m, 1));
  EXPECT_EQ(m.Rows[0].Edit, "5");
  module_.Retreat(c.Clone);
}

// "По&мощь": the document in the viewer program, its path the one argument.
TEST_F(CalcWindows, TheHelpButtonOpensTheDocument) {
  madrel::TMadrelItem& c = Clone(2013, 5);
  List("  click BitBtn1\n");
  EXPECT_EQ(HelpSeen(c, [&] { EXPECT_FALSE(module_.Execute(c)); }), Data() + "pp922_otp.rtf\n");
  module_.Retreat(c.Clone);
}

}  // namespace
