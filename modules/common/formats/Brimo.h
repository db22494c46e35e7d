#pragma once
// Brimo.QzB, the unified social tax rates, in the folder of the reference
// tables: its field codes and the dictionary of header record 1 (after the
// library's key and counters). A row is a band of a regressive scale for an
// enterprise category ПРД, valid from СТР to КОН, for an annual base from
// МИНС up to МАКС (empty: no bound), with the rates in per cent above МИНС
// and the sums due at МИНС of the federal budget (ФБ, СФБ), the
// social-insurance fund (ФСС, СФСС) and the federal and territorial medical
// funds (ФОМ, СФОМ, ТОМ, СТОМ); МЕТ is a mark.
#include <string_view>
#include <vector>

#include "modules/common/RefBook.h"
#include "platform/codepage.h"

namespace brimo {

inline constexpr std::string_view kFrom = "СТР"_cp, kTo = "КОН"_cp, kMax = "МАКС"_cp, kMin = "МИНС"_cp,
                                  kBudget = "ФБ"_cp, kBudgetSum = "СФБ"_cp, kSocial = "ФСС"_cp, kSocialSum = "СФСС"_cp,
                                  kTerritorial = "ТОМ"_cp, kTerritorialSum = "СТОМ"_cp, kFederal = "ФОМ"_cp,
                                  kFederalSum = "СФОМ"_cp, kCategory = "ПРД"_cp, kMark = "МЕТ"_cp;

// The dictionary in file order: the scale's four, then the rates and sums.
inline std::vector<TQzFieldCaption> Layout() {
  return RefScaleFields({}, {{kBudget, "Фб"_cp},
                             {kBudgetSum, "сумма"_cp},
                             {kSocial, "Фсс"_cp},
                             {kSocialSum, "Сумма"_cp},
                             {kTerritorial, "Томс"_cp},
                             {kTerritorialSum, "Сумма"_cp},
                             {kFederal, "Фомс"_cp},
                             {kFederalSum, "Сумма"_cp},
                             {kCategory, "Тип предприятия"_cp},
                             {kMark, "Метка"_cp}});
}

}  // namespace brimo
