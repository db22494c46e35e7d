#pragma once
// The monthly totals file Soval<MM>.QzB, stated once: the codes of a line's
// fields, the dictionary of header record 1 with its captions, and the marks
// that producing modules write into КВЕД. Every module that reads or writes
// the file links this unit (modules/common/totals).

#include <array>
#include <string_view>

#include "library/records/QzFieldCaption.h"
#include "platform/codepage.h"

namespace soval {

// The stem of the month's file: Soval<MM>.QzB in the year folder.
inline constexpr std::string_view kTotalsStem = "Soval";

inline constexpr std::string_view kKod = "КОД"_cp;   // the person's card key
inline constexpr std::string_view kTnm = "ТНМ"_cp;   // personnel number
inline constexpr std::string_view kNuk = "НУК"_cp;   // code-book key
inline constexpr std::string_view kNach = "НАЧ"_cp;  // accrual, deduction or tax code
inline constexpr std::string_view kNaz = "НАЗ"_cp;   // the code's name
inline constexpr std::string_view kSum = "СУМ"_cp;   // amount
inline constexpr std::string_view kDeb = "ДЕБ"_cp;
inline constexpr std::string_view kKrd = "КРД"_cp;
inline constexpr std::string_view kSskd = "ССКД"_cp;   // exempt part
inline constexpr std::string_view kKskd = "КСКД"_cp;   // its code
inline constexpr std::string_view kRskd = "РСКД"_cp;   // "1": exemption fixed by hand
inline constexpr std::string_view kSvych = "СВЫЧ"_cp;  // standard tax deduction
inline constexpr std::string_view kKvych = "КВЫЧ"_cp;  // its code
inline constexpr std::string_view kKved = "КВЕД"_cp;   // the mark
inline constexpr std::string_view kOtd = "ОТД"_cp;     // department key
inline constexpr std::string_view kPrm = "ПРМ"_cp;     // note, never written here
inline constexpr std::string_view kFio = "ФИО"_cp;
inline constexpr std::string_view kKzr = "КЗР"_cp;       // result target of the card row
inline constexpr std::string_view kBud = "БЮД"_cp;       // funding budget
inline constexpr std::string_view kPrVych = "ПрВЫЧ"_cp;  // deduction already taken
inline constexpr std::string_view kKNbf = "кНБФ"_cp;     // contribution code

// Header record 1 after К, В, И, З, in this order.
inline constexpr std::array<TQzFieldCaption, 21> kDictionary = {{
    {kKod, "Код человека"_cp},
    {kTnm, "Табельный номер ???"_cp},
    {kNuk, "Начисление удержание (K-код)"_cp},
    {kNach, "Начисление удержание"_cp},
    {kNaz, "Название ???"_cp},
    {kSum, "Сумма"_cp},
    {kDeb, "Дебет"_cp},
    {kKrd, "Кредит"_cp},
    {kSskd, "Сумма скидки"_cp},
    {kKskd, "Код скидки"_cp},
    {kRskd, "Рассчитанная скидка"_cp},
    {kSvych, "Сумма вычета"_cp},
    {kKvych, "Код вычета"_cp},
    {kKved, "Код ведомости"_cp},
    {kOtd, "Отдел"_cp},
    {kPrm, "Примечание"_cp},
    {kFio, "Фамилия И О"_cp},
    {kKzr, "Куда записываем результат"_cp},
    {kBud, "Бюджеты"_cp},
    {kPrVych, "Вычет (учтено)"_cp},
    {kKNbf, "Код взносов"_cp},
}};

// The marks of producing modules: a prefix followed by the document's key,
// or "ПРНУ" alone for other accruals and deductions. Any other non-empty
// КВЕД is the key of a pay statement's header.
inline constexpr std::array<std::string_view, 7> kMarkPrefixes = {"БЛ_"_cp,  "БС_"_cp, "БЛА_"_cp, "ОТ_"_cp,
                                                                  "Д1Н_"_cp, "Д2_"_cp, "МВ_"_cp};
inline constexpr std::string_view kMarkOther = "ПРНУ"_cp;

}  // namespace soval
