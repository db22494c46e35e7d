#pragma once
// A contribution rate table of Drovan16a (TaxPFRF, TaxFOMS, TaxFSS,
// Drovan14): a row is a band of a regressive scale, valid from СТР to КОН
// for an enterprise type ПРД and an annual base from МИНС up to МАКС, with
// the rate ПФСт in per cent on the part of the base above МИНС and the sum
// СПФСт due at МИНС. Its dictionary in header record 1, for the module and
// the installation data.
#include <string_view>
#include <vector>

#include "modules/common/RefBook.h"

namespace drovan {

inline constexpr std::string_view kFrom = "СТР"_cp, kTo = "КОН"_cp, kMax = "МАКС"_cp, kMin = "МИНС"_cp,
                                  kRate = "ПФСт"_cp, kFixed = "СПФСт"_cp, kType = "ПРД"_cp;

inline std::vector<TQzFieldCaption> Fields() {
  return RefScaleFields({}, {{kRate, "ПФ страховая часть"_cp}, {kFixed, "сумма"_cp}, {kType, "Тип предприятия"_cp}});
}

}  // namespace drovan
