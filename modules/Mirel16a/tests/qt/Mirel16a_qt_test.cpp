// The tariff codes' list window and tariff card under the Qt driver
// offscreen: <build>/screenshots/mirel16a_list.png and mirel16a_card.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// Shows the list, opens the card of its first row and cancels both windows, so the tariff file is
// only read. The rate buttons are checked by caption and never clicked, which is why no rate
// tables or Drovan16a are set up here.
TEST(MirelQt, ListWindowAndTariffCard) {
  qztest::TempDir dir;
  qztest::WriteTariffs(
      dir / "Mirel.QzB",
      {{"1", "01", S("Основной тариф"_cp), S("Плательщики страховых взносов, применяющие основной тариф"_cp), "2017",
        "", "01", "01", "01"},
       {"2", "02", S("Упрощённая система"_cp), "", "2011", "2013", "02", "02", "02"},
       {"3", "03", S("Сельхозпроизводители"_cp), "", "2011", "2014", "03", "01", "03"}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  auto dll = qztest::RefRaised<TDllMirel16a>(QZ_MODULE_DLL, dir.path() + "/");
  // Both answers are registered before Execute, which opens the windows. The row is selected first
  // because Edit works on the selected one; row 0 is code 01, whose short name the card must show.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 0);
    qztest::SaveWindow(*qt, f, "mirel16a_list");
    person.Click(ui::FindControl(f, "ToolButtonEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditName")->Text(), S("Основной тариф"_cp));
    EXPECT_EQ(ui::FindControl(f, "ButtonPFRF")->Caption(), S("ПФРФ"_cp));
    qztest::SaveWindow(*qt, f, "mirel16a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  // Execute answers 0 here because the list was opened for browsing, not for choosing a code.
  EXPECT_EQ(dll->FuncClone("Execute"), 0);
  dll->Retreat();
}

}  // namespace
