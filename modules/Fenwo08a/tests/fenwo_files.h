#pragma once
// Loan files for the tests: a new file made by the module's record class,
// cards given as their fields (single fields, then the repayment rows and
// the payment rows, every row with every code of its group, an empty cell
// as one blank), and the month's settings record.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Fenwo08a/FenwoRecord.h"
#include "modules/Fenwo08a/MVIni.h"
#include "modules/Fenwo08a/MainUse.h"
#include "platform/codepage.h"

namespace qztest {

// <data folder><YYYY>/Fenwo.QzB
inline std::string LoanFile(const std::string& data, int year) { return data + std::to_string(year) + "/Fenwo.QzB"; }
// <data folder><YYYY>/MVini<MM>.QzB
inline std::string SettingsFile(const std::string& data, int year, int month) {
  return data + std::to_string(year) + "/MVini" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
}

inline void MakeLoans(const std::string& path, const std::vector<Fields>& cards) {
  fenwo::TMainUse use;
  MakeByUse(use, path, cards);
}

// A loan card: key, employee key, tab number, name, department.
inline Fields Loan(const std::string& key, const std::string& employee, const std::string& tn, const std::string& name,
                   const std::string& department) {
  Fields f = {{S("К"_cp), key}};
  if (!employee.empty()) f.emplace_back(S(fenwo::kEmployee), employee);
  if (!tn.empty()) f.emplace_back(S(fenwo::kTabNumber), tn);
  if (!name.empty()) f.emplace_back(S(fenwo::kName), name);
  if (!department.empty()) f.emplace_back(S(fenwo::kDepartment), department);
  return f;
}

// Repayment rows (date, type, sum, remainder, rate, days, benefit, tax).
inline Fields Repayments(const std::vector<std::array<std::string, 8>>& rows) {
  Fields out;
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i)
      out.emplace_back(S(fenwo::kRepaymentCodes[i]), row[i].empty() ? " " : row[i]);
  return out;
}

// The values of a code in a field list, joined by ",".
inline std::string ValuesOfFields(const Fields& fields, std::string_view code) {
  std::string out;
  for (const auto& [c, v] : fields)
    if (c == code) out += (out.empty() ? "" : ",") + v;
  return out;
}

// The settings of a month: every code and name, rate 12, tax 35, 2/3.
inline void MakeSettings(const std::string& path, const std::string& ku = "071", const std::string& ndfl = "072",
                         const std::string& mv = "047", const std::string& umv = "073") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  fenwo::TMVIniUse ini(path);
  ini.KU = ku;
  ini.NU = S("Возврат займа"_cp);
  ini.NDFL = ndfl;
  ini.NN = S("НДФЛ с выгоды"_cp);
  ini.MV = mv;
  ini.NMV = S("Мат.выгода"_cp);
  ini.UMV = umv;
  ini.NUMV = S("Возврат выгоды"_cp);
  ini.SRR = "12";
  ini.Nal = "35";
  ASSERT_TRUE(ini.Save());
}

}  // namespace qztest
