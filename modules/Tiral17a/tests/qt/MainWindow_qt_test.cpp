// The main window of the 2017 build with two cards and the notice of the
// 2016 build under the Qt driver offscreen, loaded through their binding
// classes with the six real sister modules where the window looks for them:
// <build>/screenshots/tiral17a_main.png and tiral16a_notice.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/tests/record_clock.h"
#include "modules/Tiral/tests/sister_tree.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

class MainWindowQt : public ::testing::Test {
 protected:
  void SetUp() override { qztest::SisterTree(tree); }
  // The build loaded, set up for the year, its window shown, released.
  template <class T>
  void Execute(const char* dll, const std::string& year) {
    qztest::TiralExecute<T>(tree, dll, year);
  }
  qztest::TempDir tree;
};

TEST_F(MainWindowQt, The2017WindowWithTwoCards) {
  {
    qztest::DraminBuild build;
    qztest::MakePersonnel(tree / "B/Bestor/Data/2017/Main.QzB", {{{S("К"_cp), "20170"},
                                                                  {S("П"_cp), " "},
                                                                  {S("ФН"_cp), "15"},
                                                                  {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                  {S("ФИ"_cp), S("ИВАН"_cp)},
                                                                  {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                                                  {S("ФДр"_cp), "19800115"},
                                                                  {S("ФГ"_cp), "643"}},
                                                                 {{S("К"_cp), "20171"},
                                                                  {S("П"_cp), " "},
                                                                  {S("ФН"_cp), "7"},
                                                                  {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                                                  {S("ФИ"_cp), S("АННА"_cp)},
                                                                  {S("ФДр"_cp), "19900505"},
                                                                  {S("ФГ"_cp), "804"}}});
  }
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // the first start makes the year's card file; two cards go into it then
  qt->Answer("FormMain", [&](ui::Form& f) { person.Click(ui::FindControl(f, "BitBtnCancel")); });
  Execute<TDllTiral17a>(QZ_MODULE_DLL, "2017");
  const std::string cards = tree / "B/Tiral10/Data/2017/SocProf.QzB";
  ASSERT_TRUE(fs::exists(cards));
  {
    TQzBase b;
    b.Assign(cards);
    ASSERT_TRUE(b.BaseOpen());
    qztest::AppendRecord(b, {{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ01"_cp), "30000.00"}});
    qztest::AppendRecord(b, {{S("К"_cp), "2"}, {S("КФ"_cp), "20171"}, {S("ТРФ"_cp), "01"}, {S("ИТ01"_cp), "25000.00"}});
    ASSERT_TRUE(b.BaseClose());
  }
  fs::remove(tree / "B/Tiral10/Data/2017/SocProf.Qzi");  // rebuilt by the window
  qt->Answer("FormMain", [&](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "tiral17a_main");
    EXPECT_EQ(ui::FindControl(f, "EditPredSym")->Text(), "876000");
    // another month keeps the card selected; with none selected the first is
    auto* month = ui::FindIn<ui::ComboBox>(f, "ComboBox1");
    ASSERT_NE(month, nullptr);
    month->UserSelect(2);
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetItemIndex(-1);
    month->UserSelect(3);
    EXPECT_EQ(list->ItemIndex(), 0);
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  Execute<TDllTiral17a>(QZ_MODULE_DLL, "2017");
}

TEST_F(MainWindowQt, The2016Notice) {
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // the personnel module's message about the year's missing personnel file
  qt->Answer("FormQzMsg", [&](ui::Form& f) { person.Click(ui::FindControl(f, S("Отмена"_cp))); });
  qt->Answer("FormQzInfo", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "tiral16a_notice");
    EXPECT_EQ(f.Caption(), S("Внимание!"_cp));
    EXPECT_EQ(f.Height(), 480);
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMain", [&](ui::Form& f) { person.Click(ui::FindControl(f, "BitBtnCancel")); });
  Execute<TDllTiral16a>(QZ_TIRAL16A_DLL, "2016");
}

}  // namespace
