// The benefit editor of the 2008 build: its model as tables (a new record,
// the average and the rows, the reasons' layout, the minimum-wage panel and
// its split, a shortened period, the load and the store, the save check,
// the calculation over the older payroll's tables), and its window under
// the headless driver (the person from the older people file, the save
// check, a stored special-regime reason opening with the panel).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "library/records/QzBase.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik08a/MainCard.h"
#include "modules/Brenik08a/tests/brenik08_host.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using namespace brenik08;

class Brenik08Editor : public Brenik08Fixture {
 protected:
  // Reason 5 over April 2008, the average 100.0000 and 100 percent.
  static void SpecialApril(TBenefit08& m) {
    // Earnings of 3000 over 30 days make the average a round 100.0000, so with 100 percent a row's
    // sum is simply its days × 100 in the tests built on this.
    m.ReasonChosen(kSpecialRegime);
    m.SetEditPr("100");
    m.SetEditSt("01.04.2008");
    m.SetEditFn("30.04.2008");
    m.SetEdit(1, "3000");
    m.SetEditT(1, "30");
  }
  // Leaves out hidden rows, so an empty result means that no month of the panel is on screen,
  // whatever texts the rows still keep.
  static std::vector<std::string> PanelShown(const TBenefit08& m) {
    std::vector<std::string> out;
    for (const TPanelRow& r : m.Panel.Rows)
      if (r.Visible) out.push_back(r.Label + " " + r.F);
    return out;
  }
  void People(const std::vector<DbfRecord>& rows) const {
    std::filesystem::create_directories(Root() + "People");
    // The stream is a temporary, closed at the end of this statement, so the whole table is on
    // disk before a window opens it. The folder has to exist by then, as a stream doesn't create
    // one.
    std::ofstream(Root() + "People/People.dbf", std::ios::binary)
        << DbfFile{{{"CODE", 'C', 6}, {"SURNAME", 'C', 20}, {"NAME", 'C', 20}, {"NAME2", 'C', 20}}, rows}.Bytes();
  }
  Brenik08Build build_;
};

