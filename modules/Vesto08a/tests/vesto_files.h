#pragma once
// The month's files the statements read, as the tests lay them out: totals
// lines written through the totals file's own record class, statement
// headers, and the main program's settings record.
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/qzbase_files.h"
#include "modules/Vesto08a/Records.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace qztest {

// A totals line: key, personnel number, code, amount, debit account,
// budget, mark (КВЕД), person key, a bank line's card account and name;
// empty values are left out.
struct TotalsRow {
  std::string key, tn, nach, sum, deb, bud, kved, kod, prm{}, fio{};
};

inline void WriteTotals(const std::string& path, const std::vector<TotalsRow>& rows) {
  std::filesystem::remove(path);
  std::vector<Fields> records;
  for (const TotalsRow& r : rows) {
    Fields f = {{S("К"_cp), r.key}};
    auto add = [&](std::string_view code, const std::string& v) {
      if (!v.empty()) f.emplace_back(S(code), v);
    };
    add(soval::kKod, r.kod);
    add(soval::kTnm, r.tn);
    add(soval::kNach, r.nach);
    add(soval::kSum, r.sum);
    add(soval::kDeb, r.deb);
    add(soval::kBud, r.bud);
    add(soval::kKved, r.kved);
    add(soval::kPrm, r.prm);
    add(soval::kFio, r.fio);
    records.push_back(std::move(f));
  }
  soval::TMainUse use;
  MakeByUse(use, path, records);
}

// Statement headers: key, number, date, name, type.
inline void WriteHeaders(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  std::filesystem::remove(path);
  std::vector<Fields> records;
  for (const auto& r : rows)
    records.push_back({{S("К"_cp), r[0]},
                       {S(vesto::kNom), r[1]},
                       {S(vesto::kDvd), r[2]},
                       {S(vesto::kNaz), r[3]},
                       {S(vesto::kTip), r[4]}});
  vesto::TMainUse use;
  MakeByUse(use, path, records);
}

// The values of one field of every record after the header record.
inline std::vector<std::string> FieldOfAll(const std::string& path, std::string_view code) {
  std::vector<std::string> out;
  TQzBase b;
  b.Assign(path);
  if (!b.Exists() || !b.BaseOpen()) return out;
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) out.push_back(b.FieldGet(code, "-"));
  b.BaseClose();
  return out;
}

}  // namespace qztest
