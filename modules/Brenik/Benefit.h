#pragma once
// The benefit rules every sick-leave build states alike: the child-care
// amounts and the minimum wage valid at the start date, the captions of the
// two years and of the child-care amounts, the average daily earnings, the
// minimum-wage daily amount and its panel test, days to divisor, the
// monthly allowance within its limits and the end of child care. Amounts
// are decimal texts; a text that is no number counts as 0.
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace brenik {

// The reference tables of the System folder (no writer in the system).
inline constexpr std::string_view kWfssFile = "WFSS.qzb";
inline constexpr std::string_view kMrotFile = "Mrot.qzb";

// ПРВ, ВТР, УХД of WFSS.qzb.
struct TChildCareAmounts {
  std::string First;   // minimum for a first child
  std::string Second;  // minimum for a second or later child
  std::string Max;     // maximum
};

// The first record after the header whose СТР..КОН holds the date (YYYYMMDD);
// false leaves the values as they were (a missing file, no such record).
bool ChildCareAmountsAt(const std::string& systemFolder, std::string_view date, TChildCareAmounts& amounts);
bool MinimumWageAt(const std::string& systemFolder, std::string_view date, std::string& mrot);

// YYYYMMDD of characters 7-10, 4-5 and 1-2 of a DD.MM.YYYY start date.
std::string StartDateKey(std::string_view start);
// The year `back` years before the start's year, "???" while the start is
// not ten characters long.
std::string YearCaption(std::string_view start, int back);
// A year caption as a number: "???" and the like count as 0.
int CaptionYear(std::string_view caption);

std::string FirstChildCaption(std::string_view first);
std::string SecondChildCaption(std::string_view second);
std::string MaxAllowanceCaption(std::string_view max);

// The sum of the earnings texts, 2 decimals.
std::string EarningsTotal(std::string_view a, std::string_view b, std::string_view c, std::string_view d);
// total / divisor with `decimals` decimals; empty when the divisor is 0 or
// no number.
std::string AverageDaily(std::string_view total, std::string_view divisor, std::string_view decimals);
// МРОТ × 24 / 730, 2 decimals.
std::string MinWageDaily(std::string_view mrot);
// The minimum-wage daily amount times the rate share.
std::string MinWageRated(std::string_view minDaily, std::string_view share, std::string_view decimals);
// The minimum-wage panel is shown: the average is below the daily amount.
bool MinWagePanelShown(std::string_view average, std::string_view minDaily);
// The computed monthly child-care allowance: average × 30.4 × 0.4.
std::string ChildCareComputed(std::string_view average, std::string_view decimals);

// The days of both years as a whole number.
std::string DaysToDivisor(std::string_view first, std::string_view second);

// The computed allowance held within the first-child (or second-child)
// minimum and the maximum; with no child chosen it stays.
std::string MonthlyAllowance(std::string_view computed, bool firstChild, bool secondChild,
                             const TChildCareAmounts& amounts);

// The day the child born on DD.MM.YYYY turns one and a half; empty for a
// birth date not ten characters long. `carryDay`: a day the end month
// lacks becomes its last day (else the birth day is kept as it is).
std::string ChildCareEnd(std::string_view birth, bool carryDay);

}  // namespace brenik