TEST_F(Brenik08Editor, ANewCalculationShowsTheFirstReasonAndEmptyFields) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TQzBase blank;
  // Loading the record fills the fields, and Activate follows it; the stored record below is
  // opened in the same order.
  e.Editor.Load(blank);
  e.Model.Activate();
  EXPECT_EQ(e.Editor.ComboBox1, 0);
  EXPECT_EQ(e.Editor.ReasonText(), S(kReasons[0]));
  EXPECT_EQ(e.Editor.EditTn + e.Editor.EditFio + e.Editor.EditSt + e.Editor.EditFn + e.Editor.EditPr, "");
  // The bar parts the button's caption from the two edits, so this one comparison also tells that
  // both edits of the month are empty.
  for (const brenik::TEditorMonth& r : e.Editor.Rows) EXPECT_EQ(r.ButtonK + "|" + r.Edit + r.EditT, S("Корешок|"_cp));
  EXPECT_EQ(e.Editor.EditSped, "");
  EXPECT_TRUE(e.Editor.EmployerLineVisible);
  EXPECT_FALSE(e.Model.Row3Visible);
  EXPECT_TRUE(e.Model.MaxLabelsVisible);
  EXPECT_TRUE(PanelShown(e.Model).empty());
  EXPECT_FALSE(e.Model.Panel.TotalVisible);
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Editor, TheAverageHasFourDecimalsAndEachRowItsSum) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  m.SetEditPr("60");
  m.SetEdit(1, "100000.00");
  m.SetEditT(1, "365");
  EXPECT_EQ(e.Editor.Label20, "100000.00");
  EXPECT_EQ(e.Editor.EditSped, "273.9726");
  e.Editor.SetLineD(0, "10");
  EXPECT_EQ(e.Editor.Lines[0].EditSym, "1643.84");
  e.Editor.SetLineD(1, "3");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "493.15");  // 273.9726 × 3 × 60 / 100 = 493.15068
  // Without days there is no average, and the rows that held 1643.84 and 493.15 fall to "0.00" at
  // once instead of keeping sums that no longer follow from anything.
  m.SetEditT(1, "0");
  EXPECT_EQ(e.Editor.EditSped, "");
  EXPECT_EQ(e.Editor.Lines[0].EditSym, "0.00");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "0.00");
  // no upper limit on the earnings
  m.SetEditT(1, "365");
  m.SetEdit(2, "400000");
  EXPECT_EQ(e.Editor.Label20, "500000.00");
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Editor, WhatTheReasonsShow) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  // The steps build on each other, so their order matters. Reason 1 comes after 5 and finds the
  // maximum labels hidden, reason 3 comes after 0 and finds them shown; both leave them as they
  // are.
  struct Step {
    int reason;
    bool row1, row3, labels, panel;
  } steps[] = {
      {0, true, false, true, false},  {5, true, true, false, true},   {1, false, false, false, false},  // labels kept
      {0, true, false, true, false},  {3, false, false, true, false}, {7, false, false, true, false},
      {6, false, false, true, false},
  };
  // A start date is needed for the panel to have a month at all; with no end, reason 5 shows its
  // first row and the total.
  m.SetEditSt("25.01.2008");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.reason);
    m.ReasonChosen(s.reason);
    EXPECT_EQ(e.Editor.EmployerLineVisible, s.row1);
    EXPECT_EQ(m.Row3Visible, s.row3);
    EXPECT_EQ(m.MaxLabelsVisible, s.labels);
    EXPECT_EQ(m.PanelHeadings, s.panel);
    EXPECT_EQ(m.Panel.Rows[0].Visible, s.panel);
    EXPECT_EQ(m.Panel.TotalVisible, s.panel);
  }
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Editor, ThePanelsMonthsFollowThePeriod) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  m.ReasonChosen(kSpecialRegime);
  m.SetEditSt("25.01.2008");
  EXPECT_EQ(PanelShown(m), (std::vector<std::string>{"01.2008 31"}));
  m.SetEditFn("10.03.2008");
  EXPECT_EQ(PanelShown(m), (std::vector<std::string>{"01.2008 31", "02.2008 29", "03.2008 31"}));
  // For a moment the start is later than the old end of 10.03.2008, so the rows are looked at only
  // after the new end is in as well. The period then crosses the year, with December and January
  // each under its own year.
  m.SetEditSt("20.12.2008");
  m.SetEditFn("15.01.2009");
  EXPECT_EQ(PanelShown(m), (std::vector<std::string>{"12.2008 31", "01.2009 31"}));
  // The earnings' months run backwards from the month before the start: a start in 12.2008 puts
  // 11.2008 in the first row.
  EXPECT_EQ(e.Editor.Rows[0].ButtonK, "11.2008");
  // an incomplete start date: nothing of the panel but its headings
  m.SetEditSt("20.12.20");
  EXPECT_TRUE(PanelShown(m).empty());
  EXPECT_FALSE(m.Panel.TotalVisible);
  EXPECT_TRUE(m.PanelHeadings);
  module_.Retreat(c.Clone);
}

