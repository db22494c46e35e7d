#pragma once
// A month's totals file of the certificates' tests: its lines as card key,
// code, name and sum, or as personnel number, code and sum.
#include <array>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace qztest {

inline void TotalsLinesWrite(const std::string& file, const std::vector<std::array<std::string, 4>>& lines) {
  std::vector<Fields> records;
  int n = 0;
  for (const auto& [kod, nach, naz, sum] : lines)
    records.push_back({{S("К"_cp), std::to_string(++n)},
                       {S(soval::kKod), kod},
                       {S(soval::kNach), nach},
                       {S(soval::kNaz), naz},
                       {S(soval::kSum), sum}});
  soval::TMainUse use;
  MakeByUse(use, file, records);
}

inline void TotalsNumberLinesWrite(const std::string& file, const std::vector<std::array<std::string, 3>>& lines) {
  std::vector<Fields> records;
  int n = 0;
  for (const auto& [tnm, nach, sum] : lines)
    records.push_back(
        {{S("К"_cp), std::to_string(++n)}, {S(soval::kTnm), tnm}, {S(soval::kNach), nach}, {S(soval::kSum), sum}});
  soval::TMainUse use;
  MakeByUse(use, file, records);
}

}  // namespace qztest
