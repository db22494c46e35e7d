// The tax code before a save, with the built budgets module through its
// binding class: an accrual code or none asks for a deduction, a code the
// budgets split is refused with its long text, any other passes; a budgets
// module that is not loaded tells its text and lets the code pass.
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "modules/Yolan08a/tests/yolan_host.h"
#include "modules/common/budgets/TaxDeduction.h"

namespace {

using qztest::Budget;

class TaxDeduction : public qztest::YolanFixture {};

TEST_F(TaxDeduction, ACodeIsADeductionTheBudgetsDoNotSplit) {
  qztest::WriteBudgets(File(2017, "Yolan", 3), {Budget("1", S("Местный"_cp), {}, {{"93", "", "9301", "", ""}}),
                                                Budget("2", "", {}, {{"94", "", "9402", "", ""}})});
  auto host = Yolan(2017, 3, false);
  const std::string noDeduction = S("\rДля записи НДФЛ нужно указать \"Удержание\"!\r"_cp);
  const std::string split = S("\rУдержание \"94\"\rотносится к разделяемым по бюджетам!\r\r"_cp) +
                            S("Нельзя указывать разделяемое удержание,\rтак как оно не может быть удалено и\r"_cp) +
                            S("заменено на удержания бюджетов при расчете!\r\r"_cp) +
                            S("Укажите удержание по конкретному бюджету.\rЕсли требуется, обратитесь\r"_cp) +
                            S("к обслуживающему персоналу за консультацией.\r"_cp);
  struct Case {
    std::string code;
    bool accepted;
    std::string said;
  };
  for (const Case& k : std::vector<Case>{{"", false, noDeduction},
                                         {"52", false, noDeduction},  // an accrual
                                         {"200", false, noDeduction},
                                         {"82", true, ""},
                                         {"6", true, ""},
                                         {"9301", true, ""},  // a budget's own deduction
                                         {"94", false, split}}) {
    SCOPED_TRACE(k.code);
    qztest::MsgScript msg(ui_);
    if (!k.said.empty()) msg.Then(S("Вернуться"_cp));
    EXPECT_EQ(budgets::TaxDeductionAccepted(&host->Dll(), k.code), k.accepted);
    ASSERT_EQ(msg.shown.size(), k.said.empty() ? 0u : 1u);
    if (!k.said.empty()) {
      EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
      EXPECT_EQ(msg.shown[0].text, k.said);
      EXPECT_EQ(msg.shown[0].buttons, std::vector<std::string>{S("Вернуться"_cp)});
    }
  }
}

TEST_F(TaxDeduction, WithoutTheBudgetsModuleACodePassesAfterItsText) {
  TDllYolan08a missing;
  missing.SetMissingModule("Yolan08a");
  qztest::MsgScript msg(ui_);
  msg.Then(missing.MissingButton);
  EXPECT_TRUE(budgets::TaxDeductionAccepted(&missing, "94"));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].text, missing.MissingText);
  // no binding at all: nothing to say
  qztest::MsgScript none(ui_);
  EXPECT_TRUE(budgets::TaxDeductionAccepted(nullptr, "94"));
  EXPECT_TRUE(none.shown.empty());
  // no budget file: nothing is split
  auto host = Yolan(2017, 4, false);
  EXPECT_TRUE(budgets::TaxDeductionAccepted(&host->Dll(), "94"));
  EXPECT_TRUE(none.shown.empty());
}

}  // namespace
