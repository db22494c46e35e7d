/*
 * Carries out the card's actions on its texts, with look-ups going through the modules the clone
 * has bound. PersonKey is the identity: PersonFill derives the number, name, department and
 * accounts from it, and the accounts also depend on the code in Texts.Nch, so a new person or code
 * ends in PersonFill. The two Changed flags gate the leave handlers, so an edit nobody typed into
 * causes no look-up. Load and Store move the texts between card and record; Store writes without
 * checking, as Check is a separate step.
 */
#include "modules/Calvo08a/CardModel.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllNubra08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/records/QzBase.h"
#include "modules/common/QzSisters.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace calvo {

using namespace soval;

namespace {

constexpr std::string_view kAttention = "Внимание!"_cp;
constexpr std::string_view kMessage = "Сообщение"_cp;

// The handlers' rule: a module not loaded shows its message and nothing
// else happens; otherwise it is opened around the work.
template <class Body>
bool Through(TQzDll* module, Body&& body) {
  // A null module gives false at once, with no message and without running the body. Callers that
  // need more than this result set a local variable inside the body.
  return module && QzGuardedCall(*module, std::forward<Body>(body), false);
}

void NotFilled(std::string_view field) {
  MsgTextOK(kAttention,
            S("\rПоле \""_cp) + std::string(field) +
                S("\" не заполнено!\r\rПоле должно быть заполнено обязательно!\r"_cp),
            "OK");
}

}  // namespace

// Opens the card module itself, because CodeChoose and NchLeave call it with only the code book
// open; from TnLeave and PersonChoose the opening is nested. Each successful Alarm is paired with
// the Retreat at the end, and a failed start returns earlier with the texts untouched.
void TOtherCard::PersonFill() {
  TKarsenCards* cards = Context.Cards;
  if (!cards) return;
  if (cards->Unloaded()) {
    cards->MissingMessage();
    return;
  }
  if (cards->Alarm() == 0) return;
  TOtherTexts& t = Texts;
  if (!PersonKey.empty()) {
    t.Kod = PersonKey;
    t.Tn = cards->FindTNOfK(PersonKey, "");
    t.Fio = cards->FindFIOOfK(PersonKey, "");
    const std::string department = cards->FindParvisOfK(PersonKey, "");
    // An empty department is filled silently, a different one is put to the user. With "5" on the
    // card and "7" for the person, answer 1 writes 7 and any other answer keeps 5.
    if (StrTrim(t.Otd).empty()) {
      t.Otd = department;
    } else if (StrTrim(t.Otd) != department) {
      const std::string text = "\r(" + t.Tn + ") \"" + t.Fio + "\"" + S("\rотносится к отделу ("_cp) + department +
                               ")," + S("\rа сумма записывается по отделу ("_cp) + t.Otd + ")." +
                               S("\r\rУказать отдел ("_cp) + department + ")" + S("\rили оставить ("_cp) + t.Otd +
                               ")?\r";
      if (MsgOKCancel(kAttention, S("Отдел ("_cp) + department + ")", "Оставить так"_cp, text) == 1) t.Otd = department;
    }
    // Cleared before the look-up, so that a person and code without accounts do not keep the
    // accounts of the previous pair.
    t.Deb.clear();
    t.Krd.clear();
    std::string deb, krd;
    if (cards->FindDebKred_K_NU(PersonKey, StrTrim(t.Nch), deb, krd)) {
      t.Deb = deb;
      t.Krd = krd;
    }
  } else {
    // Without a person the department goes too, while the code, its name and the sum stay.
    for (std::string* s : {&t.Kod, &t.Tn, &t.Fio, &t.Otd, &t.Deb, &t.Krd}) s->clear();
  }
  TnChanged = false;
  cards->Retreat();
}

// An unknown number leaves PersonKey empty, and PersonFill then clears the typed number along with
// the other person texts. The result stays false if the body never runs.
bool TOtherCard::TnLeave() {
  if (!TnChanged) return false;
  bool found = false;
  Through(Context.Cards, [&] {
    PersonKey = Context.Cards->FindKOfTN(StrTrim(Texts.Tn), "");
    PersonFill();
    found = !PersonKey.empty();
    return true;
  });
  TnChanged = false;
  return found;
}

