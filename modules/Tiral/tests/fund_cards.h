#pragma once
// What the fund figures' and the print data's tests share: 2017's tariff
// and rate tables, and a card built in memory from its payments and rows.
#include <string>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"

namespace tiraltest {

// 2017's rates of tariff "01" (and "03" mapped to the same rows): pension
// 22 % up to 876000 and 10 % above over 192720, medical 5.1 %, social 2.9 %
// up to 755000 and 21895 above.
inline void Rates2017(const std::string& system) {
  qztest::WriteRates(system + "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"},
                                              {"2", "2017", "2017", "0", "876000.01", "10", "192720", "01"}});
  qztest::WriteRates(system + "TaxFOMS.QzB", {{"1", "2017", "2017", "0", "0", "5.1", "0", "01"}});
  qztest::WriteRates(system + "TaxFSS.QzB", {{"1", "2017", "2017", "755000", "0", "2.9", "0", "01"},
                                             {"2", "2017", "2017", "0", "755000.01", "0", "21895", "01"}});
  qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2017", "2017", "01", "01", "01"},
                                              {"2", "03", "", "", "2017", "2017", "01", "01", "01"}});
}

// An exemption row: its code and its months from January (the others one blank).
inline tiral::TExemptRow ExemptRow(const std::string& code, const std::vector<std::string>& months) {
  tiral::TExemptRow r;
  r.Code = code;
  for (auto& m : r.Months) m = " ";
  for (std::size_t i = 0; i < months.size(); ++i) r.Months[i] = months[i];
  r.Cap = " ";
  return r;
}

using TGroupRows = std::vector<std::pair<tiral::TCardGroup, tiral::TExemptRow>>;

// Card 1 of person 100: the tariff (none when empty), payments by month
// from January (an empty one left out), rows by group.
inline void CardFill(TQzBFieldList& card, const std::string& tariff, const std::vector<std::string>& pay,
                     const TGroupRows& rows = {}) {
  card.FieldsClear();
  card.FieldAdd(tiral::kCardKey, "1");
  card.FieldAdd(tiral::kCardPerson, "100");
  if (!tariff.empty()) card.FieldAdd(tiral::kCardTariff, tariff);
  for (std::size_t m = 0; m < pay.size(); ++m)
    if (!pay[m].empty()) card.FieldAdd(tiral::AmountCode(int(m) + 1), pay[m]);
  for (int g = 0; g < tiral::kGroupCount; ++g) {
    std::vector<tiral::TExemptRow> group;
    for (const auto& [of, row] : rows)
      if (of == g) group.push_back(row);
    if (!group.empty()) tiral::GroupRowsWrite(card, tiral::TCardGroup(g), group);
  }
}

}  // namespace tiraltest
