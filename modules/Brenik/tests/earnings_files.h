#pragma once
// The files the benefit reads, laid out as their writers leave them in the
// tree of a data folder "<root>/WinOrvel/Data/": contribution cards of a year
// through the card record class, the 2009 file of the earlier contributions
// program, the month's timesheets with their list, and the reference tables
// of the System folder.
#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "platform/codepage.h"

namespace qztest {

// One card: the person, the tariff, ИТ of the months given, the ФСС rows.
struct CardSpec {
  std::string Person;
  std::string Tariff;
  std::vector<std::pair<int, std::string>> Paid;
  std::vector<tiral::TExemptRow> Fss;
};

inline tiral::TExemptRow FssRow(const std::string& code, std::initializer_list<std::pair<int, std::string>> months) {
  tiral::TExemptRow r;
  r.Code = code;
  for (const auto& [m, v] : months) r.Months[std::size_t(m - 1)] = v;
  return r;
}

// The cards of a year under "<root>/Tiral10/Data/<year>/SocProf.QzB", in a
// new file.
inline void WriteCards(const std::string& root, int year, const std::vector<CardSpec>& cards) {
  const std::string folder = root + "Tiral10/Data/" + std::to_string(year) + "/";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder + "SocProf.QzB");
  QzBuildScope build(QzBuildOf("Tiral18a"));
  tiral::TMainUse use;
  use.SetFileName(folder + "SocProf.QzB");
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  TQzBase b;
  b.Assign(folder + "SocProf.QzB");
  ASSERT_TRUE(b.BaseOpen());
  int key = 1;
  for (const CardSpec& c : cards) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, std::to_string(++key));
    b.FieldAdd(tiral::kCardPerson, c.Person);
    b.FieldAdd(tiral::kCardTariff, c.Tariff);
    for (const auto& [m, v] : c.Paid) b.FieldAdd(tiral::AmountCode(m), v);
    tiral::GroupRowsWrite(b, tiral::kGroupFss, c.Fss);
    ASSERT_TRUE(b.RecordAppend());
  }
  ASSERT_TRUE(b.BaseClose());
}

// The 2009 file "<root>/Velsor/Data/2009/SocProf.QzB": one record per
// element, each its person КФ and the fields "<prefix><month>" given.
inline void Write2009(const std::string& root, const std::vector<Fields>& records) {
  const std::string folder = root + "Velsor/Data/2009/";
  std::filesystem::create_directories(folder);
  std::vector<Fields> all{{{S("К"_cp), S("Код"_cp)}, {S("КФ"_cp), S("Код ос"_cp)}}};
  int key = 1;
  for (const Fields& r : records) {
    Fields& f = all.emplace_back();
    f.emplace_back(S("К"_cp), std::to_string(++key));
    f.insert(f.end(), r.begin(), r.end());
  }
  MakeRecordFile(folder + "SocProf.QzB", all);
}

// A table of the System folder: СТР, КОН and the values given per row.
inline void WriteValidity(const std::string& path, const std::vector<std::string>& codes,
                          const std::vector<std::vector<std::string>>& rows) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  Fields header{{S("СТР"_cp), S("Начало"_cp)}, {S("КОН"_cp), S("Конец"_cp)}};
  for (const std::string& c : codes) header.emplace_back(c, c);
  std::vector<std::vector<std::string>> keyed;
  int key = 0;
  for (const auto& r : rows) {
    auto& k = keyed.emplace_back(std::vector<std::string>{std::to_string(++key)});
    k.insert(k.end(), r.begin(), r.end());
  }
  WriteReference(path, header, keyed);
}

// Day fields Т<dd> := value for the days first..last.
inline Fields Days(int first, int last, const std::string& value) {
  Fields f;
  for (int d = first; d <= last; ++d) f.emplace_back(timesheet::DayField(d), value);
  return f;
}

}  // namespace qztest
