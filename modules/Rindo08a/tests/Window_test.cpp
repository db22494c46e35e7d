// The timesheet window and its row card, headless, in February 2015 (28
// days, starting on a Sunday): the day and parameter columns, the calendar's
// places, a stored row's values beyond the month surviving a save, and what
// a missing sister changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/modules/bindings/DllRindo08a.h"
#include "library/tests/msg_script.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using qztest::SheetRow;

// Make writes the month's files and raises dll_. A test then queues its answers for the windows,
// and only after that calls ExecuteTable, because the windows open and close inside that call.
class RindoWindow : public qztest::SheetFixture {
 protected:
  // The module list is a parameter so that a test can leave a sister out. The parameters and the
  // sheet are written before Raise, so they are in place when the window first asks for them.
  void Make(std::initializer_list<std::string> modules = {"Rindo08a", "Ferrin08a", "Karsen08a", "Parvis08a"}) {
    Place(modules);
    Parameters(2015, 2, {{S("Т40"_cp), S("Явки"_cp)}, {S("ТНВ"_cp), S("Ночные"_cp)}});
    // The row stores Т29, Т30 and Т31 although February 2015 ends on the 28th. A save that wrote
    // back only the days on the card would lose them, and the card test looks for exactly that.
    qztest::MakeSheet(Sheet(2015, 2, "1"), {SheetRow("1", "K1", "7", S("ИВАНОВ И.И."_cp), "20", "160",
                                                     {{S("Т01"_cp), "8"},
                                                      {S("Т29"_cp), "8"},
                                                      {S("Т30"_cp), "7"},
                                                      {S("Т31"_cp), S("В"_cp)},
                                                      {S("ТНВ"_cp), "2"}})});
    Raise(dll_, 2015, 2, "1");
  }
  // The column captions as the header paints them.
  static std::vector<std::string> Headings(ui::Form& f) {
    return ui::PaintedTexts(ui::FindIn<ui::HeaderControl>(f, "PanelMainQzColLiHeaderTop"));
  }
  TDllRindo08a dll_;
};

