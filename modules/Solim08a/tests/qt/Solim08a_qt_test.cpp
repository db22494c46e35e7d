// The length-of-service tables' list window and a table's rows window under
// the Qt driver offscreen: <build>/screenshots/solim08a_list.png and
// solim08a_rows.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/ref_screens.h"

namespace {

namespace ui = plat::ui;

// Writes two tables and their rows, then lets one helper run the list, save it, open the rows
// window and save that too.
TEST(SolimQt, ListWindowAndRowsWindow) {
  qztest::TempDir root;
  qztest::WriteReference(qztest::MonthlyFile(root, "Solim"), {{S("НАЗ"_cp), S("Наименование"_cp)}},
                         {{"0", S("Выслуга врачей"_cp)}, {"1", S("Выслуга учителей"_cp)}});
  // Each row is key, table, start, end and percent. Three rows belong to table 1 and one, with key
  // 2, to table 0, so the rows picture also shows the filter at work.
  qztest::WriteReference(qztest::MonthlyFile(root, "TVcl"),
                         {{S("КОД"_cp), S("Код таблицы"_cp)},
                          {S("СТР"_cp), S("Старт"_cp)},
                          {S("ФИН"_cp), S("Конец"_cp)},
                          {S("ПРЦ"_cp), S("Процент"_cp)}},
                         {{"1", "1", "0", "4", "5"},
                          {"2", "0", "0", "2", "10"},
                          {"3", "1", "5", "9", "10"},
                          {"4", "1", "10", "99", "20"}});
  TDllSolim08a dll;
  qztest::LoadOlder(dll, root.path() + "/");
  // Row 1 of the list, counted from 0, is selected first, because BitBtnFormyla is enabled only
  // with a table selected.
  qztest::SaveListAndNext([&] { EXPECT_EQ(dll.Execute(), 0); }, 1, "solim08a_list", "BitBtnFormyla", "FormSpis",
                          "solim08a_rows", [](ui::Form& f) { qztest::SelectRow(f, 1); });
  dll.Retreat();
}

}  // namespace
