// The month-change rules' list window and card under the Qt driver offscreen:
// <build>/screenshots/jelko08a_list.png and jelko08a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;
using qztest::S;

TEST(JelkoQt, ListWindowAndCard) {
  qztest::TempDir root;
  qztest::WriteReference(root / "Jelko.QzB", {{S("ФАЙ"_cp), S("Файл"_cp)}, {S("ППЛ"_cp), S("Пусто или полно"_cp)}},
                         {{"1", "Karsen", "1"}, {"2", "Soval", "0"}, {"3", "Rindo", "1"}, {"4", "Gendo"}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllJelko08a dll;
  qztest::LoadOlder(dll, root.path() + "/", false);
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "jelko08a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditFail")->Text(), "Soval");
    qztest::SaveWindow(*qt, f, "jelko08a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
}

}  // namespace
