#pragma once
// The card parameters file Wislo<MM>.QzB: its fields and their captions in
// header record 1, for the module and the installation data.
#include <string_view>

#include "modules/common/RefBook.h"

namespace wislo {

inline constexpr std::string_view kName = "НАЗ"_cp, kCode = "КОД"_cp, kType = "ТИП"_cp;
inline constexpr TQzFieldCaption kFields[] = {
    {kName, "Наименование параметра"_cp}, {kCode, "Код"_cp}, {kType, "Тип значения"_cp}};

}  // namespace wislo
