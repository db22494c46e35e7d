#pragma once
// What the month's tests of the contribution builds share: 2018's rate
// tables and tariff codes in a System folder, and a card base read back as
// one line of text.
#include <filesystem>
#include <string>

#include "library/records/QzBase.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"

namespace qztest {

// 2018's rates of tariffs "01", "03" and "05": pension 22 % up to 1021000,
// then 10 % above it on a fixed 224620; medical 5.1 %; social 2.9 % up to
// 815000, then the fixed 23635.
inline void Rates2018(const std::string& system) {
  WriteRates(system + "TaxPFRF.QzB", {{"1", "2018", "2018", "1021000", "0", "22", "0", "01"},
                                      {"2", "2018", "2018", "0", "1021000", "10", "224620", "01"}});
  WriteRates(system + "TaxFOMS.QzB", {{"1", "2018", "2018", "0", "0", "5.1", "0", "01"}});
  WriteRates(system + "TaxFSS.QzB", {{"1", "2018", "2018", "815000", "0", "2.9", "0", "01"},
                                     {"2", "2018", "2018", "0", "815000", "0", "23635", "01"}});
  WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2018", "2018", "01", "01", "01"},
                                      {"2", "03", "", "", "2018", "2018", "01", "01", "01"},
                                      {"3", "05", "", "", "2018", "2018", "01", "01", "01"}});
}

// Each card of a base, "; " between them: КФ/ТРФ, the month's payments ("-"
// when none), each row's group and code, its cell of the month and its cap
// (1251). "none" for a base that is not there, "held" for one that cannot
// be opened.
inline std::string BaseCards(const std::string& file, int month) {
  if (!std::filesystem::exists(file)) return "none";
  std::string out;
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return "held";
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) {
      if (!out.empty()) out += "; ";
      out += b.FieldGet(tiral::kCardPerson, "") + "/" + b.FieldGet(tiral::kCardTariff, "") + " " +
             b.FieldGet(tiral::AmountCode(month), "-");
      for (int g = 0; g < tiral::kGroupCount; ++g)
        for (const tiral::TExemptRow& r : tiral::GroupRows(b, tiral::TCardGroup(g)))
          out += " " + std::string(tiral::kGroupPrefix[std::size_t(g)]) + r.Code + "=" +
                 StrTrim(r.Months[std::size_t(month - 1)]) + (StrTrim(r.Cap).empty() ? "" : "/" + r.Cap);
    }
  b.BaseClose();
  return out;
}

}  // namespace qztest
