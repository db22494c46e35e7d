// The catalogue's list and a model's card with its operations under the Qt
// driver offscreen:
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

TEST(HovakQt, ListAndModelCard) {
  qztest::TempDir dir;
  std::filesystem::create_directories(dir / "2011");
  const std::string k = S("К"_cp), model = S("КМД"_cp), name = S("МНЗ"_cp), op = S("ОПК"_cp), opName = S("ОПНЗ"_cp),
                    rate = S("ОПРЦ"_cp), norm = S("ОПНВ"_cp);
  // The first row pairs field codes with their captions, and the rows after it are records. Model
  // 12 repeats the four operation codes three times, for operations 05, 02 and 09; the last one
  // has a blank norm, so the data also covers an operation without that value.
  qztest::MakeRecordFile(dir / "2011/1MdOp05.QzB",
                         {{{k, S("Код"_cp)}, {model, S("код модели"_cp)}, {name, S("Название модели"_cp)}},
                          {{k, "1"},
                           {model, "12"},
                           {name, S("Куртка мужская"_cp)},
                           {op, "05"},
                           {opName, S("Пошив"_cp)},
                           {rate, "7.50"},
                           {norm, "1.5"},
                           {op, "02"},
                           {opName, S("Крой"_cp)},
                           {rate, "3.20"},
                           {norm, "0.5"},
                           {op, "09"},
                           {opName, S("Утюжка"_cp)},
                           {rate, "1.10"},
                           {norm, " "}},
                          {{k, "2"}, {model, "7"}, {name, S("Брюки"_cp)}},
                          {{k, "3"}, {model, "104"}, {name, S("Пальто"_cp)}}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllHovak10a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(dir.path() + "/");
  dll.PathDataSet(dir.path() + "/");
  // Stem, year and month together have to lead to the file written above: 1MdOp, 2011 and 5 stand
  // for 2011/1MdOp05.QzB.
  dll.FileNameSet("1MdOp");
  dll.YearSet(2011);
  dll.MonthSet(5);
  ASSERT_TRUE(dll.Alarm());
  // Both answers are registered before Execute, because the windows open inside that call. The
  // edit click below brings up the card, so the card's answer runs before this one cancels the
  // list.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "hovak10a_list");
    // The file holds the models as 12, 7, 104; by number they run 7, 12, 104, which puts model 12
    // at index 1, counted from zero.
    ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->UserSelect(1);  // model 12
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
    // The page is switched before the picture is taken, otherwise the card would be saved with
    // whichever page it opened on.
    pages->SetActivePage(ui::FindIn<ui::TabSheet>(f, "TabSheetNDFL"));
    qztest::SaveWindow(*qt, f, "hovak10a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
}

}  // namespace