bool TOtherCard::PersonChoose() {
  return Through(Context.Cards, [&] {
    // The choice works on a copy, so a cancelled one leaves PersonKey and the texts as they were.
    std::string key = PersonKey;
    if (!Context.Cards->ExecuteCard(key)) return false;
    PersonKey = key;
    PersonFill();
    return true;
  });
}

bool TOtherCard::CodeChoose() {
  return Through(Context.Codes, [&] {
    std::string code = Texts.Nch;
    if (!Context.Codes->ExecuteNU(code)) return false;
    // The code has to be in Texts before PersonFill runs, since the accounts are looked up by
    // Texts.Nch.
    Texts.Nch = code;
    Texts.Naz = Context.Codes->FindNameOfNU(code, "");
    PersonFill();
    return true;
  });
}

// A code counts as known when its name is not empty. An unknown one is wiped together with its
// name and accounts, but the person stays.
bool TOtherCard::NchLeave() {
  if (!NchChanged) return false;
  bool named = false;
  Through(Context.Codes, [&] {
    Texts.Naz = Context.Codes->FindNameOfNU(StrTrim(Texts.Nch), "");
    named = !Texts.Naz.empty();
    if (named) PersonFill();
    else
      for (std::string* s : {&Texts.Nch, &Texts.Naz, &Texts.Deb, &Texts.Krd}) s->clear();
    return true;
  });
  NchChanged = false;
  return named;
}

bool TOtherCard::TargetChoose() {
  if (!Context.Clone) return false;
  std::string code = Texts.Pr;
  if (!QzPickOnce<TDllNubra08a>(*Context.Clone, Context.Module, QzCandidatesProgram(), Context.Clone->PathData,
                                [&](TDllNubra08a& d) { return d.ExecuteNubra(code); }))
    return false;
  Texts.Pr = code;
  return true;
}

// Differs from TargetChoose in where the module is sought and in handing over PathSystem instead
// of PathData. Here too a cancelled choice keeps the old code.
bool TOtherCard::TariffChoose() {
  if (!Context.Clone) return false;
  std::string code = Texts.KNbf;
  if (!QzPickOnce<TDllMirel16a>(*Context.Clone, Context.Module, QzCandidatesProgram("..\\Tiral10\\"),
                                Context.Clone->PathSystem, [&](TDllMirel16a& d) { return d.ExecuteTarlo(code); }))
    return false;
  Texts.KNbf = code;
  return true;
}

void TOtherCard::Remember() {
  if (!Context.Memory) return;
  TOtherMemory& m = *Context.Memory;
  // The values follow the declaration order of TOtherMemory. Nearly all are strings, so reordering
  // its fields would compile and silently mix them up.
  m = {true, PersonKey, StrTrim(Texts.Nch), StrTrim(Texts.Sum), Texts.Pr, Texts.Kved, Texts.KNbf, Texts.Otd};
  MsgTextOK(kMessage, "\rДанные запомнены!\r"_cp, "Да"_cp);
}

void TOtherCard::Restore() {
  if (!Context.Memory || !Context.Memory->Set) {
    MsgTextCancel(kMessage, "\rПрежде нужно ЗАПОМНИТЬ данные!\r"_cp, "Отмена"_cp);
    return;
  }
  const TOtherMemory& m = *Context.Memory;
  PersonKey = m.PersonKey;
  Texts.Nch = m.Nch;
  Texts.Sum = m.Sum;
  Texts.Pr = m.Pr;
  Texts.Kved = m.Kved;
  Texts.KNbf = m.KNbf;
  Through(Context.Codes, [&] {
    Texts.Naz = Context.Codes->FindNameOfNU(m.Nch, "");
    return true;
  });
  // Comes after the person key and the code are restored, because it reads both to find the
  // accounts.
  PersonFill();
  // the remembered department wins over the person's
  Texts.Otd = m.Otd;
  NchChanged = false;
}

