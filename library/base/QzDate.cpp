/*
 * Checks calendar dates and converts them between YYYYMMDD text, day-first text with separators
 * and a running day number. A TQzDate is filled through SetDate, which sets year, month and day in
 * that order because the day check needs the month table of the year. The free routines work on a
 * local TQzDate and return the caller's def when the input is refused. The Raw routines only cut
 * and rejoin characters and check no date.
 */
#include "library/base/QzDate.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

// Index 0 is a filler so that months count from 1; February has its common-year length and leap
// years are corrected where the table is used.
constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Adds the days of the full years before y, their leap days, the full months before m, and d. For
// 2001-01-01 that is 730000 + 500 - 20 + 5 + 0 + 1 = 730486.
std::int64_t DayNumberOf(std::int64_t y, int m, int d) {
  std::int64_t b = y - 1;
  std::int64_t s = 0;
  for (int i = 1; i < m; ++i) s += kMonthDays[i] + (i == 2 && IsLeap(y) ? 1 : 0);
  return 365 * b + b / 4 - b / 100 + b / 400 + s + d;
}

// The date of a day number (proleptic Gregorian, day 1 = 0001-01-01).
void FromDayNumber(std::int64_t dn, std::int64_t& y, int& m, int& d) {
  static const std::int64_t kEpoch = DayNumberOf(1970, 1, 1);
  // Counts from 0000-03-01, so that a leap day falls at the end of a counted year. Day 730486
  // gives z = 730791, era 5, doe 306, yoe 0, doy 306 and mp 10, which is day 1 of month 1; January
  // and February belong to the next calendar year, hence 2001.
  std::int64_t z = dn - kEpoch + 719468;
  // An era is 400 years or 146097 days; the correction makes the division round down for a
  // negative z as well.
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0; five months starting in March have 153 days, which lets one
  // formula cover the uneven lengths.
  std::int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Pads but never cuts: a number already wider than width is returned whole.
std::string Pad(std::int64_t v, int width) {
  std::string t = IntToText(v);
  return t.size() >= std::size_t(width) ? t : StrPadLeft(t, '0', width);
}

// Positions count from 1. A start beyond the end gives an empty text, where substr would throw; a
// short tail gives what is there.
std::string Sub(std::string_view t, std::size_t from1, std::size_t count) {
  if (from1 - 1 >= t.size()) return {};
  return std::string(t.substr(from1 - 1, count));
}

plat::DateTime Today() { return plat::Now(); }

// The YYYYMMDD text of a day number, or empty when it lies outside years 1 to 9999.
std::string YMDOfDayNumber(std::int64_t dn) {
  if (dn < 1) return {};
  std::int64_t y;
  int m, d;
  FromDayNumber(dn, y, m, d);
  if (y > 9999) return {};
  TQzDate date;
  date.SetDate(int(y), m, d);
  return date.TextYMD();
}

}  // namespace

// ---- TQzDate ----

TQzDate::TQzDate() { SetDate(2001, 1, 1); }

// Refuses a year below 1 and leaves the old year with its tables. On success Month and Day are not
// checked again, so a 29 February can stand in a common year until SetDay runs.
bool TQzDate::SetYear(int y) {
  if (y <= 0) {
    ErrorBits |= kBadYear;
    return false;
  }
  Year = y;
  Leap = IsLeap(y);
  DaysInYear = Leap ? 366 : 365;
  for (int i = 1; i <= 12; ++i) MonthDays[std::size_t(i)] = kMonthDays[i];
  MonthDays[2] = Leap ? 29 : 28;
  DaysPerWeek = 7;
  return true;
}

bool TQzDate::SetMonth(int m) {
  if (m < 1 || m > 12) {
    ErrorBits |= kBadMonth;
    return false;
  }
  Month = m;
  return true;
}

