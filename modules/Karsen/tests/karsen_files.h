#pragma once
// Card files for the tests of the card modules: a new file made by the record
// class of a build, cards given as their fields in the layout the card editor
// stores (single fields, then the row groups in order, every row with every
// code of its group, an empty cell as one blank), and the two small fixtures:
// a 2015 file in the older field set and a 2017 file with the not-counted
// flag, bank parameters and the deduction order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/record_clock.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/formats/Karsen.h"
#include "platform/codepage.h"

namespace qztest {

// The builds the card modules carry, for the record classes driven in-process.
class KarsenBuild : public QzBuildScope {
 public:
  KarsenBuild() : QzBuildScope(QzBuildOf("Karsen16a")) {}
};

// <data folder><YYYY>/Karsen<MM>.QzB
inline std::string CardFile(const std::string& data, int year, int month) {
  return data + std::to_string(year) + "/Karsen" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
}

// A new card file with the build's header record, then the cards.
inline void MakeCards(const std::string& path, karsen::TCardFields fields, const std::vector<Fields>& cards) {
  karsen::TMainUse use(fields);
  MakeByUse(use, path, cards);
}

// The month's card file made anew with one card, 7 ИВАНОВ И.И. of
// department 1, in the layout of the year (the newer one from 2016 on).
inline void MakeCardOf7(const std::string& data, int year, int month) {
  const std::string cards = CardFile(data, year, month);
  std::filesystem::remove(cards);
  KarsenBuild build;
  MakeCards(cards, year > 2015 ? karsen::TCardFields::Newer : karsen::TCardFields::Older,
            {{{std::string(karsen::kKey), "7"},
              {std::string(karsen::kTabNumber), "7"},
              {std::string(karsen::kName), std::string("ИВАНОВ И.И."_cp)},
              {std::string(karsen::kOtdel), "1"}}});
}

// The rows of a group: each row's cells in writing order (as many as given),
// an empty cell as one blank.
inline Fields Rows(karsen::TGroupIndex group, std::initializer_list<std::vector<std::string_view>> rows) {
  Fields out;
  const auto& codes = karsen::kGroups[group].Codes;
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) out.emplace_back(S(codes[i]), row[i].empty() ? " " : S(row[i]));
  return out;
}

