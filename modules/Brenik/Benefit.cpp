#include "modules/Brenik/Benefit.h"

#include <initializer_list>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/Earnings.h"
#include "modules/common/QzAmounts.h"
#include "modules/common/QzValidity.h"

namespace brenik {

namespace {

constexpr std::string_view kFrom = "СТР"_cp, kTo = "КОН"_cp;

// The fields of the first record after the header valid at the date; not
// found either when one of its amounts is one the suite's money cannot hold
// (told: the table's amounts are not used).
bool ValidRecord(const std::string& fileName, std::string_view date, TQzBFieldList& row,
                 std::initializer_list<std::string_view> amounts) {
  bool found = false;
  long place = 0;
  EachRecordOf(fileName, [&](TQzBase& r) {
    ++place;
    found = QzValidAt(r.FieldGet(kFrom, ""), r.FieldGet(kTo, ""), date);
    if (found) row.FieldsCopyFrom(r);
    return !found;
  });
  TQzFileAmounts read;
  long double value = 0;
  for (std::string_view field : amounts)
    if (found && !read.Read(row.FieldGet(field, ""), fileName, QzRecordName(row.FieldGet(kQzFieldCode, ""), place),
                            field, value))
      found = false;
  return found;
}

std::string Num(int decimals, long double x) { return NumToText(decimals, x); }
long double N(std::string_view t) { return TextToNum(StrTrim(t)); }
int Decimals(std::string_view t) { return TextToInt(StrTrim(t)); }

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

bool ChildCareAmountsAt(const std::string& systemFolder, std::string_view date, TChildCareAmounts& a) {
  TQzBFieldList row;
  if (!ValidRecord(systemFolder + std::string(kWfssFile), date, row, {"ПРВ"_cp, "ВТР"_cp, "УХД"_cp})) return false;
  a.First = StrTrim(row.FieldGet("ПРВ"_cp, ""));
  a.Second = StrTrim(row.FieldGet("ВТР"_cp, ""));
  a.Max = StrTrim(row.FieldGet("УХД"_cp, ""));
  return true;
}

bool MinimumWageAt(const std::string& systemFolder, std::string_view date, std::string& mrot) {
  TQzBFieldList row;
  if (!ValidRecord(systemFolder + std::string(kMrotFile), date, row, {"МРОТ"_cp})) return false;
  mrot = StrTrim(row.FieldGet("МРОТ"_cp, ""));
  return true;
}

std::string StartDateKey(std::string_view s) {
  const std::string t(s);
  return t.substr(std::min<std::size_t>(6, t.size()), 4) + t.substr(std::min<std::size_t>(3, t.size()), 2) +
         t.substr(0, 2);
}

std::string YearCaption(std::string_view start, int back) {
  if (start.size() != 10) return "???";
  return std::to_string(TextToInt(start.substr(6, 4)) - back);
}

int CaptionYear(std::string_view caption) { return TextToInt(StrTrim(caption)); }

std::string FirstChildCaption(std::string_view first) {
  return std::string("Перв&ый ребенок  (мин."_cp) + std::string(first) + " )";
}
std::string SecondChildCaption(std::string_view second) {
  return std::string("Втор&ой ребенок (мин."_cp) + std::string(second) + " )";
}
std::string MaxAllowanceCaption(std::string_view max) {
  return std::string("Максимальная сумма "_cp) + std::string(max) + std::string(" рублей."_cp);
}

std::string EarningsTotal(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  return Num(2, N(a) + N(b) + N(c) + N(d));
}

std::string AverageDaily(std::string_view total, std::string_view divisor, std::string_view decimals) {
  const long double t = N(divisor);
  if (t == 0) return {};
  return Num(Decimals(decimals), N(total) / t);
}

std::string MinWageDaily(std::string_view mrot) { return Num(2, N(mrot) * 24 / 730); }

std::string MinWageRated(std::string_view minDaily, std::string_view share, std::string_view decimals) {
  return Num(Decimals(decimals), N(minDaily) * N(share));
}

bool MinWagePanelShown(std::string_view average, std::string_view minDaily) { return N(average) < N(minDaily); }

std::string ChildCareComputed(std::string_view average, std::string_view decimals) {
  return Num(Decimals(decimals), N(average) * 30.4L * 0.4L);
}

std::string DaysToDivisor(std::string_view first, std::string_view second) {
  return std::to_string(TextToInt(StrTrim(second)) + TextToInt(StrTrim(first)));
}

std::string MonthlyAllowance(std::string_view computed, bool firstChild, bool secondChild, const TChildCareAmounts& a) {
  std::string r(computed);
  auto hold = [&](const std::string& min) {
    if (N(computed) < N(min)) r = min;
    else if (N(computed) > N(a.Max)) r = a.Max;
  };
  if (firstChild) hold(a.First);
  if (secondChild) hold(a.Second);
  return r;
}

std::string ChildCareEnd(std::string_view birth, bool carryDay) {
  if (birth.size() != 10) return {};
  int day = TextToInt(birth.substr(0, 2));
  const int m = TextToInt(birth.substr(3, 2)), y = TextToInt(birth.substr(6, 4));
  const int month = m + 6 > 12 ? m - 6 : m + 6, year = m + 6 > 12 ? y + 2 : y + 1;
  std::string dd(birth.substr(0, 2));
  if (carryDay && month >= 1 && day > DateMonthDays(year, month)) {
    day = DateMonthDays(year, month);
    dd = Two(day);
  }
  return dd + "." + Two(month) + "." + std::to_string(year);
}

}  // namespace brenik
