#pragma once
// A month's totals file of the payroll for the older builds' imports,
// written by its owner's record class: one record a line (employee card
// key, tab number, accrual code, amount), keys counted from 1; the file
// written anew (the record maker appends to a file that is there).
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"

namespace qztest {

struct TotalsLine {
  std::string card, tab, nach, sum;
};

inline void WriteTotalsLines(const std::string& path, const std::vector<TotalsLine>& lines) {
  std::filesystem::remove(path);
  soval::TMainUse use;
  std::vector<Fields> records;
  int key = 0;
  for (const TotalsLine& l : lines)
    records.push_back({{S("К"_cp), std::to_string(++key)},
                       {S(soval::kKod), l.card},
                       {S(soval::kTnm), l.tab},
                       {S(soval::kNach), l.nach},
                       {S(soval::kSum), l.sum}});
  MakeByUse(use, path, records);
}

}  // namespace qztest