// Answers false when the budgets cannot be asked, and Check then goes on to its next test. The
// search is finished before Retreat closes the module.
bool TOtherCard::GeneralDeduction(const std::string& code) {
  TDllYolan08a* budgets = Context.Budgets;
  if (!budgets) return false;
  if (budgets->Unloaded()) {
    budgets->MissingMessage();
    return false;
  }
  if (budgets->Alarm() == 0) return false;
  StrList keys, general;
  const bool listed = budgets->ListK_ListUder(keys, general) &&
                      std::find(general.begin(), general.end(), code) != general.end();
  budgets->Retreat();
  return listed;
}

// The empty code is refused first, so GeneralDeduction is never asked about an empty one. The sum
// is only tested for being filled: "0" passes. On success focus stays None.
bool TOtherCard::Check(TOtherFocus& focus) {
  focus = TOtherFocus::None;
  const std::string code = StrTrim(Texts.Nch);
  if (code.empty()) {
    NotFilled("Начисление/Удерж."_cp);
    focus = TOtherFocus::Nch;
    return false;
  }
  if (GeneralDeduction(code)) {
    MsgTextOK(kAttention,
              "\rУдержание относится к разделяемым по бюджетам!\r\rНельзя указывать разделяемое удержание,\r"_cp
              "так как оно не может быть удалено и\rзаменено на удержания бюджетов при расчете!\r\r"_cp
              "Укажите удержание по конкретному бюджету.\rЕсли требуется, обратитесь\r"_cp
              "к обслуживающему персоналу за консультацией.\r"_cp,
              "Вернуться"_cp);
    focus = TOtherFocus::Nch;
    return false;
  }
  if (StrTrim(Texts.Tn).empty()) {
    NotFilled("Табельный номер"_cp);
    focus = TOtherFocus::Tn;
    return false;
  }
  if (StrTrim(Texts.Sum).empty()) {
    NotFilled("Сумма"_cp);
    focus = TOtherFocus::Sum;
    return false;
  }
  return true;
}

namespace {

// The card's edits and the line's fields they show, КВЕД apart.
using TFieldEdit = std::pair<std::string_view, std::string TOtherTexts::*>;
// Load and Store both walk this table, so a new edit needs one entry here. The person key is
// absent because both handle it through PersonKey.
constexpr TFieldEdit kEdits[] = {{kTnm, &TOtherTexts::Tn},  {kFio, &TOtherTexts::Fio},   {kNach, &TOtherTexts::Nch},
                                 {kNaz, &TOtherTexts::Naz}, {kSum, &TOtherTexts::Sum},   {kDeb, &TOtherTexts::Deb},
                                 {kKrd, &TOtherTexts::Krd}, {kSskd, &TOtherTexts::Sskd}, {kKskd, &TOtherTexts::Kskd},
                                 {kOtd, &TOtherTexts::Otd}, {kPrm, &TOtherTexts::Pr},    {kKNbf, &TOtherTexts::KNbf}};

}  // namespace

void TOtherCard::Load(TQzBase& record) {
  auto get = [&](std::string_view field) { return StrTrim(record.FieldGet(field, "")); };
  PersonKey = get(kKod);
  Texts.Kod = PersonKey;
  for (auto [field, text] : kEdits) Texts.*text = get(field);
  Texts.Kved = get(kKved);
  if (Texts.Kved.empty()) Texts.Kved = std::string(kMarkOther);
  // Loaded texts do not count as typed; otherwise merely leaving an edit would look the person or
  // code up again and replace what the line holds.
  TnChanged = NchChanged = false;
}

void TOtherCard::Store(TQzBase& record) const {
  record.FieldSet(kKod, StrTrim(PersonKey));
  for (auto [field, text] : kEdits) {
    // The mark is written whatever Texts.Kved holds, and it hangs on the kOtd entry: without that
    // entry in kEdits the line would get no mark.
    if (field == kOtd) record.FieldSet(kKved, kMarkOther);
    record.FieldSet(field, StrTrim(Texts.*text));
  }
}

}  // namespace calvo
