// The calculation's rules as tables over the controls' texts: the days of a
// month, the average and a row's sum, the reasons' layouts, the panel's
// months over one, two and three calendar months and across a year, its
// amounts, total and split, a shortened period, and the tab number of a
// people code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Brenik08a/Benefit.h"
#include "platform/codepage.h"

namespace {

using namespace brenik08;

// The month and year arrive as the texts of the controls. The century rule is kept (2000 has 29
// days in February, 2100 has 28), a leading zero in "02" does no harm, and a month outside 1 to 12
// gives an empty text instead of a number.
TEST(Brenik08Calc, TheDaysOfAMonth) {
  struct Case {
    const char* month;
    const char* year;
    const char* days;
  } cases[] = {
      {"2", "2004", "29"},  {"2", "2012", "29"},  {"2", "2016", "29"},  {"2", "2020", "29"}, {"2", "2000", "29"},
      {"2", "2009", "28"},  {"2", "2100", "28"},  {"02", "2008", "29"}, {"1", "2009", "31"}, {"4", "2009", "30"},
      {"12", "2009", "31"}, {"11", "2009", "30"}, {"13", "2009", ""},   {"0", "2009", ""},   {"-1", "2009", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MonthDays(c.month, c.year), c.days) << c.month << "." << c.year;
}

// The average is earnings by days, rounded to four decimals; a row's sum is average × days ×
// percent / 100, rounded to two. The two differ on bad input: zero, empty or negative days leave
// the average empty, while an empty average or empty days make the row "0.00".
TEST(Brenik08Calc, TheAverageAndARowsSum) {
  EXPECT_EQ(AverageDaily("100000.00", "365"), "273.9726");
  EXPECT_EQ(RowSum("273.9726", "10", "60"), "1643.84");  // 1643.8356
  EXPECT_EQ(AverageDaily("100000.00", "0"), "");
  EXPECT_EQ(AverageDaily("100000.00", ""), "");
  EXPECT_EQ(AverageDaily("100.00", "-3"), "");
  EXPECT_EQ(RowSum("", "10", "60"), "0.00");
  EXPECT_EQ(RowSum("273.9726", "", "60"), "0.00");
  EXPECT_EQ(AverageDaily("1", "3"), "0.3333");
  EXPECT_EQ(AverageDaily("2", "3"), "0.6667");
  EXPECT_EQ(RowSum("0.005", "1", "100"), "0.01");  // a half goes up
}

// Reasons other than 0 and 5 answer Keep for the maximum labels, so what is on screen then depends
// on the reason chosen before. The layout alone can't tell it; the editor's tests follow it
// through a sequence of choices.
TEST(Brenik08Calc, WhatEachReasonShows) {
  for (int reason = 0; reason < kReasonCount; ++reason) {
    SCOPED_TRACE(reason);
    const TReasonLayout l = ReasonLayout(reason);
    EXPECT_EQ(l.Row1, reason == 0 || reason == 5);
    EXPECT_EQ(l.Row3, reason == 5);
    EXPECT_EQ(l.Panel, reason == 5);
    EXPECT_EQ(l.MaxLabels, reason == 0 ? TShow::Show : reason == 5 ? TShow::Hide : TShow::Keep);
  }
  EXPECT_EQ(kReasons[5], "Общее заболевание (предприятия на спец.налоговых режимах)"_cp);
}

// Gives the visible rows only, as "month days"; a hidden row may still hold its caption, so
// Visible decides and not an empty Label.
std::vector<std::string> Shown(const TPanel& p) {
  std::vector<std::string> out;
  for (const TPanelRow& r : p.Rows)
    if (r.Visible) out.push_back(r.Label + " " + r.F);
  return out;
}

// A missing end, or one before the start, leaves the start's month alone. A start without padded
// zeros ("5.3.2008") gives no rows at all and hides the total with them.
TEST(Brenik08Calc, ThePanelsMonths) {
  struct Case {
    const char* start;
    const char* end;
    std::vector<std::string> rows;
  } cases[] = {
      {"25.01.2008", "10.03.2008", {"01.2008 31", "02.2008 29", "03.2008 31"}},
      {"20.12.2008", "15.01.2009", {"12.2008 31", "01.2009 31"}},
      {"25.11.2008", "10.01.2009", {"11.2008 30", "12.2008 31", "01.2009 31"}},
      {"05.02.2009", "20.02.2009", {"02.2009 28"}},
      {"05.01.2008", "20.06.2008", {"01.2008 31", "02.2008 29", "03.2008 31"}},  // three at most
      {"05.01.2008", "20.06.2010", {"01.2008 31"}},                              // two years on: none after
      {"05.03.2008", "20.01.2008", {"03.2008 31"}},                              // ends before it starts
      {"05.03.2008", "", {"03.2008 31"}},
      {"5.3.2008", "20.04.2008", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "-" + c.end);
    TPanel p;
    PanelStart(p, c.start, c.end);
    EXPECT_EQ(Shown(p), c.rows);
    EXPECT_EQ(p.TotalVisible, !c.rows.empty());
  }
}

// A period shortened hides the rows it no longer reaches and empties them,
// so their amounts leave the total.
TEST(Brenik08Calc, AShortenedPeriodDropsItsMonths) {
  TPanel p;
  PanelStart(p, "25.01.2008", "10.03.2008");
  for (TPanelRow& r : p.Rows) {
    r.Min = "4611";
    r.Ot = "10";
  }
  PanelRecalc(p);
  EXPECT_EQ(p.Rows[0].S, "1487.42");  // 4611 / 31 × 10
  EXPECT_EQ(p.Rows[1].S, "1590.00");  // 4611 / 29 × 10
  EXPECT_EQ(p.Total, "4564.84");
  EXPECT_EQ(PanelSickDays(p), "30.00");
  // The rows are shown or emptied first and the amounts recalculated after. March goes, so the
  // total falls from 4564.84 to 1487.42 + 1590.00 = 3077.42.
  SickMonthsShow(p, "25.01.2008", "10.02.2008");
  PanelRecalc(p);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"01.2008 31", "02.2008 29"}));
  EXPECT_EQ(p.Rows[2].Label, "03.2008");  // keeps its caption
  EXPECT_EQ(p.Rows[2].Min + p.Rows[2].F + p.Rows[2].Ot + p.Rows[2].S, "");
  EXPECT_EQ(p.Total, "3077.42");
  // The end "1.2.2008" lacks its zeros and counts as no end, so February goes too, although the
  // date lies in it.
  SickMonthsShow(p, "25.01.2008", "1.2.2008");
  PanelRecalc(p);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"01.2008 31"}));
  EXPECT_EQ(p.Total, "1487.42");
  EXPECT_EQ(PanelSickDays(p), "10.00");
}

