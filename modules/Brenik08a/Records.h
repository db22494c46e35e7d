#pragma once
// The two files of a 2008 sick-leave clone, per month in the year folder of
// the data folder: the benefit calculations (<stem><MM><ext>, TMainUse) and
// the list of the older payroll's accrual codes that count as earnings
// (SpHs<MM>.QzB, always ".QzB"), on the vacation builds' list book.
//
// A calculation holds the person, the period, the reason and percentage,
// the twelve months' earnings and days, the three accrual rows and the
// minimum-wage panel; every value is text.
#include <array>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "modules/Brenik/SheetFields.h"
#include "modules/Brenik/SheetUse.h"
#include "modules/common/documents/Records.h"
#include "platform/codepage.h"

namespace brenik08 {

// Header record 1 after К, В, И, З, in this order.
inline constexpr std::array<TQzFieldCaption, 55> kDictionary = {{
    {"ТНМ"_cp, "Таб.номер"_cp},
    {"ФИО"_cp, "Фамилия"_cp},
    {"ДНБ"_cp, "С какого"_cp},
    {"ДКБ"_cp, "До какого"_cp},
    {"РРП"_cp, "Размер пособия в %"_cp},
    {"ПРЧ"_cp, "Причина больничного"_cp},
    {"СУМ1"_cp, "Сумма в месяце #"_cp},
    {"ТБ1"_cp, "дней в  месяце #"_cp},
    {"СУМ2"_cp, "Сумма в месяце #"_cp},
    {"ТБ2"_cp, "дней в  месяце #"_cp},
    {"СУМ3"_cp, "Сумма в месяце #"_cp},
    {"ТБ3"_cp, "дней в  месяце #"_cp},
    {"СУМ4"_cp, "Сумма в месяце #"_cp},
    {"ТБ4"_cp, "дней в  месяце #"_cp},
    {"СУМ5"_cp, "Сумма в месяце #"_cp},
    {"ТБ5"_cp, "дней в  месяце #"_cp},
    {"СУМ6"_cp, "Сумма в месяце #"_cp},
    {"ТБ6"_cp, "дней в  месяце #"_cp},
    {"СУМ7"_cp, "Сумма в месяце #"_cp},
    {"ТБ7"_cp, "дней в  месяце #"_cp},
    {"СУМ8"_cp, "Сумма в месяце #"_cp},
    {"ТБ8"_cp, "дней в  месяце #"_cp},
    {"СУМ9"_cp, "Сумма в месяце #"_cp},
    {"ТБ9"_cp, "дней в  месяце #"_cp},
    {"СУМ10"_cp, "Сумма в месяце #"_cp},
    {"ТБ10"_cp, "дней в  месяце #"_cp},
    {"СУМ11"_cp, "Сумма в месяце #"_cp},
    {"ТБ11"_cp, "дней в  месяце #"_cp},
    {"СУМ12"_cp, "Сумма в месяце #"_cp},
    {"ТБ12"_cp, "дней в  месяце #"_cp},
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
static_assert(kDictionary.back().Code == "ВСГ"_cp, "the dictionary ends at the panel total");

class TMainUse : public brenik::TSheetUse {
 public:
  using TSheetUse::TSheetUse;

  void HeaderFill(TQzBase& record, int n) override;
  // операция (0), операции (1, 2, 5), операцию (3), операцией (4); the
  // plural cases are empty.
  std::string Noun(int kind, int wordCase) override;
};

using TSpisUse = lumev::TSpisUse;

std::string MainFile(const TQzHeadVarItem& c);
std::string SpisFile(const TQzHeadVarItem& c);  // SpHs<MM>.QzB

}  // namespace brenik08
