// The 2008 card's commands over the clone: the month's pay slip ("Корешок")
// by the number as the card shows it, the timesheet days of a row with the
// real timesheet list (a person without one told, the missing module told),
// the accrual and deduction pickers of the previous payroll's list, and the
// person without the personnel module.
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "modules/Lumev08a/MainJob.h"
#include "modules/Lumev08a/tests/lumev08_host.h"
#include "modules/common/documents/DNach.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using lumev08::TCardModel;

// The tests share a card whose leave starts on 01.03.2009, so row 1 stands for 02.2009 and row 2
// for 01.2009.
class Commands08 : public Lumev08Files {
 protected:
  Lumev08Build build_;
  static TCardModel Card() {
    TCardModel m;
    m.EditTn = "007";
    m.EditFio = S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp);
    m.SetEditSt("01.03.2009");
    return m;
  }
};

TEST_F(Commands08, ThePaySlipSumLandsInTheRow) {
  AccrualList(2009, 3, "SpOt", {"1"});
  PaySlips("200902", {{' ', {"007", "1", S("Оклад"_cp), "100.5"}},
                      {' ', {"007", "2", S("Премия"_cp), "20.25"}},
                      {' ', {"7", "1", S("Оклад"_cp), "999"}}});
  lumev08::TLumevItem& c = Clone(2009, 3);
  TCardModel m = Card();
  std::string shown;
  // The answer is set before the command, because ButtonKClick returns only after its dialog has
  // closed.
  ui_->Answer("FormDItg", [&](ui::Form& f) {
    shown = ui::FindControl(f, "EditSum")->Text();
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(lumev08::ButtonKClick(c, m, 1));
  // The dialog's sum is the first slip of 007: neither 120.75, both slips together, nor the 999
  // filed under 7 without its zeros.
  EXPECT_EQ(shown, "100.5");
  EXPECT_EQ(m.Rows[0].Edit, "100.5");
  // The row keeps the text as picked, while the total is written with two decimals.
  EXPECT_EQ(m.Label20, "100.50");
  ui_->Answer("FormDItg", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  EXPECT_FALSE(lumev08::ButtonKClick(c, m, 1));
  EXPECT_EQ(m.Rows[0].Edit, "100.5");
  module_.Retreat(c.Clone);
}

TEST_F(Commands08, TheTimesheetsDaysOrTheirMessages) {
  MsgScript msgs(ui_);
  {
    // the timesheet list missing: its message, the row unchanged
    lumev08::TLumevItem& c = Clone(2009, 3);
    TCardModel m = Card();
    // A typed 10 lets the test tell an untouched row from an emptied one.
    m.SetEditTb(1, "10");
    msgs.Then(S("Отмена"_cp));
    lumev08::ButtonTClick(c, m, 1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Сообщение"_cp));
    EXPECT_NE(msgs.shown[0].text.find(S("Необходим модуль \"Gendo08a"_cp)), std::string::npos);
    EXPECT_EQ(m.Rows[0].EditTb, "10");
    // The timesheet list is loaded at Alarm, so this clone is given up and a new one made after
    // the modules are placed.
    module_.Retreat(c.Clone);
  }
  PlaceAll();
  MakeList(List(2009, 2), {ListRow("0", S("Основной"_cp), "20", "160")});
  MakeSheet(Sheet(2009, 2, "0"), {SheetRow("1", "K7", "7", S("ИВАНОВ И.И."_cp), "20", "160")});
  MakeList(List(2009, 1), {ListRow("0", S("Основной"_cp), "17", "136")});
  // January's only sheet holds number 8, which leads to the message for row 2 below.
  MakeSheet(Sheet(2009, 1, "0"), {SheetRow("1", "K8", "8", S("ПЕТРОВ П.П."_cp), "17", "136")});
  lumev08::TLumevItem& c = Clone(2009, 3);
  TCardModel m = Card();
  // The sheet's row carries the number as 7, so the card takes the same text in place of 007.
  m.EditTn = "7";
  msgs.Then(S("Открыть"_cp));
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    // 14 differs from the 20 days on the sheet, which shows that the row takes what the dialog
    // accepted.
    ui::FindControl(f, "EditDayCount")->SetText("14");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  lumev08::ButtonTClick(c, m, 1);
  EXPECT_EQ(m.Rows[0].EditTb, "14");
  EXPECT_EQ(m.Rows[0].EditT, "14.70");  // 14 × 29.4 / 28
  // January: a timesheet without the person
  m.SetEditTb(2, "4");
  msgs.Then("OK");
  lumev08::ButtonTClick(c, m, 2);
  // The script counts over the whole test: the missing module, the question answered with
  // "Открыть", then the person without a timesheet.
  ASSERT_EQ(msgs.shown.size(), 3u);
  EXPECT_EQ(msgs.shown[2].text, S("\rНет табеля с данным человеком!\r"_cp));
  EXPECT_EQ(msgs.shown[2].title, S("Сообщение"_cp));
  EXPECT_EQ(m.Rows[1].EditTb, "4");
  EXPECT_TRUE(msgs.Done());
  module_.Retreat(c.Clone);
}

TEST_F(Commands08, ThePickersFillCodeAndName) {
  // The record marked '*' is left out of the picker, so 7 is at index 0 and 60 at index 1.
  CodeList({{' ', {"7", S("Отпускные"_cp)}}, {'*', {"8", S("Удалено"_cp)}}, {' ', {"60", S("НДФЛ"_cp)}}});
  lumev08::TLumevItem& c = Clone(2009, 3);
  std::string code, name;
  ui_->Answer("FormDNach", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  EXPECT_FALSE(lumev::ChooseOldCode(c, code, name));
  lumev08::TFormMainJob card(nullptr, c);
  // The card is modal, so the buttons are pressed from inside its answer. Each press opens a
  // picker of its own, and the picker's answer is set anew just before it.
  ui_->Answer("FormMainJob", [&](ui::Form&) {
    ui_->Answer("FormDNach", [](ui::Form& f) {
      auto* rows = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      EXPECT_EQ(rows->Count(), 2);  // the live records
      rows->UserSelect(0);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
    ui::Click(ui::FindControl(card, "Button31"));
    ui_->Answer("FormDNach", [](ui::Form& f) {
      auto* rows = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      rows->UserSelect(rows->Count() - 1);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
    // This button belongs to the fifth deduction row, as Button31 does to the first accrual line;
    // the checks on the model below rely on that pairing.
    ui::Click(ui::FindControl(card, "Button8"));
    ui::Click(card.BitBtnCancel);
  });
  card.ShowModal();
  // The card was left with Cancel, yet its model still holds the picked values, because the
  // pickers write to it at once.
  EXPECT_EQ(card.Model.Lines[0].EditC, "7");
  EXPECT_EQ(card.Model.Lines[0].EditNch, S("Отпускные"_cp));
  EXPECT_EQ(card.Lines[0].EditNch->Text(), S("Отпускные"_cp));
  EXPECT_EQ(card.Model.Deductions[4].EditU, "60");
  EXPECT_EQ(card.Model.Deductions[4].EditNud, S("НДФЛ"_cp));
  module_.Retreat(c.Clone);
}

TEST_F(Commands08, ThePersonWithoutThePersonnelModule) {
  lumev08::TLumevItem& c = Clone(2009, 3);
  TCardModel m;
  MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  // No module was placed, so PersonChoose stops at its Unloaded check, shows the message and
  // returns before Fill_fio could touch the name.
  EXPECT_FALSE(lumev08::PersonChoose(c, m));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find(S("Необходим модуль \"Dramin07a"_cp)), std::string::npos);
  EXPECT_EQ(m.EditFio, "");
  module_.Retreat(c.Clone);
}

}  // namespace