// Checks against the month table, so year and month must be set first. Only here are DayNumber and
// WeekDay brought up to date.
bool TQzDate::SetDay(int d) {
  if (Month < 1 || Month > 12 || d < 1 || d > MonthDays[std::size_t(Month)]) {
    ErrorBits |= kBadDay;
    return false;
  }
  Day = d;
  std::int64_t dn = DayNumberOf(Year, Month, d);
  DayNumber = std::int32_t(dn);
  // Day 1 of the count is a Monday, so remainder 0 is Sunday, the first entry of WeekDays: 730486
  // % 7 = 1, Monday.
  WeekDay = int(dn % 7);
  return true;
}

// Stops at the first refused part, and ErrorBits tells which. Parts accepted before it stay
// changed: month 13 of 2024 leaves the year 2024 with the former month and day.
bool TQzDate::SetDate(int y, int m, int d) {
  ErrorBits = 0;
  return SetYear(y) && SetMonth(m) && SetDay(d);
}

bool TQzDate::SetToday() {
  // One clock reading supplies all three parts, so midnight cannot mix two days.
  plat::DateTime now = Today();
  return SetDate(now.year, now.month, now.day);
}

bool TQzDate::SetTextYMD(std::string_view text) {
  if (text.size() != 8) {
    ErrorBits = kBadLength;
    return false;
  }
  // Only the length is tested above; the ranges are left to SetDate, which refuses "20240230"
  // because February 2024 has 29 days.
  return SetDate(TextToInt(text.substr(0, 4)), TextToInt(text.substr(4, 2)), TextToInt(text.substr(6, 2)));
}

bool TQzDate::SetTextDMY(std::string_view text) {
  if (text.size() != 10) {
    ErrorBits = kBadLength;
    return false;
  }
  // The separator found in the text is kept, so TextDMY writes the same one back.
  Separator = std::string(1, text[2]);
  return SetDate(TextToInt(text.substr(6, 4)), TextToInt(text.substr(3, 2)), TextToInt(text.substr(0, 2)));
}

std::string TQzDate::TextYMD() const { return Pad(Year, 4) + Pad(Month, 2) + Pad(Day, 2); }
std::string TQzDate::TextDMY() const { return Pad(Day, 2) + Separator + Pad(Month, 2) + Separator + Pad(Year, 4); }
std::string TQzDate::TextYMDSep() const { return Pad(Year, 4) + Separator + Pad(Month, 2) + Separator + Pad(Day, 2); }
std::string TQzDate::TextMonthFirst() const { return Pad(Year, 4) + Pad(Month, 2) + "01"; }
// Relies on the month table of the current year: February 2024 gives "20240229".
std::string TQzDate::TextMonthLast() const {
  return Pad(Year, 4) + Pad(Month, 2) + Pad(MonthDays[std::size_t(Month)], 2);
}

// Goes through SetDate so that DayNumber and WeekDay follow: 28 February 2024 becomes the 29th,
// then 1 March.
bool TQzDate::NextDay() {
  if (Day < MonthDays[std::size_t(Month)]) return SetDate(Year, Month, Day + 1);
  if (Month < 12) return SetDate(Year, Month + 1, 1);
  return SetDate(Year + 1, 1, 1);
}

bool TQzDate::PrevDay() {
  if (Day > 1) return SetDate(Year, Month, Day - 1);
  if (Month > 1) return SetDate(Year, Month - 1, MonthDays[std::size_t(Month) - 1]);
  // From 1 January of year 1 the year 0 is refused, and the date stays as it was.
  if (!SetYear(Year - 1)) return false;
  return SetDate(Year, 12, 31);
}

// Gives the calendar difference in years, months and days; the results are untouched when ymd is
// refused. For an end before the start the years turn negative, while months and days do not.
bool TQzDate::SpanTo(std::string_view ymd, int& years, int& months, int& days) const {
  TQzDate to;
  if (!to.SetTextYMD(ymd)) return false;
  years = to.Year - Year;
  months = to.Month - Month;
  days = to.Day - Day;
  if (days < 0) {
    // Borrows the length of the start month. From 2024-01-31 to 2024-03-01 the differences 2
    // months and -30 days become 1 month and 1 day.
    days += MonthDays[std::size_t(Month)];
    --months;
  }
  if (months < 0) {
    months += 12;
    --years;
  }
  return true;
}

