#pragma once
// Dates travel as texts: "YYYYMMDD" in records and between modules,
// DD.MM.YYYY on screens and in documents. TQzDate checks and converts one date
// of the proleptic Gregorian calendar (0001-01-01 is day 1, a Monday).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TQzDate {
 public:
  // Error bits of the last refused setting.
  enum : int { kBadYear = 1, kBadMonth = 2, kBadDay = 4, kBadLength = 8 };

  std::int32_t Year = 0;
  int Month = 0;
  int Day = 0;
  std::int32_t DayNumber = 0;  // days since the start of the calendar
  int WeekDay = 0;             // 0 = Sunday ... 6 = Saturday
  bool Leap = false;
  int DaysInYear = 365;
  std::array<int, 13> MonthDays{};  // [1..12]
  int DaysPerWeek = 7;
  int ErrorBits = 0;
  std::string Separator = ".";

  // 2001-01-01, separator ".".
  TQzDate();

  // Each refusal adds its error bit and changes nothing.
  bool SetYear(int y);
  bool SetMonth(int m);
  bool SetDay(int d);
  // Clears the error bits, then year, month and day, stopping at the first refusal.
  bool SetDate(int y, int m, int d);
  bool SetToday();
  // "YYYYMMDD" (8 characters, else kBadLength).
  bool SetTextYMD(std::string_view text);
  // "DD?MM?YYYY" (10 characters, else kBadLength); the third character becomes the separator.
  bool SetTextDMY(std::string_view text);

  std::string TextYMD() const;         // YYYYMMDD
  std::string TextDMY() const;         // DD sep MM sep YYYY
  std::string TextYMDSep() const;      // YYYY sep MM sep DD
  std::string TextMonthFirst() const;  // YYYYMM01
  std::string TextMonthLast() const;   // YYYYMM and the month's last day

  bool NextDay();
  // The day before 0001-01-01 fails.
  bool PrevDay();
  // Years, months and days from this date to a YYYYMMDD text: differences of
  // each part, a negative day count borrowing the length of this date's month,
  // a negative month count borrowing 12 months. False when the text is no date.
  bool SpanTo(std::string_view ymd, int& years, int& months, int& days) const;
};

// Weekday and month names.
struct TQzDateName {
  std::array<std::string, 7> WeekDays;    // [0] Sunday
  std::array<std::string, 13> Months;     // [1..12] nominative
  std::array<std::string, 13> MonthsGen;  // [1..12] genitive
  TQzDateName();
};

// The library's one instance.
const TQzDateName& QzDateName();

// ---- Routines; each returns the default when its input is no valid date ----

std::string DateYMDToDMY(std::string_view ymd, std::string_view def = {});
std::string DateDMYToYMD(std::string_view dmy, std::string_view def);
std::string DateYMDToSep(std::string_view ymd, std::string_view sep, std::string_view def);
std::string DateDMYToSep(std::string_view dmy, std::string_view sep, std::string_view def);
// Rearranging characters without a check; an empty text stays empty.
std::string DateYMDToDMYRaw(std::string_view ymd);
std::string DateDMYToYMDRaw(std::string_view dmy);
std::string DateYMDToSepRaw(std::string_view ymd, std::string_view sep);
std::string DateDMYToSepRaw(std::string_view dmy, std::string_view sep);

std::string DateTodayYMD(std::string_view def = {});
std::string DateTodayDMY(std::string_view def = {});
// Today plus n days (n <= 0: today).
std::string DateTodayAddYMD(int n, std::string_view def = {});
// The date plus n days (n <= 0: the date itself); the default also when the
// result would not fit in YYYYMMDD.
std::string DateAddDaysYMD(std::string_view ymd, int n, std::string_view def);
// The date minus n days (n < 0 counts as 0); the default when 0001-01-01 would be passed.
std::string DateSubDaysYMD(std::string_view ymd, int n, std::string_view def);

std::string DateMonthFirstYMD(int year, int month, std::string_view def);
std::string DateMonthLastYMD(int year, int month, std::string_view def);
std::string DateYMDMonthFirst(std::string_view ymd, std::string_view def);
std::string DateMonthLastOfYMD(std::string_view ymd, std::string_view def);
// The month's length, 0 when the year or the month is invalid.
int DateMonthDays(int year, int month);

std::string DateWeekDayName(std::string_view dmy, std::string_view def);
std::string MonthName(int m);     // "Январь" .. "Декабрь", else empty
std::string MonthNameGen(int m);  // "Января" .. "Декабря", else empty

// SpanTo of `from` (YYYYMMDD) to `to`; false when `from` is no valid date.
bool DateSpan(std::string_view from, std::string_view to, int& years, int& months, int& days);

// Key filter of a DD.MM.YYYY edit box, given its text, caret (selection start,
// from 0), selection length and the typed key: the key to insert, "," becoming
// ".", or 0 when the key is dropped. Backspace (8) passes; a digit passes
// except with the caret at 2 or 5; "." and "," pass only there; nothing but
// Backspace passes once the text has 10 characters and nothing is selected.
char DateEditKeyFilter(std::string_view text, int selStart, int selLength, char key);
