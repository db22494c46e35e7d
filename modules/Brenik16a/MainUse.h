#pragma once
// The sick-leave file HsAl<MM>.QzB (Brenik<MM>.QzB by default) of a working
// month, stated once: every code of header record 1 in its order with its
// caption (none: not written into the dictionary), the further codes a sheet
// stores, each with its value form and the card page it belongs to, and the
// record class. One record per sheet, keyed by К; every value is text, an
// empty one absent.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/Brenik/SheetUse.h"
#include "platform/codepage.h"

namespace brenik16 {

// The value form of a field: a date DD.MM.YYYY, a decimal text, a flag "1"
// or "0", the item number of a fixed list ("-1" for none), free text.
enum class TSheetForm : char { Date = 'D', Number = 'N', Flag = 'F', Item = 'I', Text = 'T' };

// The card page a field is shown on.
enum class TSheetPage { Calculation, Register, Certificate, Child, IncomeTax };

struct TSheetCode {
  std::string_view Code;
  std::string_view Caption;  // empty: declared without a caption
  TSheetForm Form;
  TSheetPage Page;
  bool Stored = true;  // false: declared only, never written into a sheet
};

namespace sheet {
using F = TSheetForm;
using P = TSheetPage;
inline constexpr auto D = F::Date, N = F::Number, Fl = F::Flag, I = F::Item, T = F::Text;
inline constexpr auto Calc = P::Calculation, Reg = P::Register, Cert = P::Certificate, Child = P::Child,
                      Tax = P::IncomeTax;
inline constexpr bool Declared = false;
}  // namespace sheet

// Header record 1 after К, В, И, З, in this order.
inline constexpr std::array<TSheetCode, 115> kSheetDictionary = [] {
  using namespace sheet;
  return std::array<TSheetCode, 115>{{
      {"КОД"_cp, "Код"_cp, T, Calc},
      {"ОТД"_cp, "Отдел"_cp, T, Calc},
      {"ТНМ"_cp, "Таб.номер"_cp, T, Calc},
      {"ФИО"_cp, "Фамилия"_cp, T, Calc},
      {"ДНБ"_cp, "С какого"_cp, D, Calc},
      {"ДКБ"_cp, "До какого"_cp, D, Calc},
      {"РРП"_cp, "Размер пособия в %"_cp, N, Calc},
      {"ПРЧ"_cp, "Причина больничного"_cp, I, Calc},
      {"СУМ1"_cp, "Сумма в месяце #"_cp, N, Calc},
      {"ТБ1"_cp, "дней в  месяце #"_cp, N, Calc},
      {"СУМ2"_cp, "Сумма в месяце #"_cp, N, Calc},
      {"ТБ2"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ3"_cp, "Сумма в месяце #"_cp, N, Calc},
      {"ТБ3"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ4"_cp, "Сумма в месяце #"_cp, N, Calc},
      {"ТБ4"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ5"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ5"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ6"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ6"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ7"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ7"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ8"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ8"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ9"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ9"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ10"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ10"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ11"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ11"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"СУМ12"_cp, "Сумма в месяце #"_cp, N, Calc, Declared},
      {"ТБ12"_cp, "дней в  месяце #"_cp, N, Calc, Declared},
      {"НЧ2"_cp, "Начисление 2 дня"_cp, T, Calc},
      {"НЧФ"_cp, "Начисление ФСС"_cp, T, Calc, Declared},
      {"НАЗ2"_cp, "Название 2 дня"_cp, T, Calc},
      {"НАЗФ"_cp, "Название ФСС"_cp, T, Calc, Declared},
      {"ДН2"_cp, "Дни 2 дня"_cp, N, Calc},
      {"ДНФ"_cp, "Дни ФСС"_cp, N, Calc},
      {"СМ2"_cp, "Сумма 2 дня"_cp, N, Calc},
      {"СМФ"_cp, "Сумма ФСС"_cp, N, Calc},
      {"ЗРПЛ"_cp, "Какая зарплата"_cp, T, Calc, Declared},
      {"МРОТ"_cp, "мин.зарпл"_cp, Fl, Calc},
      {"РеНМ"_cp, "номер"_cp, T, Reg},
      {"РеДТ"_cp, "дата"_cp, D, Reg},
      {"РеНБЛ"_cp, "номер больничного"_cp, T, Cert},
      {"РеДБЛ"_cp, "дата больничного"_cp, D, Cert},
      {"РеПРЧ"_cp, "причина"_cp, I, Reg, Declared},
      {"РеСЕМ"_cp, {}, T, Reg, Declared},
      {"РеРЕБ"_cp, {}, T, Reg, Declared},
      {"РеРБТ"_cp, "начало работы"_cp, D, Cert},
      {"РеДМСЭ"_cp, {}, D, Cert},
      {"РеМСЭ"_cp, "Да/нет"_cp, Fl, Reg, Declared},
      {"РеДБЕР"_cp, "Дата справки"_cp, D, Reg},
      {"РеБЕР"_cp, "Номер справки"_cp, T, Reg},
      {"РеШБК"_cp, "Нарушение режима"_cp, T, Reg, Declared},
      {"РеСТР"_cp, "Страховой стаж "_cp, N, Cert},
      {"РеНЕСТР"_cp, "Не страховой период "_cp, N, Cert},
      {"РеДГВ"_cp, "Договор"_cp, T, Reg, Declared},
      {"РеКД"_cp, "Код исчисления "_cp, T, Reg, Declared},
      {"РеНСТЙ"_cp, "Начало простоя"_cp, D, Reg, Declared},
      {"РеКСТЙ"_cp, "Конец простоя"_cp, D, Reg, Declared},
      {"РеНПЗП"_cp, "Пособие начало"_cp, D, Reg, Declared},
      {"РеКПЗП"_cp, "Пособие конец "_cp, D, Reg, Declared},
      {"РеСТВК"_cp, "Ставка"_cp, T, Reg},
      {"РеОКЛ"_cp, "Оклад"_cp, T, Reg},
      {"РеИНФ"_cp, "Информация"_cp, T, Reg},
      {"РеБНК"_cp, "Банк"_cp, T, Reg},
      {"РеСЧТ"_cp, "Счет"_cp, T, Reg},
      {"РеБИК"_cp, "БИК"_cp, T, Reg},
      {"БПРВ"_cp, "Первичный"_cp, Fl, Cert},
      {"БДБЛ"_cp, "Дубликат"_cp, Fl, Cert},
      {"СтБЛН"_cp, "Старый Больнич."_cp, T, Cert},
      {"АдрБЛ"_cp, "Адр. Больн."_cp, T, Cert},
      {"БЛКД"_cp, {}, I, Cert},
      {"БЛДД"_cp, {}, I, Cert},
      {"БЛКИ"_cp, {}, I, Cert},
      {"БЛОСН"_cp, {}, Fl, Cert},
      {"БЛСВМ"_cp, {}, T, Cert},
      {"БЛДТ1"_cp, {}, D, Cert},
      {"БЛДТ2"_cp, {}, D, Cert},
      {"БЛПУТ"_cp, {}, T, Cert},
      {"БЛНИИ"_cp, {}, T, Cert},
      {"УЛТ1"_cp, {}, N, Cert},
      {"УМС1"_cp, {}, N, Cert},
      {"УКД1"_cp, {}, I, Cert},
      {"УФИО1"_cp, {}, T, Cert},
      {"УЛТ2"_cp, {}, N, Cert},
      {"УМС2"_cp, {}, N, Cert},
      {"УКД2"_cp, {}, I, Cert},
      {"УФИО2"_cp, {}, T, Cert},
      {"КШБ"_cp, {}, I, Cert},
      {"НЗШБ"_cp, {}, T, Cert},
      {"ДТШБ"_cp, {}, D, Cert},
      {"ХСП1"_cp, {}, D, Cert},
      {"ХСП2"_cp, {}, D, Cert},
      {"ДМСЭ"_cp, {}, D, Cert},
      {"ОсМСЭ"_cp, {}, D, Cert},
      {"НИНВ"_cp, {}, Fl, Cert},
      {"ДТГП1"_cp, "Дата больничного"_cp, D, Cert, Declared},
      {"ДКГП1"_cp, {}, D, Cert},
      {"ДКТР1"_cp, {}, T, Cert},
      {"ДКФИ1"_cp, {}, T, Cert},
      {"ДТГП2"_cp, "Дата больничного"_cp, D, Cert, Declared},
      {"ДКГП2"_cp, {}, D, Cert},
      {"ДКТР2"_cp, {}, T, Cert},
      {"ДКФИ2"_cp, {}, T, Cert},
      {"ДТГП3"_cp, "Дата больничного"_cp, D, Cert, Declared},
      {"ДКГП3"_cp, {}, D, Cert},
      {"ДКТР3"_cp, {}, T, Cert},
      {"ДКФИ3"_cp, {}, T, Cert},
      {"ВЫХРБ"_cp, {}, D, Cert},
      {"ИНОЕ"_cp, {}, I, Cert},
      {"ИНДТ"_cp, {}, D, Cert},
      {"НВБЛ"_cp, {}, T, Cert},
      {"КИСЧ"_cp, {}, I, Cert},
  }};
}();

// The codes a sheet stores that the dictionary does not list.
inline constexpr std::array<TSheetCode, 61> kSheetFields = [] {
  using namespace sheet;
  return std::array<TSheetCode, 61>{{
      {"ДЕС"_cp, {}, N, Calc},     {"ЧТВ"_cp, {}, N, Calc},     {"ФСНБ"_cp, {}, D, Calc},    {"ФСКБ"_cp, {}, D, Calc},
      {"КАД"_cp, {}, T, Calc},     {"БРД1"_cp, {}, N, Calc},    {"БРД2"_cp, {}, N, Calc},    {"СрДн"_cp, {}, N, Calc},
      {"СУМРОТ"_cp, {}, N, Calc},  {"НЧСВСЕ"_cp, {}, N, Calc},  {"ПСДр"_cp, {}, D, Calc},    {"ПС1p"_cp, {}, Fl, Calc},
      {"ПС2p"_cp, {}, Fl, Calc},   {"ПСРс"_cp, {}, N, Calc},    {"ПСЕж"_cp, {}, N, Calc},    {"ФПН"_cp, {}, Fl, Calc},
      {"ДСРХ"_cp, {}, D, Reg},     {"ДЕТДок"_cp, {}, T, Reg},   {"КТСФ"_cp, {}, T, Reg},     {"ТПУС"_cp, {}, T, Reg},
      {"ФРБН"_cp, {}, T, Reg},     {"ЛПРВ"_cp, {}, T, Reg},     {"ЗМОТ"_cp, {}, T, Reg},     {"БЛИ"_cp, {}, T, Cert},
      {"БЛОГРН"_cp, {}, T, Cert},  {"БЛКДнз"_cp, {}, T, Cert},  {"БЛДДнз"_cp, {}, T, Cert},  {"БЛКИнз"_cp, {}, T, Cert},
      {"УКД1нз"_cp, {}, T, Cert},  {"УКД2нз"_cp, {}, T, Cert},  {"ДНГП1"_cp, {}, D, Cert},   {"ДНГП2"_cp, {}, D, Cert},
      {"ДНГП3"_cp, {}, D, Cert},   {"ДКТР1Д"_cp, {}, T, Cert},  {"ДКФИ1Д"_cp, {}, T, Cert},  {"ДКТР2Д"_cp, {}, T, Cert},
      {"ДКФИ2Д"_cp, {}, T, Cert},  {"ДКТР3Д"_cp, {}, T, Cert},  {"ДКФИ3Д"_cp, {}, T, Cert},  {"ИНОЕнз"_cp, {}, T, Cert},
      {"РеСММ"_cp, {}, N, Cert},   {"РеНЕСММ"_cp, {}, N, Cert}, {"ФМЛШ"_cp, {}, T, Child},   {"ИМЛШ"_cp, {}, T, Child},
      {"ОМЛШ"_cp, {}, T, Child},   {"ССРЖ"_cp, {}, T, Child},   {"НСРЖ"_cp, {}, T, Child},   {"ДСРЖ"_cp, {}, D, Child},
      {"ОЧРД"_cp, {}, N, Child},   {"ЛИШМ"_cp, {}, I, Child},   {"ПРКЗ"_cp, {}, T, Child},   {"ПРКЗД"_cp, {}, D, Child},
      {"ПАМА"_cp, {}, I, Child},   {"ПАМАНМ"_cp, {}, T, Child}, {"ПАМАДТ"_cp, {}, D, Child}, {"ДаВып"_cp, {}, D, Tax},
      {"ДаНал"_cp, {}, D, Tax},    {"РасНДФЛ"_cp, {}, Fl, Tax}, {"КодНДФЛ"_cp, {}, T, Tax},  {"НазНДФЛ"_cp, {}, T, Tax},
      {"СумКНДФЛ"_cp, {}, N, Tax},
  }};
}();

static_assert(!kSheetDictionary.back().Code.empty() && !kSheetFields.back().Code.empty(), "every row filled");

// The codes the frame and the calculation name.
inline constexpr std::string_view kKod = "КОД"_cp;  // the person's employee card key
inline constexpr std::string_view kTnm = "ТНМ"_cp;
inline constexpr std::string_view kFio = "ФИО"_cp;
inline constexpr std::string_view kAccrued = "ДаВып"_cp;  // the benefit accrued, DD.MM.YYYY
inline constexpr std::string_view kPaid = "ДаНал"_cp;     // paid and the tax withheld

// The reasons of a sheet (ПРЧ), by their item numbers.
enum TReason : int {
  kReasonIllness = 0,
  kReasonCare = 1,
  kReasonVoluntary = 2,
  kReasonMaternity = 3,
  kReasonChildCare = 4,
  kReasonBirth = 5,
  kReasonEarly = 6,
};
inline constexpr int kReasonCount = 7;

class TMainUse : public brenik::TSheetUse {
 public:
  using TSheetUse::TSheetUse;

  // Header record 1: the library's К, В, И, З, then the captioned codes.
  void HeaderFill(TQzBase& record, int n) override;
  // больничный ... больничном; 256 + case the plural; else empty.
  std::string Noun(int kind, int wordCase) override;
};

}  // namespace brenik16
