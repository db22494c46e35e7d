/*
 * Carries out the commands of the sick-leave card without its window: choosing the person, the
 * hospital and the doctors, checking the card, and keeping date pickers in step with their edits.
 * Controls are addressed by name. The edits listed in kCalcEdits live in Sheet.Calc and are set
 * through its Set, so their handlers run; the others are plain entries of Sheet.Text, and EditText
 * and EditSet hide the difference. The commands that open a reference module raise it with Alarm
 * first and let it go with Retreat afterwards.
 */
#include "modules/Brenik16a/Card.h"

#include <array>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "modules/Brenik16a/HeadVar.h"
#include "modules/common/budgets/TaxDeduction.h"

namespace brenik16 {

namespace {

// Each picker with the edit it serves. The flag at the end is ChangeOnly: PickerEnter passes over
// such a pair, so entering it does not load the picker from the edit.
constexpr TPickerPair kPickers[] = {
    {"DateTimePicker1", "EditDataBL", false},       {"DateTimePicker2", "LabeledEditDT1", false},
    {"DateTimePicker3", "LabeledEditDT2", false},   {"DateTimePicker4", "EditDTErr", false},
    {"DateTimePicker5", "EditHsp1", false},         {"DateTimePicker6", "EditHsp2", false},
    {"DateTimePicker7", "EditDMSE", false},         {"DateTimePicker8", "EditDataMCE", false},
    {"DateTimePicker9", "EditOSV", false},          {"DateTimePicker10", "EditNch1", false},
    {"DateTimePicker11", "EditKon1", false},        {"DateTimePicker12", "EditNch2", false},
    {"DateTimePicker13", "EditKon2", false},        {"DateTimePicker14", "EditNch3", false},
    {"DateTimePicker15", "EditKon3", false},        {"DateTimePicker16", "EditWorkBl", false},
    {"DateTimePicker17", "EditInoe", false},        {"DateTimePicker18", "EditWork", false},
    {"DateTimePicker19", "EditDRRW", true},         {"DateTimePicker20", "LabeledEditDT", true},
    {"DateTimePicker21", "LabeledEditPrkDT", true}, {"DateTimePicker22", "LabeledEditFMDT", true},
    {"DateTimePicker23", "EditDataBer", true},      {"DateTimePicker24", "EditFn", true},
    {"DateTimePicker25", "EditSt", true},           {"DateTimePicker26", "EditDateReestr", true},
    {"DateTimePicker27", "EditDStr", true},         {"DateTimePickerNch", "EditDtV", false},
    {"DateTimePickerVp", "EditDtNal", false},
};

// The calculation page's edits the other commands name.
using TMember = std::string TBenefitModel::*;
// A pointer to member lets one constant table serve the calculation model of any card.
struct TCalcEdit {
  std::string_view Name;
  TMember Member;
};
// A name absent from this table is looked up in Sheet.Text, so a calculation edit used by name
// must be listed here; otherwise reads and writes would go to a separate text that the calculation
// does not see.
constexpr TCalcEdit kCalcEdits[] = {
    {"EditTn", &TBenefitModel::EditTn},         {"EditFio", &TBenefitModel::EditFio},
    {"EditSt", &TBenefitModel::EditSt},         {"EditFn", &TBenefitModel::EditFn},
    {"EditHsp1", &TBenefitModel::EditHsp1},     {"EditHsp2", &TBenefitModel::EditHsp2},
    {"EditWorkBl", &TBenefitModel::EditWorkBl}, {"EditProd", &TBenefitModel::EditProd},
    {"EditDRR", &TBenefitModel::EditDRR},       {"EditKNDFL", &TBenefitModel::EditKNDFL},
    {"EditNNDFL", &TBenefitModel::EditNNDFL},   {"EditSNDFL", &TBenefitModel::EditSNDFL},
};

// The doctor buttons: their row's two edits.
struct TDoctorButton {
  std::string_view Button;
  const char *Position, *Name;
};
constexpr TDoctorButton kDoctors[] = {
    {"BitBtnUnlock", "EditDoc1", "EditDocF1"}, {"BitBtn1", "EditDoc1W", "EditDocF1W"},
    {"BitBtn2", "EditDoc2", "EditDocF2"},      {"BitBtn3", "EditDoc2W", "EditDocF2W"},
    {"BitBtn4", "EditDoc3", "EditDocF3"},      {"BitBtn5", "EditDoc3W", "EditDocF3W"},
};

// The dates of check 5: a filled one must be a date.
struct TDateCheck {
  const char* Edit;
  std::string_view Name;
  const char* Page;
};
// Checked from top to bottom, and the first bad date ends the check, so the order decides where
// the user is led. An empty name leaves just the general line of the message.
constexpr TDateCheck kDateChecks[] = {
    {"EditDateReestr", "Реестра"_cp, "TabSheetReestr"},
    {"EditDStr", "Представления документов"_cp, "TabSheetReestr"},
    {"EditDataBL", "Выдачи больничного"_cp, "TabSheet1"},
    {"LabeledEditDT1", "", "TabSheet1"},
    {"LabeledEditDT2", "", "TabSheet1"},
    {"EditDTErr", "Нарушения режима"_cp, "TabSheet1"},
    {"EditHsp1", "Нахождения в стационаре"_cp, "TabSheet1"},
    {"EditHsp2", "Нахождения в стационаре"_cp, "TabSheet1"},
    {"EditDMSE", "Направления в бюро МСЭ"_cp, "TabSheet1"},
    {"EditOSV", "Освидетельствования"_cp, "TabSheet1"},
    {"EditDataMCE", "Регистрации документов в бюро МСЭ"_cp, "TabSheet1"},
    {"EditNch1", "Освобождения от работы"_cp, "TabSheet1"},
    {"EditNch2", "Освобождения от работы"_cp, "TabSheet1"},
    {"EditNch3", "Освобождения от работы"_cp, "TabSheet1"},
    {"EditKon1", "Освобождения от работы"_cp, "TabSheet1"},
    {"EditKon2", "Освобождения от работы"_cp, "TabSheet1"},
    {"EditKon3", "Освобождения от работы"_cp, "TabSheet1"},
};

// The reference-book module set to a book and its captions, then raised;
// none (its message told) when it is missing or does not rise.
TDllZentra16a* BookRaised(TBrenikItem& clone, const char* stem, std::string_view a, std::string_view b,
                          std::string_view v) {
  TDllZentra16a* zentra = clone.Zentra16a();
  if (!zentra || zentra->Unloaded()) {
    // Only an existing binding can tell its message; a null one ends quietly.
    if (zentra) zentra->MissingMessage();
    return nullptr;
  }
  zentra->FileNameSet(stem);
  zentra->APoleSet(std::string(a));
  zentra->BPoleSet(std::string(b));
  zentra->VPoleSet(std::string(v));
  // The book and captions are set before the module is raised. A caller that gets a pointer owes a
  // Retreat; after a failed Alarm there is none to make.
  return zentra->Alarm() != 0 ? zentra : nullptr;
}

// The conversion yields an empty text for what is no date. Callers that allow a blank field test
// for that first.
bool IsDate(const std::string& text) { return !DateDMYToYMD(StrTrim(text), "").empty(); }

}  // namespace

std::span<const TPickerPair> PickerPairs() { return kPickers; }

// Reasons without a counterpart in the reference give -1. ButtonHelp2Click passes that on and
// still returns true, so its caller has to expect it.
int SprDayNumber(int reason) {
  // the reference numbers its texts by the older eight-reason list
  switch (reason) {
    case kReasonIllness:
    case kReasonVoluntary: return 0;
    case kReasonCare: return 1;
    case kReasonMaternity: return 6;
    default: return -1;
  }
}

TSheetCard::TSheetCard(TBrenikItem& clone) : Clone(clone), Sheet(clone) {}

// Points into the live model, or is null for an edit kept in Sheet.Text. Writing through the
// pointer would bypass the handlers, which is why EditSet hands it to Set.
std::string* TSheetCard::CalcEdit(const std::string& edit) {
  for (const TCalcEdit& e : kCalcEdits)
    if (e.Name == edit) return &(Sheet.Calc.*e.Member);
  return nullptr;
}

const std::string* TSheetCard::CalcEdit(const std::string& edit) const {
  // The cast only shares the search: nothing is changed, and the result is const again.
  return const_cast<TSheetCard*>(this)->CalcEdit(edit);
}

std::string TSheetCard::EditText(const std::string& edit) const {
  const std::string* calc = CalcEdit(edit);
  return calc ? *calc : Sheet.TextOf(edit);
}

void TSheetCard::EditSet(const std::string& edit, std::string text) {
  if (std::string* calc = CalcEdit(edit)) {
    Sheet.Calc.Set(*calc, std::move(text));
    // The length shown in Label80 belongs to the card, not to the calculation model, so it has to
    // be refreshed here.
    if (edit == "EditKNDFL") EditKNDFLChange();
  } else {
    Sheet.Text[edit] = std::move(text);
  }
}

void TSheetCard::FormActivate() {
  Sheet.Calc.Page = kPages[0];
  Sheet.Calc.Focus = "ButtonFIO";
  Sheet.Calc.ComboBox1Click();
  // the certificate's fields as the stored choice shows them; nothing emptied
  for (const char* c : {"LabeledEditFMN", "LabeledEditFMDT"})
    Sheet.Calc.State(c).Shown = Sheet.ItemOf("ComboBoxFM") > 0;
  EditKNDFLChange();
}

// Stops at the first problem, with page and focus set to the control concerned, and returns true
// when the card may be kept. It also changes the card on the way: the payment dates and the
// deduction code are trimmed, and the deduction sum is rewritten as a number.
bool TSheetCard::CheckCard() {
  TBenefitModel& m = Sheet.Calc;
  auto fail = [&](std::string_view text, const char* page, const char* focus) {
    MsgTextOK("Ошибка!"_cp, text, "Укажите"_cp);
    m.Page = page;
    m.Focus = focus;
    return false;
  };
  // True means the user wants to go back, so the callers then refuse the card. "Оставить так"
  // gives false and the checks go on.
  auto asked = [&](std::string_view text, const char* page, const char* focus) {
    if (MsgOKCancel("Ошибка!"_cp, "Вернуться"_cp, "Оставить так"_cp, text) != 1) return false;
    m.Page = page;
    m.Focus = focus;
    return true;
  };
  if (StrTrim(m.EditTn).empty()) return fail("Не выбран человек."_cp, kPages[0], "ButtonFIO");
  if (!IsDate(m.EditSt)) return fail("Неверная дата\rНачала больничного"_cp, kPages[0], "EditSt");
  // an end before the start would pay negative days
  if (!IsDate(m.EditFn) || DateDMYToYMD(StrTrim(m.EditFn), "") < DateDMYToYMD(StrTrim(m.EditSt), ""))
    return fail("Неверная дата\rОкончания больничного"_cp, kPages[0], "EditFn");
  if (!Sheet.PeriodWritten() && asked("\rВы не сохранили период болезни в ДРАМИНЕ!\r"_cp, kPages[0], "ButtonBestor"))
    return false;
  // An accrual is demanded only while its button is shown and an amount is filled in.
  if (m.Shown("Button31") && !StrTrim(m.EditSym_Or).empty() && StrTrim(m.EditC_Or).empty())
    return fail("Не указано начисление."_cp, kPages[0], "Button31");
  for (const TDateCheck& d : kDateChecks) {
    // Read through EditText because the table mixes both stores: EditHsp1 and EditHsp2 are
    // calculation edits, the others are not. Blank fields pass.
    const std::string text = StrTrim(EditText(d.Edit));
    if (!text.empty() && !IsDate(text))
      return fail(std::string("Неверная дата\r"_cp) + std::string(d.Name), d.Page, d.Edit);
  }
  // Unlike the dates above, a bad one here may stay if the user says so. Neither name is a
  // calculation edit, so writing to Sheet.Text directly is enough.
  for (const auto& [edit, caption] : {std::pair{"EditDtV", "Дата начисления выплаты"_cp},
                                      std::pair{"EditDtNal", "Дата выплаты (дата удержания НДФЛ)"_cp}}) {
    Sheet.Text[edit] = StrTrim(Sheet.TextOf(edit));
    if (!IsDate(Sheet.TextOf(edit)) &&
        asked(std::string("\rНекорректно заполнено поле\r\""_cp) + std::string(caption) + "\"!\r", kPages[4], edit))
      return false;
  }
  m.Set(m.EditSNDFL, IntToText(TextToInt(m.EditSNDFL)));
  m.Set(m.EditKNDFL, StrTrim(m.EditKNDFL));
  // Set was called on the model directly, not through EditSet, so the counter must be brought up
  // to date by hand.
  EditKNDFLChange();
  // The deduction code matters only with a sum other than zero; without one it is not examined.
  if (NumStrIsNonZero(m.EditSNDFL) && !budgets::TaxDeductionAccepted(Clone.Yolan08a(), m.EditKNDFL)) {
    m.Page = kPages[4];
    m.Focus = "ButtonNDFL";
    return false;
  }
  return true;
}

void TSheetCard::ButtonFIOClick() {
  TDllKarsen16a* karsen = Clone.Karsen16a();
  if (!karsen || karsen->Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, karsen ? karsen->MissingText : std::string());
    return;
  }
  if (karsen->Alarm() == 0) return;
  // A copy, so that leaving the choice without accepting keeps the present person.
  std::string key = Sheet.Calc.Kod;
  if (karsen->ExecuteCard(key)) {
    Sheet.Calc.Kod = key;
    // Comes before Retreat, as it asks the same module for the person's data.
    PersonShow();
  }
  karsen->Retreat();
}

