#include "modules/common/reports/ReportEdits.h"

#include "library/base/QzDate.h"
#include "library/base/QzINN.h"

std::optional<std::string> ReportDateKey(std::string_view text, char key) {
  const std::string was(text);
  switch (key) {
    case '*': return DateTodayDMY(was);
    case '+': return DateYMDToDMY(DateAddDaysYMD(DateDMYToYMD(text, ""), 1, ""), was);
    case '-': return DateYMDToDMY(DateSubDaysYMD(DateDMYToYMD(text, ""), 1, ""), was);
    default: return std::nullopt;
  }
}

TReportVerdict ReportInnVerdict(std::string_view inn, int digits) {
  const int result = digits == 12 ? InnCheck12(inn) : InnCheck10(inn);
  return {InnErrorTextAt(inn, result), result != 0};
}

TReportVerdict ReportKppVerdict(std::string_view kpp) {
  const int result = KppCheck(kpp);
  return {KppErrorTextAt(kpp, result), result != 0};
}
