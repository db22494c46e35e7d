// The choice of people with the real employee cards and budgets on the
// fixture month, in-process: whom each choice takes, the amounts, and the
// lines it hands to the statement's job.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Vesto08a/Choice.h"
#include "modules/Vesto08a/tests/vesto_host.h"

namespace {

using namespace vesto;

class VestoChoice : public qztest::VestoFixture {
 protected:
  void SetUp() override {
    Place({"Karsen08a", "Yolan08a"});
    Month(year_, 2);
    Raise(karsen_, year_, 2);
    Raise(yolan_, year_, 2);
  }
  TChoiceSources Sources(bool budgets = true) {
    return {Data(), year_, 2, &karsen_, [this](const std::string& c) { return yolan_.FindKOfNach(c, ""); }, budgets};
  }
  // tab number and amount of each line added, "ТН:сумма".
  std::vector<std::string> Filled(const std::string& type, const TChoice& choice, TFillResult expect,
                                  std::vector<TLine>* lines = nullptr) {
    TStatement st{.Key = "7",
                  .Debit = "70",
                  .Credit = "50",
                  .Type = type,
                  .Deduction = "901",
                  .DeductionName = S("Аванс"_cp),
                  .CardCode = S("КРТ"_cp)};
    TChoiceModel model(Sources(), st);
    std::vector<std::string> out;
    EXPECT_EQ(model.Fill(choice,
                         [&](const TLine& l) {
                           out.push_back(l.TabNumber + ":" + l.Amount);
                           if (lines) lines->push_back(l);
                           return true;
                         }),
              expect);
    return out;
  }
  int year_ = 2015;
  TDllKarsen08a karsen_;
  TDllYolan08a yolan_;
};

TEST_F(VestoChoice, WhomASalaryStatementTakesAndHowMuch) {
  using ::testing::ElementsAre;
  using ::testing::IsEmpty;
  struct Case {
    const char* name;
    TChoice choice;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // 1000 - 130 in budget 1 (the tax advance left out); 4's line by its own budget; 2 nets 0
      {"all", {.Who = TWho::All, .Budget = "1"}, {"1:870.00", "4:300.00"}},
      {"all of budget 2", {.Who = TWho::All, .Budget = "2"}, {"4:500.00"}},
      {"a list", {.Who = TWho::List, .ListText = "1-3,", .Budget = "1"}, {"1:870.00"}},
      {"an empty list", {.Who = TWho::List, .ListText = "", .Budget = "1"}, {}},
      {"a department", {.Who = TWho::Department, .Department = "1", .Budget = "1"}, {"1:870.00", "4:300.00"}},
      {"another department", {.Who = TWho::Department, .Department = "2", .Budget = "1"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Filled("1", c.choice, TFillResult::Done), c.lines) << c.name;
}

TEST_F(VestoChoice, ALineCarriesThePersonAndTheBudget) {
  std::vector<TLine> lines;
  Filled("1", {.Who = TWho::List, .ListText = "1", .Budget = "1"}, TFillResult::Done, &lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].PersonKey, "K1");
  EXPECT_EQ(lines[0].Name, S("ИВАНОВ И.И."_cp));
  EXPECT_EQ(lines[0].Department, "1");
  EXPECT_EQ(lines[0].Budget, "1");
  EXPECT_EQ(lines[0].Deduction, "");
}

TEST_F(VestoChoice, NoBudgetChosenWhileBudgetsExist) {
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Вернуться"_cp));
  EXPECT_TRUE(Filled("1", {.Who = TWho::All}, TFillResult::NoBudget).empty());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Ошибка!"_cp));
  EXPECT_EQ(msgs.shown[0].text, S("Не выбран бюджет финансирования!"_cp));
}

TEST_F(VestoChoice, AdvancesForEverybodyNotDismissed) {
  std::vector<TLine> lines;
  EXPECT_THAT(Filled("3", {.Who = TWho::All, .SameAmount = true, .Amount = "500"}, TFillResult::Done, &lines),
              ::testing::ElementsAre("1:500", "2:500", "4:500"));
  EXPECT_EQ(lines[0].Deduction, "901");
  EXPECT_EQ(lines[0].DeductionName, S("Аванс"_cp));
  // from the card's "ОАВ": written without an amount where the card has none
  EXPECT_THAT(Filled("3", {.Who = TWho::List, .ListText = "1,2"}, TFillResult::Done),
              ::testing::ElementsAre("1:700", "2:"));
  // an unknown number still gets its line, without person or department
  lines.clear();
  EXPECT_THAT(Filled("3", {.Who = TWho::List, .ListText = "99", .SameAmount = true, .Amount = "5"}, TFillResult::Done,
                     &lines),
              ::testing::ElementsAre("99:5"));
  EXPECT_EQ(lines[0].PersonKey, "");
  EXPECT_EQ(lines[0].Department, "");
}

TEST_F(VestoChoice, ABankStatementPaysSalaryByBudgetOrAnAdvanceToEveryCard) {
  using ::testing::ElementsAre;
  std::vector<TLine> lines;
  // "Зарплата": the salary statement's people and amounts, with the card accounts
  EXPECT_THAT(Filled("4", {.Who = TWho::All, .Budget = "1"}, TFillResult::Done, &lines),
              ElementsAre("1:870.00", "4:300.00"));
  EXPECT_EQ(lines[0].Account, "40817001");
  EXPECT_EQ(lines[1].Account, "");  // the card has none
  EXPECT_EQ(lines[0].Deduction, "901");
  EXPECT_EQ(lines[0].DeductionName, S("Аванс"_cp));
  EXPECT_THAT(Filled("4", {.Who = TWho::All, .Budget = "2"}, TFillResult::Done), ElementsAre("4:500.00"));
  // "Аванс" for everybody: every card of the month, the dismissed 3 included
  lines.clear();
  EXPECT_THAT(Filled("4", {.Who = TWho::All, .Budget = "1", .SameAmount = true, .Amount = "300", .Advance = true},
                     TFillResult::Done, &lines),
              ElementsAre("1:300", "2:300", "3:300", "4:300"));
  EXPECT_EQ(lines[2].Account, "40817003");
  // from the card's "ОАВ"; a department leaves the dismissed out
  EXPECT_THAT(Filled("4", {.Who = TWho::Department, .Department = "1", .Budget = "1", .Advance = true},
                     TFillResult::Done),
              ElementsAre("1:700", "4:"));
  // the budget is asked for whichever the bank statement pays
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Вернуться"_cp));
  EXPECT_TRUE(Filled("4", {.Who = TWho::All, .Advance = true}, TFillResult::NoBudget).empty());
}

TEST_F(VestoChoice, AFailedAddIsToldAndTheNextGoesOn) {
  qztest::MsgScript msgs(ui_);
  msgs.Then("");
  TStatement st{.Key = "7", .Type = "3"};
  TChoiceModel model(Sources(), st);
  int calls = 0;
  model.Fill({.Who = TWho::List, .ListText = "1,2", .SameAmount = true, .Amount = "1"},
             [&](const TLine&) { return ++calls != 1; });
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, S("Ошибка записи 0"_cp));
}

TEST_F(VestoChoice, APressDuringAFillDoesNothing) {
  TStatement st{.Key = "7", .Type = "3"};
  TChoiceModel model(Sources(), st);
  int calls = 0;
  model.Fill({.Who = TWho::List, .ListText = "1", .SameAmount = true, .Amount = "1"}, [&](const TLine&) {
    ++calls;
    EXPECT_EQ(model.Fill({.Who = TWho::All}, [&](const TLine&) { return ++calls > 0; }), TFillResult::Busy);
    return true;
  });
  EXPECT_EQ(calls, 1);
}

class VestoChoice2019 : public VestoChoice {
 protected:
  VestoChoice2019() { year_ = 2019; }
};

TEST_F(VestoChoice2019, TheCardModuleServesLaterYears) {
  EXPECT_EQ(Filled("1", {.Who = TWho::All, .Budget = "1"}, TFillResult::Done),
            (std::vector<std::string>{"1:870.00", "4:300.00"}));
}

}  // namespace