// Fills the card from the person key in Kod. Number and name go through Set, so what depends on
// them follows; the bank fields are plain texts. If the module is missing, the old texts stay.
void TSheetCard::PersonShow() {
  TDllKarsen16a* karsen = Clone.Karsen16a();
  if (!karsen || karsen->Unloaded()) return;
  const std::string key = Sheet.Calc.Kod;
  TBenefitModel& m = Sheet.Calc;
  m.Set(m.EditTn, karsen->FindTNOfK(key, ""));
  m.Set(m.EditFio, karsen->FindFIOOfK(key, ""));
  Sheet.LabelKodOtd = karsen->FindParvisOfK(key, "");
  std::string card;
  if (Clone.IniD) {
    // The settings are loaded at each call before "ККАР" is read. Without them the three bank
    // look-ups run with an empty second key.
    Clone.IniD->Load();
    card = Clone.IniD->Text("ККАР"_cp);
  }
  Sheet.Text["EditChBank"] = karsen->FindValue_K_KDP(key, card, "");
  Sheet.Text["EditBank"] = karsen->FindAValue_K_KDP(key, card, "");
  Sheet.Text["EditBIK"] = karsen->FindBValue_K_KDP(key, card, "");
}

void TSheetCard::ButtonLazaretClick() {
  TDllZentra16a* zentra = BookRaised(Clone, "LbOrg", "Наименование лечебного учереждения"_cp,
                                     "Адрес лечебного учереждения"_cp, "ОГРН лечебного учереждения"_cp);
  if (!zentra) return;
  std::string key, a, b, v;
  // The fields change only when a book entry was chosen and also found; Retreat follows either
  // way.
  if (zentra->ExecuteCard(key) && zentra->FindAplBplVpl_K(key, a, b, v)) {
    Sheet.Text["EditBrenik"] = a;
    Sheet.Text["EditAdrBrenik"] = b;
    Sheet.Text["EditHspOgrn"] = v;
  }
  zentra->Retreat();
}

