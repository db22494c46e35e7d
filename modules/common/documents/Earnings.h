#pragma once
// The earnings and days of the months before a start date, as the vacation
// builds and the average-earnings module read them: the current payroll's
// totals files and timesheets (record files of the data folder) and the
// previous payroll's dBase tables beside it ("..\..\orvel\", code page
// 866), with the row rules they state alike: the twelve month captions, the
// corrected earnings, the column totals and the completeness test. Each
// reader opens its file for the one read and leaves it closed.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace lumev {

// A row's value when its source did not open or held nothing.
inline constexpr std::string_view kNotCounted = "Не посчитал"_cp;
// The caption of a month row without a complete start date.
inline constexpr std::string_view kNoMonth = "Корешок"_cp;
// The caption of a row whose previous-payroll table is missing.
inline constexpr std::string_view kNotFound = "Не найден"_cp;

// Whether an accrual code is on the caller's list.
using TCodeListed = std::function<bool(std::string_view code)>;

// MM.YYYY of the month before; month and year stepped back.
std::string mon_year(int& month, int& year);
// The twelve captions of a start date DD.MM.YYYY: row 1 the month before,
// row 12 the same month a year earlier; kNoMonth for a text that is not
// exactly 10 characters.
std::array<std::string, 12> MonthCaptions(std::string_view start);

// "<data>..\..\orvel\it<YYYY><MM>.dbf" of a caption MM.YYYY.
std::string zap_file(const std::string& data, std::string_view caption);
// "<data><YYYY>\Soval<MM>.qzb" of a caption.
std::string zap_fileNew(const std::string& data, std::string_view caption);
// The personnel number as the previous payroll keys it: trimmed, then
// padded with "0" or cut to its last three characters.
std::string Number3(std::string_view tn);

// The previous payroll's sum of the number's accruals numbered 1..49 that
// the list holds; kNotCounted when the table does not open or none counts.
std::string open_file(const std::string& dbf, const std::string& number3, const TCodeListed& listed);
// The sum of SYM over the table's records (a record marked deleted too)
// whose NOM is the number and whose NACH text `counts` takes; whether one
// counted. A table that does not open counts none.
bool OldPayrollSum(const std::string& dbf, const std::string& number, const TCodeListed& counts, long double& sum);
// The person's (exact КОД) earnings in a totals file: every line of any
// origin whose trimmed code is listed and does not begin with a digit above
// 4, two decimals; kNotCounted when the file does not open. Refused (told,
// kNotCounted) when the file holds a line with neither КОД nor ТНМ, as the
// monthly calculation refuses it, or a counted amount that the suite's money
// cannot hold (QzAmounts.h); a sum that is no number counts 0, logged.
std::string open_fileNew(const std::string& totals, const std::string& kod, const TCodeListed& listed,
                         bool* refused = nullptr);
// The earnings of the months of the captions from their totals files (none
// for a month without its file), all read before a fill sets any row: false,
// and none, when one of them refused.
bool NewPayrollEarnings(const std::string& data, const std::vector<std::string>& captions, const std::string& kod,
                        const TCodeListed& listed, std::vector<std::optional<std::string>>& sums);
// The previous payroll's days of a month YYYYMM: the month's length when
// the days worked equal the calendar's five-day norm, else kNotCounted.
std::string open_tabel(const std::string& data, std::string_view yyyymm, const std::string& number3);
// The person's calendar days in the month's timesheets (the marks of
// timesheet::DayCounts, every timesheet of the list counted); kNotCounted
// when the list does not open or no timesheet of it opened.
std::string open_TabelNew(const std::string& data, std::string_view year, std::string_view month,
                          const std::string& kod);

// The year (characters 4 to 7) and the month (characters 1 and 2, trimmed,
// padded with "0" to 2) of a caption MM.YYYY as the timesheet reader takes
// them.
std::string CaptionYear(std::string_view caption);
std::string CaptionMonth(std::string_view caption);

// The days of the month of a caption MM.YYYY, at least 1 ("Корешок" and
// "Не найден" make no month and divide by 1).
int CaptionMonthDays(std::string_view caption);

// A control's text set, and its rule run when the text really changed (a
// text set to the value it has changes nothing).
template <class Rule>
void TextChange(std::string& control, std::string_view text, Rule&& rule) {
  if (control == text) return;
  control = std::string(text);
  rule();
}

// ---- the calculate button ----

