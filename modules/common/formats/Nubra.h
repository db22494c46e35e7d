#pragma once
// The calculation parameters file Nubra<MM>.QzB: its fields and their
// captions in header record 1, for the module and the installation data.
#include <string_view>

#include "modules/common/RefBook.h"

namespace nubra {

inline constexpr std::string_view kName = "НАЗ"_cp, kCode = "КОД"_cp, kSum = "СУМ"_cp, kReset = "ОБН"_cp;
inline constexpr TQzFieldCaption kFields[] = {
    {kName, "Название"_cp}, {kCode, "Код"_cp}, {kSum, "Сумма"_cp}, {kReset, "Обнулять при расчете"_cp}};

}  // namespace nubra
