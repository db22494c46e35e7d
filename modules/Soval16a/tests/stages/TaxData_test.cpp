// The stores of the income-tax data sets: entries per department, the
// bookings and their sums, and the texts, read back by the binding's parsers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/bindings/DllDataset.h"
#include "modules/Soval/TaxData.h"

namespace {

using namespace soval;
using ::testing::ElementsAre;

// The cases share one store and must run in this order, since an entry's index is its place of
// creation. A department with both values yields four entries: the person's total, by OKTMO alone,
// by KPP alone, and by both. The last case therefore adds only entry 3 and finds 0, 1 and 2 again.
TEST(TaxEntries, FourPerDepartmentAndThePairList) {
  struct Case {
    const char *oktmo, *kpp;
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"", "", {0}},
      {"45000", "", {0, 1}},
      {"", "7701", {0, 2}},
      {"45000", "7701", {0, 1, 2, 3}},
  };
  TTaxEntries e;
  for (const Case& c : cases) EXPECT_EQ(e.OfDepartment("G1", c.oktmo, c.kpp), c.entries) << c.oktmo << "/" << c.kpp;
  EXPECT_EQ(e.Size(), 4u);
  e.OfDepartment("G2", "45000", "7701");  // the same pairs again: not listed twice
  TTaxTexts added;
  // Each pair is written as "\r\t", OKTMO, "\t", KPP, so the pair of the total appears as two bare
  // tabs. The same call fills the texts, where the two values are joined by a comma.
  EXPECT_EQ(e.PairList(&added), "\r\t\t\r\t45000\t\r\t\t7701\r\t45000\t7701");
  EXPECT_THAT(added, ElementsAre(",", "45000,", ",7701", "45000,7701"));
  EXPECT_FALSE(TaxPairsNothingToChoose(e.PairList()));
  TTaxEntries none;
  EXPECT_EQ(none.PairList(), "");
  EXPECT_TRUE(TaxPairsNothingToChoose(none.PairList()));
  // A list holding just the empty pair counts as nothing to choose, the same as no list at all.
  none.OfDepartment("G1", "", "");
  EXPECT_TRUE(TaxPairsNothingToChoose(none.PairList()));
}

// An empty amount is not zero: two empty ones stay empty instead of giving "0". The result keeps
// the longer fraction, so 100 + 0.10 gives "100.10" with its last zero.
TEST(TaxAmounts, EmptyStaysEmptyAndDecimalsFollowTheLonger) {
  struct Case {
    const char *stored, *added, *sum;
  };
  const Case cases[] = {
      {"", "", ""}, {"", "5", "5"}, {"1.5", "", "1.5"}, {"1.5", "2.25", "3.75"}, {"100", "0.10", "100.10"}};
  for (const Case& c : cases) {
    std::string s = c.stored;
    TaxAmountAdd(s, c.added);
    EXPECT_EQ(s, c.sum) << c.stored << "+" << c.added;
  }
}

class Register : public ::testing::Test {
 protected:
  TRegisterStore r_;
  // Built after r_ because members are initialised in the order they are declared. It holds the
  // indices 0 to 3, so one booking through at_ reaches all four entries of G1.
  std::vector<int> at_ = r_.Entries.OfDepartment("G1", "45000", "7701");
};

// Doubled separators in the list make no empty keys, and asking for an empty key is answered with
// false.
TEST_F(Register, RequestedKeysSkipEmptyOnes) {
  r_.Request("\r\rG1\r\rG2");
  EXPECT_THAT(r_.Requested, ElementsAre("G1", "G2"));
  EXPECT_TRUE(r_.IsRequested("G2"));
  EXPECT_FALSE(r_.IsRequested(""));
}

TEST_F(Register, TextsOfTheFourKindsReadBackByTheParser) {
  r_.BookIncome(at_, 1, "13", "2000", "", "1000", "");
  r_.BookIncome(at_, 3, "13", "2000", "", "1000.50", "");
  r_.BookIncome(at_, 3, "30", "2000", "", "700", "");
  r_.BookDeduction(at_, 1, "126", "1400", "1400");
  r_.BookTax(at_, 1, "13", "130");
  r_.BookAdvance(at_, 2, "13", "50");
  std::string rates;
  ASSERT_TRUE(r_.RatesText("G1", rates));
  EXPECT_EQ(rates, "\r13\r30");
  const std::string t13 = r_.PersonText("G1", "13");
  const std::string e12 = std::string(11, '\t');  // eleven empty months after a first
  // Every run of amounts has twelve month fields. Income is 1000, empty, 1000.50 and nine empty
  // ones; the deduction row carries two such runs, one for each amount booked. The 700 booked at
  // rate 30 must not show up here.
  EXPECT_EQ(t13, "\r1\t2000\t1000\t\t1000.50" + std::string(9, '\t') + "\t" + std::string(12, '\t') +
                     "\r"
                     "2\t126\t1400" +
                     e12 + "\t1400" + e12 +
                     "\r"
                     "3\t13\t130" +
                     e12 +
                     "\r"
                     "4\t13\t\t50" +
                     std::string(10, '\t') + "\r");
  Ndfl116Data d;
  ASSERT_TRUE(NDFL116Parse(t13, "13", d));
  EXPECT_THAT(d.incomeCodes, ElementsAre("2000"));
  // The parsed arrays go by month less one first and then by code, so March is at index 2.
  EXPECT_THAT(d.income[2], ElementsAre("1000.50"));
  EXPECT_THAT(d.income[1], ElementsAre(""));
  EXPECT_THAT(d.deductionCodes, ElementsAre("126"));
  EXPECT_THAT(d.deductionsTaken[0], ElementsAre("1400"));
  EXPECT_EQ(d.taxWithheld[0], "130");
  EXPECT_EQ(d.fixedAdvance[1], "50");
  // deductions only in the text of 13; an unknown rate or person: "\r"
  EXPECT_EQ(r_.PersonText("G1", "30").find("\r2\t"), std::string::npos);
  EXPECT_EQ(r_.PersonText("G1", "35"), "\r");
  EXPECT_EQ(r_.PersonText("G9", "13"), "\r");
}

