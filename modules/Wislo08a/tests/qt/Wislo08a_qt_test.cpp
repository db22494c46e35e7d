// The card parameters' list window and card under the Qt driver offscreen:
// <build>/screenshots/wislo08a_list.png and wislo08a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllWislo08a.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;
using qztest::S;

TEST(WisloQt, ListWindowAndCard) {
  qztest::TempDir root;
  std::filesystem::create_directories(root / "2016");
  qztest::WriteReference(root / "2016/Wislo03.QzB",
                         {{S("НАЗ"_cp), S("Наименование параметра"_cp)}, {S("КОД"_cp), S("Код"_cp)},
                          {S("ТИП"_cp), S("Тип значения"_cp)}},
                         {{"1", S("Стаж работы"_cp), S("ОП1"_cp), "0"},
                          {"2", S("Счет банковской карты"_cp), S("ОК1"_cp), "1"},
                          {"3", S("Районный коэффициент"_cp), S("ОР1"_cp)}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllWislo08a dll;
  qztest::LoadOlder(dll, root.path() + "/");
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "wislo08a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditName")->Text(), S("Счет банковской карты"_cp));
    qztest::SaveWindow(*qt, f, "wislo08a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::string key = "1";
  EXPECT_FALSE(dll.ExecuteCard(key));
  dll.Retreat();
}

}  // namespace
