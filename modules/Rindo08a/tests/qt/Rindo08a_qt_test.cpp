// The timesheet's windows under the Qt driver offscreen, saved in
// <build>/screenshots/: the timesheet window with parameter and day columns
// (rindo08a_window.png), its fill dialog (rindo08a_fill.png) and the row
// card of a sick-leave calculation with its group (rindo08a_card.png).
#include <gtest/gtest.h>

#include "library/modules/bindings/DllRindo08a.h"
#include "modules/common/tests/ref_screens.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using qztest::SheetRow;

// Adds nothing to the shared fixture; it gives these screenshots a suite name of their own.
class RindoQt : public qztest::SheetFixture {};

TEST_F(RindoQt, WindowFillDialogAndRowCard) {
  PlaceAll();
  Parameters(2015, 2, {{S("ТВЫХ"_cp), S("Выходные"_cp)}, {S("ТНОЧ"_cp), S("Ночные"_cp)}});
  Cards(2015, 2, {{"K1", "12", S("ИВАНОВ И.И."_cp), "1"}});
  // Row 1 mixes two days of hours, a lettered day and a parameter, so the window's picture shows
  // each kind of cell.
  qztest::MakeSheet(Sheet(2015, 2, "0"),
                    {SheetRow("1", "K1", "12", S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp), "19", "152",
                              {{S("Т02"_cp), "8"}, {S("Т03"_cp), "8"}, {S("Т04"_cp), S("Б"_cp)}, {S("ТНОЧ"_cp), "4"}}),
                     SheetRow("2", "K2", "7", S("ПЕТРОВА АННА"_cp), "20", "160",
                              {{S("Т02"_cp), "8"}, {S("Т07"_cp), S("В"_cp)}, {S("Т08"_cp), S("В"_cp)}})});
  TDllRindo08a dll;
  Raise(dll, 2015, 2, "0");
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // The picture is taken before the fill dialog opens. The click on BitBtnAddList runs the
  // FormMainAdd answer below, and only then is the list cancelled.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 0);
    qztest::SaveWindow(*qt, f, "rindo08a_window");
    person.Click(ui::FindControl(f, "BitBtnAddList"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainAdd", [&](ui::Form& f) {
    // Typed only for the picture; the dialog is cancelled right after it.
    ui::FindControl(f, "EditDays")->SetText("20");
    qztest::SaveWindow(*qt, f, "rindo08a_fill");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.ExecuteTable(S("Основной"_cp), "20", "160"), 0);

  // ExecuteTable took the name and the norm as arguments. ShowTableBrenik has no place for them,
  // so they are set beforehand.
  dll.ShowTableNameDayHourSet(S("Основной"_cp), "20", "160");
  // A message comes before the card, and its "Открыть" button leads on to it.
  qt->Answer("FormQzMsg", [&](ui::Form& f) { person.Click(ui::FindIn<ui::Button>(f, S("Открыть"_cp))); });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    person.Click(ui::FindControl(f, "ButtonCalculate"));
    // The count of 2 agrees with the two days of K1 that hold hours, Т02 and Т03; Т04 holds the
    // letter Б.
    EXPECT_EQ(ui::FindControl(f, "EditDayCount")->Text(), "2");
    qztest::SaveWindow(*qt, f, "rindo08a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::string text;
  std::uint8_t edited = 0;
  // Cancelling the card is no failure: the answer is still true, and edited keeps the 0 it came in
  // with.
  EXPECT_TRUE(dll.ShowTableBrenik("K1", "", edited, text));
  EXPECT_EQ(edited, 0);
}

}  // namespace
