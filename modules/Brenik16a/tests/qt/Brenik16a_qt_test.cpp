// The card editor's five pages of a child-care sheet and the list of the
// month's sheets under the Qt driver offscreen:
// <build>/screenshots/brenik16a_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "modules/Brenik16a/MainCard.h"
#include "modules/Brenik16a/MainJob.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// Raises one clone for March 2017 by hand, without the shared fixture, then shows the card twice
// and the list once. The answer to each window is registered before the window opens, because the
// modal call returns only after that answer has taken its pictures and clicked cancel.
TEST(Brenik16Qt, TheFivePagesOfTheCardAndTheList) {
  qztest::TempDir dir;
  const std::string root = dir.path() + "/";
  brenik16::TBrenikModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<brenik16::TBrenikItem>(n);
  c->PathQzBase = c->PathBD = c->PathSys = c->PathExp = root;
  c->Year = 2017;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  std::filesystem::create_directories(root + "WinOrvel/Data/2017");
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // a general illness on every page, and the first page of a child care
  for (const char* reason : {"0", "4"}) {
    brenik16::TFormMainJob card(nullptr, *c);
    TQzBase sheet;
    sheet.FieldAdd("ТНМ"_cp, "7");
    sheet.FieldAdd("ФИО"_cp, "ИВАНОВ И.И."_cp);
    sheet.FieldAdd("ПРЧ"_cp, reason);
    sheet.FieldAdd("ДНБ"_cp, "01.03.2017");
    sheet.FieldAdd("ДКБ"_cp, "10.03.2017");
    sheet.FieldAdd("СУМ1"_cp, "200000.00");
    sheet.FieldAdd("СУМ2"_cp, "146000.00");
    sheet.FieldAdd("РеНБЛ"_cp, "123456789012");
    sheet.FieldAdd("БЛКД"_cp, "0");
    sheet.FieldAdd("ДаВып"_cp, "10.03.2017");
    sheet.FieldAdd("ПАМА"_cp, "2");
    card.Card.Sheet.Load(sheet);
    // The sheet was loaded into the card's model; the controls take their values from it here, so
    // this has to come after the load.
    card.FromModel();
    qt->Answer("FormMainJob", [&](ui::Form& f) {
      // Reason 0 walks pages 0 to 4 and reason 4 stops after page 0, six pictures in all; the
      // reason in the file name keeps the two first pages apart.
      for (int page = 0; page < (reason[0] == '0' ? 5 : 1); ++page) {
        card.PageControl1->SetActivePageIndex(page);
        qztest::SaveWindow(*qt, f, std::string("brenik16a_card") + reason + "_" + brenik16::kPages[page]);
      }
      person.Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  {
    brenik16::TMainUse use;
    // The folder and the 03 in the name follow the clone's year and month.
    qztest::MakeByUse(
        use, root + "WinOrvel/Data/2017/Brenik03.QzB",
        {{{S("К"_cp), "1"}, {S("ТНМ"_cp), "7"}, {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)}, {S("ДНБ"_cp), "01.03.2017"}}});
  }
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "brenik16a_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  // Leaving the list by its cancel button gives false.
  EXPECT_FALSE(module.Execute(*c));
  module.Retreat(n);
}

}  // namespace