// The panel's amounts and total; row 1 takes the sick days and the fund the
// total, at most row 1's sum; the rest is the employer's.
TEST_F(Brenik08Editor, ThePanelSplitsRowOne) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  SpecialApril(m);
  EXPECT_EQ(e.Editor.EditSped, "100.0000");
  m.SetPanelOt(0, "12");
  // The panel row comes to 3750 / 30 × 12 = 1500.00. Row 1 takes the 12 sick days and comes to 100
  // × 12 = 1200.00, less than the total, so the fund's row gets all of it and the third row stays
  // empty.
  m.SetPanelMin(0, "3750");
  EXPECT_EQ(m.Panel.Rows[0].S, "1500.00");
  EXPECT_EQ(m.Panel.Total, "1500.00");
  EXPECT_TRUE(m.Locked);
  EXPECT_EQ(e.Editor.Lines[0].EditD, "12.00");
  EXPECT_EQ(e.Editor.Lines[0].EditSym, "1200.00");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "1200.00");
  EXPECT_EQ(e.Editor.Lines[2].EditSym, "");
  // Now the panel gives 2000 / 30 × 12 = 800.00, below row 1's 1200.00. The fund's row is held to
  // 800.00 and the third row takes the other 400.00.
  m.SetPanelMin(0, "2000");
  EXPECT_EQ(m.Panel.Total, "800.00");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "800.00");
  EXPECT_EQ(e.Editor.Lines[2].EditSym, "400.00");
  // new earnings: row 1 again, the split with it
  m.SetEdit(1, "6000");
  EXPECT_EQ(e.Editor.Lines[0].EditSym, "2400.00");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "800.00");
  EXPECT_EQ(e.Editor.Lines[2].EditSym, "1600.00");
  // a new percentage keeps the split
  m.SetEditPr("50");
  EXPECT_EQ(e.Editor.Lines[0].EditSym, "1200.00");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "800.00");
  EXPECT_EQ(e.Editor.Lines[2].EditSym, "400.00");
  // back to reason 0: the labels again, row 3, panel row 1 and the total hidden, the rows free
  m.ReasonChosen(0);
  EXPECT_TRUE(m.MaxLabelsVisible);
  EXPECT_FALSE(m.Row3Visible);
  EXPECT_FALSE(m.Panel.Rows[0].Visible);
  EXPECT_FALSE(m.Panel.TotalVisible);
  EXPECT_FALSE(m.Locked);
  EXPECT_EQ(m.Panel.Rows[0].Min, "2000");  // kept, and stored
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Editor, APanelRowOverAMonth) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  m.ReasonChosen(kSpecialRegime);
  m.SetEditSt("25.01.2008");
  // The minimum wage alone gives no amount: a row is worked out only once its sick days are there
  // too, and until then S keeps what it had, here nothing.
  m.SetPanelMin(0, "4611");
  EXPECT_EQ(m.Panel.Rows[0].S, "");  // no sick days yet
  m.SetPanelOt(0, "10");
  EXPECT_EQ(m.Panel.Rows[0].S, "1487.42");
  EXPECT_EQ(m.Panel.Total, "1487.42");
  module_.Retreat(c.Clone);
}