// ---- Names ----

TQzDateName::TQzDateName()
    : WeekDays{std::string("Воскресенье"_cp), std::string("Понедельник"_cp), std::string("Вторник"_cp),
               std::string("Среда"_cp),       std::string("Четверг"_cp),     std::string("Пятница"_cp),
               std::string("Суббота"_cp)},
      Months{std::string(),
             std::string("Январь"_cp),
             std::string("Февраль"_cp),
             std::string("Март"_cp),
             std::string("Апрель"_cp),
             std::string("Май"_cp),
             std::string("Июнь"_cp),
             std::string("Июль"_cp),
             std::string("Август"_cp),
             std::string("Сентябрь"_cp),
             std::string("Октябрь"_cp),
             std::string("Ноябрь"_cp),
             std::string("Декабрь"_cp)},
      MonthsGen{std::string(),
                std::string("Января"_cp),
                std::string("Февраля"_cp),
                std::string("Марта"_cp),
                std::string("Апреля"_cp),
                std::string("Мая"_cp),
                std::string("Июня"_cp),
                std::string("Июля"_cp),
                std::string("Августа"_cp),
                std::string("Сентября"_cp),
                std::string("Октября"_cp),
                std::string("Ноября"_cp),
                std::string("Декабря"_cp)} {}

const TQzDateName& QzDateName() {
  static const TQzDateName names;
  return names;
}

// A month outside 1 to 12 gives an empty text instead of reading past the array.
std::string MonthName(int m) { return m >= 1 && m <= 12 ? QzDateName().Months[std::size_t(m)] : std::string(); }

std::string MonthNameGen(int m) { return m >= 1 && m <= 12 ? QzDateName().MonthsGen[std::size_t(m)] : std::string(); }

// ---- Routines ----

std::string DateYMDToDMY(std::string_view ymd, std::string_view def) {
  TQzDate d;
  return d.SetTextYMD(ymd) ? d.TextDMY() : std::string(def);
}

std::string DateDMYToYMD(std::string_view dmy, std::string_view def) {
  TQzDate d;
  return d.SetTextDMY(dmy) ? d.TextYMD() : std::string(def);
}

std::string DateYMDToSep(std::string_view ymd, std::string_view sep, std::string_view def) {
  TQzDate d;
  if (!d.SetTextYMD(ymd)) return std::string(def);
  d.Separator = sep;
  return d.TextYMDSep();
}

std::string DateDMYToSep(std::string_view dmy, std::string_view sep, std::string_view def) {
  TQzDate d;
  if (!d.SetTextDMY(dmy)) return std::string(def);
  // Must follow the parsing, since SetTextDMY stores the separator of the input.
  d.Separator = sep;
  return d.TextYMDSep();
}

// Rearranges whatever is given: "20240230" becomes "30.02.2024", where DateYMDToDMY would return
// def.
std::string DateYMDToDMYRaw(std::string_view ymd) {
  if (ymd.empty()) return {};
  return Sub(ymd, 7, 2) + "." + Sub(ymd, 5, 2) + "." + Sub(ymd, 1, 4);
}

// The start positions 7, 4 and 1 step over the separators at 3 and 6.
std::string DateDMYToYMDRaw(std::string_view dmy) {
  if (dmy.empty()) return {};
  return Sub(dmy, 7, 4) + Sub(dmy, 4, 2) + Sub(dmy, 1, 2);
}

std::string DateYMDToSepRaw(std::string_view ymd, std::string_view sep) {
  if (ymd.empty()) return {};
  return Sub(ymd, 1, 4) + std::string(sep) + Sub(ymd, 5, 2) + std::string(sep) + Sub(ymd, 7, 2);
}

