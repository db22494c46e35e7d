#pragma once
// The fixture year of the documents' tests, written with the suite's own
// record classes: 2019 with two departments, a budget that pays the bonus
// 102, five employees and a totals file for every month, November and
// December 2018, and March 2015. Every month each person has the salary 101
// (and in even months the bonus 102), the income tax 930 and, for the third
// person only, the alimony 601; every amount follows from person and month,
// so a test computes what a document must show.
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace qztest {

struct YearPerson {
  std::string Key, Number, Department, Name;
};

inline const std::vector<YearPerson>& YearPeople() {
  static const std::vector<YearPerson> people = {{"K1", "1", "1", S("АРТЕМОВ А. А."_cp)},
                                                 {"K2", "2", "1", S("БОРИСОВА Б. Б."_cp)},
                                                 {"K3", "3", "1", S("ВАСИЛЬЕВ В. В."_cp)},
                                                 {"K4", "4", "2", S("ГРИГОРЬЕВА Г. Г."_cp)},
                                                 {"K5", "5", "2", S("ДМИТРИЕВ Д. Д."_cp)}};
  return people;
}

// The months of the fixture: year and month.
inline const std::vector<std::pair<int, int>>& YearMonths() {
  static const std::vector<std::pair<int, int>> months = [] {
    std::vector<std::pair<int, int>> m = {{2015, 3}, {2018, 11}, {2018, 12}};
    for (int i = 1; i <= 12; ++i) m.emplace_back(2019, i);
    return m;
  }();
  return months;
}

inline const std::string kYearAlimonyCode = "601";

// A person's lines of a month: code and sum (two decimals as stored).
inline std::vector<std::pair<std::string, std::string>> YearLinesOf(std::size_t person, int year, int month) {
  const auto money = [](long long cents) {
    return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
  };
  const long long salary = 2000000 + 100000 * (long long)person + 1000 * month + (year - 2015) * 7;
  std::vector<std::pair<std::string, std::string>> lines = {{"101", money(salary)}};
  if (month % 2 == 0) lines.emplace_back("102", money(500025 + 10 * (long long)month));
  long long accrued = 0;
  for (const auto& [code, sum] : lines) accrued += (long long)(std::stod(sum) * 100 + 0.5);
  lines.emplace_back("930", money(accrued * 13 / 100));
  if (person == 2) lines.emplace_back(kYearAlimonyCode, money(accrued / 4 + month));
  return lines;
}

inline std::string YearTotalsFile(const std::string& data, int year, int month) {
  return data + std::to_string(year) + "/Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
}

// The whole fixture into the data folder (ending with "/").
inline void YearWrite(const std::string& data) {
  for (const auto& [year, month] : YearMonths()) {
    soval::TMainUse use;
    use.SetFileName(YearTotalsFile(data, year, month));
    std::filesystem::create_directories(data + std::to_string(year));
    use.BasePrepare(true, true, true);
    use.Hold();
    for (std::size_t p = 0; p < YearPeople().size(); ++p)
      for (const auto& [code, sum] : YearLinesOf(p, year, month)) {
        soval::TTotalsLine l;
        l.Kod = YearPeople()[p].Key, l.Tnm = YearPeople()[p].Number, l.Otd = YearPeople()[p].Department;
        l.Fio = YearPeople()[p].Name, l.Nach = code, l.Naz = code, l.Sum = sum;
        soval::TotalsLineAppend(use, l);
      }
    use.Release();
    std::vector<Fields> cards;
    for (const YearPerson& p : YearPeople())
      cards.push_back({{S(karsen::kKey), p.Key},
                       {S(karsen::kTabNumber), p.Number},
                       {S(karsen::kName), p.Name},
                       {S("ОТД"_cp), p.Department}});
    {
      KarsenBuild build;
      MakeCards(CardFile(data, year, month), karsen::TCardFields::Newer, cards);
    }
    const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
    WriteDepartments(data + std::to_string(year) + "/Parvis" + mm + ".QzB",
                     {{"1", S("Основное подразделение"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
    WriteBudgets(data + std::to_string(year) + "/Yolan" + mm + ".QzB",
                 {Budget("1", S("Областной"_cp), {{"102", S("Премия"_cp)}}, {})});
  }
}

}  // namespace qztest
