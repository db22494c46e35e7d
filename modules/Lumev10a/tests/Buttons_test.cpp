// The form's buttons through the sister modules: each missing sister's
// message with nothing changed; the pay slip of a row with the real card
// and totals modules (the sum taken lands in the row), the timesheet of a
// row with the real timesheet list (the days taken land in the row, a
// person without a timesheet is told), a code of the real code book, and
// the tax code checks with the real budgets module.
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "modules/Lumev10a/tests/lumev_host.h"
#include "modules/common/tests/yolan_files.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using lumev10::TCalcModel;

// Rows 02.2016 .. 03.2015 of K7 in a clone of March 2016, row 1 filled.
TCalcModel Row1(const lumev10::TLumevItem& c, const TCalcModel& card) {
  TCalcModel m = card;
  m.SetEditSt("15.03.2016");
  m.SetEdit(1, "5.00");
  m.SetEditTb(1, "10");
  m.Lines[0].EditC = "2100";
  (void)c;
  return m;
}

TEST_F(LumevFixture, EachMissingSisterTellsItsTextAndChangesNothing) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Row1(c, Card(c));
  EXPECT_FALSE(lumev10::ButtonKClick(c, m, 1));
  lumev10::ButtonTClick(c, m, 1);
  EXPECT_FALSE(lumev10::LineCodeChoose(c, m, 1));
  std::string formula = "F1";
  EXPECT_FALSE(lumev10::FormulaChoose(c, formula));
  m.EditSNDFL = "100";
  m.EditKNDFL = "82";
  EXPECT_TRUE(lumev10::TaxChecks(c, m));  // the budget check is skipped
  lumev10::BitBtnNDFLCalcClick(c, m);     // no rate, no message
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 5u);
  EXPECT_NE(said[0].find(MissingText("Karsen08a")), std::string::npos) << said[0];
  EXPECT_EQ(said[1], Said("Сообщение"_cp, MissingText("Gendo08a")));
  EXPECT_EQ(said[2], Said("Сообщение"_cp, MissingText("Tessar10a")));
  EXPECT_NE(said[3].find(MissingText("Nolve08a")), std::string::npos) << said[3];
  EXPECT_NE(said[4].find(MissingText("Yolan08a")), std::string::npos) << said[4];
  EXPECT_EQ(m.Rows[0].Edit, "5.00");
  EXPECT_EQ(m.Rows[0].EditTb, "10");
  EXPECT_EQ(m.Lines[0].EditC, "2100");
  EXPECT_EQ(formula, "F1");
  EXPECT_EQ(m.EditSNDFL, "0");
  module_.Retreat(c.Clone);
}

TEST_F(LumevFixture, TheTaxCodeChecks) {
  Place({"Yolan08a"});
  WriteBudgets(MonthlyFile(2016, 3, "Yolan"), {Budget("1", S("Местный"_cp), {}, {{"93", "", "9301", "", ""}})});
  lumev10::TLumevItem& c = Clone(2016, 3);
  const std::string noCode = Said("Внимание!"_cp, "\rДля записи НДФЛ нужно указать \"Удержание\"!\r"_cp);
  struct Case {
    std::string code, tax;
    bool ok;
    std::string said;
  };
  for (const Case& k : std::vector<Case>{{"52", "100", false, noCode},
                                         {"", "100", false, noCode},
                                         {" 82", "100", true, ""},  // trimmed first
                                         {"82", "100", true, ""},
                                         {"52", "0", true, ""},  // no tax: no check
                                         {"93", "100", false, "split"}}) {
    SCOPED_TRACE(k.code + "/" + k.tax);
    TCalcModel m = Card(c);
    m.EditDtV = "01.03.2016";
    m.EditDtNal = "01.03.2016";
    m.EditKNDFL = k.code;
    m.SetEditSNDFL(k.tax);
    EXPECT_EQ(lumev10::CheckBeforeSave(c, m), k.ok);
    const std::vector<std::string> said = said_.Take();
    if (k.said.empty()) {
      EXPECT_TRUE(said.empty());
    } else if (k.said == "split") {
      ASSERT_EQ(said.size(), 1u);
      const std::string text = S("\rУдержание \"93\"\rотносится к разделяемым по бюджетам!\r\r"_cp) +
                               S("Нельзя указывать разделяемое удержание,\rтак как оно не может быть удалено и\r"_cp) +
                               S("заменено на удержания бюджетов при расчете!\r\r"_cp) +
                               S("Укажите удержание по конкретному бюджету.\rЕсли требуется, обратитесь\r"_cp) +
                               S("к обслуживающему персоналу за консультацией.\r"_cp);
      EXPECT_EQ(said[0], Said("Внимание!"_cp, text));
    } else {
      EXPECT_EQ(said, std::vector<std::string>{k.said});
    }
    EXPECT_EQ(m.Focused, k.ok ? "" : "ButtonNDFL");
  }
  module_.Retreat(c.Clone);
}