// The amount is Min / F × Ot. Where one of them is blank (a space counts as blank) or F is zero,
// the row's own S comes back unchanged, which for the fourth case is an empty text. Ot of "0" is a
// real number and gives "0.00".
TEST(Brenik08Calc, APanelRowsAmount) {
  struct Case {
    TPanelRow row;
    const char* amount;
  } cases[] = {
      {{.Min = "4611", .F = "31", .Ot = "10"}, "1487.42"},
      {{.Min = "4611", .F = "31", .Ot = "", .S = "5.00"}, "5.00"},  // stays
      {{.Min = " ", .F = "31", .Ot = "10", .S = "5.00"}, "5.00"},
      {{.Min = "4611", .F = "", .Ot = "10"}, ""},
      {{.Min = "4611", .F = "0", .Ot = "10", .S = "1.00"}, "1.00"},  // no month to divide by
      {{.Min = "2300", .F = "30", .Ot = "0"}, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelAmount(c.row), c.amount) << c.row.Min << "/" << c.row.F;
}

// The fund gets the smaller of row 1's sum and the panel's total, the employer what remains:
// 1200.00 against 800.00 leaves 400.00. A remainder of nothing is an empty text, not "0.00".
TEST(Brenik08Calc, TheSplitOfRowOne) {
  struct Case {
    const char* row1;
    const char* total;
    const char* fund;
    const char* employer;
  } cases[] = {
      {"1200.00", "1500.00", "1200.00", ""}, {"1200.00", "800.00", "800.00", "400.00"},
      {"1200.00", "1200.00", "1200.00", ""}, {"1200.00", "0.00", "0.00", "1200.00"},
      {"0.00", "0.00", "0.00", ""},
  };
  for (const Case& c : cases) {
    const TSplit s = PanelSplit(c.row1, c.total);
    EXPECT_EQ(s.Fund, c.fund) << c.row1 << " " << c.total;
    EXPECT_EQ(s.Employer, c.employer) << c.row1 << " " << c.total;
  }
}

// The zeros go by the number read from the code and not by its length: "12a" gets one zero as 12
// does, and an empty code gets the two zeros of a number below ten.
TEST(Brenik08Calc, TheTabNumberOfAPeopleCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"7", "007"},   {"45", "045"}, {"123", "123"}, {"10", "010"},   {"99", "099"},
      {"100", "100"}, {"0", "000"},  {"", "00"},     {"12a", "012a"}, {"1234", "1234"},
  };
  for (const auto& [code, tn] : cases) EXPECT_EQ(TabNumber(code), tn) << code;
}

}  // namespace
