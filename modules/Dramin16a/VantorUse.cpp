#include "modules/Dramin16a/VantorUse.h"

#include <array>
#include <string_view>

#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzKey.h"
#include "modules/common/formats/PersonnelMain.h"

namespace vantor {

std::string TabCodes(const TRowGroup& group) {
  std::string codes;
  for (std::string_view code : group.Read) {
    if (!codes.empty()) codes += '\0';
    codes += code;
  }
  return codes;
}

}  // namespace vantor

// ---- TVantorUse ----

TVantorUse::TVantorUse() {
  InitCount = 1;
  IndexUse = true;
}

TVantorUse::~TVantorUse() = default;

void TVantorUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : vantor::kCardFields) record.FieldSet(f.Code, f.Caption);
}

void TVantorUse::CodeFieldDefine(TQzBase& record, int n) {
  if (n != 1) return;
  for (const TQzFieldCaption& f : vantor::kTreeFields) record.FieldSet(f.Code, f.Caption);
}

void TVantorUse::InitFill(TQzBase& record, int n) {
  if (n != 1) return;
  record.FieldSet(vantor::kGroupKey, vantor::kRootKey);
  record.FieldSet(vantor::kGroupName, vantor::kRootName);
  record.FieldSet(vantor::kGroupsOf, vantor::kRootKey);
  record.FieldSet(kQzFieldClaim, "1");
}

std::string TVantorUse::Noun(int kind, int wordCase) {
  static constexpr std::array<std::string_view, 12> kGroup = {"группа"_cp,  "группы"_cp, "группе"_cp,   "группу"_cp,
                                                              "группой"_cp, "группе"_cp, "группы"_cp,   "групп"_cp,
                                                              "группам"_cp, "группы"_cp, "группами"_cp, "группах"_cp};
  static constexpr std::array<std::string_view, 12> kCard = {
      "карточка"_cp, "карточки"_cp, "карточке"_cp,  "карточку"_cp, "карточкой"_cp,  "карточке"_cp,
      "карточки"_cp, "карточек"_cp, "карточкам"_cp, "карточки"_cp, "карточками"_cp, "карточках"_cp};
  const auto& nouns = kind == vantor::kKindGroup ? kGroup : kCard;
  if (wordCase >= 0 && wordCase <= 5) return std::string(nouns[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(nouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

std::string TVantorUse::CodeField(int kind) {
  return std::string(kind == vantor::kKindGroup ? vantor::kGroupKey : vantor::kCardKey);
}

void TVantorUse::CodeOf(int kind, TQzBase& record, std::string& code) {
  if (kind == vantor::kKindGroup) {
    code = record.FieldGet(vantor::kGroupName, "");
    return;
  }
  code = "(" + record.FieldGet(vantor::kTabNumber, "") + ") " + record.FieldGet(vantor::kSurname, "") + " " +
         record.FieldGet(vantor::kFirstName, "") + " " + record.FieldGet(vantor::kPatronymic, "");
}

std::string TVantorUse::FreeNumber() {
  TQzKey used(1, 255, '0', '9');
  TQzBase base;
  base.Assign(FileName);
  if (base.BaseOpen()) {
    if (base.RecordGo(HeaderCount)) {
      while (base.RecordNext()) {
        if (!base.RecordRead()) continue;
        // a number with a character other than a digit is refused by the set
        const std::string number = StrTrim(base.FieldGet(vantor::kTabNumber, ""));
        if (!number.empty()) used.Add(number);
      }
    }
    base.BaseClose();
    Stamp.SetStamp(base.Stamp());
  }
  // Codes with leading zeros are no numbers: passed over.
  std::string free = used.FirstFree();
  while (!free.empty() && free[0] == '0') {
    used.Add(free);
    free = used.FirstFree();
  }
  return free;
}

// ---- TRememberedCardIni ----

namespace {

// The Х fields in their declared order; their captions for the header.
struct TRemembered {
  std::string TRememberedCardIni::*Text;
  std::string_view Code;
  std::string_view Caption;
};

constexpr std::array<TRemembered, 13> kRemembered = {{
    {&TRememberedCardIni::Surname, "ХФФ"_cp, "Фамилия"_cp},
    {&TRememberedCardIni::FirstName, "ХФИ"_cp, "Имя"_cp},
    {&TRememberedCardIni::Patronymic, "ХФО"_cp, "Отчество"_cp},
    {&TRememberedCardIni::Sex, "ХФП"_cp, "Пол"_cp},
    {&TRememberedCardIni::Inn, "ХФИНН"_cp, "ИНН"_cp},
    {&TRememberedCardIni::BirthDate, "ХФДр"_cp, "Дата рождения"_cp},
    {&TRememberedCardIni::DocumentKind, "ХФМ"_cp, "Документ"_cp},
    {&TRememberedCardIni::DocumentSeries, "ХФМс"_cp, "Серия"_cp},
    {&TRememberedCardIni::DocumentNumber, "ХФМн"_cp, "Номер"_cp},
    {&TRememberedCardIni::Status, "ХФС"_cp, "Статус"_cp},
    {&TRememberedCardIni::Citizenship, "ХФГ"_cp, "Гражданство"_cp},
    {&TRememberedCardIni::ResidenceCountry, "ХЖС"_cp, "Страна проживания (код)"_cp},
    {&TRememberedCardIni::ForeignAddress, "ХЖА"_cp, "Адрес в стране проживания"_cp},
}};

// The header's order of the Х fields (indices into kRemembered).
constexpr std::array<int, 13> kHeaderOrder = {0, 1, 2, 4, 9, 3, 6, 7, 8, 5, 10, 11, 12};

// The address parts are fields 26 to 46 of the card, with the card's captions.
constexpr std::size_t kAddressFirst = 25;
static_assert(vantor::kCardFields[kAddressFirst].Code == vantor::kAddressFields[0]);
static_assert(vantor::kCardFields[kAddressFirst + 20].Code == vantor::kAddressFields[20]);

}  // namespace

TRememberedCardIni::TRememberedCardIni() { Name = std::string("Настройки базы данных"_cp); }

TRememberedCardIni::~TRememberedCardIni() = default;

void TRememberedCardIni::HeaderDescribe(TQzBase& base) {
  for (int i : kHeaderOrder) base.FieldSet(kRemembered[std::size_t(i)].Code, kRemembered[std::size_t(i)].Caption);
  for (std::size_t i = 0; i < Address.size(); ++i) {
    const TQzFieldCaption& f = vantor::kCardFields[kAddressFirst + i];
    base.FieldSet(f.Code, f.Caption);
  }
}

void TRememberedCardIni::Clear() {
  for (const TRemembered& r : kRemembered) (this->*r.Text).clear();
  for (std::string& a : Address) a.clear();
}

void TRememberedCardIni::ReadFields(TQzBase& base) {
  for (const TRemembered& r : kRemembered) this->*r.Text = StrTrim(base.FieldGet(r.Code, ""));
  for (std::size_t i = 0; i < Address.size(); ++i) Address[i] = base.FieldGet(vantor::kAddressFields[i], "");
}

void TRememberedCardIni::WriteFields(TQzBase& base) {
  for (const TRemembered& r : kRemembered) base.FieldSet(r.Code, StrTrim(this->*r.Text));
  for (std::size_t i = 0; i < Address.size(); ++i) base.FieldSet(vantor::kAddressFields[i], StrTrim(Address[i]));
}
