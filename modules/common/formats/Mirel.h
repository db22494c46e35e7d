#pragma once
// Mirel.QzB, the contribution tariff codes, one file for all years: its
// field codes and the dictionary captions of header record 1 (after the
// library's key and counters). A tariff code КОД applies from СТР to КОН and
// names, in PFRF, FOMS and FSS, the enterprise type ПРД of its rows in the
// three rate tables. Read by Mirel16a, the contribution builds and the
// category stand-in Holven_060.
#include <array>
#include <string_view>

#include "modules/common/RefBook.h"
#include "platform/codepage.h"

namespace mirel {

inline constexpr std::string_view kCode = "КОД"_cp, kName = "НАЗ"_cp, kFull = "СБЩ"_cp, kFrom = "СТР"_cp,
                                  kTo = "КОН"_cp, kPfrf = "PFRF", kFoms = "FOMS", kFss = "FSS", kRsv = "РСВ"_cp,
                                  kCategory = "КАТ"_cp, kInsured = "СВЗ"_cp;

inline constexpr std::array<TQzFieldCaption, 11> kLayout = {{{kCode, "Код"_cp},
                                                             {kName, "Наименование"_cp},
                                                             {kFull, "Полное наименование"_cp},
                                                             {kFrom, "Начало действия ставок"_cp},
                                                             {kTo, "Конец действия"_cp},
                                                             {kPfrf, "ПФРФ"_cp},
                                                             {kFoms, "ФОМС"_cp},
                                                             {kFss, "ФСС"_cp},
                                                             {kRsv, "РСВ"_cp},
                                                             {kCategory, "Категория"_cp},
                                                             {kInsured, "Страховые взносы"_cp}}};

}  // namespace mirel