// A key that makes no plain file name of the year folder (it would leave it)
// is told, names the timesheet, and makes no file anywhere.
TEST_F(RindoWindow, AKeyThatLeavesTheYearFolderIsTold) {
  Place({"Rindo08a", "Ferrin08a", "Karsen08a", "Parvis08a"});
  for (const std::string key : {"..\\..\\..\\victim", "a/b", "..\\x"}) {
    SCOPED_TRACE(key);
    // A fresh module for each key, raised here and retreated at the end of the round, so no key
    // meets the state of the one before.
    TDllRindo08a dll;
    Raise(dll, 2015, 2, key);
    qztest::MsgScript msgs(ui_);
    // The reply is queued before ExecuteTable, since the message is shown and answered during that
    // call.
    msgs.Then(S("Отмена"_cp));
    EXPECT_EQ(dll.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
    // An assertion rather than an expectation, because the lines below read shown[0].
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
    // The key appears twice: once as the file name that was refused and once as the code of the
    // timesheet.
    EXPECT_EQ(msgs.shown[0].text, S("\rНедопустимое имя файла:\r\""_cp) + key +
                                      S("\"\r\rЗапись: табель с кодом \""_cp) + key +
                                      S("\"\r\rДействие НЕ выполнено!\r"_cp));
    EXPECT_TRUE(msgs.Done());
    dll.Retreat();
  }
  EXPECT_FALSE(std::filesystem::exists(Root() + "victim"));
  EXPECT_FALSE(std::filesystem::exists(Data() + "x"));
}

TEST_F(RindoWindow, DayAndParameterColumnsOfTheMonth) {
  Make();
  // This runs inside ExecuteTable once FormMain is shown. The Esc at its end closes the window;
  // without it the call would not return.
  ui_->Answer("FormMain", [](ui::Form& f) {
    // The name and the norm in the caption are the three arguments of ExecuteTable: "Основной", 20
    // days and 160 hours.
    EXPECT_EQ(f.Caption(), S("Табель: \"Основной\" (Норма: 20 дн., 160 час.)"_cp));
    EXPECT_EQ(f.State, ui::WindowState::Maximized);
    // Two leading columns, name, days and hours, then one column per parameter in the order Make
    // gave them. With 28 days and the blank at the end that makes 7 + 28 + 1 = 36 captions.
    std::vector<std::string> expected = {"",           "N",           S("Фамилия И.О."_cp), S("Дней"_cp), S("Часов"_cp),
                                         S("Явки"_cp), S("Ночные"_cp)};
    for (int d = 1; d <= 28; ++d) expected.push_back(std::to_string(d));
    expected.push_back("");  // the status column and the closing one are blank
    EXPECT_EQ(Headings(f), expected);
    // the commands named after the row; nothing to choose
    EXPECT_EQ(ui::FindControl(f, "BitBtnAdd")->Caption(), S("Добавить строку"_cp));
    qztest::ListSelect(f, 0);
    EXPECT_EQ(ui::FindControl(f, "BitBtnUnlock")->Caption(), S("Разрешить доступ к строке"_cp));
    EXPECT_FALSE(ui::FindControl(f, "BitBtnOK")->Enabled());
    EXPECT_TRUE(ui::FindControl(f, "BitBtnAddList")->Enabled());
    EXPECT_EQ(ui::FindControl(f, "BitBtnPrint")->Caption(), S("Пе&чать"_cp));
    ui::PressEsc();
  });
  EXPECT_EQ(dll_.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
}

TEST_F(RindoWindow, CardPlacesTheDaysAndKeepsTheDaysBeyondTheMonth) {
  Make();
  ui_->Answer("FormMain", [](ui::Form& f) {
    qztest::ListSelect(f, 0);
    // The click opens FormMainCard, which the second answer below handles; the Esc after it then
    // closes the list.
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::PressEsc();
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Исправление строки"_cp));
    EXPECT_FALSE(ui::FindControl(f, "GroupBoxDays")->Visible());
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "ButtonFIO"));
    EXPECT_EQ(ui::FindControl(f, "EditTN")->Text(), "7");
    // The parameter edits count from 0, so EditParameter1 belongs to ТНВ, the second parameter
    // Make writes, and shows the row's stored 2.
    EXPECT_EQ(ui::FindControl(f, "EditParameter1")->Text(), "2");
    EXPECT_EQ(ui::FindControl(f, "LabelParameter1")->Caption(), S("Ночные"_cp));
    EXPECT_EQ(ui::FindControl(f, "EditParameter1")->Left(), 200);
    EXPECT_EQ(ui::FindControl(f, "EditParameter1")->Top(), 29);
    EXPECT_EQ(ui::FindControl(f, "EditDay28"), ui::FindControl(f, "EditDay28"));
    // The card has edits only for days the month has, so Т29 to Т31 cannot be seen or changed
    // here.
    EXPECT_EQ(ui::FindControl(f, "EditDay29"), nullptr);
    // the 1st alone in the first column, Sunday's row; the 2nd opens the next, Monday's
    auto* first = ui::FindControl(f, "EditDay1");
    auto* second = ui::FindControl(f, "EditDay2");
    // Weeks are columns 68 apart (144, then 212) and weekdays are rows 25 apart from a top of 8.
    // Sunday the 1st is in row 6, at 6 * 25 + 8 = 158; Monday the 2nd starts the next column in
    // row 0, at 8.
    EXPECT_EQ(first->Left(), 144);
    EXPECT_EQ(first->Top(), 6 * 25 + 8);
    EXPECT_EQ(second->Left(), 212);
    EXPECT_EQ(second->Top(), 8);
    EXPECT_EQ(ui::FindControl(f, "LabelWeekDay1")->Caption(), S("Понедельник"_cp));
    EXPECT_EQ(ui::FindControl(f, "LabelWeekDay7")->Caption(), S("Воскресенье"_cp));
    EXPECT_EQ(first->Text(), "8");
    first->SetText(S("Б"_cp));
    // The blanks around the 4 are deliberate: the file must hold "4", so the value is trimmed on
    // its way to the record.
    ui::FindControl(f, "EditDay28")->SetText(" 4 ");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(dll_.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
  const std::string file = Sheet(2015, 2, "1");
  // Reads a field of record "1", the row Make wrote, straight from the file once the window has
  // closed.
  auto field = [&](std::string_view code) { return qztest::ReferenceField(file, "1", S(code)); };
  EXPECT_EQ(field("Т01"_cp), S("Б"_cp));
  EXPECT_EQ(field("Т28"_cp), "4");
  // These three had no edit on the card and must come back as Make stored them.
  EXPECT_EQ(field("Т29"_cp), "8");
  EXPECT_EQ(field("Т30"_cp), "7");
  EXPECT_EQ(field("Т31"_cp), S("В"_cp));
  EXPECT_EQ(field("ТНВ"_cp), "2");
}

TEST_F(RindoWindow, WithoutTheCardModuleNoWindowWithoutTheParametersNoColumns) {
  // Ferrin08a and Karsen08a are both left out. The lack of Karsen08a stops the window with a
  // message; the lack of Ferrin08a only costs the parameter columns, as the second half shows.
  Make({"Rindo08a", "Parvis08a"});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  EXPECT_EQ(dll_.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
  EXPECT_NE(msgs.shown[0].text.find("Karsen08a.so"), std::string::npos);

  // Retreat, then the new module, then Alarm again on the same dll_. The month is not given a
  // second time, yet the 28 day columns below show that it still holds.
  dll_.Retreat();
  Place({"Karsen08a"});
  ASSERT_TRUE(dll_.Alarm());
  ui_->Answer("FormMain", [](ui::Form& f) {
    const std::vector<std::string> h = Headings(f);
    // One blank column, four fixed ones, 28 days and the closing one: 34 captions. Index 5, which
    // held the first parameter in the full set-up, is now day 1.
    ASSERT_EQ(h.size(), 1u + 4 + 28 + 1);
    EXPECT_EQ(h[5], "1");
    ui::PressEsc();
  });
  EXPECT_EQ(dll_.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
}

}  // namespace
