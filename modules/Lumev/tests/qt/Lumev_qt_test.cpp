// The list "Н" window and the pay-stub picker under the Qt driver
// offscreen: <build>/screenshots/lumev_list_n.png and lumev_pay_stub.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/Spis.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// Opens both windows one after the other on small sample files and saves a picture of each. Apart
// from the picker's result after Cancel, the outcome is for the eye.
TEST(LumevQt, ListNAndThePayStub) {
  qztest::TempDir root;
  const std::string file = root.path() + "/SnOt01.QzB";
  lumev::TSpisUse use(lumev::SpisBook(), file, 0);
  qztest::MakeByUse(use, file,
                    {{{S(kQzFieldCode), "1"}, {S("НАЧ"_cp), "1001"}, {S("НАЗ"_cp), S("Оклад по дням"_cp)}},
                     {{S(kQzFieldCode), "2"}, {S("НАЧ"_cp), "1002"}, {S("НАЗ"_cp), S("Премия месячная"_cp)}},
                     {{S(kQzFieldCode), "3"}, {S("НАЧ"_cp), "1010"}, {S("НАЗ"_cp), S("Доплата за вредность"_cp)}}});
  qztest::DbfFile stub{{{"NOM", 'C', 6}, {"NACH", 'C', 4}, {"NAME", 'C', 20}, {"SYM", 'C', 12}},
                       {{' ', {"7", "1", S("Оклад"_cp), "100.5"}},
                        {' ', {"7", "2", S("Премия"_cp), "20.25"}},
                        {' ', {"7", "60", S("Налог"_cp), "13"}}}};
  const std::string dbf = root.path() + "/it200901.dbf";
  // The temporary stream is closed at the end of this statement, so the table is complete before
  // the picker opens it.
  std::ofstream(dbf, std::ios::binary) << stub.Bytes();
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // Each answer is registered before the Execute it serves, because it runs while that window is
  // open. Its click on Cancel is what lets Execute return.
  qt->Answer("FormSpiN", [&](ui::Form& f) {
    // Rows count from 0, so the picture shows the second entry selected.
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "lumev_list_n");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  lumev::TFormSpiN list(nullptr, use, [](std::string&, std::string&) { return false; });
  list.SetCaption(S("Начисления Н"_cp));
  list.Execute(true, true, true);
  lumev::TFormDItg picker;
  qt->Answer("FormDItg", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "lumev_pay_stub");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  // Cancel has to give false, so that a caller does not take over the sum.
  EXPECT_FALSE(picker.Execute(dbf, "7", {"1"}));
}

}  // namespace
