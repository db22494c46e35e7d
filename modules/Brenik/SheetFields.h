#pragma once
// The sick-leave file Brenik<MM>.QzB of a working month, stated once: the
// field codes of a sheet and the dictionary of header record 1, which every
// build's record class takes. One record per sheet, keyed by К; every value
// is text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "library/records/QzFieldCaption.h"
#include "platform/codepage.h"

namespace brenik {

inline constexpr std::string_view kDec = "ДЕС"_cp;   // decimals of the daily earnings
inline constexpr std::string_view kStav = "ЧТВ"_cp;  // share of the wage rate
inline constexpr std::string_view kOtd = "ОТД"_cp;   // the person's department
inline constexpr std::string_view kKod = "КОД"_cp;   // the person's employee card key
inline constexpr std::string_view kTnm = "ТНМ"_cp;
inline constexpr std::string_view kFio = "ФИО"_cp;
inline constexpr std::string_view kStart = "ДНБ"_cp;  // first day, DD.MM.YYYY
inline constexpr std::string_view kEnd = "ДКБ"_cp;    // last day
inline constexpr std::string_view kKad = "КАД"_cp;    // how the period went into the personnel file
inline constexpr std::string_view kPercent = "РРП"_cp;
inline constexpr std::string_view kReason = "ПРЧ"_cp;  // index of the reason list
inline constexpr std::string_view kDivisor = "ТБ1"_cp;
inline constexpr std::string_view kAllowanceWritten = "ФПН"_cp;
inline constexpr std::string_view kFirstChild = "ПС1p"_cp;   // a Latin p
inline constexpr std::string_view kSecondChild = "ПС2p"_cp;  // a Latin p
inline constexpr std::string_view kMinWage = "МРОТ"_cp;

// Header record 1 after К, В, И, З, in this order.
inline constexpr std::array<TQzFieldCaption, 60> kSheetDictionary = {{
    {kKod, "Код"_cp},
    {kOtd, "Отдел"_cp},
    {kTnm, "Таб.номер"_cp},
    {kFio, "Фамилия"_cp},
    {kStart, "С какого"_cp},
    {kEnd, "До какого"_cp},
    {kPercent, "Размер пособия в %"_cp},
    {kReason, "Причина больничного"_cp},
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
    {"НАЗ2"_cp, "Название 2 дня"_cp},
    {"НАЗФ"_cp, "Название ФСС"_cp},
    {"ДН2"_cp, "Дни 2 дня"_cp},
    {"ДНФ"_cp, "Дни ФСС"_cp},
    {"СМ2"_cp, "Сумма 2 дня"_cp},
    {"СМФ"_cp, "Сумма ФСС"_cp},
    {"НДФК"_cp, "Код формулы"_cp},
    {"НДФН"_cp, "Ном начисления"_cp},
    {"НДФС"_cp, "Сумма удержания"_cp},
    {"ФсНДФК"_cp, "Код формулы"_cp},
    {"ФсНДФН"_cp, "Ном начисления"_cp},
    {"ФсНДФС"_cp, "Сумма удержания"_cp},
    {"УДФ1"_cp, "Код формулы"_cp},
    {"УДК1"_cp, "Ном начисления"_cp},
    {"УДН1"_cp, "Название удер"_cp},
    {"УДС1"_cp, "Сумма удержания"_cp},
    {"УДФ2"_cp, "Код формулы"_cp},
    {"УДК2"_cp, "Ном начисления"_cp},
    {"УДН2"_cp, "Название удер"_cp},
    {"УДС2"_cp, "Сумма удержания"_cp},
    {"УДФ3"_cp, "Код формулы"_cp},
    {"УДК3"_cp, "Ном начисления"_cp},
    {"УДН3"_cp, "Название удер"_cp},
    {"УДС3"_cp, "Сумма удержания"_cp},
    {"ЗРПЛ"_cp, "Какая зарплата"_cp},
    {kMinWage, "мин.зарпл"_cp},
}};

}  // namespace brenik