TEST_F(LumevFixture, ACodeIsChosenInTheCodeBook) {
  PlaceFakeAs("FakeCodeBook", "Tessar10a");
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Card(c);
  EXPECT_TRUE(lumev10::LineCodeChoose(c, m, 2));
  EXPECT_EQ(m.Lines[1].EditC, "2001");
  EXPECT_EQ(m.Lines[1].EditNch, S("Оклад"_cp));
  EXPECT_TRUE(lumev10::ButtonNDFLClick(c, m));  // "82" proposed, then chosen
  EXPECT_EQ(m.EditKNDFL, "2001");
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

// The pay slip of February 2016 in the real totals module: its clone set to
// the row's month, the codes of list "Н" counted, the sum taken.
TEST_F(LumevFiles, APaySlipSumLandsInTheRow) {
  Place({"Karsen08a", "Soval08a", "Tessar12a", "Nolve08a"});
  Cards(2016, 3);
  Cards(2016, 2);
  WriteCodeBook(Data() + "2016/Tessar.QzB", true, {Code("1", "2100", S("Отпускные"_cp)), Code("2", "2101", "x")});
  AccrualList(2016, 3, "SnOt", {"2100"});
  const std::string feb = Totals(2016, 2);
  Line(feb, "1", "K7", "2100", "30000.00");
  Line(feb, "2", "K7", "2101", "500.00");
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Row1(c, Card(c));
  std::string shown;
  ui_->Answer("FormKore", [&](ui::Form& f) {
    shown = ui::FindControl(f, "EditSum")->Text();
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(lumev10::ButtonKClick(c, m, 1));
  EXPECT_EQ(shown, "30000.00");
  EXPECT_EQ(m.Rows[0].Edit, "30000.00");
  EXPECT_EQ(m.Label20, "30000.00");
  module_.Retreat(c.Clone);
}

// The older payroll's pay stub of the row's month: the person's rows by the
// number cut to three characters, list "C"'s codes counted, the sum taken.
TEST_F(LumevFixture, AnOlderPayStubSumLandsInTheRow) {
  AccrualList(2016, 3, "SpOt", {"1"});
  WriteDbf(Orvel() + "it201602.dbf", {{{"NOM", 'C', 6}, {"NACH", 'C', 4}, {"NAME", 'C', 20}, {"SYM", 'C', 12}},
                                      {{' ', {"007", "1", S("Оклад"_cp), "100.5"}},
                                       {' ', {"007", "2", S("Премия"_cp), "20.25"}},
                                       {' ', {"008", "1", S("Оклад"_cp), "999"}}}});
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Row1(c, Card(c));
  m.RadioButton2 = false;
  m.EditTn = "1007";
  std::string shown;
  ui_->Answer("FormDItg", [&](ui::Form& f) {
    shown = ui::FindControl(f, "EditSum")->Text();
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(lumev10::ButtonKClick(c, m, 1));
  EXPECT_EQ(shown, "100.5");
  EXPECT_EQ(m.Rows[0].Edit, "100.5");
  EXPECT_EQ(m.Label20, "100.50");
  // cancelled: the row keeps its sum
  ui_->Answer("FormDItg", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  m.SetEdit(1, "5.00");
  EXPECT_FALSE(lumev10::ButtonKClick(c, m, 1));
  EXPECT_EQ(m.Rows[0].Edit, "5.00");
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(LumevFiles, TheTimesheetsDaysLandInTheRow) {
  PlaceAll();
  MakeList(List(2016, 2), {ListRow("0", S("Основной"_cp), "21", "168")});
  MakeSheet(Sheet(2016, 2, "0"), {SheetRow("1", "K7", "7", S("ИВАНОВ И.И."_cp), "21", "168")});
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Row1(c, Card(c));
  MsgScript msgs(ui_);
  msgs.Then(S("Открыть"_cp));
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    ui::FindControl(f, "EditDayCount")->SetText("12");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  lumev10::ButtonTClick(c, m, 1);
  EXPECT_EQ(m.Rows[0].EditTb, "12");
  EXPECT_EQ(m.Rows[0].EditT, "12.12");  // 12 × 29.3 / 29
  // January: a timesheet without the person
  MakeList(List(2016, 1), {ListRow("0", S("Основной"_cp), "21", "168")});
  MakeSheet(Sheet(2016, 1, "0"), {SheetRow("1", "K8", "8", S("ПЕТРОВ П.П."_cp), "21", "168")});
  m.SetEditTb(2, "4");
  msgs.Then("OK");
  lumev10::ButtonTClick(c, m, 2);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[1].text, S("\rНет табеля с данным человеком!\r"_cp));
  EXPECT_EQ(m.Rows[1].EditTb, "4");
  EXPECT_TRUE(msgs.Done());
  module_.Retreat(c.Clone);
}

}  // namespace