// The flag false while the button runs, true again after it, also after a
// refusal.
class TDisabledWhile {
 public:
  explicit TDisabledWhile(bool& enabled) : enabled_(enabled) { enabled_ = false; }
  ~TDisabledWhile() { enabled_ = true; }
  TDisabledWhile(const TDisabledWhile&) = delete;
  TDisabledWhile& operator=(const TDisabledWhile&) = delete;

 private:
  bool& enabled_;
};

// The start refused with its message: no person (a blank name), or a start
// date shorter than 10 characters after trimming.
bool CalcStartRefused(std::string_view fio, std::string_view start);

// The save check of the twelve rows: each incomplete column ("Сумма", then
// "Табель") shows its own message; true when both are complete.
bool RowsSaveAccepted(bool sumsComplete, bool daysComplete);

// The calculate button over the previous payroll, as both vacation builds
// fill a model's twelve rows: a row whose pay-slip table is missing shows
// kNotFound and keeps its values; otherwise its earnings, and its days:
// "Нет" for a month not fully worked, else the counted days
// `daysPerMonth`, the calendar days and the timesheet button "<days>/Таб.".
// Then the three column totals. `number` is the personnel number as the
// build matches it against NOM (the vacation 2010 build pads it to three,
// the 2008 build takes the card's text as shown).
template <class Model>
void OldPayrollFill(Model& m, const std::string& data, const std::string& number, const TCodeListed& listed,
                    std::string_view daysPerMonth) {
  for (int n = 1; n <= 12; ++n) {
    auto& r = m.Rows[std::size_t(n - 1)];
    const std::string caption = r.ButtonK;
    const std::string path = zap_file(data, caption);
    if (!plat::FileExists(path)) {
      r.ButtonK = std::string(kNotFound);
      continue;
    }
    m.SetEdit(n, open_file(path, number, listed));
    const std::string days = open_tabel(data, CaptionYear(caption) + caption.substr(0, 2), number);
    if (TextToInt(days) < 1) {
      m.SetEditT(n, "Нет"_cp);
    } else {
      m.SetEditT(n, daysPerMonth);
      m.SetEditTb(n, days);
      r.ButtonT = days + std::string("/Таб."_cp);
    }
  }
  m.Label20 = m.Choose_Sr();
  m.LabelCorrSum = m.Choose_Corr();
  m.Label22 = m.Choose_Tb();
}

// ---- row rules ----

// One of a card's twelve month rows, as its controls show it.
struct TMonthRow {
  std::string ButtonK = std::string(kNoMonth);  // MM.YYYY, "Корешок" or "Не найден"
  std::string Edit;                             // earnings
  std::string EditK;                            // coefficient
  std::string EditCorr;                         // corrected earnings
  std::string ButtonT = std::string("Табель"_cp);
  std::string EditTb;  // calendar days worked, from the timesheet
  std::string EditT;   // days counted
};

// A money text read and written back: two decimals, halves away from zero.
inline std::string Money(long double x) { return NumToText(2, x); }
// Reads as zero money ("0", "0.00", "", any text that is no number).
inline bool ZeroMoney(std::string_view t) { return Money(TextToNum(t)) == "0.00"; }
// A number as typed or stored: digits with at most one point, a sign before
// them; "Не посчитал", "Нет" and an empty text are none.
inline bool IsNumberText(std::string_view t) {
  std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digit = true;
    else if (t[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}
// A row's timesheet days or coefficient as a record loads it: a number runs
// the rule through `set`; another text is only shown, so the days counted or
// the corrected earnings stored beside it stand (a reopened calculation
// keeps what it was saved with).
template <class Set>
void LoadRuleInput(std::string& control, const std::string& value, Set&& set) {
  if (IsNumberText(value)) set(value);
  else control = value;
}
// Corrected earnings of a row: sum × coefficient.
inline std::string RowCorrected(std::string_view sum, std::string_view k) {
  return Money(TextToNum(sum) * TextToNum(k));
}
// A column total of the rows, two decimals.
template <class Rows, class Field>
std::string ColumnTotal(const Rows& rows, Field field) {
  long double sum = 0;
  for (const auto& r : rows) sum += TextToNum(r.*field);
  return Money(sum);
}
// A column is complete when no row holds a non-blank text that reads as 0
// ("0", "0.00", "Не посчитал"); empty rows and amounts pass.
template <class Rows, class Field>
bool ColumnComplete(const Rows& rows, Field field) {
  for (const auto& r : rows)
    if (!StrTrim(r.*field).empty() && TextToNum(r.*field) == 0) return false;
  return true;
}

}  // namespace lumev
