/*
 * Works out the new text of a date edit from a key press, and judges a taxpayer number or reason
 * code typed into an edit. The live verdict and the reasons for a document's messages take their
 * result from the same library checks and differ only in how they word it. Nothing is kept between
 * calls.
 */
#include "modules/common/reports/ReportEdits.h"

#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

std::optional<std::string> ReportDateKey(std::string_view text, char key) {
  const std::string was(text);
  switch (key) {
    case '*': return DateTodayDMY(was);
    // The date is shifted in year-first form and turned back, with the typed text as the fallback:
    // 31.12.2023 becomes 01.01.2024.
    case '+': return DateYMDToDMY(DateAddDaysYMD(DateDMYToYMD(text, ""), 1, ""), was);
    case '-': return DateYMDToDMY(DateSubDaysYMD(DateDMYToYMD(text, ""), 1, ""), was);
    default: return std::nullopt;
  }
}

std::string TReportVerdict::Info() const {
  if (!Shown) return {};
  return Error ? std::string("Ошибка"_cp) : Text;
}

std::string TReportVerdict::Hint(TReportCheck check) const {
  if (Shown && Error) return Text;
  return std::string(check == TReportCheck::Kpp ? "Код причины постановки на учет"_cp
                                                : "Индивидуальный номер налогоплательщика"_cp);
}

int ReportCheckResult(TReportCheck check, std::string_view text) {
  switch (check) {
    case TReportCheck::Inn10: return InnCheck10(text);
    case TReportCheck::Inn12: return InnCheck12(text);
    case TReportCheck::Kpp: return KppCheck(text);
  }
  return -1;
}

TReportVerdict ReportVerdictOf(TReportCheck check, std::string_view text, bool enabled) {
  if (!enabled) return {};
  const int result = ReportCheckResult(check, text);
  return {true, result != 0, check == TReportCheck::Kpp ? KppErrorTextAt(text, result) : InnErrorTextAt(text, result)};
}

std::string ReportInnReason(std::string_view text, int digits) {
  const int result = ReportCheckResult(ReportInnCheck(digits), text);
  // digits must be 10 or 12: another value would be printed in this text while the 10-digit check
  // ran.
  if (result == -1)
    return std::string("Неверная длина (должно быть "_cp) + IntToText(digits) + std::string(" цифр)."_cp);
  return InnErrorTextAt(text, result);
}

std::string ReportKppReason(std::string_view text) {
  const int result = KppCheck(text);
  if (result == -1) return std::string("Неверная длина (должно быть 9 знаков)."_cp);
  return KppErrorTextAt(text, result);
}

std::string ReportKppReasonFull(std::string_view text) {
  // -2 is caught before delegating, since ReportKppReason would answer it with the check's own
  // text.
  if (KppCheck(text) == -2) return std::string("Не может начинаться с \"00\"."_cp);
  return ReportKppReason(text);
}
