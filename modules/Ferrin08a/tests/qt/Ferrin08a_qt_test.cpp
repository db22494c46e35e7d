// The timesheet columns' list window and card under the Qt driver offscreen:
// <build>/screenshots/ferrin08a_list.png and ferrin08a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllFerrin08a.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;

// The reference file gets three records and the card opened through BitBtnEdit must show "ТНОЧ",
// the second one written. A card bound to another row, or a list read in another order, fails the
// check.
TEST(FerrinQt, ListWindowAndCard) {
  qztest::TempDir root;
  qztest::WriteReference(qztest::MonthlyFile(root, "Ferrin"), {{S("Н"_cp), S("Наименование"_cp)}},
                         {{S("ТВЫХ"_cp), S("Работа в выходные дни"_cp)},
                          {S("ТНОЧ"_cp), S("Ночные часы"_cp)},
                          {S("Т32"_cp), S("Сверхурочные часы"_cp)}});
  TDllFerrin08a dll;
  qztest::LoadOlder(dll, root.path() + "/");
  // Execute must return 0 even though the window was used, because the result tells nothing of
  // what the user did.
  qztest::SaveListAndNext([&] { EXPECT_EQ(dll.Execute(), 0); }, 1, "ferrin08a_list", "BitBtnEdit", "FormMainCard",
                          "ferrin08a_card",
                          [](ui::Form& f) { EXPECT_EQ(ui::FindControl(f, "EditCode")->Text(), S("ТНОЧ"_cp)); });
  dll.Retreat();
}

}  // namespace