// Both arguments are names of edits to fill, not their contents.
void TSheetCard::DoctorChoose(const std::string& position, const std::string& name) {
  // no third caption: the organisations' is not the doctors'
  TDllZentra16a* zentra = BookRaised(Clone, "Vrch", "Должность врача"_cp,
                                     "Фамилия и инициалы врача или идентификационный номер"_cp, "");
  if (!zentra) return;
  std::string key, a, b;
  if (zentra->ExecuteCard(key) && zentra->FindAplBpl_K(key, a, b)) {
    Sheet.Text[position] = a;
    Sheet.Text[name] = b;
  }
  zentra->Retreat();
}

// A button that is not in the table does nothing.
void TSheetCard::DoctorButtonClick(std::string_view button) {
  for (const TDoctorButton& d : kDoctors)
    if (d.Button == button) DoctorChoose(d.Position, d.Name);
}

// On false, number is left untouched and the user is led to the reason list.
bool TSheetCard::ButtonHelp2Click(int& number) {
  const int reason = Sheet.Calc.ComboBox1;
  if (reason < 0 || reason >= kReasonCount) {
    MsgTextOK("Сообщение"_cp, "\rВыбирите причину больничного листа"_cp, "OK");
    Sheet.Calc.Page = kPages[0];
    Sheet.Calc.Focus = "ComboBox1";
    return false;
  }
  number = SprDayNumber(reason);
  return true;
}

