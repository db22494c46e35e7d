#pragma once
// The employee card file Karsen<MM>.QzB of a working month, stated once for
// both builds of the card module: the single fields, the six row groups with
// the codes of a row in writing order, the field dictionary of header record
// 1 (captions as they stand) and the lines of the deduction order.
//
// Every value is text. A single field set empty is removed; a row carries
// every code of its group, an empty cell stored as one blank, so readers trim
// row values. The older build (08a) has no deduction order ВычП, no
// not-counted flag НДФЛъ and no parameter type and bank values.

#include <array>
#include <span>
#include <string_view>

#include "library/records/QzFieldCaption.h"
#include "platform/codepage.h"

namespace karsen {

// Which field set a build of the card module knows.
enum class TCardFields { Newer, Older };

// ---- Single fields ----
inline constexpr std::string_view kKey = "К"_cp;
inline constexpr std::string_view kSelector = "ФК"_cp;  // the personnel card's selector
inline constexpr std::string_view kTabNumber = "ТНОМ"_cp;
inline constexpr std::string_view kName = "ФИО"_cp;
inline constexpr std::string_view kOtdel = "ОТД"_cp;  // department key of Parvis08a
inline constexpr std::string_view kVysl = "ВЫС"_cp;   // YYYYMMDD
inline constexpr std::string_view kGroup = "ГРП"_cp;
inline constexpr std::string_view kDismissal = "УВЛ"_cp;  // DD.MM.YYYY as typed
inline constexpr std::string_view kDismissalRecorded = "КАД"_cp;
inline constexpr std::string_view kDedOrder = "ВычП"_cp;  // newer build only
inline constexpr std::string_view kCategory = "КтРб"_cp;  // "0" main employee, "1" part-time
inline constexpr std::string_view kJob = "ДЛЖН"_cp;

// Single fields of the dictionary, in its order (ВычП only in the newer build).
inline constexpr std::array<TQzFieldCaption, 9> kSingleCaptions = {{
    {kSelector, "G-код"_cp},  // a Latin G
    {kTabNumber, "Таб.номер"_cp},
    {kName, "Фамилия И О"_cp},
    {kOtdel, "Отдел"_cp},
    {kVysl, "Дата для расчета выслуги лет (ГМД)"_cp},
    {kGroup, "Объединение дохода"_cp},
    {kDismissal, "Дата увольнения (ДМГ)"_cp},
    {kDismissalRecorded, "Дата увольнения (записана в \"Драмин\")"_cp},
    {kDedOrder, "Порядок записи вычета по отделам"_cp},
}};

// ---- Row groups ----
// How column 0 of a group's list is filled.
enum class TLead {
  Number,  // the row's position, counted from 0 (the ordered lists)
  Empty,   // nothing
  Code,    // the row's first code (the parameter key)
};

struct TRowGroup {
  std::span<const std::string_view> Codes;  // a row's codes in writing order
  TLead Lead;
  bool Ordered;     // written in the order shown, else in the order added
  int NewerOnly;    // trailing codes the older build neither shows nor writes
  int FlagColumn;   // the column showing "Нет" for "1" and "Да" otherwise; -1 none
  int DateColumn;   // the first of two date columns, held YYYYMMDD, shown DD.MM.YYYY; -1 none
  int CountColumn;  // a column holding the stored flag and showing "Да" when it is empty; -1 none
};

inline constexpr std::string_view kDedRowCodes[] = {"НДФЛ"_cp, "КНДФ"_cp, "СНДФ"_cp, "НДФЛъ"_cp};
inline constexpr std::string_view kParamRowCodes[] = {"ДПК"_cp, "ДПП"_cp,   "КДП"_cp,  "СДП"_cp,
                                                      "ТДП"_cp, "АПЛДП"_cp, "БПЛДП"_cp};
inline constexpr std::string_view kAccrualRowCodes[] = {"ПНН"_cp, "ПНЗ"_cp,  "НТР"_cp,  "НТК"_cp,  "ОПН"_cp, "ОПНК"_cp,
                                                        "ИПН"_cp, "НСТП"_cp, "ФРНЧ"_cp, "ФРКЦ"_cp, "ТРР"_cp};
inline constexpr std::string_view kDeductionRowCodes[] = {"ПУН"_cp,  "ПУЗ"_cp, "УТР"_cp,  "УТК"_cp, "ОПУ"_cp,
                                                          "ОПУК"_cp, "ИПУ"_cp, "УСТП"_cp, "УНЧ"_cp, "УКЦ"_cp};
inline constexpr std::string_view kAccountRowCodes[] = {"РНУ"_cp, "ННУ"_cp, "ДНУ"_cp, "КНУ"_cp};
inline constexpr std::string_view kIncomeRowCodes[] = {"ЦКД"_cp, "ЦСД"_cp, "ЦКС"_cp, "ЦСС"_cp,
                                                       "ЦПР"_cp, "ЦФЛ"_cp, "ЦКВ"_cp, "ЦСВ"_cp};

// The groups in the order the card editor writes them.
enum TGroupIndex : int { kTaxDeductions, kParameters, kAccruals, kDeductions, kAccounts, kIncome, kGroupCount };

inline constexpr std::array<TRowGroup, kGroupCount> kGroups = {{
    {kDedRowCodes, TLead::Number, true, 1, -1, -1, 4},
    {kParamRowCodes, TLead::Code, false, 3, -1, -1, -1},
    {kAccrualRowCodes, TLead::Number, true, 0, 8, 9, -1},
    {kDeductionRowCodes, TLead::Number, true, 0, 8, 9, -1},
    {kAccountRowCodes, TLead::Empty, false, 0, -1, -1, -1},
    {kIncomeRowCodes, TLead::Empty, false, 0, -1, -1, -1},
}};

// A code's column in its group's list.
constexpr int ColumnOf(const TRowGroup& g, int code) { return g.Lead == TLead::Code ? code : code + 1; }
// The columns a build shows of a group (the newer build shows every code).
constexpr int ColumnCount(const TRowGroup& g, TCardFields fields) {
  const int codes = int(g.Codes.size()) - (fields == TCardFields::Older ? g.NewerOnly : 0);
  return g.Lead == TLead::Code ? codes : codes + 1;
}

// The flag cells of the accrual and deduction lists.
inline constexpr std::string_view kFlagNo = "Нет"_cp;  // stored "1": not calculated
inline constexpr std::string_view kFlagYes = "Да"_cp;

// Dictionary captions of the row codes in dictionary order; ТДП, АПЛДП and
// БПЛДП have none, НДФЛъ only in the newer build.
inline constexpr std::array<TQzFieldCaption, 41> kRowCaptions = {{
    {"НДФЛ"_cp, "Наз. вычета"_cp},
    {"КНДФ"_cp, "Код вычета"_cp},
    {"СНДФ"_cp, "Сумма"_cp},
    {"НДФЛъ"_cp, "Не учитывать при расчете зарплаты"_cp},
    {"ДПК"_cp, "K-код параметра"_cp},  // a Latin K
    {"ДПП"_cp, "Наз. параметра"_cp},
    {"КДП"_cp, "Код параметра"_cp},
    {"СДП"_cp, "Сумма параметра"_cp},
    {"ПНН"_cp, "Начисление"_cp},
    {"ПНЗ"_cp, "Название"_cp},
    {"НТР"_cp, "Тип расчета"_cp},
    {"НТК"_cp, "Тип расчета код"_cp},
    {"ОПН"_cp, "Отдел"_cp},
    {"ОПНК"_cp, "Код Отдел"_cp},
    {"ИПН"_cp, "Итог"_cp},
    {"НСТП"_cp, "Не раcсчитывать при расчете зарплаты"_cp},  // a Latin c after "ра"
    {"ФРНЧ"_cp, "Дата, с которой расчитывать"_cp},
    {"ФРКЦ"_cp, "Дата, по которую расчитывать"_cp},
    {"ТРР"_cp, "код взноса"_cp},
    {"ПУН"_cp, "Удержание"_cp},
    {"ПУЗ"_cp, "Название"_cp},
    {"УТР"_cp, "Тип расчета"_cp},
    {"УТК"_cp, "Тип расчета код"_cp},
    {"ОПУ"_cp, "Отдел"_cp},
    {"ОПУК"_cp, "Код Отдел"_cp},
    {"ИПУ"_cp, "Итог"_cp},
    {"УСТП"_cp, "Не расcчитывать при расчете зарплаты"_cp},  // a Latin c before "ч"
    {"УНЧ"_cp, "Дата, с которой расчитывать"_cp},
    {"УКЦ"_cp, "Дата, по которую расчитывать"_cp},
    {"РНУ"_cp, "Нач.Удер."_cp},
    {"ННУ"_cp, "Название"_cp},
    {"ДНУ"_cp, "Дебет"_cp},
    {"КНУ"_cp, "Кредит"_cp},
    {"ЦКД"_cp, "Код дохода"_cp},
    {"ЦСД"_cp, "Сумма дохода"_cp},
    {"ЦКС"_cp, "Код скидки"_cp},
    {"ЦСС"_cp, "Сумма скидки"_cp},
    {"ЦПР"_cp, "Процент"_cp},
    {"ЦФЛ"_cp, "Наз. вычета"_cp},
    {"ЦКВ"_cp, "Код вычета"_cp},
    {"ЦСВ"_cp, "Сумма вычета"_cp},
}};

// The lines of the deduction order; a line's code is its text before the
// first "-", trimmed.
inline constexpr std::array<std::string_view, 4> kDedOrderLines = {{
    "1 - Записывать по отделам, пропорционально облагаемым НДФЛ доходам в этих отделах"_cp,
    "2 - Записывать только по основному отделу (к которому относится сотрудник)"_cp,
    "3 - \"Вариант-2\" + разнести превышение учитываемого вычета по остальным отделам"_cp,
    "4 - \"Вариант-2\" + уменьшить учитываемый вычет"_cp,
}};

}  // namespace karsen
