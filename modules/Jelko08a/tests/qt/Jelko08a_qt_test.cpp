// The month-change rules' list window and card under the Qt driver offscreen:
// <build>/screenshots/jelko08a_list.png and jelko08a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;

TEST(JelkoQt, ListWindowAndCard) {
  qztest::TempDir root;
  // Each row is key, ФАЙ, ППЛ. The fourth rule stops after its stem, so the list is also drawn
  // with a rule that has no choice.
  qztest::WriteReference(root / "Jelko.QzB", {{S("ФАЙ"_cp), S("Файл"_cp)}, {S("ППЛ"_cp), S("Пусто или полно"_cp)}},
                         {{"1", "Karsen", "1"}, {"2", "Soval", "0"}, {"3", "Rindo", "1"}, {"4", "Gendo"}});
  TDllJelko08a dll;
  qztest::LoadOlder(dll, root.path() + "/", false);
  // Index 1 counts from zero and is Soval, the one rule with ППЛ 0; the check on EditFail proves
  // the card opened for that row.
  qztest::SaveListAndNext([&] { EXPECT_EQ(dll.Execute(), 0); }, 1, "jelko08a_list", "BitBtnEdit", "FormMainCard",
                          "jelko08a_card",
                          [](ui::Form& f) { EXPECT_EQ(ui::FindControl(f, "EditFail")->Text(), "Soval"); });
  dll.Retreat();
}

}  // namespace
