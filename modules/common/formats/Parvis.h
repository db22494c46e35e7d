#pragma once
// The departments file Parvis<MM>.QzB: its fields and their captions in
// header record 1, for the module and the installation data.
#include <string_view>

#include "modules/common/RefBook.h"

namespace parvis {

inline constexpr std::string_view kName = "НАЗ"_cp, kGroup = "ТИП"_cp, kOktmo = "ТРР"_cp, kKpp = "КПП"_cp;
inline constexpr TQzFieldCaption kFields[] = {
    {kName, "Название"_cp}, {kGroup, "Примечание"_cp}, {kOktmo, "Код ОКТМО"_cp}, {kKpp, "КПП"_cp}};

}  // namespace parvis
