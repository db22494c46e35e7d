// "Расчитать " and the row buttons of the 2010 editor over a clone of March
// 2010: the four checks in their order (the form enabled again after each),
// the months from the current payroll (only rows that read 0.00 filled,
// the day codes of every timesheet) and from the older payroll (always
// replaced, the year's cap, "Не найден" for a missing month file, kept on
// a second run); each row's pay slip with the real card and totals modules
// or the older payroll's picker, its timesheet with the real timesheet
// list, and each missing sister's message with nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/dbf_fixture.h"
#include "modules/Brenik10a/Card.h"
#include "modules/Brenik10a/tests/brenik10_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/timesheet/tests/timesheet_files.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using brenik::TBenefitEditor;

class Brenik10Calc : public Brenik10Fixture {
 protected:
  Brenik10Calc() : build_(QzBuildOf("Brenik10a")) { std::filesystem::create_directories(Data() + "2010"); }

  // K7's benefit from 15.03.2010 at 60 %, 3 days of the fund's line, with
  // these fields more.
  std::unique_ptr<TBenefitEditor> Editor(brenik10::TBrenikItem& c, const Fields& more = {}) {
    auto m = std::make_unique<TBenefitEditor>(c, &module_, c.Karsen(), brenik10::EditorSettings());
    TQzBase r;
    for (const auto& [code, value] : Fields{{S("КОД"_cp), "K7"},
                                            {S("ТНМ"_cp), "7"},
                                            {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                                            {S("ПРЧ"_cp), "0"},
                                            {S("ДНБ"_cp), "15.03.2010"},
                                            {S("РРП"_cp), "60"},
                                            {S("ДНФ"_cp), "3"}})
      r.FieldSet(code, value);
    for (const auto& [code, value] : more) r.FieldSet(code, value);
    m->Load(r);
    return m;
  }
  QzBuildScope build_;
};

TEST_F(Brenik10Calc, TheChecksInTheirOrder) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  struct Case {
    const char* name;
    Fields fields;
    int reason;
    std::string text, focus;
  } cases[] = {
      {"no name", {{S("ФИО"_cp), ""}}, 0, S("Не выбран человек, кому нужна справка."_cp), "EditFio"},
      {"a start date of 8 characters",
       {{S("ДНБ"_cp), "5.3.2010"}},
       0,
       S("Не указана дата начала больничного."_cp),
       "EditSt"},
      {"no reason", {}, -1, S("Не указана причина больничного."_cp), "ComboBox1"},
      {"no percentage", {{S("РРП"_cp), " "}}, 0, S("Не указан процент больничного."_cp), "EditPr"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto m = Editor(c, k.fields);
    m->ReasonChosen(k.reason);
    m->SetEdit(1, "7.00");
    m->ButtonCalcClick();
    EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Ошибка!"_cp, k.text)});
    EXPECT_EQ(m->Focused, k.focus);
    EXPECT_TRUE(m->Enabled);
    EXPECT_EQ(m->Rows[0].Edit, "7.00");  // nothing filled
  }
  // the short date leaves every month "Корешок"
  auto m = Editor(c, {{S("ДНБ"_cp), "5.3.2010"}});
  for (const brenik::TEditorMonth& r : m->Rows) EXPECT_EQ(r.ButtonK, S("Корешок"_cp));
  module_.Retreat(c.Clone);
}

// February 2010 has a totals file and two timesheets of K7, January a
// totals file only; the other months have neither.
TEST_F(Brenik10Calc, TheCurrentPayrollFillsTheRowsThatReadZero) {
  AccrualList(2010, 3, "SpHn", {"212"});
  const std::string feb = Totals(2010, 2), jan = Totals(2010, 1);
  Line(feb, "1", "K7", "212", "1000.00");
  Line(feb, "2", "K7", "512", "70.00");
  Line(feb, "3", "K8", "212", "5.00");
  Line(jan, "1", "K7", "212", "2000.00");
  Fields first, second;
  for (int d = 1; d <= 20; ++d) first.emplace_back(timesheet::DayField(d), "8");
  for (int d = 21; d <= 28; ++d) first.emplace_back(timesheet::DayField(d), S("В"_cp));
  for (int d = 1; d <= 2; ++d) second.emplace_back(timesheet::DayField(d), "8");
  MakeList(List(2010, 2), {ListRow("1", "a", "", ""), ListRow("2", "b", "", "")});
  MakeSheet(Sheet(2010, 2, "1"), {SheetRow("1", "K7", "7", "", "", "", first)});
  MakeSheet(Sheet(2010, 2, "2"), {SheetRow("1", "K7", "7", "", "", "", second)});
  brenik10::TBrenikItem& c = Clone(2010, 3);
  struct Case {
    std::string before, after;
  };
  for (const Case& k : std::vector<Case>{{"", "1000.00"},
                                         {"0", "1000.00"},
                                         {"0.00", "1000.00"},
                                         {"12345.67", "12345.67"},
                                         {S("Не посчитал"_cp), "1000.00"}}) {
    SCOPED_TRACE(k.before);
    auto m = Editor(c, {{S("СУМ1"_cp), k.before}, {S("СУМ2"_cp), "12345.67"}, {S("ТБ3"_cp), "9"}});
    m->ButtonCalcClick();
    EXPECT_TRUE(said_.Take().empty());
    EXPECT_EQ(m->Rows[0].Edit, k.after);
    EXPECT_EQ(m->Rows[0].EditT, "30");
    EXPECT_EQ(m->Rows[1].Edit, "12345.67");  // a non-zero amount stays
    EXPECT_EQ(m->Rows[1].EditT, S("Не посчитал"_cp));
    EXPECT_EQ(m->Rows[2].Edit, "");  // no totals file: left as it was
    EXPECT_EQ(m->Rows[2].EditT, "9");
    const std::string total = lumev::Money(TextToNum(k.after) + TextToNum("12345.67"));
    EXPECT_EQ(m->Label20, total);
    EXPECT_EQ(m->Label22, "39.00");
    EXPECT_EQ(m->EditSped, NumToText(2, TextToNum(total) / 39));
    EXPECT_EQ(m->Lines[1].EditSym, lumev::Money(3 * TextToNum(m->EditSped) * 60 / 100));
    EXPECT_TRUE(m->Enabled);
  }
  module_.Retreat(c.Clone);
}

// Every month but October 2009 (row 5) has its month file; February's
// calendar row gives its 28 days to K7's norm.
TEST_F(Brenik10Calc, TheOlderPayrollReplacesAndMarksAMissingMonth) {
  AccrualList(2010, 3, "SpHs", {"1"});
  int month = 3, year = 2010;
  for (int n = 1; n <= 12; ++n) {
    const std::string caption = lumev::mon_year(month, year);
    if (n == 5) continue;
    const std::string sum = n == 2 ? "30000.00" : "1000.00";
    PaySlips(caption.substr(3, 4) + caption.substr(0, 2),
             {{' ', {"007", "1", S("Оклад"_cp), sum}}, {' ', {"007", "2", "", "50.00"}}});
  }
  WriteDbf("tab_ok.DBA", {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'N', 3}}, {{' ', {"007", "201002", "19"}}}});
  WriteDbf("KAL.DBA", {{{"KAL1", 'C', 4},
                        {"KAL", 'N', 2},
                        {"RD5", 'N', 3},
                        {"RD6", 'N', 3},
                        {"D28", 'N', 3},
                        {"D29", 'N', 3},
                        {"D30", 'N', 3},
                        {"D31", 'N', 3}},
                       {{' ', {"2010", "2", "19", "24", "28", "0", "0", "0"}}}});
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Editor(c, {{S("ЗРПЛ"_cp), "0"},
                      {S("ТНМ"_cp), "1007"},
                      {S("СУМ1"_cp), "12345.67"},
                      {S("СУМ5"_cp), "5.00"},
                      {S("ТБ5"_cp), "3"}});
  ASSERT_TRUE(m->OldSource);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    m->ButtonCalcClick();
    EXPECT_TRUE(said_.Take().empty());
    EXPECT_EQ(m->Rows[0].Edit, "1000.00");  // always replaced
    EXPECT_EQ(m->Rows[0].EditT, "28");
    EXPECT_EQ(m->Rows[1].Edit, "23400.00");  // the year's cap
    EXPECT_EQ(m->Rows[1].EditT, S("Не посчитал"_cp));
    EXPECT_EQ(m->Rows[4].ButtonK, S("Не найден"_cp));
    EXPECT_EQ(m->Rows[4].Edit, "5.00");
    EXPECT_EQ(m->Rows[4].EditT, "3");
    EXPECT_EQ(m->Rows[11].ButtonK, "03.2009");
    EXPECT_EQ(m->Rows[11].Edit, "1000.00");
    EXPECT_EQ(m->Label20, "33405.00");
    EXPECT_EQ(m->Label22, "31.00");
    EXPECT_EQ(m->EditSped, "1077.58");
  }
  // a new start date names the months again
  m->SetEditSt("16.03.2010");
  EXPECT_EQ(m->Rows[4].ButtonK, "10.2009");
  // a build without the source choice reads the older payroll, by its own
  // rules: the number as shown matches no "007"
  brenik::TEditorSettings older = brenik10::EditorSettings();
  older.Source = false;
  older.ButtonCalcClick = [&c](TBenefitEditor& e) {
    brenik::TBenefitSources s = brenik10::SourcesOf(c);
    s.Rules = brenik::kOldPayroll2008;
    brenik::BenefitCalculate(e, s);
  };
  TBenefitEditor e(c, &module_, c.Karsen(), older);
  TQzBase r;
  for (const auto& [code, value] : Fields{{S("ТНМ"_cp), "7"},
                                          {S("ФИО"_cp), "x"},
                                          {S("ПРЧ"_cp), "0"},
                                          {S("ДНБ"_cp), "15.03.2010"},
                                          {S("РРП"_cp), "60"}})
    r.FieldSet(code, value);
  e.Load(r);
  e.ButtonCalcClick();
  EXPECT_EQ(e.Rows[0].Edit, "0.00");
  EXPECT_EQ(e.Rows[4].ButtonK, S("Не найден"_cp));
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Calc, EachMissingSisterTellsItsTextAndChangesNothing) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Editor(c, {{S("СУМ1"_cp), "5.00"}, {S("ТБ1"_cp), "10"}});
  EXPECT_FALSE(brenik10::ButtonKClick(c, *m, 1));
  brenik10::ButtonTClick(c, *m, 1);
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find(MissingText("Karsen08a")), std::string::npos) << said[0];
  EXPECT_EQ(said[1], Said("Сообщение"_cp, MissingText("Gendo08a")));
  EXPECT_EQ(m->Rows[0].Edit, "5.00");
  EXPECT_EQ(m->Rows[0].EditT, "10");
  module_.Retreat(c.Clone);
}