std::string DateDMYToSepRaw(std::string_view dmy, std::string_view sep) {
  if (dmy.empty()) return {};
  return Sub(dmy, 7, 4) + std::string(sep) + Sub(dmy, 4, 2) + std::string(sep) + Sub(dmy, 1, 2);
}

std::string DateTodayYMD(std::string_view def) {
  TQzDate d;
  return d.SetToday() ? d.TextYMD() : std::string(def);
}

std::string DateTodayDMY(std::string_view def) {
  TQzDate d;
  return d.SetToday() ? d.TextDMY() : std::string(def);
}

std::string DateTodayAddYMD(int n, std::string_view def) { return DateAddDaysYMD(DateTodayYMD(), n, def); }

std::string DateAddDaysYMD(std::string_view ymd, int n, std::string_view def) {
  TQzDate d;
  if (!d.SetTextYMD(ymd)) return std::string(def);
  // A zero or negative n returns the date itself and never moves it back.
  if (n <= 0) return d.TextYMD();
  // The sum is made in 64 bits, so a large n cannot overflow; a result past year 9999 comes back
  // empty and turns into def. "20240228" plus 2 gives "20240301".
  std::string r = YMDOfDayNumber(std::int64_t(d.DayNumber) + n);
  return r.empty() ? std::string(def) : r;
}

std::string DateSubDaysYMD(std::string_view ymd, int n, std::string_view def) {
  TQzDate d;
  if (!d.SetTextYMD(ymd)) return std::string(def);
  if (n <= 0) return d.TextYMD();
  // A result before 0001-01-01 comes back empty and turns into def; "20240301" minus 1 gives
  // "20240229".
  std::string r = YMDOfDayNumber(std::int64_t(d.DayNumber) - n);
  return r.empty() ? std::string(def) : r;
}

std::string DateMonthFirstYMD(int year, int month, std::string_view def) {
  TQzDate d;
  return d.SetDate(year, month, 1) ? d.TextMonthFirst() : std::string(def);
}

std::string DateMonthLastYMD(int year, int month, std::string_view def) {
  TQzDate d;
  // Day 1 exists in every month, so only a bad year or month leads to def.
  return d.SetDate(year, month, 1) ? d.TextMonthLast() : std::string(def);
}

std::string DateYMDMonthFirst(std::string_view ymd, std::string_view def) {
  TQzDate d;
  return d.SetTextYMD(ymd) ? d.TextMonthFirst() : std::string(def);
}

std::string DateMonthLastOfYMD(std::string_view ymd, std::string_view def) {
  TQzDate d;
  return d.SetTextYMD(ymd) ? d.TextMonthLast() : std::string(def);
}

// Returns 0 for a year or month that SetDate refuses.
int DateMonthDays(int year, int month) {
  TQzDate d;
  return d.SetDate(year, month, 1) ? d.MonthDays[std::size_t(month)] : 0;
}

std::string DateWeekDayName(std::string_view dmy, std::string_view def) {
  TQzDate d;
  return d.SetTextDMY(dmy) ? QzDateName().WeekDays[std::size_t(d.WeekDay)] : std::string(def);
}

bool DateSpan(std::string_view from, std::string_view to, int& years, int& months, int& days) {
  TQzDate d;
  if (!d.SetTextYMD(from)) return false;
  return d.SpanTo(to, years, months, days);
}

// Returns the character to insert, or 0 to swallow the key, for a field holding DD.MM.YYYY.
char DateEditKeyFilter(std::string_view text, int selStart, int selLength, char key) {
  if (key == '\b') return key;
  // At ten characters typing is allowed only over a selection, which the key replaces.
  bool full = text.size() >= 10 && selLength == 0;
  // Offsets count from 0, so 2 and 5 are the places of the dots. After "29" a digit is swallowed,
  // while "." or "," gives ".".
  bool atSeparator = selStart == 2 || selStart == 5;
  if (key >= '0' && key <= '9') return atSeparator || full ? char(0) : key;
  if (key == '.' || key == ',') return atSeparator && !full ? '.' : char(0);
  return 0;
}