// A period shortened hides the panel rows it no longer reaches and empties
// them: their amounts leave the total and the split.
TEST_F(Brenik08Editor, AShortenedPeriodHidesItsRows) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  SpecialApril(m);
  // Moves the April period to one over three months. March and May have 31 days and give 3100 / 31
  // × 5 = 500.00, April has 30 and gives 516.67; row 1 collects the 3 × 5 sick days.
  m.SetEditSt("25.03.2008");
  m.SetEditFn("10.05.2008");
  for (int j = 0; j < 3; ++j) {
    m.SetPanelMin(j, "3100");
    m.SetPanelOt(j, "5");
  }
  EXPECT_EQ(PanelShown(m), (std::vector<std::string>{"03.2008 31", "04.2008 30", "05.2008 31"}));
  EXPECT_EQ(m.Panel.Total, "1516.67");  // 500.00 + 516.67 + 500.00
  EXPECT_EQ(e.Editor.Lines[0].EditD, "15.00");
  // May leaves with its 500.00 and its 5 days, so row 1 drops to 10 days and 1000.00. That is
  // below the panel's 1016.67, so the fund's row takes it all and nothing is left for the third
  // row.
  m.SetEditFn("10.04.2008");
  EXPECT_EQ(PanelShown(m), (std::vector<std::string>{"03.2008 31", "04.2008 30"}));
  EXPECT_EQ(m.Panel.Rows[2].Min + m.Panel.Rows[2].Ot + m.Panel.Rows[2].S, "");
  EXPECT_EQ(m.Panel.Total, "1016.67");
  EXPECT_EQ(e.Editor.Lines[0].EditD, "10.00");
  EXPECT_EQ(e.Editor.Lines[1].EditSym, "1000.00");  // row 1: 100 × 10
  EXPECT_EQ(e.Editor.Lines[2].EditSym, "");
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Editor, TheRecordStoredAndLoadedAgain) {
  TBrenikItem& c = Clone(2008, 3);
  TQzBase record;
  {
    // The first editor lives only in this block. What the second one shows further down can
    // therefore come from the record alone and not from the model that wrote it.
    TEditor08 e(c);
    TBenefit08& m = e.Model;
    e.Editor.EditTn = "007";
    e.Editor.EditFio = S("Иванов Иван Иванович"_cp);
    SpecialApril(m);
    e.Editor.Lines[2].EditC = "12";
    e.Editor.Lines[2].EditNch = S("Больничный СП"_cp);
    m.SetPanelOt(0, "12");
    m.SetPanelMin(0, "2000");
    e.Editor.Store(record);
  }
  // The reason is stored as its index in the list, not as its text, so the order of the reasons is
  // part of the file's format.
  EXPECT_EQ(record.FieldGet("ПРЧ"_cp, ""), "5");
  EXPECT_EQ(record.FieldGet("ДКБ"_cp, ""), "30.04.2008");
  EXPECT_EQ(record.FieldGet("НЧС"_cp, ""), "12");
  EXPECT_EQ(record.FieldGet("НАЗС"_cp, ""), S("Больничный СП"_cp));
  EXPECT_EQ(record.FieldGet("СМС"_cp, ""), "400.00");
  EXPECT_EQ(record.FieldGet("СМФ"_cp, ""), "800.00");
  EXPECT_EQ(record.FieldGet("МИН1"_cp, ""), "2000");
  EXPECT_EQ(record.FieldGet("ФКТ1"_cp, ""), "30");
  EXPECT_EQ(record.FieldGet("БЛН1"_cp, ""), "12");
  EXPECT_EQ(record.FieldGet("ИТГ1"_cp, ""), "800.00");
  EXPECT_EQ(record.FieldGet("ВСГ"_cp, ""), "800.00");
  EXPECT_EQ(record.FieldGet("МИН2"_cp, "<none>"), "<none>");  // empty texts are not stored
  // These two codes are not in this build's dictionary, and storing must not add them.
  EXPECT_EQ(record.FieldGet("ДЕС"_cp, "<none>"), "<none>");
  EXPECT_EQ(record.FieldGet("ЗРПЛ"_cp, "<none>"), "<none>");
  TEditor08 again(c);
  again.Editor.Load(record);
  again.Model.Activate();
  // The average has no field in the dictionary and is worked out again from the stored month: 3000
  // / 30. The lock of the rows isn't stored either and follows from reason 5.
  EXPECT_EQ(again.Editor.EditSped, "100.0000");
  EXPECT_EQ(again.Editor.Lines[0].EditSym, "1200.00");
  EXPECT_EQ(again.Editor.Lines[1].EditSym, "800.00");
  EXPECT_EQ(again.Editor.Lines[2].EditSym, "400.00");
  EXPECT_EQ(again.Model.Panel.Total, "800.00");
  EXPECT_EQ(PanelShown(again.Model), (std::vector<std::string>{"04.2008 30"}));
  EXPECT_TRUE(again.Model.Locked);
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Editor, TheSaveCheckOfTheMonths) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  // Every month starts valid, so each refusal below comes from the one field changed before it.
  for (int n = 1; n <= 12; ++n) {
    e.Model.SetEdit(n, "1000.00");
    e.Model.SetEditT(n, "31");
  }
  EXPECT_TRUE(e.Editor.MonthsCheck());
  e.Model.SetEdit(3, "");
  e.Model.SetEditT(5, " ");
  EXPECT_TRUE(e.Editor.MonthsCheck());  // blanks pass
  EXPECT_TRUE(said_.Take().empty());
  const std::string sumMessage = S("Внимание!|\rВ поле сумма должна быть сумма!\r\r"_cp);
  const std::string dayMessage = S("Внимание!|\rВ поле табеля должна быть сумма!\r\r"_cp);
  // A zero is refused in either spelling, and so is the text the calculation itself leaves where
  // it found no number. A blank passes, so clearing a field is the way to save without that month.
  for (std::string_view zero : {std::string_view("0.00"), std::string_view("0"), "Не посчитал"_cp}) {
    e.Model.SetEdit(3, zero);
    EXPECT_FALSE(e.Editor.MonthsCheck()) << zero;
    EXPECT_THAT(said_.Take(), ::testing::ElementsAre(sumMessage));
  }
  // Edit 3 still holds the last refused text from the loop, so the sums' column fails along with
  // the days' one. The check doesn't stop at the first fault: both messages come, the sums' first.
  e.Model.SetEditT(1, "Не посчитал"_cp);
  EXPECT_FALSE(e.Editor.MonthsCheck());  // both columns are told
  EXPECT_THAT(said_.Take(), ::testing::ElementsAre(sumMessage, dayMessage));
  module_.Retreat(c.Clone);
}