// The folder and file name are joined as they are, so PathData must end with its separator. True
// means only that opening the document was started.
bool TSheetCard::BitBtnZayvClick() { return DocumentShow(Clone.PathData + "Pril_1.pdf", "") == kExecStarted; }

void TSheetCard::ComboBoxFMClick() {
  // Index 0 and no choice (-1) both hide the two fields.
  const bool shown = Sheet.ItemOf("ComboBoxFM") > 0;
  for (const char* c : {"LabeledEditFMN", "LabeledEditFMDT"}) {
    Sheet.Calc.State(c).Shown = shown;
    // Emptied so that a number or date the user no longer sees does not stay in the card.
    // FormActivate applies the same rule for showing but leaves the texts alone.
    if (!shown) Sheet.Text[c].clear();
  }
}

// Counts bytes of the text as it stands, blanks included.
void TSheetCard::EditKNDFLChange() { Label80 = std::to_string(Sheet.Calc.EditKNDFL.size()); }

void TSheetCard::PickerEnter(const std::string& edit) {
  for (const TPickerPair& p : kPickers)
    if (edit == p.Edit && !p.ChangeOnly) {
      const std::string text = StrTrim(EditText(edit));
      // Only the picker moves: a text that is no date shows today there, while the edit keeps what
      // was typed.
      Sheet.Picker[edit] = IsDate(text) ? text : DateTodayDMY();
    }
}

void TSheetCard::PickerChange(const std::string& edit, const std::string& date) {
  Sheet.Picker[edit] = date;
  // Through EditSet, so a date picked for a calculation edit such as EditSt runs its handler as
  // typing would.
  EditSet(edit, date);
}

std::string TSheetCard::PickerDate(const std::string& edit) const {
  auto it = Sheet.Picker.find(edit);
  // A picker that has not been set yet shows today, and asking does not create an entry for it.
  return it == Sheet.Picker.end() ? DateTodayDMY() : it->second;
}

}  // namespace brenik16
