/*
 * Gives certificate records their field dictionary, their name in messages and the codes of their
 * rate sections. The captions lie in two tables here with the address arrays of the header between
 * them, and HeaderFill writes the three in that order into header record 1.
 */
#include "modules/Gorva218a/P050Use.h"

#include <utility>

#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"

namespace p050 {

// Sections count from 0: Section(1, kIncome) gives "1_УУ". The number is not checked.
std::string Section(int section, std::string_view code) { return IntToText(section) + "_" + std::string(code); }

namespace {

// Header record 1: every code of the certificate with its caption, in order,
// the address after the correction number.
const std::pair<std::string_view, std::string_view> kPersonDictionary[] = {
    {kQzFieldCode, kQzCaptionCode},
    {kQzFieldClaim, kQzCaptionClaim},
    {kQzFieldEdit, kQzCaptionEdit},
    {kQzFieldBusy, kQzCaptionBusy},
    {kNumber, "Номер справки"_cp},
    {kTabNumber, "Табельный номер"_cp},
    {kSurname, "Фамилия"_cp},
    {kName, "Имя"_cp},
    {kPatronymic, "Отчество"_cp},
    {kInn, "ИНН"_cp},
    {kStatus, "Статус"_cp},
    {kSign, "Признак"_cp},
    {kDocCode, "Документ"_cp},
    {kDocNumber, "Серия, Номер"_cp},
    {kBorn, "Дата рождения"_cp},
    {kCitizenship, "Гражданство"_cp},
    {kCorrection, "Номер корректировки"_cp},
};
// Continues after the address. Section codes stand here without their "<i>_" prefix, so one
// caption serves a code in every section.
const std::pair<std::string_view, std::string_view> kDictionary[] = {
    {kResidence, "Страна проживания (код)"_cp},
    {kAddressAbroad, "Адрес вне России"_cp},
    {kInnAbroad, "ИНН в стране прожаивания"_cp},
    {kSections, "Количество ставок"_cp},
    {kRateLetter, "Налоговая ставка (код)"_cp},
    {kRate, "Налоговая ставка (%)"_cp},
    {kRateNote, "Налоговая ставка (комментарий)"_cp},
    {kLineMonth, "Доходы и вычеты (месяц)"_cp},
    {kLineIncomeCode, "Доходы и вычеты (код дохода)"_cp},
    {kLineIncome, "Доходы и вычеты (сумма дохода)"_cp},
    {kLineDeductionCode, "Доходы и вычеты (код вычета)"_cp},
    {kLineDeduction, "Доходы и вычеты (сумма вычета)"_cp},
    {kIncome, "Сумма дохода"_cp},
    {kTaxable, "Облагаемая сумма"_cp},
    {kStandard, "Вычеты (сумма стандартных)"_cp},
    {kSocial, "Вычеты (сумма социальных)"_cp},
    {kProperty, "Вычеты (сумма имущественных)"_cp},
    {kOther, "Вычеты (сумма прочих)"_cp},
    {kNoticeType, "Уведомление (тип)"_cp},
    {kNoticeOffice, "Уведомление (ФНС)"_cp},
    {kNoticeNumber, "Уведомление (номер)"_cp},
    {kNoticeDate, "Уведомление (дата)"_cp},
    {kTaxComputed, "Налог исчисленный"_cp},
    {kTaxAdvance, "Налог аванс"_cp},
    {kTaxWithheld, "Налог удержанный"_cp},
    {kTaxTransferred, "Налог перечисленный"_cp},
    {kTaxNotWithheld, "Долг по налогу (долг)"_cp},
    {kTaxExcess, "Долг по налогу (переплата)"_cp},
};

}  // namespace
}  // namespace p050

TP050Use::TP050Use() = default;

// The library's part runs for each header record, the dictionary for record 1 only.
void TP050Use::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const auto& [code, caption] : p050::kPersonDictionary) record.FieldSet(code, caption);
  // One index walks both arrays, so a code added to kAddress needs its caption at the same place
  // in kAddressCaptions.
  for (std::size_t i = 0; i < p050::kAddress.size(); ++i) record.FieldSet(p050::kAddress[i], p050::kAddressCaptions[i]);
  for (const auto& [code, caption] : p050::kDictionary) record.FieldSet(code, caption);
}

// Cases 0 to 5 follow the Russian order from nominative to prepositional; dative (2) and
// prepositional (5) share a form. Other numbers give an empty string, and the kind makes no
// difference.
std::string TP050Use::Noun(int /*kind*/, int wordCase) {
  switch (wordCase) {
    case 0: return std::string("справка о доходах"_cp);
    case 1: return std::string("справки о доходах"_cp);
    case 2:
    case 5: return std::string("справке о доходах"_cp);
    case 3: return std::string("справку о доходах"_cp);
    case 4: return std::string("справкой о доходах"_cp);
    default: return {};
  }
}

// Missing parts count as empty but their separators stay: without a patronymic the text ends in a
// space, and with all three missing it is two spaces. Compare it with trimmed text accordingly.
void TP050Use::CodeOf(int /*kind*/, TQzBase& record, std::string& code) {
  code = record.FieldGet(p050::kSurname, "") + " " + record.FieldGet(p050::kName, "") + " " +
         record.FieldGet(p050::kPatronymic, "");
}
