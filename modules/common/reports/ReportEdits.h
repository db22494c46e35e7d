#pragma once
// What the report windows' edits share: the date keys of a DD.MM.YYYY edit,
// and the taxpayer number (INN) and reason code (KPP) of a report's sender as
// its windows check them: the live verdict shown beside an edit while it is
// typed (the info label, the edit's hint, the status line, red labels on an
// error), and the reasons the checks of a document name in their messages.

#include <optional>
#include <string>
#include <string_view>

// A key typed into a date edit: "*" gives today, "+" the next day and "-"
// the day before (a text that is no date, or "-" on 01.01.0001, stays as it
// is); the new text, which the key is consumed for. Other keys: none (the
// edit's date filter takes them).
std::optional<std::string> ReportDateKey(std::string_view text, char key);

enum class TReportCheck { Inn10, Inn12, Kpp };

// The verdict of a live check. A check that does not run (its edit
// disabled, or nothing to check against) is not shown: empty text, no fault.
struct TReportVerdict {
  bool Shown = false;
  bool Error = false;
  std::string Text;  // the check's text ("Ошибок нет" when valid)

  // What the info label reads: "Ошибка", the check's text, or nothing.
  std::string Info() const;
  // The edit's hint: the check's text on an error, otherwise the field's own.
  std::string Hint(TReportCheck check) const;
};

// The check's result of a text (0 valid, -1 length, -2 check digits or a
// KPP beginning with "00", n > 0 a bad character at n).
int ReportCheckResult(TReportCheck check, std::string_view text);
// The verdict of an edit's text; a disabled edit shows none.
TReportVerdict ReportVerdictOf(TReportCheck check, std::string_view text, bool enabled = true);
// The INN check of `digits` (10 or 12) digits.
inline TReportCheck ReportInnCheck(int digits) { return digits == 12 ? TReportCheck::Inn12 : TReportCheck::Inn10; }

// The reason of a failed INN in a document's message: "Неверная длина
// (должно быть 10 цифр)." (12) for a wrong length, otherwise the check's text.
std::string ReportInnReason(std::string_view text, int digits);
// The reason of a failed KPP: "Неверная длина (должно быть 9 знаков)." for a
// wrong length, otherwise the check's text.
std::string ReportKppReason(std::string_view text);
// The same with a period after a KPP that begins with "00" (the representative's form).
std::string ReportKppReasonFull(std::string_view text);
