#pragma once
// The loan file Fenwo.QzB of a year folder, stated once: the codes of a
// loan card's fields, the dictionary of header record 1 with its captions
// (the payment rows' codes are not in it), the two row groups, the record
// noun by case and the repayment types.
#include <array>
#include <string_view>

#include "modules/common/TableUse.h"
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

// Header record 1 after К, В, И, З, in this order.
inline constexpr std::array<TQzFieldCaption, 39> kDictionary = {{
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
    {"ПНН"_cp, "Начисление"_cp},
    {"ПНЗ"_cp, "Название"_cp},
    {"НТР"_cp, "Тип расчета"_cp},
    {"НТК"_cp, "Тип расчета код"_cp},
    {"ОПН"_cp, "Отдел"_cp},
    {"ОПНК"_cp, "Код Отдел"_cp},
    {"ИПН"_cp, "Итог"_cp},
    {"ПУН"_cp, "Удержание"_cp},
    {"ПУЗ"_cp, "Название"_cp},
    {"УТР"_cp, "Тип расчета"_cp},
    {"УТК"_cp, "Тип расчета код"_cp},
    {"ОПУ"_cp, "Отдел"_cp},
    {"ОПУК"_cp, "Код Отдел"_cp},
    {"ИПУ"_cp, "Итог"_cp},
    {"РНУ"_cp, "Нач.Удер."_cp},
    {"ННУ"_cp, "Название"_cp},
    {"ДНУ"_cp, "Дебет"_cp},
    {"КНУ"_cp, "Кредит"_cp},
}};

// The record noun, cases 0 to 5, then the plural cases 256 to 261.
inline constexpr TQzNouns kNouns = {"карточка"_cp,  "карточки"_cp, "карточке"_cp,   "карточку"_cp,
                                    "карточкой"_cp, "карточке"_cp, "карточки"_cp,   "карточек"_cp,
                                    "карточкам"_cp, "карточки"_cp, "карточками"_cp, "карточках"_cp};

// The repayment types of the card's list.
inline constexpr std::string_view kFromSalary = "Из зарплаты"_cp;
inline constexpr std::string_view kCashOrder = "Приходно-кассовый ордер"_cp;

}  // namespace fenwo
