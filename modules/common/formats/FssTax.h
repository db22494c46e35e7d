#pragma once
// FssTax.QzB, the social-insurance rates of the 2010 contribution build, in
// the folder of the reference tables: its field codes and the dictionary of
// header record 1 (after the library's key and counters). A row is a band of
// a rate scale: valid from СТР to КОН for an enterprise type ПРД and an
// annual base from МИНС up to МАКС (empty: no bound), with the rate ФСС in
// per cent above МИНС and the sum СФСС due at МИНС; МЕТ is a mark.
#include <string_view>
#include <vector>

#include "modules/common/RefBook.h"
#include "platform/codepage.h"

namespace vilta {

inline constexpr std::string_view kName = "НАЗ"_cp, kFrom = "СТР"_cp, kTo = "КОН"_cp, kMax = "МАКС"_cp,
                                  kMin = "МИНС"_cp, kRate = "ФСС"_cp, kFixed = "СФСС"_cp, kType = "ПРД"_cp,
                                  kMark = "МЕТ"_cp;

// The dictionary in file order: the name, the scale's four, the rate, sum,
// type and mark.
inline std::vector<TQzFieldCaption> Layout() {
  return RefScaleFields({{kName, "Наименование"_cp}},
                        {{kRate, "Фсс"_cp}, {kFixed, "Сумма"_cp}, {kType, "Тип предприятия"_cp}, {kMark, "Метка"_cp}});
}

}  // namespace vilta
