// The budgets window and the budget card with both lists filled, under the
// Qt driver offscreen: <build>/screenshots/yolan08a_budgets.png,
// yolan08a_card_accruals.png and yolan08a_card_deductions.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllYolan08a.h"
#include "modules/common/tests/ref_screens.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Budget;

TEST(YolanQt, BudgetsWindowAndCard) {
  // Declared before dll and so destroyed after it: the folder outlives the binding that works in
  // it.
  qztest::TempDir root;
  // Year 2019 and month 3 must agree with YearSet and MonthSet below, or the window would not show
  // these two budgets. The first budget fills both card lists, three accruals and two deductions,
  // the second deduction with no exclusions.
  qztest::WriteBudgets(
      qztest::DataFile(root, 2019, "Yolan", 3),
      {Budget("1", S("Федеральный бюджет"_cp),
              {{"2001", S("Оклад по дням"_cp)}, {"2002", S("Премия"_cp)}, {"2010", S("Надбавка за стаж"_cp)}},
              {{"7001", S("НДФЛ"_cp), "7101", S("НДФЛ федеральный"_cp), ",2001,2002"},
               {"7002", S("Профсоюзные взносы"_cp), "7102", S("Профсоюзные взносы фед."_cp), ""}}),
       Budget("2", S("Местный бюджет"_cp), {{"2005", S("Доплата"_cp)}})});
  TDllYolan08a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  const std::string r = root.path() + "/";
  dll.PathAppSet(r + "WinOrvel/");
  dll.PathDataSet(r + "WinOrvel/Data/");
  dll.YearSet(2019);
  dll.MonthSet(3);
  ASSERT_TRUE(dll.Alarm());
  // Execute answers 0 because the budgets window is left without a choice; BitBtnEdit leads from
  // it to the card.
  qztest::SaveListAndNext([&] { EXPECT_EQ(dll.Execute(), 0); }, 0, "yolan08a_budgets", "BitBtnEdit", "FormMainCard",
                          "yolan08a_card_deductions",
                          [&](ui::Form& f) {
                            EXPECT_EQ(ui::FindControl(f, "EditName")->Text(), S("Федеральный бюджет"_cp));
                            auto* qt = dynamic_cast<ui::qt::QtDriver*>(ui::App().DriverIfAny());
                            // A failed ASSERT here leaves only the lambda, so Retreat below still
                            // runs.
                            ASSERT_NE(qt, nullptr);
                            // Taken before the page is switched, while the accruals still show;
                            // page index 1 then brings up the deductions for the card's other
                            // picture.
                            qztest::SaveWindow(*qt, f, "yolan08a_card_accruals");
                            auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
                            ASSERT_NE(pages, nullptr);
                            pages->UserSelectPage(1);
                          });
  dll.Retreat();
}

}  // namespace