// The pay slip of February 2010 in the real totals module: its clone set to
// the row's month, the codes of the list SpHn counted, the sum taken.
TEST_F(Brenik10Calc, APaySlipSumLandsInTheRow) {
  Place({"Karsen08a", "Soval08a", "Tessar12a", "Nolve08a"});
  for (int month : {2, 3}) Cards(2010, month, {{"K7", "7", S("ИВАНОВ И.И."_cp), "1"}});
  WriteCodeBook(Data() + "2010/Tessar.QzB", true, {Code("1", "212", S("Оклад"_cp)), Code("2", "213", "x")});
  AccrualList(2010, 3, "SpHn", {"212"});
  const std::string feb = Totals(2010, 2);
  Line(feb, "1", "K7", "212", "30000.00");
  Line(feb, "2", "K7", "213", "500.00");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Editor(c);
  std::string shown;
  ui_->Answer("FormKore", [&](ui::Form& f) {
    shown = ui::FindControl(f, "EditSum")->Text();
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(brenik10::ButtonKClick(c, *m, 1));
  EXPECT_EQ(shown, "30000.00");
  EXPECT_EQ(m->Rows[0].Edit, "30000.00");
  EXPECT_EQ(m->Label20, "30000.00");
  module_.Retreat(c.Clone);
}

// The older payroll's pay stub of the row's month: the person's lines by
// the three-character number, the list SpHs's codes counted.
TEST_F(Brenik10Calc, AnOlderPayStubSumLandsInTheRow) {
  AccrualList(2010, 3, "SpHs", {"1"});
  PaySlips("201002", {{' ', {"007", "1", S("Оклад"_cp), "100.50"}},
                      {' ', {"007", "2", S("Премия"_cp), "20.25"}},
                      {' ', {"008", "1", S("Оклад"_cp), "999"}}});
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Editor(c, {{S("ЗРПЛ"_cp), "0"}, {S("ТНМ"_cp), "1007"}});
  std::string shown;
  ui_->Answer("FormDItg", [&](ui::Form& f) {
    shown = ui::FindControl(f, "EditSum")->Text();
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(brenik10::ButtonKClick(c, *m, 1));
  EXPECT_EQ(shown, "100.50");
  EXPECT_EQ(m->Rows[0].Edit, "100.50");
  // cancelled: the row keeps its sum
  ui_->Answer("FormDItg", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  m->SetEdit(1, "5.00");
  EXPECT_FALSE(brenik10::ButtonKClick(c, *m, 1));
  EXPECT_EQ(m->Rows[0].Edit, "5.00");
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Calc, TheTimesheetsDaysLandInTheRow) {
  PlaceAll();
  MakeList(List(2010, 2), {ListRow("0", S("Основной"_cp), "19", "152")});
  MakeSheet(Sheet(2010, 2, "0"), {SheetRow("1", "K7", "7", S("ИВАНОВ И.И."_cp), "19", "152")});
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Editor(c);
  said_.Prefer = S("Открыть"_cp);
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    ui::FindControl(f, "EditDayCount")->SetText("12");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  brenik10::ButtonTClick(c, *m, 1);
  EXPECT_EQ(m->Rows[0].EditT, "12");
  EXPECT_EQ(m->Label22, "12.00");
  ASSERT_EQ(said_.Take().size(), 1u);  // the timesheet's question
  // January: a timesheet without the person
  MakeList(List(2010, 1), {ListRow("0", S("Основной"_cp), "15", "120")});
  MakeSheet(Sheet(2010, 1, "0"), {SheetRow("1", "K8", "8", S("ПЕТРОВ П.П."_cp), "15", "120")});
  m->SetEditT(2, "4");
  brenik10::ButtonTClick(c, *m, 2);
  EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Сообщение"_cp, "\rНет табеля с данным человеком!\r"_cp)});
  EXPECT_EQ(m->Rows[1].EditT, "4");
  module_.Retreat(c.Clone);
}

}  // namespace
