/*
 * Moves a sheet between its record and the model by field code. One table ties each stored code to
 * a text member, or to null where a flag, a number or the personnel mode has to be converted.
 * Store walks that table, while Load walks a second list in an order of its own, because a
 * listener may recalculate as the fields arrive. A new code has to be considered for both lists,
 * and one with a null member needs a branch in both functions.
 */
#include "modules/Brenik11a/Sheet.h"

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/SheetFields.h"

namespace brenik {

namespace {

using TText = std::string TSheetModel::*;
// The fields the card writes, in the file's order; a null member is one of
// the fields with a rule of its own.
struct TField {
  std::string_view Code;
  TText Text;
};
// Load finds its text members here too, so a plain text code listed only in kLoadOrder would be
// read but put nowhere. The sheet key shown in LabelCod is not in the table, so Store does not
// write it.
constexpr TField kFields[] = {
    {kDec, &TSheetModel::EditDec},
    {kStav, &TSheetModel::EditStav},
    {kOtd, &TSheetModel::LabelKodOtd},
    {kKod, &TSheetModel::Kod},
    {kTnm, &TSheetModel::EditTn},
    {kFio, &TSheetModel::EditFio},
    {kStart, &TSheetModel::EditSt},
    {kEnd, &TSheetModel::EditFn},
    {kKad, nullptr},
    {kPercent, &TSheetModel::EditPr},
    {kReason, nullptr},
    {"СУМ1"_cp, &TSheetModel::Edit1},
    {kDivisor, &TSheetModel::EditT1},
    {"СУМ2"_cp, &TSheetModel::Edit2},
    {"СУМ3"_cp, &TSheetModel::Edit3},
    {"СУМ4"_cp, &TSheetModel::Edit4},
    {"НЧ2"_cp, &TSheetModel::EditC_Or},
    {"НЧФ"_cp, &TSheetModel::EditC_Fss},
    {"НАЗ2"_cp, &TSheetModel::EditNch_Or},
    {"НАЗФ"_cp, &TSheetModel::EditNch_Fss},
    {"ДН2"_cp, &TSheetModel::EditD_Or},
    {"ДНФ"_cp, &TSheetModel::EditD_Fss},
    {"СМ2"_cp, &TSheetModel::EditSym_Or},
    {"СМФ"_cp, &TSheetModel::EditSym_Fss},
    {"НДФК"_cp, &TSheetModel::EditKNDFL},
    {"НДФН"_cp, &TSheetModel::EditNNDFL},
    {"НДФС"_cp, &TSheetModel::EditSNDFL},
    {"ФсНДФК"_cp, &TSheetModel::EditKFssNDFL},
    {"ФсНДФН"_cp, &TSheetModel::EditNFssNDFL},
    {"ФсНДФС"_cp, &TSheetModel::EditSFssNDFL},
    {"УДФ1"_cp, &TSheetModel::EditKodF1},
    {"УДК1"_cp, &TSheetModel::EditKF1},
    {"УДН1"_cp, &TSheetModel::EditNF1},
    {"УДС1"_cp, &TSheetModel::EditSF1},
    {"УДФ2"_cp, &TSheetModel::EditKodF2},
    {"УДК2"_cp, &TSheetModel::EditKF2},
    {"УДН2"_cp, &TSheetModel::EditNF2},
    {"УДС2"_cp, &TSheetModel::EditSF2},
    {"УДФ3"_cp, &TSheetModel::EditKodF3},
    {"УДК3"_cp, &TSheetModel::EditKF3},
    {"УДН3"_cp, &TSheetModel::EditNF3},
    {"УДС3"_cp, &TSheetModel::EditSF3},
    {"БРД1"_cp, &TSheetModel::EditK_D1},
    {"БРД2"_cp, &TSheetModel::EditK_D2},
    {kAllowanceWritten, nullptr},
    {"ПСЕж"_cp, &TSheetModel::EditPocob},
    {"ПСРс"_cp, &TSheetModel::EditRasSym},
    {"ПСДр"_cp, &TSheetModel::EditDRR},
    {kFirstChild, nullptr},
    {kSecondChild, nullptr},
    {kMinWage, nullptr},
};

// The card's order of filling its controls: the earnings before the stored
// sums and the allowance, so the recalculation the earnings start comes
// first.
constexpr std::string_view kLoadOrder[] = {kDec,        kStav,
                                           kOtd,        kQzFieldCode,
                                           kKod,        kTnm,
                                           kFio,        kReason,
                                           kStart,      kEnd,
                                           kKad,        kPercent,
                                           kDivisor,    "СУМ1"_cp,
                                           "СУМ2"_cp,   "СУМ3"_cp,
                                           "СУМ4"_cp,   "НЧ2"_cp,
                                           "НЧФ"_cp,    "НАЗ2"_cp,
                                           "НАЗФ"_cp,   "ДН2"_cp,
                                           "ДНФ"_cp,    "СМ2"_cp,
                                           "СМФ"_cp,    "НДФК"_cp,
                                           "НДФН"_cp,   "НДФС"_cp,
                                           "ФсНДФК"_cp, "ФсНДФН"_cp,
                                           "ФсНДФС"_cp, "УДФ1"_cp,
                                           "УДК1"_cp,   "УДН1"_cp,
                                           "УДС1"_cp,   "УДФ2"_cp,
                                           "УДК2"_cp,   "УДН2"_cp,
                                           "УДС2"_cp,   "УДФ3"_cp,
                                           "УДК3"_cp,   "УДН3"_cp,
                                           "УДС3"_cp,   "БРД1"_cp,
                                           "БРД2"_cp,   kAllowanceWritten,
                                           kFirstChild, kSecondChild,
                                           "ПСЕж"_cp,   "ПСРс"_cp,
                                           "ПСДр"_cp,   kMinWage};

// Null comes back both for a code with a rule of its own and for one not in the table, which is
// why Load tests the special codes first.
TText TextOf(std::string_view code) {
  for (const TField& f : kFields)
    if (f.Code == code) return f.Text;
  return nullptr;
}

// Codes without a default here fall back to an empty text, so an absent flag loads as false and an
// absent mode as a period not written.
std::string_view DefaultOf(std::string_view code) {
  if (code == kDec) return "2";
  if (code == kStav) return "1";
  if (code == kDivisor) return "730";
  return {};
}

}  // namespace

// The caption names what the next click does, so it is the reverse of the present state.
std::string TSheetModel::BestorCaption() const {
  return std::string(PeriodWritten ? "Удалить из Драмина"_cp : "Запись в Драмин"_cp);
}

std::string TSheetModel::CardCaption() const {
  return std::string(AllowanceWritten ? "Удалить из Карточки сотрудника"_cp : "Добавить в Карточку сотрудника"_cp);
}

// Each member is set before OnChange is told. A listener therefore sees new values for the codes
// already passed and the former values for those still to come. What it computes into a later
// field is replaced when that field's turn comes: sums recalculated on СУМ1 give way to the stored
// СМ2 and СМФ.
void TSheetModel::Load(TQzBase& record) {
  for (std::string_view code : kLoadOrder) {
    const std::string v = StrTrim(record.FieldGet(code, DefaultOf(code)));
    if (code == kQzFieldCode) {
      LabelCod = v;
    } else if (code == kReason) {
      ComboBox1 = TextToInt(v);
    } else if (code == kKad) {
      Kad = v;
      // The mode doubles as the flag: a non-empty text means the period stands in the personnel
      // file.
      PeriodWritten = !v.empty();
    } else if (code == kAllowanceWritten) {
      AllowanceWritten = v == "1";
    } else if (code == kFirstChild) {
      RadioButton3 = v == "1";
    } else if (code == kSecondChild) {
      RadioButton4 = v == "1";
    } else if (code == kMinWage) {
      RadioButton1 = v == "1";
    } else if (TText t = TextOf(code)) {
      this->*t = v;
    }
    // Taken before the listener hears of the code. It keeps the person the sheet was opened with
    // even if Kod changes later, and SovalUpdate hands on both.
    if (code == kKod) KodOpened = v;
    // the divisor as stored is no entry of the user's
    if (code == "БРД2"_cp) DivisorEntered = false;
    if (OnChange) OnChange(code);
  }
}

// Sets each code of the table, empty texts included, so a cleared box replaces the earlier value
// instead of leaving it in the record.
void TSheetModel::Store(TQzBase& record) const {
  for (const TField& f : kFields) {
    std::string v;
    // The mode goes out only while PeriodWritten holds, so a leftover Kad is not read back as a
    // written period. The allowance flag is stored as 1 or empty, the radio buttons as 1 or 0;
    // Load compares with 1 alone, so both forms of "no" read as false.
    if (f.Text) v = StrTrim(this->*f.Text);
    else if (f.Code == kKad) v = PeriodWritten ? StrTrim(Kad) : "";
    else if (f.Code == kReason) v = std::to_string(ComboBox1);
    else if (f.Code == kAllowanceWritten) v = AllowanceWritten ? "1" : "";
    else if (f.Code == kFirstChild) v = RadioButton3 ? "1" : "0";
    else if (f.Code == kSecondChild) v = RadioButton4 ? "1" : "0";
    else if (f.Code == kMinWage) v = RadioButton1 ? "1" : "0";
    record.FieldSet(f.Code, v);
  }
}

}  // namespace brenik
