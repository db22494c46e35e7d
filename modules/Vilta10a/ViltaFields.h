#pragma once
// The social-insurance rate table FssTax.QzB of the 2010 contribution build:
// a row is a band of a rate scale, valid from СТР to КОН for an enterprise
// type ПРД and an annual base from МИНС up to МАКС, with the rate ФСС in per
// cent above МИНС and the sum СФСС due at МИНС; МЕТ is a mark. Its
// dictionary in header record 1, for the module and the installation data.
#include <string_view>
#include <vector>

#include "modules/common/RefBook.h"

namespace vilta {

inline constexpr std::string_view kName = "НАЗ"_cp, kFrom = "СТР"_cp, kTo = "КОН"_cp, kMax = "МАКС"_cp,
                                  kMin = "МИНС"_cp, kRate = "ФСС"_cp, kFixed = "СФСС"_cp, kType = "ПРД"_cp,
                                  kMark = "МЕТ"_cp;

inline std::vector<TRefField> Fields() {
  return RefScaleFields({{kName, "Наименование"_cp}},
                        {{kRate, "Фсс"_cp}, {kFixed, "Сумма"_cp}, {kType, "Тип предприятия"_cp}, {kMark, "Метка"_cp}});
}

}  // namespace vilta
