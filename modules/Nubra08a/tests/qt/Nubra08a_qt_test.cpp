// The calculation parameters' list window and job form under the Qt driver
// offscreen: <build>/screenshots/nubra08a_list.png and nubra08a_form.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllNubra08a.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;

// The parameters are written as a file first, then read back through the loaded module, so the
// pictures show real rows and not an empty list.
TEST(NubraQt, ListWindowAndForm) {
  qztest::TempDir root;
  // Each row gives its key first, then values in the order of the fields above. Row 3 stops after
  // the sum, so it has no value for "ОБН".
  qztest::WriteReference(qztest::MonthlyFile(root, "Nubra"),
                         {{S("НАЗ"_cp), S("Название"_cp)},
                          {S("КОД"_cp), S("Код"_cp)},
                          {S("СУМ"_cp), S("Сумма"_cp)},
                          {S("ОБН"_cp), S("Обнулять при расчете"_cp)}},
                         {{"1", S("Премия за квартал"_cp), S("П1"_cp), "15000.00", "0"},
                          {"2", S("Доплата за вредность"_cp), S("П2"_cp), "2300.50", "1"},
                          {"3", S("Надбавка"_cp), S("П3"_cp), "700"}});
  TDllNubra08a dll;
  qztest::LoadOlder(dll, root.path() + "/");
  // Row 1 counts from zero: it is the record with key 2, whose name EditN must show.
  qztest::SaveListAndNext(
      [&] { EXPECT_EQ(dll.Execute(), 0); }, 1, "nubra08a_list", "BitBtnEdit", "FormMainJob", "nubra08a_form",
      [](ui::Form& f) { EXPECT_EQ(ui::FindControl(f, "EditN")->Text(), S("Доплата за вредность"_cp)); });
  dll.Retreat();
}

}  // namespace
