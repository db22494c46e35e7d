#pragma once
// The payroll files of the card certificate's tests: a month's totals lines
// (person, code, amount), the month's list of timesheets and its timesheets'
// rows (person, days), laid out in a year folder as the payroll writes them.
#include <string>
#include <tuple>
#include <vector>

#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/timesheet/tests/timesheet_files.h"

namespace qztest {

using TotalsLine = std::tuple<std::string, std::string, std::string>;  // КОД, НАЧ, СУМ

// <data><YYYY>/Soval<MM>.QzB with the lines in file order.
inline std::string TotalsMonth(const std::string& data, int year, int month, const std::vector<TotalsLine>& lines) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d/Soval%02d.QzB", year, month);
  std::filesystem::create_directories(data + std::to_string(year));
  std::vector<Fields> records;
  int key = 0;
  for (const auto& [kod, nach, sum] : lines)
    records.push_back(
        {{S(kQzFieldCode), std::to_string(++key)}, P("КОД"_cp, kod), P("НАЧ"_cp, nach), P("СУМ"_cp, sum)});
  WriteMonthFile(data + name, kTotalsDictionary, records);
  return data + name;
}

// The month's timesheets in list order, each its rows (person, days).
inline void Timesheets(const std::string& data, int year, int month,
                       const std::vector<std::vector<std::pair<std::string, std::string>>>& sheets) {
  std::vector<Fields> list;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const std::string key = std::to_string(s + 1);
    list.push_back(ListRow(key, "T" + key, "", ""));
    std::vector<Fields> rows;
    int n = 0;
    for (const auto& [person, days] : sheets[s]) {
      const std::string number = std::to_string(++n);
      rows.push_back(SheetRow(number, person, number, "", days, ""));
    }
    MakeSheet(SheetFile(data, year, month, key), rows);
  }
  MakeList(ListFile(data, year, month), list);
}

// The first quarter of 2017 of card 20170 (its accrual 101 paid raw in
// January and again in February, 103 with a fraction, 102 first paid in
// March, deduction 701 of two lines in February, a line of class 5; lines
// of other cards, one keyed " 20170" and one "020170"), and its days in two
// timesheets of January (a second row in the first ignored) and one of
// February.
inline void Quarter2017(const std::string& data) {
  TotalsMonth(data, 2017, 1,
              {{"20170", "101", "1500"},
               {"20170", "701", "100"},
               {"20171", "101", "999"},
               {"20170", "103", "1500.5"},
               {"20170", "501", "50"},
               {"020170", "101", "7"}});
  TotalsMonth(data, 2017, 2, {{"20170", "101", "1500"}, {" 20170", "701", "100"}, {"20170", "701", "50"}});
  TotalsMonth(data, 2017, 3, {{"20170", "102", "300"}});
  Timesheets(data, 2017, 1, {{{"20170", "20"}, {"20170", "5"}, {"20171", "21"}}, {{"20170", "2"}}});
  Timesheets(data, 2017, 2, {{{"20170", "18"}}});
}

}  // namespace qztest
