/*
 * Moves three settings records between their fields and class members. Each constructor names its
 * record and sets starting values from the rules the build hands over; HeaderDescribe supplies the
 * captions, and ReadFields and WriteFields carry the values, texts trimmed both ways. The year
 * parameters are driven by one table, kTexts, so clearing, reading and writing stay in step when a
 * text is added there.
 */
#include "modules/Tiral/Settings.h"

#include <array>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzFieldCaption.h"

namespace tiral {

// ---- Working year ----

TWorkingYear::TWorkingYear(TWorkingYearRules rules) : Rules(std::move(rules)) {
  Name = kIniMain;
  // Needs Rules, which the initialiser list has already set. Called from a constructor, it is this
  // class's own Clear that runs.
  Clear();
}

TWorkingYear::~TWorkingYear() { Clear(); }

void TWorkingYear::HeaderDescribe(TQzBase& base) { base.FieldSet(kIniYear, "Рабочий год"_cp); }
void TWorkingYear::Clear() { Year = Rules.Cleared; }
// Two defaults are at work: a cleared object holds Rules.Cleared, a record without the field gives
// Rules.Missing, by default "2010" and "2016".
void TWorkingYear::ReadFields(TQzBase& base) { Year = StrTrim(base.FieldGet(kIniYear, Rules.Missing)); }
void TWorkingYear::WriteFields(TQzBase& base) { base.FieldSet(kIniYear, StrTrim(Year)); }

// ---- Local record ----

TLocalSettings::TLocalSettings(TLocalRules rules) : Rules(std::move(rules)), Viewer(Rules.New) { Name = kIniLocal; }

// Empties the viewer directly, because Clear would put Rules.BeforeRead into it.
TLocalSettings::~TLocalSettings() { Viewer.clear(); }

// With ReadCreates off, a named file that does not exist is answered here with false and the
// viewer as before a read, and Load is not reached, so the read makes no file. In the other cases
// Load decides.
bool TLocalSettings::LocalRead() {
  if (!Rules.ReadCreates && !FileName.empty() && !BaseExists()) {
    Clear();
    return false;
  }
  return Load();
}

bool TLocalSettings::LocalWrite() { return Save(); }

void TLocalSettings::HeaderDescribe(TQzBase& base) { base.FieldSet(kIniViewer, "Просмотр и печать (файл)"_cp); }
void TLocalSettings::Clear() { Viewer = Rules.BeforeRead; }
void TLocalSettings::ReadFields(TQzBase& base) { Viewer = StrTrim(base.FieldGet(kIniViewer, Rules.Missing)); }
void TLocalSettings::WriteFields(TQzBase& base) { base.FieldSet(kIniViewer, StrTrim(Viewer)); }

// ---- Year parameters ----

namespace {

// These two are whole numbers in the class and so stand outside kTexts; Clear, ReadFields and
// WriteFields each handle them separately.
constexpr std::string_view kMonth = "МЕС"_cp, kPriority = "ЪК"_cp;

// What Clear does with a text: empties it, leaves it alone, or sets it to the payroll type of the
// rules.
enum class TCleared { Empty, Kept, Payroll };

// Ties a field code to the member that holds its value, so one loop can reach them all.
struct TYearText {
  std::string_view Code;
  std::string TYearParameters::*Member;
  TCleared Cleared;
};

using P = TYearParameters;

// The texts in the order they are written.
constexpr std::array<TYearText, 23> kTexts = {{
    {"КОД"_cp, &P::TariffCode, TCleared::Kept},
    {"НАЗ"_cp, &P::TariffName, TCleared::Kept},
    {"ФБ"_cp, &P::RateFederal, TCleared::Empty},
    {"ФСС"_cp, &P::RateAccident, TCleared::Empty},
    {"ФОМС"_cp, &P::RateFoms, TCleared::Empty},
    {"ТОМС"_cp, &P::RateToms, TCleared::Empty},
    {"КОДИНВ"_cp, &P::DisabledTariffCode, TCleared::Kept},
    {"НЗИНВ"_cp, &P::DisabledTariffName, TCleared::Kept},
    {"ПФИНВ"_cp, &P::DisabledRatePension, TCleared::Kept},
    {"ФССИНВ"_cp, &P::DisabledAccidentPercent, TCleared::Kept},
    {"ФОИНВ"_cp, &P::DisabledRateFoms, TCleared::Kept},
    {"ТОДИНВ"_cp, &P::DisabledRateToms, TCleared::Kept},
    {"КОДнер"_cp, &P::ForeignTariffCode, TCleared::Empty},
    {"НЗнер"_cp, &P::ForeignTariffName, TCleared::Empty},
    {"ФССнер"_cp, &P::ForeignRateAccident, TCleared::Empty},
    {"ГОД"_cp, &P::Year, TCleared::Kept},
    {"ЗАР"_cp, &P::PayrollType, TCleared::Payroll},
    {"ПРД"_cp, &P::OrgName, TCleared::Empty},
    {"ИНН"_cp, &P::OrgInn, TCleared::Empty},
    {"КПП"_cp, &P::OrgKpp, TCleared::Empty},
    {"ОКТ"_cp, &P::OrgOkato, TCleared::Empty},
    {"ДРТ"_cp, &P::Director, TCleared::Empty},
    {"БХГ"_cp, &P::Accountant, TCleared::Empty},
}};

// The size must match the entries: a larger number would leave empty entries, and HeaderDescribe
// would set a field with an empty code.
constexpr std::array<TQzFieldCaption, 19> kDictionary = {{
    {kMonth, "Текущий месяц"_cp},
    {"КОД"_cp, "Код предприятия"_cp},
    {"НАЗ"_cp, "Название"_cp},
    {"ФБ"_cp, "Федеральный бюджет (ставка)"_cp},
    {"ФСС"_cp, "Фонд соц.страх (ставка)"_cp},
    {"ФОМС"_cp, "Фомс (ставка)"_cp},
    {"ТОМС"_cp, "Томс (ставка)"_cp},
    {"ГОД"_cp, "Рабочий год"_cp},
    {"ЗАР"_cp, "Тип зарплаты"_cp},
    {"КОДнер"_cp, "Код тарифа (нерезидент)"_cp},
    {"НЗнер"_cp, "Название (нерезидент)"_cp},
    {"ФССнер"_cp, "Фонд соц.страх (ставка) (нерезидент)"_cp},
    {"ПРД"_cp, "Название предприятия"_cp},
    {"ИНН"_cp, "ИНН"_cp},
    {"КПП"_cp, "КПП"_cp},
    {"ОКТ"_cp, "ОКАТО"_cp},
    {"ДРТ"_cp, "Директор"_cp},
    {"БХГ"_cp, "Бухгалтер"_cp},
    {kPriority, "Приоритет кода/категории"_cp},
}};

}  // namespace

TYearParameters::TYearParameters(TYearRules rules) : Rules(std::move(rules)) {
  Name = kIniMain;
  Clear();
}

TYearParameters::~TYearParameters() { Clear(); }

void TYearParameters::HeaderDescribe(TQzBase& base) {
  for (const TQzFieldCaption& c : kDictionary) base.FieldSet(c.Code, c.Caption);
}

// Texts marked Kept match neither branch and hold their old value, so a year set beforehand
// survives a clear.
void TYearParameters::Clear() {
  Month = 0;
  Priority = 0;
  for (const TYearText& t : kTexts) {
    if (t.Cleared == TCleared::Empty) (this->*t.Member).clear();
    else if (t.Cleared == TCleared::Payroll) this->*t.Member = Rules.Payroll;
  }
}

// Month counts from 0 here and from 1 in the record: "12" becomes 11, and a missing field, read as
// "1", becomes 0. Kept matters to Clear alone: a kept text other than the year is overwritten
// here, with an empty one when its field is missing.
void TYearParameters::ReadFields(TQzBase& base) {
  Month = TextToInt(StrTrim(base.FieldGet(kMonth, "1"))) - 1;
  for (const TYearText& t : kTexts) {
    // The year stays as the caller set it, whatever the record says, though WriteFields does store
    // it.
    if (t.Member == &P::Year) continue;
    const std::string def = t.Cleared == TCleared::Payroll ? Rules.Payroll : std::string();
    this->*t.Member = StrTrim(base.FieldGet(t.Code, def));
  }
  Priority = TextToInt(StrTrim(base.FieldGet(kPriority, "")));
}

// Writes the month back counted from 1, so 0 becomes "1", then the texts in table order, then the
// priority.
void TYearParameters::WriteFields(TQzBase& base) {
  base.FieldSet(kMonth, IntToText(Month + 1));
  for (const TYearText& t : kTexts) base.FieldSet(t.Code, StrTrim(this->*t.Member));
  base.FieldSet(kPriority, IntToText(Priority));
}

}  // namespace tiral
