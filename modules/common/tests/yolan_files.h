#pragma once
// The budget files as the tests lay them out: written the way another
// program would (the header record of the layout's captions, then the
// records), in the year folder a host's root gives the module, and read
// back field by field.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

inline std::pair<std::string, std::string> F(std::string_view code, std::string_view value) {
  return {std::string(code), std::string(value)};
}

// "<root>/WinOrvel/Data/<YYYY>/<stem><MM>.QzB", the folder made.
inline std::string DataFile(const TempDir& root, int year, std::string_view stem, int month) {
  const std::string folder = root / ("WinOrvel/Data/" + std::to_string(year));
  std::filesystem::create_directories(folder);
  char name[32];
  std::snprintf(name, sizeof name, "%.*s%02d.QzB", int(stem.size()), stem.data(), month);
  return folder + "/" + name;
}

struct AccrualRow {
  std::string code, name;
};
struct DeductionRow {
  std::string general, generalName, budget, budgetName, excluded;
};

// A budget as the card writes it: key and name, then each row group field
// by field in row order.
inline Fields Budget(const std::string& key, const std::string& name, const std::vector<AccrualRow>& accruals,
                     const std::vector<DeductionRow>& deductions = {}) {
  using namespace budgets;
  Fields f;
  if (!key.empty()) f.push_back(F("К"_cp, key));
  if (!name.empty()) f.push_back(F(kName, name));
  for (const AccrualRow& r : accruals) {
    f.push_back(F(kNchs, r.code));
    f.push_back(F(kNzv, r.name));
  }
  for (const DeductionRow& r : deductions)
    for (auto [code, value] : {std::pair{kUdj, &r.general},
                               {kUnz, &r.generalName},
                               {kBdj, &r.budget},
                               {kBnz, &r.budgetName},
                               {kInch, &r.excluded}})
      f.push_back(F(code, value->empty() ? " " : *value));
  return f;
}

// The header record of the layout's dictionary after К.
template <class Dictionary>
Fields Header(const Dictionary& dictionary) {
  Fields h = {F("К"_cp, "Код"_cp)};
  for (const auto& d : dictionary) h.push_back(F(d.Code, d.Caption));
  return h;
}

inline void WriteBudgets(const std::string& path, const std::vector<Fields>& budgets) {
  std::filesystem::remove(path);
  std::vector<Fields> all{Header(budgets::kBudgetDictionary)};
  all.insert(all.end(), budgets.begin(), budgets.end());
  MakeRecordFile(path, all);
}

// A list of codes (НАЧ, НАЗ), keys 1, 2 ...
inline void WriteList(const std::string& path, const std::vector<AccrualRow>& rows) {
  std::filesystem::remove(path);
  std::vector<Fields> all{Header(budgets::kListDictionary)};
  int key = 0;
  for (const AccrualRow& r : rows)
    all.push_back({F("К"_cp, std::to_string(++key)), F(budgets::kNach, r.code), F(budgets::kName, r.name)});
  MakeRecordFile(path, all);
}

// The fields of a record without the library's К, В, И, З.
inline Fields Own(const Fields& record) {
  Fields out;
  for (const auto& f : record)
    if (f.first != "К"_cp && f.first != "В"_cp && f.first != "И"_cp && f.first != "З"_cp) out.push_back(f);
  return out;
}

}  // namespace qztest
