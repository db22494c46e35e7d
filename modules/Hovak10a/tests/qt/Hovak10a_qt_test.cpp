// The catalogue's list and a new model's card under the Qt driver offscreen:
// <build>/screenshots/hovak10a_list.png and hovak10a_card.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/bindings/DllHovak10a.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

std::string S(std::string_view t) { return std::string(t); }

TEST(HovakQt, ListAndModelCard) {
  qztest::TempDir dir;
  std::filesystem::create_directories(dir / "2011");
  qztest::WriteReference(dir / "2011/1MdOp05.QzB",
                         {{S("КМД"_cp), S("код модели"_cp)}, {S("МНЗ"_cp), S("Название модели"_cp)}},
                         {{"1", "12", S("Куртка мужская"_cp)}, {"2", "7", S("Брюки"_cp)}, {"3", "104", S("Пальто"_cp)}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllHovak10a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(dir.path() + "/");
  dll.PathDataSet(dir.path() + "/");
  dll.FileNameSet("1MdOp");
  dll.YearSet(2011);
  dll.MonthSet(5);
  ASSERT_TRUE(dll.Alarm());
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "hovak10a_list");
    person.Click(ui::FindControl(f, "BitBtnAdd"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "hovak10a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
}

}  // namespace
