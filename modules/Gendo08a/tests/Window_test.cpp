// The list window of the timesheets, headless: its size, caption and the
// commands named after "табель", a chosen row opening its timesheet with the
// name and norms, "Параметры" opening the timesheet parameters, the card of
// a timesheet, and what a missing module changes.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/tests/msg_script.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using qztest::ListRow;

class GendoWindow : public qztest::SheetFixture {
 protected:
  void Make(std::initializer_list<std::string> modules = {"Rindo08a", "Gendo08a", "Ferrin08a", "Karsen08a",
                                                          "Parvis08a"}) {
    Place(modules);
    qztest::MakeList(List(2015, 2),
                     {ListRow("0", S("Основной"_cp), "20", "160"), ListRow("1", S("Совместители"_cp), "", "")});
    Raise(dll_, 2015, 2);
  }
  TDllGendo08a dll_;
};

TEST_F(GendoWindow, ChosenRowsOpenTheirTimesheetsAndTheListStays) {
  Make();
  int opened = 0;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Список табелей"_cp));
    EXPECT_EQ(f.Width(), 540);
    EXPECT_EQ(f.Height(), 480);
    EXPECT_EQ(f.Constraints().minWidth, 480);
    EXPECT_NE(f.State, ui::WindowState::Maximized);
    EXPECT_EQ(ui::FindControl(f, "BitBtnCancel")->Caption(), S("Закрыть"_cp));
    qztest::ListSelect(f, 1);
    for (auto [name, text] : {std::pair{"BitBtnOK", S("Открыть табель"_cp)},
                              {"BitBtnAdd", S("Добавить табель"_cp)},
                              {"BitBtnEdit", S("Исправить табель"_cp)},
                              {"BitBtnDel", S("Удалить табель"_cp)},
                              {"BitBtnUnlock", S("Разрешить доступ к табелю"_cp)}})
      EXPECT_EQ(ui::FindControl(f, name)->Caption(), text) << name;
    EXPECT_TRUE(ui::FindControl(f, "BitBtnParameters")->Enabled());
    EXPECT_TRUE(ui::FindControl(f, "ToolButtonParameters")->Enabled());
    // Enter on the row, then the button on the other
    ui::PressEnter(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox"));
    qztest::ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    ui::PressEsc();
  });
  for (std::string_view caption :
       {"Табель: \"Совместители\" (Норма:  дн.,  час.)"_cp, "Табель: \"Основной\" (Норма: 20 дн., 160 час.)"_cp})
    ui_->Answer("FormMain", [&, caption = S(caption)](ui::Form& f) {
      ++opened;
      EXPECT_EQ(f.Caption(), caption);
      ui::PressEsc();
    });
  EXPECT_EQ(dll_.Execute(), 0);
}

TEST_F(GendoWindow, TheCardOfATimesheetAndItsParameters) {
  Make();
  ui_->Answer("FormMain", [](ui::Form& f) {
    qztest::ListSelect(f, 1);
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::Click(ui::FindControl(f, "BitBtnParameters"));
    ui::PressEsc();
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Исправление табеля"_cp));
    EXPECT_EQ(f.Width(), 480);
    EXPECT_EQ(f.Height(), 200);
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditName"));
    EXPECT_EQ(ui::FindControl(f, "EditName")->Hint(), S("Наименование табеля"_cp));
    ui::FindControl(f, "EditName")->SetText(S(" Совместители "_cp));
    ui::Type(ui::FindIn<ui::Edit>(f, "EditDays"), "1a,55");  // a number with two decimals at most
    EXPECT_EQ(ui::FindControl(f, "EditDays")->Text(), "1.55");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Параметры"_cp));
    ui::PressEsc();
  });
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(qztest::ReferenceField(List(2015, 2), "1", S(timesheet::kListName)), S("Совместители"_cp));
  EXPECT_EQ(qztest::ReferenceField(List(2015, 2), "1", S(timesheet::kNormDays)), "1.55");
}

TEST_F(GendoWindow, MissingModulesAreToldAsMessages) {
  Make({"Gendo08a"});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
  ui_->Answer("FormMain", [](ui::Form& f) {
    qztest::ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
    ui::Click(ui::FindControl(f, "BitBtnParameters"));
    ui::PressEsc();
  });
  EXPECT_EQ(dll_.Execute(), 0);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].title, S("Сообщение"_cp));
  EXPECT_NE(msgs.shown[0].text.find("Rindo08a.so"), std::string::npos);
  EXPECT_NE(msgs.shown[1].text.find("Ferrin08a.so"), std::string::npos);
}

}  // namespace
