#pragma once
// Code books and the month files the code book reads, as the tests lay them
// out: written the way another program would (a header record of captions,
// then the records), in the folders a host's root gives the module.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/record_clock.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// A 1251 text of the fixtures.
inline std::string Cp(std::string_view t) { return std::string(t); }
// One field of a record: its code and value.
inline std::pair<std::string, std::string> P(std::string_view code, std::string_view value) {
  return {std::string(code), std::string(value)};
}

// The year's folder below a root handed over as every parent (made), with
// its separator.
inline std::string YearFolder(const TempDir& root, int year) {
  const std::string folder = root / ("WinOrvel/Data/" + std::to_string(year));
  std::filesystem::create_directories(folder);
  return folder + "/";
}

inline std::string CodeBookFile(const TempDir& root, int year) { return YearFolder(root, year) + "Tessar.QzB"; }

// A month file of the year: "Soval03.QzB".
inline std::string MonthFile(const TempDir& root, int year, const std::string& stem, int month) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d.QzB", stem.c_str(), month);
  return YearFolder(root, year) + name;
}

// The header records of the 2016 field set and of the older one of 2012-2015
// (no types).
inline Fields Dictionary(bool types) {
  Fields d = {P("К"_cp, "Код"_cp),
              P("В"_cp, "Востребованность"_cp),
              P("И"_cp, "Исправление"_cp),
              P("З"_cp, "Занятость"_cp),
              P("КОД"_cp, "Код начисления/удержания"_cp),
              P("НАЗ"_cp, "Наименование"_cp),
              P("НУД"_cp, "Код дохода"_cp),
              P("НУС"_cp, "Код скидки"_cp)};
  const Fields middle = {P("НУЕ"_cp, "Код ЕСН"_cp), P("НУПФ"_cp, "Код ПФ"_cp), P("НУФС"_cp, "Код ФCC"_cp),
                         P("НУФО"_cp, "Код ФО"_cp), P("НУТО"_cp, "Код ТО"_cp), P("НУТР"_cp, "Код Травм"_cp)};
  const Fields discount = {P("НУСЪ"_cp, "Объединение скидки"_cp), P("НУУ"_cp, "Сумма скидки"_cp)};
  const Fields tail = {P("НДФЛ"_cp, "НДФЛ"_cp), P("БуЗП"_cp, "Сч ЗП"_cp), P("БуУч"_cp, "Сч Уч"_cp),
                       P("ДБКР"_cp, "Д/К"_cp), P("ЪЫ"_cp, "Скрыть"_cp)};
  // 2016 keeps the discount pair before the fund codes, the older set after them
  if (types) d.insert(d.end(), discount.begin(), discount.end());
  d.insert(d.end(), middle.begin(), middle.end());
  if (!types) d.insert(d.end(), discount.begin(), discount.end());
  d.insert(d.end(), tail.begin(), tail.end());
  if (types) d.insert(d.end(), {P("Тип"_cp, "Тип"_cp), P("Тип1"_cp, "Тип удержания"_cp)});
  return d;
}

