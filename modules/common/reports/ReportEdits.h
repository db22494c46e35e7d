#pragma once
// What the report windows' edits share: the date keys of a DD.MM.YYYY edit
// and the live verdicts of taxpayer numbers (INN) and registration reason
// codes (KPP) shown beside their edits.

#include <optional>
#include <string>
#include <string_view>

// A key typed into a date edit: "*" gives today, "+" the next day and "-"
// the day before (a text that is no date, or "-" on 01.01.0001, stays as it
// is); the new text, which the key is consumed for. Other keys: none (the
// edit's date filter takes them).
std::optional<std::string> ReportDateKey(std::string_view text, char key);

// The verdict of a live check: the library check's text ("Ошибок нет" when
// valid), and whether it found a fault. A check that does not run (its edit
// disabled, or nothing to check against) has an empty text and no fault.
struct TReportVerdict {
  std::string Text;
  bool Error = false;
};
// INN of `digits` (10 or 12) digits; KPP.
TReportVerdict ReportInnVerdict(std::string_view inn, int digits);
TReportVerdict ReportKppVerdict(std::string_view kpp);