// "Расчитать " over the older payroll's tables: the checks first, then each
// month found filled, a missing one "Не найден".
TEST_F(Brenik08Editor, TheCalculationOverTheOlderPayroll) {
  TBrenikItem& c = Clone(2008, 3);
  // Only December 2007 gets rows in all the tables. November has a pay slip but neither totals nor
  // a calendar, and October has no pay slip table, which gives the three outcomes checked below:
  // filled, without days, and not found.
  AccrualList(2008, 3, "SpHs", {"1"});
  PaySlips("200712", {{' ', {"007", "1", "", "30000"}}, {' ', {"7", "1", "", "5"}}});
  PaySlips("200711", {{' ', {"007", "1", "", "10000.50"}}});
  Totals({{' ', {"007", "200712", "21"}}});
  Calendar({{' ', {"2007", "12", "21", "25", "28", "29", "30", "31"}}});
  TEditor08 e(c);
  TBenefit08& m = e.Model;
  // Nothing is filled in yet, so the click ends at the first check. The editor has to be enabled
  // again on this early way out as well, not only after a finished calculation.
  e.Editor.ButtonCalcClick();
  EXPECT_THAT(said_.Take(), ::testing::ElementsAre(S("Ошибка!|Не выбран человек, кому нужна справка."_cp)));
  EXPECT_TRUE(e.Editor.Enabled);
  e.Editor.EditTn = "007";
  e.Editor.EditFio = "A";
  m.SetEditSt("15.01.2008");
  m.ReasonChosen(0);
  m.SetEditPr("60");
  e.Editor.ButtonCalcClick();
  EXPECT_TRUE(said_.Take().empty());
  EXPECT_EQ(e.Editor.Rows[0].ButtonK, "12.2007");
  EXPECT_EQ(e.Editor.Rows[0].Edit, "16125.00");  // the cap of 2007
  EXPECT_EQ(e.Editor.Rows[0].EditT, "31");
  EXPECT_EQ(e.Editor.Rows[1].Edit, "10000.50");
  EXPECT_EQ(e.Editor.Rows[1].EditT, S("Не посчитал"_cp));
  EXPECT_EQ(e.Editor.Rows[2].ButtonK, S("Не найден"_cp));
  EXPECT_EQ(e.Editor.Rows[2].Edit, "");
  // The capped 16125.00 and November's 10000.50. November's days are a text and add nothing, so
  // the average divides both months by December's 31 days: 26125.50 / 31 = 842.7581.
  EXPECT_EQ(e.Editor.Label20, "26125.50");
  EXPECT_EQ(e.Editor.Label22, "31.00");
  EXPECT_EQ(e.Editor.EditSped, "842.7581");
  EXPECT_TRUE(e.Editor.Enabled);
  module_.Retreat(c.Clone);
}

