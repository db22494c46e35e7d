/*
 * Checks the date object and the free functions for date texts against known calendar values. A
 * TQzDate is set through its setters or from text, and the tests then read back its parts, the
 * values derived from them (day number, weekday, leap year, month lengths) and the error bits of a
 * refused input. The free functions work on year-first or day-first texts and mostly take a
 * fallback that comes back when the input is no real date. The tests of today's date depend on a
 * platform clock that is shared state and is fixed for one test only.
 */
#include "library/base/QzDate.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/system.h"

namespace {

// Fixes the platform clock for one test.
class ClockAt {
 public:
  ClockAt(int y, int m, int d) { plat::SetNowForTest(plat::DateTime{y, m, d, 12, 0, 0, 0, 0}); }
  // Takes the fixed time away even when an assertion ends the test early, so a later test does not
  // inherit it.
  ~ClockAt() { plat::SetNowForTest(std::nullopt); }
};

TEST(QzDate, CreatesTheFirstOf2001) {
  TQzDate d;
  EXPECT_EQ(d.TextYMD(), "20010101");
  EXPECT_EQ(d.Separator, ".");
  EXPECT_EQ(d.ErrorBits, 0);
  EXPECT_EQ(d.WeekDay, 1);  // a Monday
  EXPECT_EQ(d.DaysPerWeek, 7);
}

TEST(QzDate, DayNumberWeekDayAndLeapYears) {
  // dayNumber counts from 1 for 1 January of year 1, and weekDay runs from 0 for Sunday, so it
  // equals dayNumber modulo 7: 738945 leaves 4, a Thursday. The rows for 1900 and 2000 hold the
  // century rule, as only the second is a leap year.
  struct Case {
    int y, m, d;
    int dayNumber;
    int weekDay;
    bool leap;
  } cases[] = {
      {1, 1, 1, 1, 1, false},         {1, 12, 31, 365, 1, false},     {2, 1, 1, 366, 2, false},
      {4, 12, 31, 1461, 5, true},     {1900, 3, 1, 693655, 4, false}, {2000, 2, 29, 730179, 2, true},
      {2024, 2, 29, 738945, 4, true}, {2019, 3, 7, 737125, 4, false},
  };
  for (auto& c : cases) {
    TQzDate d;
    ASSERT_TRUE(d.SetDate(c.y, c.m, c.d)) << c.y;
    EXPECT_EQ(d.DayNumber, c.dayNumber) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(d.WeekDay, c.weekDay) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(d.Leap, c.leap) << c.y;
    EXPECT_EQ(d.DaysInYear, c.leap ? 366 : 365);
    // MonthDays is indexed by the month's own number, so entry 2 is February.
    EXPECT_EQ(d.MonthDays[2], c.leap ? 29 : 28);
  }
}

TEST(QzDate, SetTextYMD) {
  // The bits are 1 for the year, 2 for the month, 4 for the day and 8 for a wrong length, which
  // includes empty text. Letters in a part count as a bad part: "2023ab01" has the right length
  // and fails on its month with 2.
  struct Case {
    const char* text;
    bool ok;
    int bits;
  } cases[] = {
      {"20240229", true, 0},  {"20230229", false, 4}, {"2024022", false, 8},
      {"00000101", false, 1}, {"20231301", false, 2}, {"20230100", false, 4},
      {"2023ab01", false, 2}, {"", false, 8},         {"202301011", false, 8},
  };
  for (auto& c : cases) {
    TQzDate d;
    EXPECT_EQ(d.SetTextYMD(c.text), c.ok) << c.text;
    EXPECT_EQ(d.ErrorBits, c.bits) << c.text;
  }
}

TEST(QzDate, SetTextDMYKeepsItsSeparator) {
  TQzDate d;
  // The separator is taken from the text and then used by the year-first form as well, while the
  // forms without separators ignore it.
  ASSERT_TRUE(d.SetTextDMY("31/12/2023"));
  EXPECT_EQ(d.Separator, "/");
  EXPECT_EQ(d.TextDMY(), "31/12/2023");
  EXPECT_EQ(d.TextYMD(), "20231231");
  EXPECT_EQ(d.TextYMDSep(), "2023/12/31");
  EXPECT_EQ(d.TextMonthFirst(), "20231201");
  EXPECT_EQ(d.TextMonthLast(), "20231231");

  // A two-digit year makes the text 8 characters long instead of 10, so it fails on length before
  // its parts matter.
  EXPECT_FALSE(d.SetTextDMY("31.12.23"));
  EXPECT_EQ(d.ErrorBits, TQzDate::kBadLength);
  EXPECT_FALSE(d.SetTextDMY("31.02.2023"));
  EXPECT_EQ(d.ErrorBits, TQzDate::kBadDay);
}

TEST(QzDate, SettersRefuseAndKeep) {
  TQzDate d;
  // The setters for a single part keep the old value on failure and add their bit to those already
  // pending: 1, then 1 + 2 = 3, then 3 + 4 = 7. A successful SetDate brings the bits back to 0.
  EXPECT_FALSE(d.SetYear(0));
  EXPECT_EQ(d.Year, 2001);
  EXPECT_EQ(d.ErrorBits, 1);
  EXPECT_FALSE(d.SetMonth(13));
  EXPECT_EQ(d.Month, 1);
  EXPECT_EQ(d.ErrorBits, 3);
  EXPECT_FALSE(d.SetDay(32));
  EXPECT_EQ(d.ErrorBits, 7);
  EXPECT_TRUE(d.SetDate(2020, 2, 29));
  EXPECT_EQ(d.ErrorBits, 0);
  // Exactly one bit on failure.
  EXPECT_FALSE(d.SetDate(-5, 13, 40));
  EXPECT_EQ(d.ErrorBits, 1);
}

TEST(QzDate, NextAndPrevDay) {
  TQzDate d;
  d.SetTextYMD("20231231");
  EXPECT_TRUE(d.NextDay());
  EXPECT_EQ(d.TextYMD(), "20240101");
  d.SetTextYMD("20240301");
  EXPECT_TRUE(d.PrevDay());
  EXPECT_EQ(d.TextYMD(), "20240229");
  d.SetTextYMD("20240101");
  EXPECT_TRUE(d.PrevDay());
  EXPECT_EQ(d.TextYMD(), "20231231");
  d.SetTextYMD("20230228");
  EXPECT_TRUE(d.NextDay());
  EXPECT_EQ(d.TextYMD(), "20230301");
  // This is day number 1, so there is no day before it; the call fails and the date stays as it
  // was.
  d.SetTextYMD("00010101");
  EXPECT_FALSE(d.PrevDay());
  EXPECT_EQ(d.TextYMD(), "00010101");
}

TEST(QzDate, Spans) {
  // When the end day is smaller than the start day, a month is borrowed with the length of the
  // start date's month: 29 February 2020 to 28 February 2021 gives 28 - 29 + 29 = 28 days and 11
  // months. A reversed span borrows a year in the same way, so one month back reads as -1 year and
  // 11 months.
  struct Case {
    const char* from;
    const char* to;
    int y, m, d;
  } cases[] = {
      {"20230131", "20230301", 0, 1, 1},  // the borrowed month is January, 31 days
      {"20230115", "20240114", 0, 11, 30}, {"20230115", "20230115", 0, 0, 0},   {"20200229", "20210228", 0, 11, 28},
      {"20200101", "20230615", 3, 5, 14},  {"20230301", "20230201", -1, 11, 0},
  };
  for (auto& c : cases) {
    // 99 matches no expected value, so an output that was never written fails the comparison.
    int y = 99, m = 99, d = 99;
    EXPECT_TRUE(DateSpan(c.from, c.to, y, m, d)) << c.from;
    EXPECT_EQ(y, c.y) << c.from << " " << c.to;
    EXPECT_EQ(m, c.m) << c.from << " " << c.to;
    EXPECT_EQ(d, c.d) << c.from << " " << c.to;
  }
  int y = 7, m = 7, d = 7;
  EXPECT_FALSE(DateSpan("20230231", "20230301", y, m, d));
  EXPECT_FALSE(DateSpan("20230101", "2023", y, m, d));
  // A refused span must leave the caller's year untouched.
  EXPECT_EQ(y, 7);
}

TEST(QzDate, Conversions) {
  // The checked functions return the fallback for an impossible date, or an empty string when none
  // is passed. The Raw ones only rearrange characters, so 20231340 becomes 40.13.2023 although no
  // such date exists.
  struct Case {
    std::string got, want;
  } cases[] = {
      {DateYMDToDMY("20240229", "?"), "29.02.2024"},
      {DateYMDToDMY("20230229", "?"), "?"},
      {DateYMDToDMY("2023"), ""},
      {DateDMYToYMD("29.02.2024", "?"), "20240229"},
      {DateDMYToYMD("29-02-2024", "?"), "20240229"},
      {DateDMYToYMD("29.02.2023", "?"), "?"},
      {DateYMDToSep("20240229", "-", "?"), "2024-02-29"},
      {DateYMDToSep("2024022", "-", "?"), "?"},
      {DateDMYToSep("29.02.2024", "-", "?"), "2024-02-29"},
      {DateDMYToSep("30.02.2024", "-", "?"), "?"},
      {DateYMDToDMYRaw("20231340"), "40.13.2023"},
      {DateYMDToDMYRaw(""), ""},
      {DateDMYToYMDRaw("40.13.2023"), "20231340"},
      {DateDMYToYMDRaw(""), ""},
      {DateYMDToSepRaw("20231340", "/"), "2023/13/40"},
      {DateYMDToSepRaw("", "/"), ""},
      {DateDMYToSepRaw("40.13.2023", "-"), "2023-13-40"},
      {DateDMYToSepRaw("", "-"), ""},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(QzDate, AddAndSubtractDays) {
  // A negative count changes nothing, so adding -5 gives the same date back. Results before year 1
  // or after year 9999 give the fallback. Day number 1 plus 2147483647 does not fit in an int, so
  // that row also covers overflow.
  struct Case {
    std::string got, want;
  } cases[] = {
      {DateAddDaysYMD("20231231", 1, "?"), "20240101"},
      {DateAddDaysYMD("20240228", 2, "?"), "20240301"},
      {DateAddDaysYMD("20230101", 365, "?"), "20240101"},
      {DateAddDaysYMD("20230101", 0, "?"), "20230101"},
      {DateAddDaysYMD("20230101", -5, "?"), "20230101"},
      {DateAddDaysYMD("2023010", 1, "?"), "?"},
      {DateAddDaysYMD("99991231", 1, "?"), "?"},
      {DateAddDaysYMD("00010101", 2147483647, "?"), "?"},
      {DateSubDaysYMD("00010101", 1, "?"), "?"},
      {DateSubDaysYMD("00010101", 0, "?"), "00010101"},
      {DateSubDaysYMD("00010102", 1, "?"), "00010101"},
      {DateSubDaysYMD("20240301", 1, "?"), "20240229"},
      {DateSubDaysYMD("20240301", -3, "?"), "20240301"},
      {DateSubDaysYMD("20240301", 2147483647, "?"), "?"},
      {DateSubDaysYMD("x", 1, "?"), "?"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Every day number maps back to its own date.
  TQzDate d;
  // The 800 steps run into March 1902 and so cross the end of February 1900, a year that divides
  // by 4 without being a leap year.
  d.SetDate(1899, 12, 25);
  for (int i = 0; i < 800; ++i) {
    std::string before = d.TextYMD();
    d.NextDay();
    EXPECT_EQ(DateAddDaysYMD(before, 1, "?"), d.TextYMD());
    EXPECT_EQ(DateSubDaysYMD(d.TextYMD(), 1, "?"), before);
  }
}

TEST(QzDate, MonthsAndNames) {
  EXPECT_EQ(DateMonthFirstYMD(2024, 2, "?"), "20240201");
  EXPECT_EQ(DateMonthFirstYMD(2024, 13, "?"), "?");
  EXPECT_EQ(DateMonthFirstYMD(0, 1, "?"), "?");
  EXPECT_EQ(DateMonthLastYMD(2024, 2, "?"), "20240229");
  EXPECT_EQ(DateMonthLastYMD(2023, 2, "?"), "20230228");
  EXPECT_EQ(DateMonthLastYMD(2023, 0, "?"), "?");
  EXPECT_EQ(DateYMDMonthFirst("20240215", "?"), "20240201");
  EXPECT_EQ(DateYMDMonthFirst("20240230", "?"), "?");
  EXPECT_EQ(DateMonthLastOfYMD("20240415", "?"), "20240430");
  EXPECT_EQ(DateMonthLastOfYMD("", "?"), "?");
  EXPECT_EQ(DateMonthDays(2024, 2), 29);
  EXPECT_EQ(DateMonthDays(2100, 2), 28);
  // An impossible month or year has 0 days, which a caller must tell apart from a real length.
  EXPECT_EQ(DateMonthDays(2024, 13), 0);
  EXPECT_EQ(DateMonthDays(-1, 1), 0);

  EXPECT_EQ(MonthName(1), "Январь"_cp);
  EXPECT_EQ(MonthName(12), "Декабрь"_cp);
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  EXPECT_EQ(MonthNameGen(3), "Марта"_cp);
  EXPECT_EQ(MonthNameGen(13), "");
  // WeekDays starts at 0 with Sunday, matching the WeekDay field, while the month names are
  // indexed from 1, so entry 5 is May.
  EXPECT_EQ(QzDateName().WeekDays[0], "Воскресенье"_cp);
  EXPECT_EQ(QzDateName().MonthsGen[5], "Мая"_cp);

  EXPECT_EQ(DateWeekDayName("07.03.2019", "?"), "Четверг"_cp);
  EXPECT_EQ(DateWeekDayName("01.01.0001", "?"), "Понедельник"_cp);
  EXPECT_EQ(DateWeekDayName("31.12.2023", "?"), "Воскресенье"_cp);
  EXPECT_EQ(DateWeekDayName("32.12.2023", "?"), "?");
}

TEST(QzDate, Today) {
  ClockAt clock(2024, 2, 28);
  EXPECT_EQ(DateTodayYMD(), "20240228");
  EXPECT_EQ(DateTodayDMY(), "28.02.2024");
  EXPECT_EQ(DateTodayAddYMD(2), "20240301");
  // As with the other adding functions, a negative count gives the starting day and does not go
  // back.
  EXPECT_EQ(DateTodayAddYMD(-2), "20240228");
  TQzDate d;
  EXPECT_TRUE(d.SetToday());
  EXPECT_EQ(d.TextYMD(), "20240228");
}

TEST(QzDate, EditKeyFilter) {
  // The filter returns the character to insert, or 0 to drop the key. Points belong after 2 and 5
  // characters, so a digit is refused there and a point elsewhere. A full text of 10 characters
  // takes nothing more unless a selection makes room, but backspace always has to pass.
  struct Case {
    const char* text;
    int selStart, selLength;
    char key, want;
  } cases[] = {
      {"", 0, 0, '1', '1'},
      {"12", 2, 0, '3', 0},    // a digit at the day's end is dropped
      {"12", 2, 0, ',', '.'},  // a comma there becomes a point
      {"12", 2, 0, '.', '.'},
      {"12.0", 4, 0, '.', 0},
      {"12.03", 5, 0, '.', '.'},
      {"12.03", 5, 0, '5', 0},
      {"12.03.", 6, 0, '2', '2'},
      {"12.03.2024", 10, 0, '1', 0},  // full
      {"12.03.2024", 5, 0, '.', 0},
      {"12.03.2024", 0, 2, '3', '3'},  // a selection is replaced
      {"12.03.2024", 2, 1, '.', '.'},
      {"12.03.2024", 10, 0, '\b', '\b'},
      {"12", 2, 0, 'a', 0},
      {"", 0, 0, '-', 0},
      {"", 0, 0, ' ', 0},
  };
  for (auto& c : cases)
    EXPECT_EQ(DateEditKeyFilter(c.text, c.selStart, c.selLength, c.key), c.want)
        << c.text << " caret " << c.selStart << " key " << c.key;
}

}  // namespace
