#pragma once
// The certificates of a report: People.QzB in the report's working folder,
// one record per person (form 2-NDFL), and TP050Use, its record class.
//
// A record holds the person's fields, the number of its rate sections
// (СтавКол) and each section i (0, 1, ...) under codes made of i, "_" and the
// section code (0_НС%, 1_УУ, ...). A section's repeated groups are parallel
// repeated fields: the k-th value of each code of a group is line k. Codes
// of earlier versions may stand behind a section's prefix too; nothing here
// reads them.
//
// Three codes mix alphabets and are spelt here, and only here: "ФTN" and
// "ФPr" are the Cyrillic Ф followed by Latin letters, "Nk" is Latin.

#include <array>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "platform/codepage.h"

namespace p050 {

// ---- Person fields ----
inline constexpr std::string_view kNumber = "ФН"_cp;  // certificate number
inline constexpr std::string_view kTabNumber = "Ф"_cp
                                               "TN";  // personnel number (Latin TN)
inline constexpr std::string_view kSurname = "ФФ"_cp;
inline constexpr std::string_view kName = "ФИ"_cp;
inline constexpr std::string_view kPatronymic = "ФО"_cp;
inline constexpr std::string_view kInn = "ФИНН"_cp;
inline constexpr std::string_view kStatus = "ФС"_cp;  // taxpayer status "1".."6"
inline constexpr std::string_view kSign = "Ф"_cp
                                          "Pr";            // certificate sign "1".."4" (Latin Pr)
inline constexpr std::string_view kDocCode = "ФМ"_cp;      // identity document's code
inline constexpr std::string_view kDocNumber = "ФМн"_cp;   // its series and number
inline constexpr std::string_view kBorn = "ФДр"_cp;        // YYYYMMDD
inline constexpr std::string_view kCitizenship = "ФГ"_cp;  // country code
inline constexpr std::string_view kCorrection = "Nk";      // "00" primary, "99" annulling
inline constexpr std::string_view kResidence = "ЖС"_cp;    // country of residence
inline constexpr std::string_view kAddressAbroad = "ЖА"_cp;
inline constexpr std::string_view kInnAbroad = "ЖИНН"_cp;
inline constexpr std::string_view kSections = "СтавКол"_cp;  // number of rate sections
// The Russian address as the classifier gives it, in its order: country
// code and name, postcode, region, district, town, settlement and street
// (each code, name, abbreviation), house, building, flat.
inline constexpr std::array<std::string_view, 21> kAddress = {
    "РС"_cp,  "РСН"_cp, "РИ"_cp,  "РР"_cp,  "РРН"_cp, "РРС"_cp, "РЙ"_cp,  "РЙН"_cp, "РЙС"_cp, "РГ"_cp, "РГН"_cp,
    "РГС"_cp, "РП"_cp,  "РПН"_cp, "РПС"_cp, "РУ"_cp,  "РУН"_cp, "РУС"_cp, "РД"_cp,  "РО"_cp,  "РК"_cp};
// Their captions in the dictionaries (the report's parameter record keeps an
// address under the same codes).
inline constexpr std::array<std::string_view, 21> kAddressCaptions = {"Страна (код)"_cp,
                                                                      "Страна (Наименование)"_cp,
                                                                      "Почтовый индекс"_cp,
                                                                      "Регион (Код)"_cp,
                                                                      "Регион (Наименование)"_cp,
                                                                      "Регион (Сокращение)"_cp,
                                                                      "Район (Код)"_cp,
                                                                      "Район (Наименование)"_cp,
                                                                      "Район (Сокращение)"_cp,
                                                                      "Город (Код)"_cp,
                                                                      "Город (Наименование)"_cp,
                                                                      "Город (Сокращение)"_cp,
                                                                      "Населенный пункт (Код)"_cp,
                                                                      "Населенный пункт (Наименование)"_cp,
                                                                      "Населенный пункт (Сокращение)"_cp,
                                                                      "Улица (Код)"_cp,
                                                                      "Улица (Наименование)"_cp,
                                                                      "Улица (Сокращение)"_cp,
                                                                      "Дом"_cp,
                                                                      "Корпус"_cp,
                                                                      "Квартира"_cp};

// ---- Section fields (behind the prefix "<i>_") ----
inline constexpr std::string_view kRateLetter = "НСк"_cp;  // a stored "д" reads as "Ы", "п" as "Н"
inline constexpr std::string_view kRate = "НС%"_cp;
inline constexpr std::string_view kRateNote = "НС%й"_cp;
// monthly incomes and deductions, one value each per line
inline constexpr std::string_view kLineMonth = "ДВМ"_cp;
inline constexpr std::string_view kLineIncomeCode = "ДВК"_cp;
inline constexpr std::string_view kLineIncome = "ДВУ"_cp;
inline constexpr std::string_view kLineDeductionCode = "ДВк"_cp;
inline constexpr std::string_view kLineDeduction = "ДВу"_cp;
inline constexpr std::string_view kIncome = "УУ"_cp;  // money "0.00"
inline constexpr std::string_view kTaxable = "УО"_cp;
inline constexpr std::string_view kStandard = "СИУс"_cp;
inline constexpr std::string_view kSocial = "СИУц"_cp;
inline constexpr std::string_view kProperty = "СИУи"_cp;
inline constexpr std::string_view kOther = "СИУп"_cp;
// deduction notifications, one value each per notification
inline constexpr std::string_view kNoticeType = "УВЕт"_cp;
inline constexpr std::string_view kNoticeOffice = "УВЕф"_cp;
inline constexpr std::string_view kNoticeNumber = "УВЕн"_cp;
inline constexpr std::string_view kNoticeDate = "УВЕд"_cp;
inline constexpr std::string_view kTaxComputed = "НИ"_cp;  // whole roubles "0"
inline constexpr std::string_view kTaxAdvance = "НА"_cp;
inline constexpr std::string_view kTaxWithheld = "НУ"_cp;
inline constexpr std::string_view kTaxTransferred = "НП"_cp;
inline constexpr std::string_view kTaxNotWithheld = "НД+"_cp;
inline constexpr std::string_view kTaxExcess = "НД-"_cp;
// codes of earlier versions
inline constexpr std::array<std::string_view, 13> kSectionOlder = {
    "СИн"_cp, "СИд"_cp, "СИфнс"_cp, "СЦн"_cp, "СЦд"_cp, "СЦфнс"_cp, "НПв"_cp,
    "НПз"_cp, "НПу"_cp, "Нфнс"_cp,  "НАн"_cp, "НАд"_cp, "НАфнс"_cp};

// The code of a section's field: "<section>_<code>".
std::string Section(int section, std::string_view code);

}  // namespace p050

class TP050Use : public TQzBUseIt {
 public:
  TP050Use();

  // Header record 1: the library's fields, then the dictionary in its order.
  void HeaderFill(TQzBase& record, int n) override;
  // "справка о доходах" in the singular cases; no plural.
  std::string Noun(int kind, int wordCase) override;
  // The record in messages: surname, first name and patronymic, untrimmed.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};