// A record: the key, the code and the name (each left out when empty), then
// further fields.
inline Fields Code(const std::string& key, const std::string& code, const std::string& name, Fields more = {}) {
  Fields f;
  if (!key.empty()) f.emplace_back("К"_cp, key);
  if (!code.empty()) f.emplace_back("КОД"_cp, code);
  if (!name.empty()) f.emplace_back("НАЗ"_cp, name);
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// The code book of 2017: accruals (one with a dividend rate, one with a
// discount, one hidden), the four reserved codes, deductions of each type
// (income tax of the calculation and of the budgets, a deduction proper, a
// payment; unless left out, one without a type and a code without a name).
inline std::vector<Fields> Book2017(bool untyped = true) {
  std::vector<Fields> book = {
      Code("1", "101", Cp("Оклад"_cp),
           {P("НУД"_cp, "2000"), P("НУПФ"_cp, "01"), P("НУФС"_cp, "01"), P("НУФО"_cp, "01"), P("НУТО"_cp, "01"),
            P("НУТР"_cp, "01"), P("НДФЛ"_cp, "13"), P("БуЗП"_cp, "70"), P("БуУч"_cp, "20"), P("ДБКР"_cp, "0")}),
      Code("2", "102", Cp("Дивиденды {A} \\B\\"_cp), {P("НУД"_cp, "1010"), P("НДФЛ"_cp, "13d")}),
      Code("3", "150", Cp("Материальная помощь"_cp),
           {P("НУД"_cp, " 2760 "), P("НУС"_cp, "503"), P("НУСЪ"_cp, "1"), P("НУУ"_cp, "4000"), P("НУПФ"_cp, "0.0"),
            P("НДФЛ"_cp, "13"), P("БуЗП"_cp, "70"), P("БуУч"_cp, "26")}),
      Code("4", "160", Cp("Отпускные прошлых лет"_cp), {P("НДФЛ"_cp, "13"), P("ЪЫ"_cp, "1")}),
      Code("5", "201", Cp("Доход нерезидента"_cp), {P("НУД"_cp, "2000"), P("НДФЛ"_cp, "30"), P("ДБКР"_cp, "1")}),
      Code("16=582", "582", Cp("НДФЛ 13% Фикс. аванс"_cp)),
      Code("16=583", "583", Cp("НДФЛ 9% Фикс. аванс"_cp)),
      Code("16=593", "593", Cp("НДФЛ 30% Фикс. аванс"_cp)),
      Code("16=595", "595", Cp("НДФЛ 35% Фикс. аванс"_cp)),
      Code("6", "640", Cp("Профсоюзные взносы"_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "0")}),
      Code("7", "682", Cp("НДФЛ"_cp), {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")}),
      Code("8", "782", Cp("НДФЛ бюджет"_cp), {P("НДФЛ"_cp, "13d"), P("Тип"_cp, "1"), P("Тип1"_cp, "2")}),
      Code("9", "700", Cp("Выплата через банк"_cp), {P("Тип"_cp, "2")}),
  };
  if (untyped) book.insert(book.end(), {Code("10", "710", Cp("Алименты"_cp)), Code("11", "800", "")});
  return book;
}

// The code book of 2015 in the older field set: no types.
inline std::vector<Fields> Book2015() {
  return {
      Code("1", "101", Cp("Оклад"_cp), {P("НУД"_cp, "2000"), P("НДФЛ"_cp, "13")}),
      Code("2", "201", Cp("Доход нерезидента"_cp), {P("НДФЛ"_cp, "30"), P("ЪЫ"_cp, "1")}),
      Code("3", "682", Cp("НДФЛ"_cp)),
      Code("4", "640", Cp("Профсоюзные взносы"_cp)),
  };
}

// A book comes with both one-time conversions marked done in its header
// record unless `converted` is off.
inline void WriteCodeBook(const std::string& path, bool types, const std::vector<Fields>& records,
                          bool converted = true) {
  std::filesystem::remove(path);
  std::vector<Fields> all{Dictionary(types)};
  if (converted) all[0].insert(all[0].end(), {P("+20160314!", "1"), P("+20161227!", "1")});
  all.insert(all.end(), records.begin(), records.end());
  MakeRecordFile(path, all);
}

// Every record of a book as it stands on disk, the header record first.
inline std::vector<Fields> BookRecords(const std::string& file) {
  std::vector<Fields> all;
  TQzBase b;
  b.Assign(file);
  EXPECT_TRUE(b.BaseOpen());
  for (bool more = b.GoSystem() && b.RecordNext(); more; more = b.RecordNext()) {
    EXPECT_TRUE(b.RecordRead());
    all.push_back(FieldsOf(b));
  }
  b.BaseClose();
  return all;
}

// A month's totals lines (НУК, НАЧ) or budget lines (repeated НЧС, УДЖ, БДЖ).
inline void WriteMonthFile(const std::string& path, const Fields& dictionary, const std::vector<Fields>& lines) {
  std::filesystem::remove(path);
  std::vector<Fields> all{dictionary};
  all.insert(all.end(), lines.begin(), lines.end());
  MakeRecordFile(path, all);
}
inline const Fields kTotalsDictionary = {P("КОД"_cp, "Код человека"_cp), P("НАЧ"_cp, "Начисление удержание"_cp),
                                         P("НУК"_cp, "Начисление удержание (K-код)"_cp), P("СУМ"_cp, "Сумма"_cp)};
inline const Fields kBudgetsDictionary = {P("НЧС"_cp, "Начисление"_cp), P("УДЖ"_cp, "Удержание"_cp),
                                          P("БДЖ"_cp, "Удержание"_cp)};

}  // namespace qztest