// The 2017 fixture (March), in file order:
//   20170 ИВАНОВ, number 12, department 1, service from 15.03.2010, order 2:
//         deductions 126 and 127 of 1400, 311 flagged not counted, 105
//         without an amount; a bank account and a bonus parameter; two
//         accruals (the first without an end date), one deduction, two
//         accounts rows, a previous employer's income;
//   20171 ПЕТРОВА, number 7, department 2, part-time, dismissed (recorded in
//         the personnel file), order 4, no selector, one accrual;
//   20172 КУЗНЕЦОВ, number 007, department 1, service from 01.04.2017, no
//         position, order 3; one deduction row.
inline std::vector<Fields> Cards2017() {
  using namespace karsen;
  const Fields ivanov = Join(
      {{{S(kKey), "20170"},
        {S(kSelector), "\\ \\5\\20170"},
        {S(kTabNumber), "12"},
        {S(kName), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)},
        {S(kOtdel), "1"},
        {S(kVysl), "20100315"},
        {S(kGroup), "1"},
        {S(kDedOrder), "2"},
        {S(kCategory), "0"},
        {S(kJob), S("ИНЖЕНЕР"_cp)}},
       Rows(kTaxDeductions, {{"На ребенка"_cp, "126", "1400", ""},
                             {"На ребенка"_cp, "127", "1400", ""},
                             {"Имущественный"_cp, "311", "50000", "1"},
                             {"На себя"_cp, "105", "", ""}}),
       Rows(kParameters, {{"3", "Счет в банке"_cp, "БАНК"_cp, "40817810000000000001", "1", "ПАО БАНК"_cp, "044525225"},
                          {"5", "Надбавка"_cp, "НАДБ"_cp, "15", "", "", ""}}),
       Rows(kAccruals,
            {{"001", "Оклад"_cp, "Оклад"_cp, "1", "Бухгалтерия"_cp, "1", "30000", "0", "01.01.2017", "", "НР"_cp},
             {"015", "Премия"_cp, "Процент"_cp, "2", "Бухгалтерия"_cp, "1", "25", "1", "01.01.2017", "31.12.2017",
              "НР"_cp}}),
       Rows(kDeductions,
            {{"501", "Алименты"_cp, "Процент"_cp, "2", "Бухгалтерия"_cp, "1", "25", "0", "01.01.2017", ""}}),
       Rows(kAccounts, {{"001", "Оклад"_cp, "20", "70"}, {"015", "Премия"_cp, "26", "70"}}),
       Rows(kIncome, {{"2000", "50000", "", "", "13", "6500", "126", "1400"}})});
  const Fields petrova = Join(
      {{{S(kKey), "20171"},
        {S(kTabNumber), "7"},
        {S(kName), S("ПЕТРОВА АННА"_cp)},
        {S(kOtdel), "2"},
        {S(kDismissal), "31.03.2017"},
        {S(kDismissalRecorded), "1"},
        {S(kDedOrder), "4"},
        {S(kCategory), "1"},
        {S(kJob), S("БУХГАЛТЕР"_cp)}},
       Rows(kParameters, {{"5", "Надбавка"_cp, "НАДБ"_cp, "10", "", "", ""}}),
       Rows(kAccruals, {{"001", "Оклад"_cp, "Оклад"_cp, "1", "Склад"_cp, "2", "12000", "0", "", "", ""}})});
  const Fields kuznetsov = Join({{{S(kKey), "20172"},
                                  {S(kSelector), "\\ \\20172"},
                                  {S(kTabNumber), "007"},
                                  {S(kName), S("КУЗНЕЦОВ"_cp)},
                                  {S(kOtdel), "1"},
                                  {S(kVysl), "20170401"},
                                  {S(kDedOrder), "3"},
                                  {S(kCategory), "0"}},
                                 Rows(kTaxDeductions, {{"На ребенка"_cp, "126", "1400", ""}})});
  return {ivanov, petrova, kuznetsov};
}

// The 2015 fixture (March), written by the older build: no deduction order,
// no not-counted flag, parameters without type and bank values.
//   20150 СИДОРОВ, number 3, department 1, service from 15.03.2010:
//         deductions 126 and 127 of 1400 and 105 without an amount; a bonus
//         parameter; one accrual without an end date; one accounts row;
//   20151 ОРЛОВ, number 4, department 2, part-time, no selector, no rows.
inline std::vector<Fields> Cards2015() {
  using namespace karsen;
  const Fields sidorov = Join(
      {{{S(kKey), "20150"},
        {S(kSelector), "\\ \\20150"},
        {S(kTabNumber), "3"},
        {S(kName), S("СИДОРОВ ПЕТР"_cp)},
        {S(kOtdel), "1"},
        {S(kVysl), "20100315"},
        {S(kCategory), "0"},
        {S(kJob), S("ВОДИТЕЛЬ"_cp)}},
       Rows(kTaxDeductions,
            {{"На ребенка"_cp, "126", "1400"}, {"На ребенка"_cp, "127", "1400"}, {"На себя"_cp, "105", ""}}),
       Rows(kParameters, {{"5", "Надбавка"_cp, "НАДБ"_cp, "15"}}),
       Rows(kAccruals,
            {{"001", "Оклад"_cp, "Оклад"_cp, "1", "Гараж"_cp, "1", "20000", "0", "01.01.2015", "", "НР"_cp}}),
       Rows(kAccounts, {{"001", "Оклад"_cp, "20", "70"}})});
  const Fields orlov = {
      {S(kKey), "20151"}, {S(kTabNumber), "4"}, {S(kName), S("ОРЛОВ"_cp)}, {S(kOtdel), "2"}, {S(kCategory), "1"}};
  return {sidorov, orlov};
}

}  // namespace qztest
