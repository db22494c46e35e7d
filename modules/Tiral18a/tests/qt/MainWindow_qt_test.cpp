// The main window of the 2018 build under the Qt driver offscreen, loaded
// through a binding class with the six real sister modules where the window
// looks for them: a department and a budget chosen through the real
// departments and budgets modules, the two cards of that base listed.
// <build>/screenshots/tiral18a_main.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/bindings/DllFamily.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/tests/sister_tree.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_screens.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

using TDllTiral18a = TDllOf<TTiralCards, "Tiral18a">;

// The files are written first and the answers queued next, since the window reads and shows them
// only inside the TiralExecute call near the end. The handlers capture the test's locals by
// reference, which are still alive during that call.
TEST(MainWindow18Qt, BothBarsChosenAndTheirCards) {
  qztest::TempDir tree;
  qztest::SisterTree(tree);
  {
    qztest::DraminBuild build;
    // The two keys, 20180 and 20181, are what the cards below name in kCardPerson, so a change
    // here has to be made there too. The second person has no ФО field.
    qztest::MakePersonnel(tree / "B/Bestor/Data/2018/Main.QzB", {{{S("К"_cp), "20180"},
                                                                  {S("П"_cp), " "},
                                                                  {S("ФН"_cp), "15"},
                                                                  {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                  {S("ФИ"_cp), S("ИВАН"_cp)},
                                                                  {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                                                  {S("ФДр"_cp), "19800115"},
                                                                  {S("ФГ"_cp), "643"}},
                                                                 {{S("К"_cp), "20181"},
                                                                  {S("П"_cp), " "},
                                                                  {S("ФН"_cp), "7"},
                                                                  {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                                                  {S("ФИ"_cp), S("АННА"_cp)},
                                                                  {S("ФДр"_cp), "19900505"},
                                                                  {S("ФГ"_cp), "804"}}});
  }
  const std::string payroll = tree / "B/WinOrvel/Data/2018";
  fs::create_directories(payroll);
  qztest::WriteBudgets(payroll + "/Yolan01.QzB", {qztest::Budget("3", S("Школа"_cp), {})});
  // The bar is expected to show the third value, the long name, and not the short "Цех".
  qztest::WriteDepartments(payroll + "/Parvis01.QzB", {{"5", S("Цех"_cp), S("Основное производство"_cp), "", ""}});
  fs::create_directories(tree / "B/Tiral10/Data/2018");
  {
    tiral::TMainUse use;
    // The base's name joins the department's key 5 in front and the budget's key 3 behind, the
    // same keys as in the two files above. With other keys the window would look for another base.
    qztest::MakeByUse(use, tree / "B/Tiral10/Data/2018/5SocProf3.QzB",
                      {{{S(tiral::kCardKey), "1"},
                        {S(tiral::kCardPerson), "20180"},
                        {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(1)), "30000.00"}},
                       {{S(tiral::kCardKey), "2"},
                        {S(tiral::kCardPerson), "20181"},
                        {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(1)), "25000.00"}}});
  }

  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // All three answers wait for a form of the same name, so their order matters: this one serves
  // the main window, and the choosers opened by its two clicks take the later ones.
  qt->Answer("FormMain", [&](ui::Form& f) {
    person.Click(ui::FindControl(f, "ButtonOtdel"));
    person.Click(ui::FindControl(f, "ButtonBud"));
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    // A failed ASSERT leaves only this handler, not the test, but it keeps the null list from
    // being used on the next line.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
    // Rows count from 0, so this is the second card.
    qztest::SelectRow(f, 1);
    EXPECT_EQ(ui::FindControl(f, "EditOtdel")->Text(), S("-ОТДЕЛ-\"Основное производство\""_cp));
    EXPECT_EQ(ui::FindControl(f, "EditBud")->Text(), S("-БЮДЖЕТ-\"Школа\""_cp));
    EXPECT_EQ(ui::FindControl(f, "EditPredSym")->Text(), "1021000");
    qztest::SaveWindow(*qt, f, "tiral18a_main");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  // the departments' and the budgets' choosers, each on its only row
  for (int i = 0; i < 2; ++i)
    qt->Answer("FormMain", [&](ui::Form& f) {
      qztest::SelectRow(f, 0);
      person.Click(ui::FindControl(f, "BitBtnOK"));
    });

  qztest::TiralExecute<TDllTiral18a>(tree, QZ_MODULE_DLL, "2018");
  // A chooser that never opened would leave its answer unused. Without this check the expectations
  // inside a handler that never ran would go unnoticed.
  EXPECT_TRUE(qt->UnusedAnswers().empty());
}

}  // namespace
