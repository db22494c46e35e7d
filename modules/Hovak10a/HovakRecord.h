#pragma once
// THovakRecord: one piece-work model per record of the month's catalogue
// (<data folder><YYYY>\<stem><MM><extension>): its code and name, the row
// group of its operations and the row group of its parameters, each row's
// values written in entry order, an empty value as one blank.
#include <array>
#include <string_view>

#include "modules/common/RefBook.h"
#include "platform/codepage.h"

namespace hovak {

inline constexpr std::string_view kModel = "КМД"_cp, kName = "МНЗ"_cp;
// Operations: code, name, rate ("7.50", never "0.00"), time norm.
inline constexpr std::string_view kOpCode = "ОПК"_cp, kOpName = "ОПНЗ"_cp, kOpRate = "ОПРЦ"_cp, kOpNorm = "ОПНВ"_cp;
// Parameters: key (carried, never entered), name, code, value.
inline constexpr std::string_view kParKey = "ДПК"_cp, kParName = "ДПП"_cp, kParCode = "КДП"_cp, kParValue = "СДП"_cp;

inline constexpr std::array<std::string_view, 4> kOperationRow = {kOpCode, kOpName, kOpRate, kOpNorm};
inline constexpr std::array<std::string_view, 4> kParameterRow = {kParKey, kParName, kParCode, kParValue};

// The dictionary of header record 1 (the "K" of ДПК's caption is Latin).
inline const TQzFieldCaption kFields[] = {
    {kModel, "код модели"_cp},         {kName, "Название модели"_cp},   {kOpCode, "код операции"_cp},
    {kOpName, "название операции"_cp}, {kOpRate, "расценка"_cp},        {kOpNorm, "норма времени"_cp},
    {kParKey, "K-код параметра"_cp},   {kParName, "Наз. параметра"_cp}, {kParCode, "Код параметра"_cp},
    {kParValue, "Сумма параметра"_cp},
};

}  // namespace hovak
