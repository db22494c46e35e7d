// The rate section's calculation on the model: the tax at the rates, the
// taxes and their differences, dividends, deduction rooms, signs, joining
// like lines and the cancel lock.
#include <gmock/gmock.h>

#include "library/tests/ask_answers.h"
#include "modules/Gorva218a/P050Section.h"
#include "modules/Gorva218a/tests/p050_books.h"

namespace {

struct SectionTest : ::testing::Test {
  p050_test::Books books;
  // RateShow takes no argument and works from Rate, so the rate has to be assigned first. The
  // tests add lines and sums only after both steps.
  TP050Section Section(std::string_view rate) {
    TP050Section s(books);
    s.Rate = rate;
    s.RateShow();
    return s;
  }
};

// The tax is in whole units. At П, 50.00 gives 6.5, which goes up to 7, while 10000.50 gives
// 1300.065, which goes down to 1300. The last two cases differ only by a deduction of 500.00 and
// both expect 180, so at Ц the deduction does not lower the tax.
TEST_F(SectionTest, TheTaxAtTheRatesRoundsHalfAwayFromZero) {
  struct Case {
    std::string_view rate;
    std::vector<TP050Line> lines;
    std::string taxable;  // entered, for the rates on the taxable sum
    std::string tax;
  } cases[] = {
      {"П"_cp, {}, "10000.50", "1300"},  // 1300.065
      {"П"_cp, {}, "50.00", "7"},        // 6.5
      {"Ц"_cp, {{"1", "2000", "1000.00", "", ""}, {"2", "2000", "1000.50", "", ""}}, "", "180"},
      {"Ц"_cp,
       {{"1", "2000", "1000.00", "", ""}, {"2", "2000", "1000.50", "", ""}, {"13", "", "", "104", "500.00"}},
       "",
       "180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxable + c.tax);
    TP050Section s = Section(c.rate);
    for (const TP050Line& l : c.lines) s.LineAdd(l);
    // An empty string means the case has no entered sum, and the tax must then come from the lines
    // alone.
    if (!c.taxable.empty()) s.SumSet(kP050SumTaxable, c.taxable);
    EXPECT_EQ(s.TaxesCalc[kP050TaxCount], c.tax);
  }
}

// The tax due is the computed tax less the advance, not below zero: 100 - 150 gives 0, 1000 - 100
// gives 900. The entered withheld tax is then set against it: 500 of 900 leaves a debt of 400, and
// 1200 against 1000 is an excess of 200. The due figure is the one offered for the withheld tax,
// and the entered withheld is offered for the transferred.
TEST_F(SectionTest, TheTaxesAndTheirDifferences) {
  struct Case {
    std::string count, advance, withheld;
    std::string due, debt, excess;
  } cases[] = {
      {"100", "150", "0", "0", "0", "0"},
      {"1000", "0", "1200", "1000", "0", "200"},
      {"1000", "100", "500", "900", "400", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count + "/" + c.advance + "/" + c.withheld);
    TP050Section s = Section("П"_cp);
    s.TaxSet(kP050TaxCount, c.count);
    s.TaxSet(kP050TaxAdvance, c.advance);
    s.TaxSet(kP050TaxWithheld, c.withheld);
    EXPECT_EQ(s.TaxesCalc[kP050TaxWithheld], c.due);
    EXPECT_EQ(s.TaxesCalc[kP050TaxTransferred], c.withheld);
    EXPECT_EQ(s.TaxesCalc[kP050TaxDebt], c.debt);
    EXPECT_EQ(s.TaxesCalc[kP050TaxExcess], c.excess);
  }
  // the over-withheld typed in under sign 1: the warning once
  TP050Section s = Section("П"_cp);
  s.TaxSet(kP050TaxCount, "1000");
  s.TaxSet(kP050TaxWithheld, "1200");
  // Taking moves the calculated figure, here 1200 - 1000 = 200, into the entered taxes, and the
  // warning appears with it.
  EXPECT_TRUE(s.TaxTake(kP050TaxExcess));
  EXPECT_EQ(s.Taxes[kP050TaxExcess], "200");
  EXPECT_THAT(s.MemoTax, testing::ElementsAre(S("ВНИМАНИЕ!"_cp), testing::StartsWith(S("Переудержанный"_cp))));
  // The debt is entered after the excess, yet its warning stands before it and the heading is not
  // repeated, so the order of the memo does not follow the order of entry.
  s.TaxSet(kP050TaxDebt, "5");
  EXPECT_THAT(s.MemoTax, testing::ElementsAre(S("ВНИМАНИЕ!"_cp), testing::StartsWith(S("Долг"_cp)),
                                              testing::StartsWith(S("Переудержанный"_cp))));
}

TEST_F(SectionTest, DividendsNarrowEveryRoomUntilTheirLineGoes) {
  TP050Section s = Section("П"_cp);
  s.LineAdd({"1", "2000", "30000.00", "", ""});
  s.LineAdd({"2", "1010", "1000.00", "", ""});
  s.LineAdd({"13", "", "", "104", "50000.00"});
  // The full sum is taken as entered before the rooms are checked, and it stays at 31000.00 when a
  // line is deleted later. Of it, 1000.00 is dividends, so the room for the standard deductions is
  // 30000.00 although 50000.00 was claimed.
  s.SumTake(kP050SumFull);
  EXPECT_EQ(s.Sums[kP050SumFull], "31000.00");
  EXPECT_THAT(s.MemoSum, testing::ElementsAre(S("ВНИМАНИЕ! Дивиденды=1000.00"_cp)));
  EXPECT_EQ(s.SumsCalc[kP050SumStd], "30000.00");
  // Index 1 is the dividend line. With it gone nothing narrows the room, which grows to the whole
  // entered 31000.00.
  s.LineDelete(1);
  EXPECT_THAT(s.MemoSum, testing::IsEmpty());
  EXPECT_EQ(s.SumsCalc[kP050SumStd], "31000.00");
}

TEST_F(SectionTest, DeductionsAreCappedByTheIncomeAndNeverNegative) {
  // standard 50000.00 on an income of 30000.00
  TP050Section s = Section("П"_cp);
  s.LineAdd({"1", "2000", "30000.00", "", ""});
  s.LineAdd({"13", "", "", "104", "50000.00"});
  s.LineAdd({"13", "", "", "320", "100.00"});
  s.SumTake(kP050SumFull);
  EXPECT_EQ(s.SumsCalc[kP050SumStd], "30000.00");
  // The standard deductions have to be taken before the social ones are looked at: they use up all
  // 30000.00, so nothing is left for the 100.00 under code 320.
  s.SumTake(kP050SumStd);
  EXPECT_EQ(s.SumsCalc[kP050SumSocial], "0.00");
  EXPECT_EQ(s.SumsCalc[kP050SumTaxable], "0.00");

  // the income below the monthly deductions
  TP050Section low = Section("П"_cp);
  low.LineAdd({"1", "2000", "1000.00", "501", "2000.00"});
  low.LineAdd({"13", "", "", "104", "500.00"});
  low.LineAdd({"13", "", "", "601", "10.00"});  // no kind letters: among the other deductions
  low.SumTake(kP050SumFull);
  // The free sum may go below zero, 1000.00 - 2000.00 = -1000.00, but the rooms worked out from it
  // stop at 0.00.
  EXPECT_EQ(low.SumFreeCalc, "-1000.00");
  for (TP050Sum sum : {kP050SumStd, kP050SumSocial, kP050SumHouse, kP050SumOther, kP050SumTaxable})
    EXPECT_EQ(low.SumsCalc[sum], "0.00") << sum;
  // The totals by kind are not capped: they give the deductions as entered, even where no income
  // is left for them.
  EXPECT_EQ(low.DeductionsOfKind("Ф"_cp), "10.00");
  EXPECT_EQ(low.DeductionsOfKind("С"_cp), "500.00");
}

TEST_F(SectionTest, TheSignsOfASuccessorActAsTheAgents) {
  for (int sign : {1, 2, 3, 4}) {
    SCOPED_TRACE(sign);
    TP050Section s = Section("П"_cp);
    // All three taxes are filled before the sign is set, so that signs 2 and 4 have something to
    // clear. Under them the withheld tax and the excess become "0", taking the withheld is refused
    // and no warning remains.
    s.TaxSet(kP050TaxCount, "1000");
    s.TaxSet(kP050TaxWithheld, "1200");
    s.TaxSet(kP050TaxExcess, "200");
    s.SignSet(sign);
    const bool withheld = sign == 1 || sign == 3;
    EXPECT_EQ(s.WithheldEditable(), withheld);
    EXPECT_EQ(s.Taxes[kP050TaxWithheld], withheld ? "1200" : "0");
    EXPECT_EQ(s.Taxes[kP050TaxExcess], withheld ? "200" : "0");
    EXPECT_EQ(s.TaxTake(kP050TaxWithheld), withheld);
    EXPECT_EQ(s.MemoTax.empty(), !withheld);
  }
}

TEST_F(SectionTest, LikeLinesJoinIntoTheFirstOfTheirGroup) {
  TP050Section s = Section("П"_cp);
  s.LineAdd({"3", "2000", "100.00", "104", "1.00"});
  s.LineAdd({"2", "2000", "5.00", "", ""});
  s.LineAdd({"3", "2000", "200.00", "104", "2.00"});
  s.LineAdd({"3", "2000", "300.50", "104", "3.00"});
  ASSERT_TRUE(s.CanJoin());
  // The three lines of month 3 with the same codes become one: 100.00 + 200.00 + 300.50 = 600.50,
  // and their deductions 1.00 + 2.00 + 3.00 = 6.00. The month 2 line comes first although it was
  // added second.
  s.Join();
  EXPECT_THAT(s.Lines, testing::ElementsAre(TP050Line{"2", "2000", "5.00", "", ""},
                                            TP050Line{"3", "2000", "600.50", "104", "6.00"}));
  EXPECT_EQ(s.SumsCalc[kP050SumFull], "605.50");
  EXPECT_FALSE(Section("Ц"_cp).CanJoin());
}

TEST_F(SectionTest, TheCancelLockClosesForGoodWithTheFirstData) {
  TP050Section s = Section("П"_cp);
  EXPECT_TRUE(s.CancelAllowed());
  EXPECT_TRUE(s.EscCancels());
  qztest::AskAnswers answers;
  EXPECT_TRUE(s.CloseQuery(false));  // a new section closes without a word
  s.LineAdd({"1", "2000", "1.00", "", ""});
  EXPECT_FALSE(s.CancelAllowed());
  EXPECT_FALSE(s.EscCancels());  // Esc accepts
  EXPECT_TRUE(s.CloseQuery(true));
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_FALSE(s.CloseQuery(false));  // the close box
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание"_cp));
  EXPECT_THAT(answers.asked[0].text, testing::StartsWith(S("\rВ форму внесены изменения, отменить их нельзя!"_cp)));
  EXPECT_THAT(answers.asked[0].text, testing::EndsWith(S("- \"Отменить\".\r"_cp)));
  // Deleting the only line makes the section empty again, but cancelling stays closed: the lock
  // remembers that there was data and does not look at what is there now.
  s.LineDelete(0);
  EXPECT_TRUE(s.Empty());
  EXPECT_FALSE(s.CancelAllowed());
}

TEST_F(SectionTest, AnUnknownRateShowsNothingAndTaxesNothing) {
  TP050Section s = Section("Ж"_cp);
  EXPECT_EQ(s.RateText, "");
  // The line is accepted although the rate is unknown; only the tax stays at 0.
  s.LineAdd({"1", "2000", "1000.00", "", ""});
  EXPECT_EQ(s.TaxesCalc[kP050TaxCount], "0");
}

}  // namespace