TEST_F(Register, RatesUnderTheFilters) {
  struct Case {
    const char *oktmo, *kpp, *key;
    bool found;
    const char* text;
  };
  r_.BookTax(at_, 1, "13", "130");
  // The empty rate goes into entry 0 alone. That is why "\r13\r\r" comes without filters, while
  // the filter 45000/7701 reads entry 3 and finds just 13.
  r_.BookTax(r_.Entries.OfDepartment("G1", "", ""), 2, "", "5");
  r_.Entries.Get("G3", "", "");
  const Case cases[] = {
      {"", "", "G1", true, "\r13\r\r"},  // the empty last rate gets one more separator
      {"45000", "7701", "G1", true, "\r13"},
      {"46000", "", "G1", false, ""},
      {"", "", "G3", true, ""},  // an entry without rows
  };
  for (const Case& c : cases) {
    r_.Oktmo = c.oktmo, r_.Kpp = c.kpp;
    std::string text;
    EXPECT_EQ(r_.RatesText(c.key, text), c.found) << c.oktmo << c.key;
    EXPECT_EQ(text, c.text) << c.oktmo << c.key;
  }
}

// An empty list requests everybody, but a lone tab is a list without keys and requests nobody.
// Keys are compared whole, so G10 does not stand for G1.
TEST(Annual, RequestedKeys) {
  struct Case {
    const char *list, *key;
    bool requested;
  };
  const Case cases[] = {
      {"", "G1", true}, {"\t", "G1", false}, {"\tG1\t", "G1", true}, {"\tG1", "G1", true}, {"\tG10\t", "G1", false},
  };
  for (const Case& c : cases) {
    TAnnualStore a;
    a.Request(c.list);
    EXPECT_EQ(a.IsRequested(c.key), c.requested) << c.list << c.key;
  }
  TAnnualStore a;
  a.LastMonth = 9;
  // Clear leaves LastMonth as it was set.
  a.Clear();
  EXPECT_EQ(a.LastMonth, 9);
}

TEST(Annual, RowsTextsAndTheParser) {
  TAnnualStore a;
  const auto at = a.Entries.OfDepartment("G1", "45000", "");
  a.BookIncome(at, 1, "13", "2000", "", "1000", "");
  a.BookIncome(at, 3, "13", "2000", "", "1000", "");
  a.BookIncome(at, 3, "13", "2000", "", "500", "");
  for (int m = 1; m <= 12; ++m) a.BookDeduction(at, "126", "1400");
  a.BookAdvance(at, "13", "50");
  a.BookTax(at, "13", "325");
  a.BookAdvance(at, "30", "10");
  std::string rates;
  ASSERT_TRUE(a.RatesText("G1", rates));
  EXPECT_EQ(rates, "\t13\t30");
  std::string text;
  ASSERT_TRUE(a.PersonText("G1", "13", text));
  // Income keeps a row per month, March being 1000 + 500 = 1500. Deductions are summed over the
  // year, 12 x 1400 = 16800, and the last row holds the advance of 50 before the tax of 325.
  EXPECT_EQ(text, "\r\t1\t1\t2000\t1000\t\t\r\t1\t3\t2000\t1500\t\t\r\t2\t126\t16800\r\t3\t\t50\t325\t\t");
  Ndfl215Data d;
  NDFL215Parse(text, d);
  EXPECT_THAT(d.months, ElementsAre("1", "3"));
  EXPECT_THAT(d.incomeSums, ElementsAre("1000", "1500"));
  EXPECT_THAT(d.deductionSums, ElementsAre("16800"));
  EXPECT_EQ(d.totals[1], "50");
  EXPECT_EQ(d.totals[2], "325");
  // A known person without the rate still returns true and empties the text left from the call
  // before; an unknown person returns false.
  ASSERT_TRUE(a.PersonText("G1", "35", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(a.PersonText("G2", "13", text));
  EXPECT_FALSE(a.RatesText("G2", text));
  EXPECT_THAT(SeparatedItems(rates, true), ElementsAre("13", "30"));
}

}  // namespace
