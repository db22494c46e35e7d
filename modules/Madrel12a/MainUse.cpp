#include "modules/Madrel12a/MainUse.h"

#include "library/records/QzBase.h"

namespace madrel {

namespace {
std::string N(std::string_view stem, int i) { return S(stem) + std::to_string(i); }
}  // namespace

std::string MonthSumCode(int i) { return N("СУМ"_cp, i); }
std::string MonthDaysCode(int i) { return N("ЗНТ"_cp, i); }
std::string AccrualCode(int n) { return N("НЧ"_cp, n); }
std::string AccrualName(int n) { return N("НАЗ"_cp, n); }
std::string AccrualDays(int n) { return N("ДН"_cp, n); }
std::string AccrualSum(int n) { return N("СМ"_cp, n); }

const std::vector<TQzFieldCaption>& CalcDictionary() {
  // The codes and captions are made once; the table's views point into them.
  static const std::vector<std::pair<std::string, std::string>> texts = [] {
    std::vector<std::pair<std::string, std::string>> d = {
        {S(kKod), S("Код карточки"_cp)},    {S(kTnm), S("Таб.номер"_cp)},      {S(kFio), S("Фамилия"_cp)},
        {S("ДНО"_cp), S("С какого"_cp)},    {S(kMonths), S("Кол.месяцев"_cp)}, {S(kOtd), S("Отдел"_cp)},
        {S(kNewPay), S("Старя/Новая З"_cp)}};
    const std::string sum = S("Сумма в месяце #"_cp), days = S("дней в  месяце #"_cp);
    d.push_back({MonthSumCode(1), sum});
    for (int i = 1; i <= 11; ++i) {
      d.push_back({N("ТБ"_cp, i), days});
      d.push_back({MonthSumCode(i + 1), sum});
    }
    d.push_back({N("ТБ"_cp, 12), days});
    const std::string_view kinds[5] = {"2 дня"_cp, "ФСС"_cp, "СП"_cp, "ФСС"_cp, "СП"_cp};
    auto group = [&](std::string_view stem, std::string_view caption) {
      for (int n = 1; n <= 5; ++n) d.push_back({N(stem, n), S(caption) + " " + S(kinds[n - 1])});
    };
    group("НЧ"_cp, "Начисление"_cp);
    group("НАЗ"_cp, "Название"_cp);
    group("ДН"_cp, "Дни"_cp);
    group("СМ"_cp, "Сумма"_cp);
    for (int n = 1; n <= 3; ++n) d.push_back({N("ФР"_cp, n), S("Код формулы"_cp)});
    group("УД"_cp, "Начисление"_cp);
    group("НУД"_cp, "Название"_cp);
    group("СУД"_cp, "Сумма"_cp);
    for (std::string_view c : {"КНДФЛ"_cp, "ННДФЛ"_cp, "СНДФЛ"_cp}) d.push_back({S(c), ""});
    for (int i = 1; i <= 12; ++i)
      d.push_back({N("ИТС"_cp, i), S("Итоговая Сумма "_cp) + std::to_string(i) + S("м"_cp)});
    for (int i = 1; i <= 12; ++i)
      d.push_back({MonthDaysCode(i), S("Значение табеля "_cp) + std::to_string(i) + S("м"_cp)});
    return d;
  }();
  static const std::vector<TQzFieldCaption> dictionary = [] {
    std::vector<TQzFieldCaption> d;
    d.reserve(texts.size());
    for (const auto& [code, caption] : texts) d.push_back({code, caption});
    return d;
  }();
  return dictionary;
}

TMainUse::TMainUse(std::int32_t clone) : ::TMainUse(MadrelBook(), "", clone) {}

}  // namespace madrel
