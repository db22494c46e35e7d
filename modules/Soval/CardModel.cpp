#include "modules/Soval/CardModel.h"

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval {

void TLineCard::PersonShow(const std::string& key) {
  Texts.PersonKey = key;
  Texts.Tn = Pickers ? Pickers->NumberOf(key) : std::string();
  Texts.Fio = Pickers ? Pickers->NameOf(key) : std::string();
}

void TLineCard::CodeShow(const std::string& key) {
  Texts.CodeKey = key;
  Texts.Code = Pickers ? Pickers->CodeOf(key) : std::string();
  Texts.Name = Pickers ? Pickers->CodeNameOf(key) : std::string();
}

namespace {

// A choice in a bound module, started at `text`; true with the chosen text in it.
bool Chosen(TLinePickers* pickers, bool (TLinePickers::*choose)(std::string&), std::string& text) {
  std::string chosen = text;
  if (!pickers || !(pickers->*choose)(chosen)) return false;
  text = chosen;
  return true;
}

}  // namespace

bool TLineCard::PersonChoose() {
  std::string key = Texts.PersonKey;
  if (!Chosen(Pickers, &TLinePickers::PersonChoose, key)) return false;
  PersonShow(key);
  return true;
}

void TLineCard::PersonByNumber() { PersonShow(Pickers ? Pickers->PersonKeyOf(Texts.Tn) : std::string()); }

bool TLineCard::CodeChoose() {
  std::string key = Texts.CodeKey;
  if (!Chosen(Pickers, &TLinePickers::CodeChoose, key)) return false;
  CodeShow(key);
  return true;
}

void TLineCard::CodeByNumber() { CodeShow(Pickers ? Pickers->CodeKeyOf(Texts.Code) : std::string()); }

bool TLineCard::TariffChoose() { return Chosen(Pickers, &TLinePickers::TariffChoose, Texts.KNbf); }

void TLineCard::Load(TQzBase& record) {
  auto get = [&](std::string_view field) { return StrTrim(record.FieldGet(field, "")); };
  TLineTexts& t = Texts;
  t.PersonKey = get(kKod);
  t.Tn = get(kTnm);
  t.Fio = Pickers ? Pickers->NameOf(t.PersonKey) : std::string();
  t.CodeKey = get(kNuk);
  t.Code = get(kNach);
  t.Name = get(kNaz);
  t.Sum = get(kSum);
  t.Deb = get(kDeb);
  t.Krd = get(kKrd);
  t.Sskd = get(kSskd);
  t.Kskd = get(kKskd);
  t.Fixed = TextToInt(get(kRskd));
  t.Svych = get(kSvych);
  t.Kvych = get(kKvych);
  t.PrVych = get(kPrVych);
  t.Kved = get(kKved);
  t.Otd = get(kOtd);
  t.Bud = get(kBud);
  t.KNbf = get(kKNbf);
}

void TLineCard::Store(TQzBase& record) const {
  const TLineTexts& t = Texts;
  const std::pair<std::string_view, const std::string*> fields[] = {
      {kKod, &t.PersonKey}, {kTnm, &t.Tn},  {kFio, &t.Fio}, {kNuk, &t.CodeKey}, {kNach, &t.Code}, {kNaz, &t.Name},
      {kSum, &t.Sum},       {kDeb, &t.Deb}, {kKrd, &t.Krd}, {kSskd, &t.Sskd},   {kKskd, &t.Kskd}};
  for (auto [field, value] : fields)
    if (StoresName || field != kFio) record.FieldSet(field, StrTrim(*value));
  record.FieldSet(kRskd, t.Fixed == 1 ? "1" : "");
  const std::pair<std::string_view, const std::string*> rest[] = {
      {kSvych, &t.Svych}, {kKvych, &t.Kvych}, {kPrVych, &t.PrVych}, {kKved, &t.Kved},
      {kOtd, &t.Otd},     {kBud, &t.Bud},     {kKNbf, &t.KNbf}};
  for (auto [field, value] : rest) record.FieldSet(field, StrTrim(*value));
}

}  // namespace soval