// The calculation's checks in their order, each with its message and the
// focus on its control; the editor enabled again after each.
TEST_F(Brenik08Editor, TheCalculationsChecksInTheirOrder) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  // With a reason already chosen the third check would never be reached.
  e.Editor.ComboBox1 = -1;  // no reason
  // Each step adds only what the step before was refused for, so a message shows both its text and
  // its place in the order. The date " 01.03.08 " is filled in but has a two-digit year, and it is
  // refused like a missing one.
  struct Step {
    std::function<void()> fill;
    std::string_view said;
    const char* focus;
  } steps[] = {
      {[] {}, "Ошибка!|Не выбран человек, кому нужна справка."_cp, "EditFio"},
      {[&] {
         e.Editor.EditFio = "A";
         e.Model.SetEditSt(" 01.03.08 ");
       },
       "Ошибка!|Не указана дата начала больничного."_cp, "EditSt"},
      {[&] { e.Model.SetEditSt("01.03.2008"); }, "Ошибка!|Не указана причина больничного."_cp, "ComboBox1"},
      {[&] { e.Model.ReasonChosen(1); }, "Ошибка!|Не указан процент больничного."_cp, "EditPr"},
      {[&] { e.Model.SetEditPr("60"); }, "", ""},
  };
  for (const Step& step : steps) {
    step.fill();
    // Cleared before each click, or the focus set by the step before would still stand in the last
    // step, which expects none.
    e.Editor.Focused.clear();
    e.Editor.ButtonCalcClick();
    const std::vector<std::string> said = said_.Take();
    if (step.said.empty()) EXPECT_TRUE(said.empty());
    else EXPECT_THAT(said, ::testing::ElementsAre(S(step.said)));
    EXPECT_EQ(e.Editor.Focused, step.focus);
    EXPECT_TRUE(e.Editor.Enabled);
  }
  module_.Retreat(c.Clone);
}

// The window: "Фамилия И.О." over the older people file gives the tab
// numbers 007, 045 and 123; "0.00" in Edit3 keeps the window open with its
// message, an empty Edit3 saves.
TEST_F(Brenik08Editor, ThePersonAndTheSaveInTheWindow) {
  // The asterisk is the dBASE mark of a deleted record. The deleted row shares code 45 with a live
  // one, so showing it would bring a fourth line to the list.
  People({{' ', {"7", S("Иванов"_cp), S("Иван"_cp), S("Иванович"_cp)}},
          {' ', {"45", S("Петров"_cp), S("Петр"_cp), ""}},
          {'*', {"45", S("Удален"_cp), "", ""}},
          {' ', {"123", S("Сидоров"_cp), S("Сидор"_cp), S("Сидорович"_cp)}}});
  TBrenikItem& c = Clone(2008, 3);
  std::set<std::string> chosen;
  bool stayed = false;
  TFormMainJob form(nullptr, c, &module_);
  // ShowModal doesn't return until the window closes, so whatever is to happen inside has to be
  // registered beforehand. The same holds for the person list, which gets a new answer before each
  // click that opens it.
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    for (int row = 0; row < 3; ++row) {
      ui_->Answer("FormDFio", [row](ui::Form& d) {
        auto* rows = ui::FindIn<ui::ListBox>(d, "PanelMainQzColLiListBox");
        EXPECT_EQ(rows->Count(), 3);  // the live records
        rows->UserSelect(row);
        ui::Click(ui::FindControl(d, "BitBtnOK"));
      });
      ui::Click(ui::FindControl(f, "ButtonFIO"));
      chosen.insert(ui::FindControl(f, "EditTn")->Text() + " " + ui::FindControl(f, "EditFio")->Text());
    }
    ui_->Answer("FormDFio", [](ui::Form& d) { ui::Click(ui::FindControl(d, "BitBtnCancel")); });
    const std::string before = form.Editor.EditTn;
    ui::Click(ui::FindControl(f, "ButtonFIO"));  // nothing chosen: nothing changes
    EXPECT_EQ(form.Editor.EditTn, before);
    ui::FindControl(f, "Edit3")->SetText("0.00");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
    // Read at once, while the window is still running: after ShowModal it is closed either way and
    // the refusal would leave no trace.
    stayed = f.Visible();
    ui::FindControl(f, "Edit3")->SetText("");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
  EXPECT_TRUE(stayed);
  // A set, so the order in which the list sorts the people doesn't matter. Petrov has no third
  // name, yet the space before it stays in the full name.
  EXPECT_EQ(chosen, (std::set<std::string>{S("007 Иванов Иван Иванович"_cp), S("045 Петров Петр "_cp),
                                           S("123 Сидоров Сидор Сидорович"_cp)}));
  EXPECT_THAT(said_.Take(), ::testing::ElementsAre(S("Внимание!|\rВ поле сумма должна быть сумма!\r\r"_cp)));
  module_.Retreat(c.Clone);
}

