// The timesheet columns' list window and card under the Qt driver offscreen:
// <build>/screenshots/ferrin08a_list.png and ferrin08a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllFerrin08a.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;
using qztest::S;

TEST(FerrinQt, ListWindowAndCard) {
  qztest::TempDir root;
  std::filesystem::create_directories(root / "2016");
  qztest::WriteReference(root / "2016/Ferrin03.QzB", {{S("Н"_cp), S("Наименование"_cp)}},
                         {{S("ТВЫХ"_cp), S("Работа в выходные дни"_cp)},
                          {S("ТНОЧ"_cp), S("Ночные часы"_cp)},
                          {S("Т32"_cp), S("Сверхурочные часы"_cp)}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllFerrin08a dll;
  qztest::LoadOlder(dll, root.path() + "/");
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "ferrin08a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditCode")->Text(), S("ТНОЧ"_cp));
    qztest::SaveWindow(*qt, f, "ferrin08a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
}

}  // namespace
