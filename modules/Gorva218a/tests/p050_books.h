#pragma once
// Small books for the certificate's tests: the rates, a few income codes
// with their rate letters and deduction codes with their kind letters.
#include <map>
#include <string>

#include "modules/Gorva218a/P050Books.h"
#include "platform/codepage.h"

namespace p050_test {

class Books : public TP050Books {
 public:
  std::map<std::string, std::string> incomeRates = {{"2000", std::string("ПНБ"_cp)}, {"1010", std::string("ДЫ"_cp)}};
  std::map<std::string, std::string> deductionKinds = {
      {"104", std::string("С"_cp)}, {"105", std::string("С"_cp)}, {"311", std::string("И"_cp)},
      {"320", std::string("Ц"_cp)}, {"501", std::string("а"_cp)}, {"601", ""}};
  std::map<std::string, std::string> rates = {{std::string("П"_cp), "13"}, {std::string("Ц"_cp), "9"},
                                              {std::string("Н"_cp), "13"}, {std::string("Ы"_cp), "15"},
                                              {std::string("Д"_cp), "13"}};
  std::string IncomeRates(const std::string& c) override { return At(incomeRates, c); }
  std::string IncomeKinds(const std::string&) override { return {}; }
  std::string DeductionKinds(const std::string& c) override { return At(deductionKinds, c); }
  std::string DeductionRates(const std::string&) override { return std::string("П"_cp); }
  std::string RateName(const std::string& l) override { return At(rates, l); }
  std::string RateRemark(const std::string& l) override { return rates.count(l) ? "note " + At(rates, l) : ""; }

 private:
  static std::string At(const std::map<std::string, std::string>& m, const std::string& k) {
    const auto at = m.find(k);
    return at == m.end() ? std::string() : at->second;
  }
};

inline std::string S(std::string_view s) { return std::string(s); }

}  // namespace p050_test
