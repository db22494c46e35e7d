// The card parameters' list window and card under the Qt driver offscreen:
// <build>/screenshots/wislo08a_list.png and wislo08a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllWislo08a.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;

TEST(WisloQt, ListWindowAndCard) {
  qztest::TempDir root;
  // The third row ends before its kind, so the list is also drawn with a record that has no ТИП.
  qztest::WriteReference(
      qztest::MonthlyFile(root, "Wislo"),
      {{S("НАЗ"_cp), S("Наименование параметра"_cp)}, {S("КОД"_cp), S("Код"_cp)}, {S("ТИП"_cp), S("Тип значения"_cp)}},
      {{"1", S("Стаж работы"_cp), S("ОП1"_cp), "0"},
       {"2", S("Счет банковской карты"_cp), S("ОК1"_cp), "1"},
       {"3", S("Районный коэффициент"_cp), S("ОР1"_cp)}});
  TDllWislo08a dll;
  qztest::LoadOlder(dll, root.path() + "/");
  std::string key = "1";
  // The choice starts on key 1, but the card is expected to show the name of key 2: BitBtnEdit
  // must act on the row selected in the window, not on the incoming key. ExecuteCard gives false
  // because no row is handed back.
  qztest::SaveListAndNext(
      [&] { EXPECT_FALSE(dll.ExecuteCard(key)); }, 1, "wislo08a_list", "BitBtnEdit", "FormMainCard", "wislo08a_card",
      [](ui::Form& f) { EXPECT_EQ(ui::FindControl(f, "EditName")->Text(), S("Счет банковской карты"_cp)); });
  dll.Retreat();
}

}  // namespace
