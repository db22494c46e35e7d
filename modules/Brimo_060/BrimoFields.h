#pragma once
// The unified social tax rates Brimo.QzB: a row is a band of a regressive
// scale for an enterprise category ПРД, valid from СТР to КОН, for an annual
// base from МИНС up to МАКС, with the rates in per cent above МИНС and the
// sums due at МИНС of the federal budget (ФБ, СФБ), the social-insurance
// fund (ФСС, СФСС) and the federal and territorial medical funds (ФОМ,
// СФОМ, ТОМ, СТОМ). Its dictionary in header record 1, for the module and
// the installation data.
#include <string_view>
#include <vector>

#include "modules/common/RefBook.h"

namespace brimo {

inline constexpr std::string_view kFrom = "СТР"_cp, kTo = "КОН"_cp, kMax = "МАКС"_cp, kMin = "МИНС"_cp,
                                  kBudget = "ФБ"_cp, kBudgetSum = "СФБ"_cp, kSocial = "ФСС"_cp,
                                  kSocialSum = "СФСС"_cp, kTerritorial = "ТОМ"_cp, kTerritorialSum = "СТОМ"_cp,
                                  kFederal = "ФОМ"_cp, kFederalSum = "СФОМ"_cp, kCategory = "ПРД"_cp,
                                  kMark = "МЕТ"_cp;

inline std::vector<TRefField> Fields() {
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
