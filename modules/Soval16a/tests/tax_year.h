#pragma once
// The income-tax year of the totals module's tests, laid out under a data
// folder as the payroll leaves it: December 2018 paid in January by its
// statement, January and March 2019 (February missing); departments with
// OKTMO and KPP, with OKTMO only and missing from the book; three persons
// (cards 1, 2, 3 keyed G1, G2, G3 in the personnel file); the fixed advances
// 581-595, a standard deduction without ПрВЫЧ, sick and vacation pay, the
// marks of the documents and a statement's key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "library/tests/record_clock.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/Totals.h"

namespace qztest {

// One totals line: person, code, sum, department, mark and the deduction fields.
struct TaxYearLine {
  const char *Kod, *Nach, *Sum, *Otd, *Kved, *Kvych = "", *Svych = "";
};

inline std::string TaxYearTotalsFile(const std::string& data, int year, int month) {
  return data + std::to_string(year) + "/Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
}

// The lines appended to a month's totals file (made when missing).
inline void TaxYearMonth(const std::string& data, int year, int month, const std::vector<TaxYearLine>& lines) {
  soval::TMainUse use;
  use.SetFileName(TaxYearTotalsFile(data, year, month));
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  for (const TaxYearLine& y : lines) {
    soval::TTotalsLine l;
    l.Kod = y.Kod, l.Tnm = y.Kod, l.Nach = y.Nach, l.Sum = y.Sum, l.Otd = y.Otd, l.Kved = y.Kved;
    l.Kvych = y.Kvych, l.Svych = y.Svych;
    ASSERT_TRUE(soval::TotalsLineAppend(use, l));
  }
}

inline void TaxYear2019(const std::string& data) {
  using namespace karsen;
  const std::string k = S(kQzFieldCode);
  auto code = [&](const char* key, const char* kod, const char* nud, const char* rate, bool tax = false) {
    Fields f = {{k, key}, {S("КОД"_cp), kod}, {S("НАЗ"_cp), std::string("N") + kod}};
    if (*nud) f.push_back({S("НУД"_cp), nud});
    if (*rate) f.push_back({S("НДФЛ"_cp), rate});
    if (tax) f.push_back({S("Тип"_cp), "1"}), f.push_back({S("Тип1"_cp), "1"});
    return f;
  };
  auto card = [](const char* key, const char* selector) {
    return Fields{{S(kKey), key}, {S(kTabNumber), key}, {S(kName), std::string("N") + key}, {S(kSelector), selector}};
  };
  // salary, vacation pay, sick pay, dividends; the taxes 930 (13 %) and
  // 660 (30 %); alimony 600; the fixed advances
  const std::vector<Fields> book = {{{k, S("Код"_cp)}},
                                    code("1", "100", "2000", "13"),
                                    code("2", "200", "2012", "13"),
                                    code("3", "300", "2300", "13"),
                                    code("4", "120", "1010", "13"),
                                    code("5", "930", "", "13", true),
                                    code("6", "660", "", "30", true),
                                    code("7", "600", "", ""),
                                    code("8", "581", "", ""),
                                    code("9", "582", "", ""),
                                    code("10", "583", "", ""),
                                    code("11", "593", "", ""),
                                    code("12", "595", "", "")};
  const std::vector<std::pair<int, int>> months = {{2018, 12}, {2019, 1}, {2019, 3}};
  for (const auto& [year, month] : months) {
    const std::string folder = data + std::to_string(year) + "/";
    std::filesystem::create_directories(folder);
    MakeRecordFile(folder + "Tessar.QzB", book);
    {
      KarsenBuild build;
      MakeCards(CardFile(data, year, month), TCardFields::Newer,
                {card("1", "|B|G1"), card("2", "|G2"), card("3", "|G3")});
    }
    char name[32];
    std::snprintf(name, sizeof name, "Parvis%02d.QzB", month);
    WriteDepartments(folder + name, {{"3", "D3", "", "45000", "7701"}, {"4", "D4", "", "46000", ""}});
  }
  // December's statement paid on January 10
  MakeRecordFile(data + "2018/Vedm12.QzB",
                 {{{S("К"_cp), S("Код"_cp)}}, {{S("К"_cp), "1"}, {S("ДВД"_cp), "10.01.2019"}}});
  const std::string none = S("ПРНУ"_cp);
  TaxYearMonth(data, 2018, 12,
               {{"1", "100", "20000", "3", "55"},
                {"1", "930", "2600", "3", "55"},
                {"3", "100", "5000", "4", "55"},
                {"3", "930", "650", "4", "55"}});
  const std::string sick = S("БЛ_7"_cp), vacation = S("ОТ_8"_cp), old = S("БС_3"_cp), old10 = S("БЛА_15"_cp);
  TaxYearMonth(data, 2019, 1,
               {{"1", "100", "30000", "3", none.c_str()},
                {"1", "930", "3718", "3", ""},
                {"1", "", "", "3", "", "126", "1400"},
                {"1", "582", "100", "3", ""},
                {"1", "120", "1000", "3", "55"},
                {"1", "600", "500", "3", ""},
                {"2", "100", "10000.50", "4", ""},
                {"2", "300", "3000", "4", sick.c_str()},
                {"2", "200", "5000", "4", vacation.c_str()},
                {"2", "930", "2340", "4", ""},
                {"2", "593", "300", "4", ""},
                {"2", "660", "1500", "4", ""},
                {"3", "100", "8000", "9", old.c_str()},
                {"3", "300", "2000", "9", old10.c_str()},
                {"3", "583", "50", "9", ""},
                {"3", "595", "70", "9", ""},
                {"3", "581", "10", "9", ""},
                {"3", "930", "1300", "9", ""}});
  TaxYearMonth(data, 2019, 3,
               {{"1", "100", "30000", "3", none.c_str()},
                {"1", "930", "3718", "3", ""},
                {"1", "", "", "3", "", "126", "1400"},
                {"1", "582", "100", "3", ""},
                {"2", "100", "10000.50", "4", ""},
                {"2", "930", "1300", "4", ""},
                {"3", "100", "8000", "9", ""},
                {"3", "930", "1040", "9", ""}});
}

}  // namespace qztest
