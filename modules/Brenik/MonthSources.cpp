#include "modules/Brenik/MonthSources.h"

#include "library/base/QzSys.h"

namespace brenik {

std::string OldPayrollNumber(std::string_view tn, const TOldPayrollRules& rules) {
  return rules.Padded ? lumev::Number3(tn) : StrTrim(tn);
}

std::string OldMonthCapped(long double sum, std::string_view year) {
  if (year == "2007") return NumToText(2, sum >= 16125 ? 16125 : sum);
  if (TextToInt(year) >= 2008) return NumToText(2, sum >= 23400 ? 23400 : sum);
  return std::string(lumev::kNotCounted);
}

std::string open_file(const std::string& dbf, const std::string& number, std::string_view year,
                      const lumev::TCodeListed& listed, const TOldPayrollRules& rules) {
  long double sum = 0;
  lumev::OldPayrollSum(
      dbf, number,
      [&](std::string_view nach) {
        const int code = TextToInt(nach);
        const bool may = rules.NegativeCodes ? code != 0 && code < 50 : code >= 1 && code <= 49;
        return may && listed(nach);
      },
      sum);
  return OldMonthCapped(sum, year);
}

}  // namespace brenik
