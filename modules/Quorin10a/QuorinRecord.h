#pragma once
// The work-order file Quorin<MM>.QzB of a year folder, stated once: the
// order's own fields, the worker rows and the operation rows in the order
// they are written, the dictionary of header record 1 in its table order
// (a code without a caption has its entry removed) and the record noun by
// case.
#include <array>
#include <string_view>

#include "modules/common/TableUse.h"
#include "platform/codepage.h"

namespace quorin {

inline constexpr std::string_view kNumber = "НРН"_cp;       // order number, unique in the file
inline constexpr std::string_view kName = "НРИ"_cp;         // order name
inline constexpr std::string_view kAccrualKey = "НРКН"_cp;  // К of the accrual in Tessar10a's book

// A worker row: the card's list columns 1 to 7 in this order.
enum TWorkerColumn : int { kWTabNumber, kWName, kWKtu, kWTime, kWShare, kWCard, kWDepartment };
inline constexpr std::array<std::string_view, 7> kWorkerCodes = {"ТНМ"_cp, "ФИО"_cp, "КТУ"_cp, "ВРМ"_cp,
                                                                 "СММ"_cp, "ККД"_cp, "ОТД"_cp};

// An operation row: the card's list columns 1 to 6 in this order.
enum TOperationColumn : int { kOModel, kOCode, kORate, kOQuantity, kOSum, kOTimeNorm };
inline constexpr std::array<std::string_view, 6> kOperationCodes = {"КМД"_cp, "ОПК"_cp,  "ОПРЦ"_cp,
                                                                    "КЛВ"_cp, "ОПСМ"_cp, "ОПВР"_cp};

// Header record 1 after the library's own entries, in this order.
inline constexpr std::array<TQzFieldCaption, 16> kDictionary = {{
    {kNumber, "Номер"_cp},
    {kName, "Наз-ние"_cp},
    {kAccrualKey, "Код нач-ния"_cp},
    {kWorkerCodes[kWTabNumber], ""},
    {kWorkerCodes[kWName], ""},
    {kWorkerCodes[kWKtu], ""},
    {kWorkerCodes[kWTime], "время"_cp},
    {kWorkerCodes[kWShare], "сумма"_cp},
    // nothing reads these two: the captions of their list columns
    {kWorkerCodes[kWCard], "К код"_cp},
    {kWorkerCodes[kWDepartment], "Отдел"_cp},
    {kOperationCodes[kOModel], "модели"_cp},
    {kOperationCodes[kOCode], "операция"_cp},
    {kOperationCodes[kORate], "расценка"_cp},
    {kOperationCodes[kOQuantity], ""},
    {kOperationCodes[kOSum], "Сумма"_cp},
    {kOperationCodes[kOTimeNorm], "Время"_cp},
}};

// The record noun, cases 0 to 5, then the plural cases 256 to 261.
inline constexpr TQzNouns kNouns = {"наряд"_cp,  "наряда"_cp,  "наряде"_cp,   "наряд"_cp,  "нарядом"_cp,  "наряде"_cp,
                                    "наряды"_cp, "нарядов"_cp, "нарядами"_cp, "наряды"_cp, "нарядами"_cp, "нарядах"_cp};

}  // namespace quorin
