#pragma once
// The loan file Fenwo.QzB of a year folder, stated once: the codes of a
// loan card's fields, the dictionary of header record 1 with its captions
// (the payment rows' codes are not in it), the two row groups, the record
// noun by case and the repayment types.
#include <array>
#include <cstddef>
#include <string_view>

#include "modules/common/TableUse.h"
#include "modules/common/formats/Karsen.h"
#include "platform/codepage.h"

namespace fenwo {

inline constexpr std::string_view kEmployee = "ФК"_cp;  // the employee's card key in Karsen08a
inline constexpr std::string_view kTabNumber = "ТНОМ"_cp;
inline constexpr std::string_view kName = "ФИО"_cp;
inline constexpr std::string_view kLoanSum = "ЗАЙ"_cp;
inline constexpr std::string_view kRate = "СТВ"_cp;        // percent a year
inline constexpr std::string_view kLoanDate = "ДТЗ"_cp;    // DD.MM.YYYY
inline constexpr std::string_view kTerm = "СРК"_cp;        // months
inline constexpr std::string_view kRepayment = "ВЗВ"_cp;   // planned repayment a month
inline constexpr std::string_view kDepartment = "ОТД"_cp;  // department key of Parvis08a

// A repayment row: date, type, sum, remainder, refinancing rate, days of use,
// benefit, tax; the card's list columns 1 to 8 in this order.
inline constexpr std::array<std::string_view, 8> kRepaymentCodes = {"ДАТ"_cp, "ТИП"_cp, "ПРХ"_cp, "ОСТ"_cp,
                                                                    "РФН"_cp, "ДНИ"_cp, "МВГ"_cp, "НАЛ"_cp};
// A payment row: document date, document number, sum paid.
inline constexpr std::array<std::string_view, 3> kPaymentCodes = {"ДПЛ"_cp, "НДК"_cp, "СВЗ"_cp};
// Rows the card module's queries read; this module never writes them.
inline constexpr std::array<std::string_view, 4> kAccountCodes = {"РНУ"_cp, "ННУ"_cp, "ДНУ"_cp, "КНУ"_cp};
inline constexpr std::array<std::string_view, 2> kDeductionCodes = {"КНДФ"_cp, "СНДФ"_cp};

// Header record 1 after К, В, И, З, in this order: the loan's own fields,
// then the accrual, deduction and account rows with the captions the card
// file gives them.
namespace detail {
inline constexpr std::array<TQzFieldCaption, 21> kOwnCaptions = {{
    {kEmployee, "K-код Karsen"_cp},
    {kTabNumber, "Таб.номер"_cp},
    {kName, "Фамилия И О"_cp},
    {kLoanSum, "Займ"_cp},
    {kRate, "Ставка"_cp},
    {kLoanDate, "Дата получения займа"_cp},
    {kTerm, "На какой срок"_cp},
    {kRepayment, "Сумма возврата"_cp},
    {kDepartment, "Отдел"_cp},
    {"НБМВ"_cp, "Налоговая база"_cp},
    {"НДФЛ"_cp, "Сумма налога"_cp},
    {"ДАТ"_cp, "Дата возврата"_cp},
    {"ТИП"_cp, "Тип возврата"_cp},
    {"ПРХ"_cp, "Сумма возврата"_cp},
    {"ОСТ"_cp, "Остаток"_cp},
    {"РФН"_cp, "Ставка реф."_cp},
    {"ДНИ"_cp, "Дни пользования"_cp},
    {"МВГ"_cp, "Мат.выгода"_cp},
    {"НАЛ"_cp, "Налог"_cp},
    {"ДВЗ"_cp, "Наз. параметра"_cp},
    {"ВСМ"_cp, "Код параметра"_cp},
}};
inline constexpr std::array<std::array<std::string_view, 2>, 3> kCardRowRuns = {{
    {"ПНН"_cp, "ИПН"_cp},
    {"ПУН"_cp, "ИПУ"_cp},
    {"РНУ"_cp, "КНУ"_cp},
}};
constexpr std::size_t CardRowAt(std::string_view code) {
  for (std::size_t i = 0; i < karsen::kRowCaptions.size(); ++i)
    if (karsen::kRowCaptions[i].Code == code) return i;
  throw "not a row of the card file";  // stops the compile
}
}  // namespace detail

inline constexpr std::array<TQzFieldCaption, 39> kDictionary = [] {
  std::array<TQzFieldCaption, 39> d{};
  std::size_t n = 0;
  for (const TQzFieldCaption& f : detail::kOwnCaptions) d[n++] = f;
  for (const auto& [first, last] : detail::kCardRowRuns)
    for (std::size_t i = detail::CardRowAt(first); i <= detail::CardRowAt(last); ++i) d[n++] = karsen::kRowCaptions[i];
  if (n != d.size()) throw "the dictionary's size";  // stops the compile
  return d;
}();

// The record noun, cases 0 to 5, then the plural cases 256 to 261.
inline constexpr TQzNouns kNouns = {"карточка"_cp,  "карточки"_cp, "карточке"_cp,   "карточку"_cp,
                                    "карточкой"_cp, "карточке"_cp, "карточки"_cp,   "карточек"_cp,
                                    "карточкам"_cp, "карточки"_cp, "карточками"_cp, "карточках"_cp};

// The repayment types of the card's list.
inline constexpr std::string_view kFromSalary = "Из зарплаты"_cp;
inline constexpr std::string_view kCashOrder = "Приходно-кассовый ордер"_cp;

}  // namespace fenwo
