#pragma once
// The funding budgets' monthly files, stated once: the budget file
// Yolan<MM>.QzB (its stem and extension a host may change per clone) and the
// two lists beside it, BdUd<MM>.QzB (deductions calculated in proportion to
// all accruals) and BdNc<MM>.QzB (accruals the calculation does not use).
// Other modules read the budget file directly by НЧС, УДЖ and БДЖ.
//
// A budget record after К, В, И, З holds its name and accounts and two row
// groups, row n being the n-th occurrence of each code of its group:
//   accrual rows   НЧС, НЗВ                 (a code of this budget and its name)
//   deduction rows УДЖ, УНЗ, БДЖ, БНЗ, ИНЧ   (a general deduction split among
//                  the budgets, the budget's own deduction in its place, and
//                  the accruals left out: "," + codes joined by ",", or empty)
// The budget card writes every row whole, field by field in row order, an
// empty value as a single blank; readers find fields by code.

#include <array>
#include <string_view>

#include "library/records/QzFieldCaption.h"
#include "platform/codepage.h"

namespace budgets {

inline constexpr std::string_view kBudgetStem = "Yolan";
inline constexpr std::string_view kUderStem = "BdUd";
inline constexpr std::string_view kNachStem = "BdNc";

// Budget record.
inline constexpr std::string_view kName = "НАЗ"_cp;
inline constexpr std::string_view kDebit = "ДБЮ"_cp;
inline constexpr std::string_view kCredit = "КБЮ"_cp;
inline constexpr std::string_view kNchs = "НЧС"_cp;  // accrual row: code
inline constexpr std::string_view kNzv = "НЗВ"_cp;   // accrual row: name
inline constexpr std::string_view kUdj = "УДЖ"_cp;   // deduction row: general deduction
inline constexpr std::string_view kUnz = "УНЗ"_cp;   // its name
inline constexpr std::string_view kBdj = "БДЖ"_cp;   // the budget's own deduction
inline constexpr std::string_view kBnz = "БНЗ"_cp;   // its name
inline constexpr std::string_view kInch = "ИНЧ"_cp;  // excluded accruals

// The two lists.
inline constexpr std::string_view kNach = "НАЧ"_cp;  // the code chosen in the code book
// and kName, its name

// Header record 1 after the library's К, В, И, З, in this order.
inline constexpr std::array<TQzFieldCaption, 10> kBudgetDictionary = {{
    {kName, "Название бюджета"_cp},
    {kDebit, "Дебет бюджета"_cp},
    {kCredit, "Кредит бюджета"_cp},
    {kNchs, "Начисление"_cp},
    {kNzv, "Название"_cp},
    {kUdj, "Удержание"_cp},
    {kUnz, "Название"_cp},
    {kBdj, "Удержание"_cp},
    {kBnz, "Название"_cp},
    {kInch, "Исключаемые начисления"_cp},
}};
inline constexpr std::array<TQzFieldCaption, 2> kListDictionary = {{
    {kNach, "Номер начисления"_cp},
    {kName, "Название"_cp},
}};

// The row groups, their codes in writing order.
inline constexpr std::array<std::string_view, 2> kAccrualRow = {kNchs, kNzv};
inline constexpr std::array<std::string_view, 5> kDeductionRow = {kUdj, kUnz, kBdj, kBnz, kInch};

// Nouns by form: 0..5 the singular cases, then the plural cases (256..261).
using TNouns = std::array<std::string_view, 12>;
inline constexpr TNouns kBudgetNouns = {"бюджет"_cp,   "бюджеты"_cp, "бюджету"_cp,   "бюджет"_cp,
                                        "бюджетом"_cp, "бюджет"_cp,  "бюджеты"_cp,   "бюджетов"_cp,
                                        "бюджетам"_cp, "бюджеты"_cp, "бюджетами"_cp, "бюджетах"_cp};
inline constexpr TNouns kUderNouns = {"удержание"_cp,  "удержания"_cp, "удержанию"_cp,   "удержание"_cp,
                                      "удержанием"_cp, "удержании"_cp, "удержания"_cp,   "удержаний"_cp,
                                      "удержаниям"_cp, "удержания"_cp, "удержаниями"_cp, "удержаниях"_cp};
inline constexpr TNouns kNachNouns = {"начисление"_cp,  "начисления"_cp, "начислению"_cp,   "начисление"_cp,
                                      "начислением"_cp, "начислении"_cp, "начисления"_cp,   "начислений"_cp,
                                      "начислениям"_cp, "начисления"_cp, "начислениями"_cp, "начислениях"_cp};

}  // namespace budgets
