#pragma once
// The length-of-service files: the tables Solim<MM>.QzB and their rows
// TVcl<MM>.QzB, their fields and captions in header record 1, for the module
// and the installation data.
#include <string_view>

#include "modules/common/RefBook.h"

namespace solim {

inline constexpr std::string_view kName = "НАЗ"_cp, kTable = "КОД"_cp, kStart = "СТР"_cp, kEnd = "ФИН"_cp,
                                  kPercent = "ПРЦ"_cp;
inline constexpr TQzFieldCaption kTableFields[] = {{kName, "Наименование"_cp}};
inline constexpr TQzFieldCaption kRowFields[] = {
    {kTable, "Код таблицы"_cp}, {kStart, "Старт"_cp}, {kEnd, "Конец"_cp}, {kPercent, "Процент"_cp}};

}  // namespace solim