// A stored special-regime reason opens the window with the panel: its
// months, no maximum labels, row 3, the rows' days and sums read-only.
TEST_F(Brenik08Editor, AStoredSpecialReasonOpensWithThePanel) {
  TBrenikItem& c = Clone(2008, 3);
  TQzBase record;
  // Only the reason, the period and the percentage are stored. The panel's months and their days
  // are in no field here, so the window has to work them out from the two dates when it opens.
  for (const auto& [code, value] : std::vector<std::pair<std::string, std::string>>{
           {S("ПРЧ"_cp), "5"}, {S("ДНБ"_cp), "25.01.2008"}, {S("ДКБ"_cp), "10.03.2008"}, {S("РРП"_cp), "100"}})
    record.FieldSet(code, value);
  TFormMainJob form(nullptr, c, &module_);
  form.RecordIn(record);
  std::map<std::string, bool> shown;
  std::string captions;
  // Both start as the opposite of what is expected, so if the window's handler never ran the
  // checks at the end would fail and not pass by chance.
  bool readOnly = false, button31 = true;
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    for (const char* name : {"LabelMax1", "LabelMax4", "Label13", "Label15", "LabelM1", "LabelM3", "EditMIt",
                             "EditC_SN", "EditSym_SN", "EditC_Or"})
      shown[name] = ui::FindControl(f, name)->Visible();
    captions = ui::FindControl(f, "LabelM1")->Caption() + " " + ui::FindControl(f, "LabelM2")->Caption() + " " +
               ui::FindControl(f, "LabelM3")->Caption() + " " + ui::FindControl(f, "EditM2F")->Text();
    readOnly = ui::FindIn<ui::Edit>(f, "EditD_Fss")->ReadOnly();
    button31 = ui::FindControl(f, "Button31")->Enabled();
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_NE(form.ShowModal(), ui::mrOk);
  EXPECT_EQ(shown, (std::map<std::string, bool>{{"LabelMax1", false},
                                                {"LabelMax4", false},
                                                {"Label13", true},
                                                {"Label15", true},
                                                {"LabelM1", true},
                                                {"LabelM3", true},
                                                {"EditMIt", true},
                                                {"EditC_SN", true},
                                                {"EditSym_SN", true},
                                                {"EditC_Or", true}}));
  // The three captions, then the days of the second month: 29, as 2008 is a leap year.
  EXPECT_EQ(captions, "01.2008 02.2008 03.2008 29");
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(button31);
  module_.Retreat(c.Clone);
}

