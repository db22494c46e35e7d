// The card certificate's figures: the tables collected from the totals lines
// and timesheet rows, and the value rows of both half-year pages.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/Karsen/print/KarSpFigures.h"
#include "platform/codepage.h"

namespace {

using namespace karsen;
using Values = std::vector<std::string>;

// Month, code and amount of one totals line. The amount stays text because the first month of a
// row shows it as given: "1500.5" in January is expected back as "1500.5", not "1500.50".
struct TLine {
  int month;
  const char *nach, *sum;
};

// Every month up to the working one is closed, even one without lines, so that its running total
// is still carried on. Lines of later months are never handed over: with working month 1,
// February's 99 is dropped.
TKarSpCollect Collect(int workingMonth, const std::vector<TLine>& lines) {
  TKarSpCollect c;
  for (int m = 1; m <= workingMonth; ++m) {
    for (const TLine& l : lines)
      if (l.month == m) c.Line(m, l.nach, l.sum);
    c.CloseMonth(m);
  }
  return c;
}

// An empty field counts as zero, since a total row prints "0.00" where the single row above it is
// blank; "1500.5" gives "1500.50".
std::string MoneyOf(const std::string& t) {
  const double v = t.empty() ? 0 : std::stod(t);
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

struct TPages {
  std::vector<TKarSpRow> first, second;
};

// Both calls share line and carry, so the first half must be made before the second: the second
// page goes on with the next line code and with June's running totals.
TPages Pages(const TKarSpCollect& c) {
  int line = 1;
  std::vector<std::string> carry;
  const Values names(8, "n");
  TPages p;
  p.first = KarSpHalf(c, true, line, names, names, carry);
  p.second = KarSpHalf(c, false, line, names, names, carry);
  return p;
}

// Without codes a page keeps four rows: days, accrued, withheld and the sum to pay. The first page
// uses codes 01 to 04, so the second starts at 05. Only the last row shows zeros; the others stay
// blank.
TEST(KarSpFigures, NoLines) {
  const TPages p = Pages(Collect(12, {}));
  ASSERT_EQ(p.first.size(), 4u);
  EXPECT_EQ(p.first[0].Name, std::string("Отработано дней"_cp));
  EXPECT_EQ(p.first[0].Values, Values(12));
  EXPECT_EQ(p.first[1].Values, Values(12));
  EXPECT_EQ(p.first[2].Values, Values(12));
  EXPECT_EQ(p.first[3].Name, std::string("Сумма к выдаче"_cp));
  EXPECT_EQ(p.first[3].Values, Values(12, "0.00"));
  EXPECT_EQ(p.second[2].Name, std::string("Всего удержано"_cp));
  EXPECT_EQ(p.second[0].LineCode, "05");
}

TEST(KarSpFigures, MonthFieldsAndRunningTotals) {
  struct Case {
    const char* name;
    int workingMonth;
    std::vector<TLine> lines;
    // Two fields for each month, its own amount and then the running total, so twelve fields make
    // six months.
    Values firstHalf, secondHalf;  // the first accrual row
  };
  const Case cases[] = {
      {"first paid in March; after the working month the total repeats",
       4,
       {{3, "100", "1500"}, {4, "100", "10"}},
       {"", "0.00", "", "0.00", "1500", "1500.00", "10.00", "1510.00", "", "1510.00", "", "1510.00"},
       {"", "1510.00", "", "1510.00", "", "1510.00", "", "1510.00", "", "1510.00", "", "1510.00"}},
      {"raw first amount, two decimals the next month, two lines summed",
       3,
       {{1, "100", "1500.5"}, {2, "100", "1500"}, {3, "100", "100"}, {3, "100", "200.5"}},
       {"1500.5", "1500.50", "1500.00", "3000.50", "300.50", "3301.00", "", "3301.00", "", "3301.00", "", "3301.00"},
       {"", "3301.00", "", "3301.00", "", "3301.00", "", "3301.00", "", "3301.00", "", "3301.00"}},
      {"working month 1",
       1,
       {{1, "100", "1500"}, {2, "100", "99"}},
       {"1500", "1500.00", "", "1500.00", "", "1500.00", "", "1500.00", "", "1500.00", "", "1500.00"},
       {"", "1500.00", "", "1500.00", "", "1500.00", "", "1500.00", "", "1500.00", "", "1500.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPages p = Pages(Collect(c.workingMonth, c.lines));
    ASSERT_EQ(p.first.size(), 5u);
    EXPECT_EQ(p.first[1].Name, "100-n");
    EXPECT_EQ(p.first[1].Values, c.firstHalf);
    EXPECT_EQ(p.second[1].Values, c.secondHalf);
    // The accrued total of one row: its fields as two-decimal sums.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(p.first[2].Values[i], MoneyOf(c.firstHalf[i])) << i;
  }
}

// Three accruals and two deductions give nine rows a page, hence 18 codes. 1000 + 10 + 5 is 1015,
// 100 + 30.5 is 130.50, and the difference is 884.50. Codes 500 and A1 enter neither table.
TEST(KarSpFigures, ClassesTotalsAndLineCodes) {
  const TKarSpCollect c = Collect(12, {{1, "100", "1000"},
                                       {1, "200", "10"},
                                       {1, "400", "5"},
                                       {1, "500", "777"},
                                       {1, "A1", "1"},
                                       {1, "600", "100"},
                                       {1, "900", "30.5"}});
  ASSERT_EQ(c.Accruals.size(), 3u);
  ASSERT_EQ(c.Deductions.size(), 2u);
  const TPages p = Pages(c);
  Values codes;
  for (const auto* page : {&p.first, &p.second})
    for (const TKarSpRow& r : *page) codes.push_back(r.LineCode);
  EXPECT_EQ(codes, (Values{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15",
                           "16", "17", "18"}));
  EXPECT_EQ(p.first[4].Values[0], "1015.00");
  EXPECT_EQ(p.first[7].Values[0], "130.50");
  EXPECT_EQ(p.first[8].Values[0], "884.50");
  // July had no lines, yet its running total still shows January's result.
  EXPECT_EQ(p.second[8].Values[1], "884.50");
}

// Two entries of one month add up, 10 + 5 = 15. Each table entry is the month's days, a backslash
// and the running total; an empty February leaves the first part blank and repeats 15.
TEST(KarSpFigures, Days) {
  TKarSpCollect c;
  c.Days(1, "10");
  c.Days(1, "5");
  c.CloseMonth(1);
  c.CloseMonth(2);
  c.Days(3, "3");
  c.CloseMonth(3);
  EXPECT_EQ(c.DaysTable[1], "15\\15");
  EXPECT_EQ(c.DaysTable[2], "\\15");
  EXPECT_EQ(c.DaysTable[3], "3\\18");
  const TPages p = Pages(c);
  EXPECT_EQ(p.first[0].Values, (Values{"15", "15", "", "15", "3", "18", "", "", "", "", "", ""}));
}

}  // namespace
