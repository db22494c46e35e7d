#pragma once
// The record class of the 2008 benefit calculations (<stem><MM><ext> in the
// year folder of the data folder; the accrual list SpHs<MM>.QzB beside it is
// the family frame's, on the vacation builds' list book).
//
// A calculation holds the person, the period, the reason and percentage,
// the twelve months' earnings and days, the three accrual rows and the
// minimum-wage panel; every value is text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "modules/Brenik/SheetFields.h"
#include "modules/Brenik/SheetUse.h"
#include "modules/common/documents/Records.h"
#include "platform/codepage.h"

namespace brenik08 {

// This build's fields after the twelve months: the three accrual rows and
// the minimum-wage panel.
inline constexpr std::array<TQzFieldCaption, 25> kOwnFields = {{
    {"НЧ2"_cp, "Начисление 2 дня"_cp},
    {"НЧФ"_cp, "Начисление ФСС"_cp},
    {"НЧС"_cp, "Начисление СП"_cp},
    {"НАЗ2"_cp, "Название 2 дня"_cp},
    {"НАЗФ"_cp, "Название ФСС"_cp},
    {"НАЗС"_cp, "Название СП"_cp},
    {"ДН2"_cp, "Дни 2 дня"_cp},
    {"ДНФ"_cp, "Дни ФСС"_cp},
    {"ДНС"_cp, "Дни СП"_cp},
    {"СМ2"_cp, "Сумма 2 дня"_cp},
    {"СМФ"_cp, "Сумма ФСС"_cp},
    {"СМС"_cp, "Сумма СП"_cp},
    {"МИН1"_cp, "Минималка "_cp},
    {"ФКТ1"_cp, "Календарных д"_cp},
    {"БЛН1"_cp, "Болничных д"_cp},
    {"ИТГ1"_cp, "Итого"_cp},
    {"МИН2"_cp, "Минималка "_cp},
    {"ФКТ2"_cp, "Календарных д"_cp},
    {"БЛН2"_cp, "Болничных д"_cp},
    {"ИТГ2"_cp, "Итого"_cp},
    {"МИН3"_cp, "Минималка "_cp},
    {"ФКТ3"_cp, "Календарных д"_cp},
    {"БЛН3"_cp, "Болничных д"_cp},
    {"ИТГ3"_cp, "Итого"_cp},
    {"ВСГ"_cp, "Всего"_cp},
}};

// Header record 1 after К, В, И, З, in this order: the person, the period,
// the reason and the twelve months as the family states them, then its own.
inline constexpr std::array<TQzFieldCaption, 55> kDictionary = [] {
  std::array<TQzFieldCaption, 55> d{};
  std::size_t i = 0;
  for (const TQzFieldCaption& f : std::span(brenik::kSheetDictionary).subspan(2, 30)) d[i++] = f;
  for (const TQzFieldCaption& f : kOwnFields) d[i++] = f;
  return d;
}();
static_assert(kDictionary.front().Code == brenik::kTnm, "the dictionary starts at the tab number");
static_assert(kDictionary.back().Code == "ВСГ"_cp, "the dictionary ends at the panel total");

// The nouns: операция (0), операции (1, 2, 5), операцию (3), операцией (4).
inline constexpr brenik::TSheetNouns kNouns = {"операция"_cp, "операции"_cp,  "операции"_cp,
                                               "операцию"_cp, "операцией"_cp, "операции"_cp};

class TMainUse : public brenik::TSheetUse {
 public:
  explicit TMainUse(std::int32_t clone = -1) : TSheetUse(clone, kDictionary, kNouns) {}
};

}  // namespace brenik08