// The references: the percentage window with this build's texts; the
// duration window by the reason's own index, refused without a reason.
TEST_F(Brenik08Editor, TheReferenceWindows) {
  TBrenikItem& c = Clone(2008, 3);
  TFormMainJob form(nullptr, c, &module_);
  std::vector<std::string> seen;
  int reason = -1;
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    ui_->Answer("FormSp_Raz", [&](ui::Form& r) {
      seen.push_back(r.Caption() + "|" + std::to_string(r.ClientHeight()) + "|" +
                     ui::FindControl(r, "Label1")->Caption());
      r.Close();
    });
    ui::Click(ui::FindControl(f, "ButtonHelp1"));
    // With no reason chosen the button opens no window and only tells its message. The answer for
    // the duration window is registered after this click, once a reason is there.
    form.Editor.ComboBox1 = -1;
    ui::Click(ui::FindControl(f, "ButtonHelp2"));
    form.Model.ReasonChosen(6);
    ui_->Answer("FormSpr_Day", [&](ui::Form& d) {
      reason = static_cast<brenik::TFormSpr_Day&>(d).Reason;
      d.Close();
    });
    ui::Click(ui::FindControl(f, "ButtonHelp2"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  form.ShowModal();
  // Ends the test here if the window didn't open once, since the next check reads the first
  // element.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0],
            S("Размер пособия по временной нетрудоспособности|132|"_cp) +
                S("Менее 6 месяцев страхового стажа ---------  не более 1 МРОТ за поный календарный месяц"_cp));
  EXPECT_EQ(reason, 6);
  EXPECT_THAT(said_.Take(), ::testing::ElementsAre(S("Сообщение|\rВыбирите причину больничного листа"_cp)));
  module_.Retreat(c.Clone);
}

// A month's pay slip: the sum accepted there becomes the row's earnings; the
// panel's "Табель" without the timesheet list tells it and keeps the days.
TEST_F(Brenik08Editor, TheRowButtons) {
  TBrenikItem& c = Clone(2008, 3);
  AccrualList(2008, 3, "SpHs", {"1"});
  // The start of 01.03.2008 makes February the first row. Code 1 is in the accrual list and code 2
  // is not: the window lists both live slips, but only the 100.5 of code 1 becomes the row's
  // earnings.
  PaySlips("200802", {{' ', {"007", "1", S("Оклад"_cp), "100.5"}},
                      {' ', {"007", "2", S("Премия"_cp), "20.25"}},
                      {'*', {"007", "1", S("Удалена"_cp), "5"}}});
  TFormMainJob form(nullptr, c, &module_);
  form.Editor.EditTn = "007";
  form.Model.SetEditSt("01.03.2008");
  int listed = -1;
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    ui_->Answer("FormDItg", [&](ui::Form& d) {
      listed = ui::FindIn<ui::ListBox>(d, "PanelMainQzColLiListBox")->Count();
      ui::Click(ui::FindControl(d, "BitBtnOK"));
    });
    ui::Click(ui::FindControl(f, "ButtonK1"));
    // The reason and the sick days are set in the model behind the window's back; FromModel
    // carries them to the controls before the panel's button is clicked.
    form.Model.ReasonChosen(kSpecialRegime);
    form.Model.SetPanelOt(0, "4");
    form.FromModel();
    ui::Click(ui::FindControl(f, "ButtonM1"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  form.ShowModal();
  EXPECT_EQ(listed, 2);  // the live records only
  // The row keeps the text as the pay slip has it, while the total under it is written with two
  // decimals.
  EXPECT_EQ(form.Editor.Rows[0].Edit, "100.5");
  EXPECT_EQ(form.Editor.Label20, "100.50");
  EXPECT_EQ(form.Model.Panel.Rows[0].Ot, "4");
  EXPECT_THAT(said_.Take(), ::testing::ElementsAre(S("Сообщение|"_cp) + MissingText("Gendo08a")));
  module_.Retreat(c.Clone);
}

// "Начисление" of each row picks from the older payroll's code list (live
// records only); under the panel row 1's button is disabled.
TEST_F(Brenik08Editor, TheAccrualPickers) {
  CodeList({{' ', {"23", S("Больничный предприятия"_cp)}},
            {'*', {"24", S("Удалено"_cp)}},
            {' ', {"25", S("Больничный СП"_cp)}}});
  TBrenikItem& c = Clone(2008, 3);
  TFormMainJob form(nullptr, c, &module_);
  int listed = -1;
  bool button31 = true;
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    ui_->Answer("FormDNach", [&](ui::Form& d) {
      auto* rows = ui::FindIn<ui::ListBox>(d, "PanelMainQzColLiListBox");
      listed = rows->Count();
      // The last line picked is code 25. With the deleted code 24 left out of the list, it stands
      // second and not third.
      rows->UserSelect(rows->Count() - 1);
      ui::Click(ui::FindControl(d, "BitBtnOK"));
    });
    form.Model.SetEditSt("25.01.2008");
    form.Model.ReasonChosen(kSpecialRegime);
    form.FromModel();
    // Button33 belongs to the third row, so the code and its name must arrive in Lines[2]. Its
    // picker stays usable under the panel, unlike row 1's.
    ui::Click(ui::FindControl(f, "Button33"));
    button31 = ui::FindControl(f, "Button31")->Enabled();
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  form.ShowModal();
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(form.Editor.Lines[2].EditC + " " + form.Editor.Lines[2].EditNch, S("25 Больничный СП"_cp));
  EXPECT_FALSE(button31);
  module_.Retreat(c.Clone);
}

}  // namespace
