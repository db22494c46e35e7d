/*
 * Holds the state of the document window apart from its drawing: texts, choices, enabled flags,
 * check results and the two lists of lines. Open fills it from the organisation card, then from
 * the stored record, then from the host's values, and Close hands the period, number and date back
 * to the host and saves the record. Values put in through SetText pass to Changed, which marks the
 * document and repeats the check belonging to that control. A lock counter keeps the reading of a
 * record from counting as a change by the user. The busy mark is raised in Open, moved with the
 * organisation and released in Close.
 */
#include "modules/Gorva617a/D060Model.h"

#include <algorithm>
#include <array>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/records/QzBase.h"
#include "library/system/QzDir.h"
#include "modules/Gorva617a/D060Fields.h"
#include "modules/common/QzCombo.h"
#include "modules/common/reports/ReportCard.h"
#include "modules/common/reports/ReportEdits.h"
#include "modules/common/reports/ReportRecord.h"
#include "platform/codepage.h"
#include "platform/stringlist.h"
#include "platform/system.h"

namespace {

constexpr int kKpp = 0;  // a live check of a reason code rather than of a number of digits

}  // namespace

// ---- controls

std::string TD060Combo::Code() const { return ComboTextCode(Text()); }

// No list or an index outside it gives empty text, so -1 can stand for no choice.
std::string TD060Combo::Text() const {
  if (!Items || Index < 0 || Index >= int(Items->size())) return {};
  return (*Items)[std::size_t(Index)];
}

void TD060Blink::Restart() {
  Running = true;
  Count = 0;
}

// The first 20 ticks flip the colour and swap the interval between 100 and 120. The 21st stops the
// run, restores the parent font and sets the count back to 0.
void TD060Blink::Tick() {
  if (Count < 20) {
    ParentFont = false;
    Red = !Red;
    ++Count;
    Interval = Interval == 100 ? 120 : 100;
    return;
  }
  Running = false;
  Red = false;
  ParentFont = true;
  Count = 0;
}

// ---- the model

TD060Model::TD060Model(THeadVar& var) : Var(var), busy_(var.FileFirmQzB) {
  Notice = [](const std::string& text) { InfoShowTextEx("Внимание!"_cp, "Закрыть"_cp, 480, 360, "", text); };
  ComboBoxType.Items = &D060TypeItems();
  ComboBoxType.Index = 0;
  ComboBoxPodpisant.Items = &D060PodpisantItems();
  ComboBoxPodpisant.Index = 0;
  ComboBoxAgentType.Items = &D060AgentTypeItems();
  ComboBoxReorg.Items = &D060ReorgItems();
  ComboBoxReorg.Index = 0;
  ComboBoxPeriod.Items = &D060PeriodItems();
  ComboBoxKodPlace.Items = &D060KodPlaceItems();
  for (TD060Edit* e : {&EditApp, &EditFormatVer, &EditKND}) e->Enabled = true;
  Guid = plat::NewGuidText();
  Ini.SetFileName(Var.FileMain);
  Ini.Name = S(kD060Record);
  Ini.OnHeaderDescribe = [](TQzIni&, TQzBase& base) {
    for (const TD060Group& g : kD060Groups) base.FieldSet(g.Code, g.Text);
  };
  // These callbacks capture this, so the model has to stay at one address for as long as Ini may
  // call them.
  Ini.OnClear = [this](TQzIni&) { IniClear(); };
  Ini.OnReadFields = [this](TQzIni&, TQzBase& base) { IniReadFields(base); };
  Ini.OnWriteFields = [this](TQzIni&, TQzBase& base) { IniWriteFields(base); };
  ChDirRead();
}

TD060Model::~TD060Model() = default;

// Finds an edit by its control name. Null tells the record routines that the name belongs to a
// combo or to the check box, so they go on to ComboOf.
TD060Edit* TD060Model::EditOf(std::string_view control) {
  const std::pair<std::string_view, TD060Edit*> edits[] = {
      {"EditFNSK", &EditFNSK},
      {"EditFNSA", &EditFNSA},
      {"EditNameUL", &EditNameUL},
      {"EditName0", &EditName0},
      {"EditName1", &EditName1},
      {"EditName2", &EditName2},
      {"EditINN", &EditINN},
      {"EditKPP", &EditKPP},
      {"EditOKTMO", &EditOKTMO},
      {"EditTel", &EditTel},
      {"EditReorgINN", &EditReorgINN},
      {"EditReorgKPP", &EditReorgKPP},
      {"EditPodpisantName0", &EditPodpisantName0},
      {"EditPodpisantName1", &EditPodpisantName1},
      {"EditPodpisantName2", &EditPodpisantName2},
      {"EditAgentDoc", &EditAgentDoc},
      {"EditAgentUL", &EditAgentUL},
      {"EditAgentINN", &EditAgentINN},
      {"EditAgentKPP", &EditAgentKPP},
      {"EditDate", &EditDate},
      {"EditYear", &EditYear},
      {"EditNum", &EditNum},
      {"Edit060", &Edit060},
      {"Edit070", &Edit070},
      {"Edit080", &Edit080},
      {"Edit090", &Edit090},
      {"EditApp", &EditApp},
      {"EditFormatVer", &EditFormatVer},
      {"EditKND", &EditKND},
  };
  for (const auto& [name, edit] : edits)
    if (name == control) return edit;
  return nullptr;
}

TD060Combo* TD060Model::ComboOf(std::string_view control) {
  const std::pair<std::string_view, TD060Combo*> combos[] = {
      {"ComboBoxType", &ComboBoxType},           {"ComboBoxReorg", &ComboBoxReorg},
      {"ComboBoxPodpisant", &ComboBoxPodpisant}, {"ComboBoxAgentType", &ComboBoxAgentType},
      {"ComboBoxPeriod", &ComboBoxPeriod},       {"ComboBoxKodPlace", &ComboBoxKodPlace}};
  for (const auto& [name, combo] : combos)
    if (name == control) return combo;
  return nullptr;
}

// ---- modified flag and lock

void TD060Model::SetModified() {
  // Under the lock a change leaves the flag alone, so loading values does not make the document
  // ask on closing.
  if (lock_ == 0) modified_ = true;
}

// The lock holds back clearing as well as setting, so a caller that wants a clean flag must clear
// it before locking.
void TD060Model::ClearModified() {
  if (lock_ == 0) modified_ = false;
}

// Locks nest by counting, and a surplus unlock cannot push the count below zero.
void TD060Model::UnlockChanges() {
  if (lock_ > 0) --lock_;
}

// ---- values put in

void TD060Model::SetText(TD060Edit& edit, std::string_view text) {
  // Equal text returns at once: no mark and no new check. Callers that need the check whatever the
  // text call the change handler themselves, as FirmToWindow does for the INN.
  if (edit.Text == text) return;
  edit.Text = text;
  Changed(edit);
}

void TD060Model::SetChecked(bool checked) {
  if (CheckBoxAgentINNKPP.Checked == checked) return;
  CheckBoxAgentINNKPP.Checked = checked;
  CheckBoxAgentINNKPPClick();
}

// An index outside the list becomes -1. Nothing is marked and no dependent control is refreshed
// here; ComboChange adds both.
void TD060Model::Select(TD060Combo& combo, int index) {
  const int count = combo.Items ? int(combo.Items->size()) : 0;
  combo.Index = index >= 0 && index < count ? index : -1;
}

// Numbers with a live check go to their own handlers, and those mark the document themselves. The
// date also refreshes its weekday label, and the remaining edits are just marked.
void TD060Model::Changed(TD060Edit& e) {
  if (&e == &EditINN) return EditINNChange();
  if (&e == &EditKPP) return EditKPPChange();
  if (&e == &EditAgentINN) return EditAgentINNChange();
  if (&e == &EditAgentKPP) return EditAgentKPPChange();
  if (&e == &EditReorgINN) return EditReorgINNChange();
  if (&e == &EditReorgKPP) return EditReorgKPPChange();
  if (&e == &EditDate) {
    SetModified();
    EditDateEnter();
    return;
  }
  // the form's description is the program's own
  if (&e == &EditApp || &e == &EditFormatVer || &e == &EditKND) return;
  SetModified();
}

// ---- the run

void TD060Model::HostToWindow() {
  SetText(EditYear, Var.Year);
  Select(ComboBoxPeriod, ComboIndexOfCode(*ComboBoxPeriod.Items, Var.Period));
  SetText(EditNum, Var.Status);
  // A host date that cannot be converted is replaced by today's.
  SetText(EditDate, DateYMDToDMY(Var.DateYMD, DateTodayDMY()));
}

bool TD060Model::Open() {
  // Nothing else is touched unless the base is ready; in particular the busy mark is not raised
  // when opening fails.
  if (!Ini.BasePrepare(false, false, false)) return false;
  busy_.Raise(Var.OrgKey);
  FirmToWindow(true);
  HostToWindow();
  Ini.Load();
  // Repeated after the load so that the host's year, period, number and date win over the stored
  // ones. This runs outside the lock, so a text that differs from the record's marks the document
  // as modified.
  HostToWindow();
  return true;
}

void TD060Model::Entered() {
  ComboBoxPeriodEnter();
  EditDateEnter();
}

bool TD060Model::CloseQuery() {
  if (!modified_) return true;
  // The first button means going back: the close is refused and the focus moves to the OK button.
  // Any other answer lets the changes go.
  if (AskTextOKCancel("Внимание!"_cp,
                      "\rВ декларацию были внесены изменения!\rОтменить их или вернуться для сохранения?\r"_cp,
                      "Вернуться"_cp, "Отменить"_cp) == kQzAskOK) {
    Focus = "BitBtnOK";
    return false;
  }
  return true;
}

bool TD060Model::Close(bool ok) {
  // The busy mark is dropped on every way out, before the cancel test.
  busy_.Release();
  // On cancel the host's year, period, number and date stay as they were.
  if (!ok) return false;
  Var.Year = EditYear.Text;
  Var.Period = ComboBoxPeriod.Code();
  Var.Status = EditNum.Text;  // the correction number travels in the host's fourth text
  // The host keeps the date as YYYYMMDD; a text that is no date is handed over as empty.
  Var.DateYMD = DateDMYToYMD(EditDate.Text, "");
  return Ini.Save();
}

// ---- record

void TD060Model::IniClear() {
  // An empty record goes through the usual reading, which also sets the form's constants and
  // checks the date. The mark comes afterwards because RecordToWindow holds the lock while it
  // works.
  TQzBFieldList none;
  RecordToWindow(none);
  SetModified();
}

void TD060Model::IniReadFields(TQzBFieldList& record) {
  // Cleared before RecordToWindow takes the lock, where clearing would have no effect.
  ClearModified();
  RecordToWindow(record);
}

void TD060Model::IniWriteFields(TQzBFieldList& record) { WindowToRecord(record); }

void TD060Model::RecordToWindow(TQzBFieldList& record) {
  LockChanges();
  for (const TD060Single& f : kD060Singles) {
    // The date is left out here because the record keeps it as YYYYMMDD while the edit shows day
    // first; it is converted further down.
    if (TD060Edit* edit = EditOf(f.Control); edit && edit != &EditDate) {
      // The value now in the window goes in as the starting value of the read.
      std::string value = edit->Text;
      ReportFieldRead(record, f.Code, value);
      SetText(*edit, value);
    } else if (TD060Combo* combo = ComboOf(f.Control)) {
      std::string code = combo->Code();
      ReportFieldRead(record, f.Code, code);
      Select(*combo, ComboIndexOfCode(*combo->Items, code));
    } else if (f.Code == kD060AgentInFileName && record.FieldFind(f.Code)) {
      SetChecked(StrTrim(record.FieldValueGet()) == "1");
    }
  }
  // Set after the stored fields, so a record written with other values cannot replace the
  // program's own constants.
  SetText(EditApp, kD060App);
  SetText(EditFormatVer, kD060FormatVer);
  SetText(EditKND, kD060KND);
  const std::string stored = record.FieldFind(kD060Date) ? DateYMDToDMY(StrTrim(record.FieldValueGet()), "")
                                                         : EditDate.Text;
  // Converting to YYYYMMDD and testing for empty serves as the validity test. A stored "20240315"
  // passes and is shown day first; a stored text that is no date becomes empty and gives way to
  // today. Without a stored field the date in the window is tested the same way.
  SetText(EditDate, DateDMYToYMD(stored, "").empty() ? DateTodayDMY() : stored);
  RowsRead(record);
  for (const TD060Single& f : kD060Totals) {
    TD060Edit& edit = *EditOf(f.Control);
    std::string value = edit.Text;
    ReportFieldRead(record, f.Code, value);
    SetText(edit, value);
    Edit060Exit(edit);
  }
  UnlockChanges();
  // Select runs no handlers, so the enabled flags and checks that depend on the loaded choices are
  // brought up to date here. ComboBoxExit then empties the explanatory text.
  ComboBoxTypeEnter();
  ComboBoxExit();
}

void TD060Model::RowsRead(TQzBFieldList& record) {
  // Both lists are emptied before filling, so reading again does not double the lines.
  Razd1.Clear();
  for (const auto& values : ReportRowsRead(record, kD060Razd1Fields)) Razd1.Add(TD060Line1::Of(values));
  Razd2.Clear();
  for (const auto& values : ReportRowsRead(record, kD060Razd2Fields)) Razd2.Add(TD060Line2::Of(values));
  Sort(1);
  Sort(2);
}

void TD060Model::WindowToRecord(TQzBFieldList& record) {
  // Disabled controls are written too, so their texts are kept in the record. Combos go in as
  // their code rather than their index, which is how RecordToWindow finds them again.
  for (const TD060Single& f : kD060Singles) {
    if (f.Control == "EditDate") {
      ReportFieldWrite(record, f.Code, DateDMYToYMD(EditDate.Text, ""));
    } else if (TD060Edit* edit = EditOf(f.Control)) {
      ReportFieldWrite(record, f.Code, edit->Text);
    } else if (TD060Combo* combo = ComboOf(f.Control)) {
      ReportFieldWrite(record, f.Code, combo->Code());
    } else if (f.Code == kD060AgentInFileName) {
      ReportFieldWrite(record, f.Code, CheckBoxAgentINNKPP.Checked ? "1" : "0");
    }
  }
  std::vector<std::vector<std::string>> rows;
  for (const TD060Line1& line : Razd1.Shown()) rows.push_back(line.Values());
  ReportRowsWrite(record, kD060Razd1Fields, rows);
  for (const TD060Single& f : kD060Totals) ReportFieldWrite(record, f.Code, EditOf(f.Control)->Text);
  rows.clear();
  for (const TD060Line2& line : Razd2.Shown()) rows.push_back(line.Values());
  ReportRowsWrite(record, kD060Razd2Fields, rows);
}

// ---- organisation

void TD060Model::FirmToWindow(bool all) {
  const TReportCard card = ReportCardRead(Var.Gavro08aDll.Get(), Var.OrgCode, Var.OrgKey);
  EditFirm = card.Name;
  // Without all only the displayed name follows the organisation; the entered fields stay.
  if (!all) return;
  // An empty tax office code keeps the two codes already entered, whereas an empty INN, OKTMO or
  // telephone on the card replaces the old text.
  if (!card.FNSCode.empty()) {
    SetText(EditFNSK, card.FNSCode);
    SetText(EditFNSA, card.FNSCode);
  }
  SetText(EditINN, card.INN);
  // Called outright because SetText does nothing when the new organisation's number equals the old
  // one, and the check still has to run.
  EditINNChange();
  // Type 0 fills the company name and KPP and empties the personal names; type 1 does the reverse.
  // Any other type leaves names, KPP and the chosen type as they are.
  switch (card.TypeNumber()) {
    case 0:
      SetText(EditNameUL, card.UName);
      for (TD060Edit* e : {&EditName0, &EditName1, &EditName2}) SetText(*e, "");
      SetText(EditKPP, card.KPP);
      Select(ComboBoxType, 0);
      ComboChange(ComboBoxType, 0);
      break;
    case 1:
      SetText(EditNameUL, "");
      SetText(EditName0, card.FName);
      SetText(EditName1, card.FName1);
      SetText(EditName2, card.FName2);
      SetText(EditKPP, "");
      ComboChange(ComboBoxType, 1);
      break;
    default: break;
  }
  EditKPPChange();
  SetText(EditOKTMO, card.OKTMO);
  SetText(EditTel, card.Tel);
  // The agent's numbers are emptied first, so those of the previous organisation do not linger
  // when the new card has no agent or does not want its numbers in the file.
  SetChecked(false);
  SetText(EditAgentINN, "");
  SetText(EditAgentKPP, "");
  if (!card.AgentType.empty()) {
    Select(ComboBoxPodpisant, 1);
    SetText(EditPodpisantName0, card.AgentName);
    SetText(EditPodpisantName1, card.AgentName1);
    SetText(EditPodpisantName2, card.AgentName2);
    SetText(EditAgentDoc, card.AgentDoc);
    // The card's agent type is used directly as the index in the list; a number outside it leaves
    // no choice.
    const int kind = TextToInt(card.AgentType);
    Select(ComboBoxAgentType, kind);
    if (!card.AgentINNforFile.empty()) {
      SetChecked(true);
      SetText(EditAgentINN, card.AgentINN);
      SetText(EditAgentKPP, card.AgentKPP);
    }
    // The agent's firm is kept for kind 0 only, the same kind for which its edit is enabled.
    SetText(EditAgentUL, kind == 0 ? card.AgentFirm : "");
  } else {
    Select(ComboBoxPodpisant, 0);
    // With no agent a company is signed for by its head from the card. For an individual the names
    // stay empty, and ComboBoxPodpisantEnter disables them.
    const bool legal = ComboBoxType.Index == 0;
    SetText(EditPodpisantName0, legal ? card.BossName : "");
    SetText(EditPodpisantName1, legal ? card.BossName1 : "");
    SetText(EditPodpisantName2, legal ? card.BossName2 : "");
    SetText(EditAgentDoc, "");
    SetText(EditAgentUL, "");
  }
  // SetChecked does nothing if the box already has the wanted state, and Select refreshes nothing,
  // so both dependent groups are brought up to date here.
  CheckBoxAgentINNKPPClick();
  ComboChange(ComboBoxPodpisant, ComboBoxPodpisant.Index);
}

void TD060Model::FirmChosen(const std::string& code) {
  // The code is set first because the busy mark and the card reading below both use the key that
  // Var holds afterwards.
  Var.OrgCodeSet(code);
  busy_.Move(Var.OrgKey);
  FirmToWindow(true);
}

void TD060Model::FirmClear() {
  Var.OrgCodeSet("");
  // The mark moves to an empty key, and only the displayed name is refreshed.
  busy_.Move("");
  FirmToWindow(false);
}

// ---- handlers

// Each number's change marks the document and checks the number again.
void TD060Model::EditINNChange() {
  SetModified();
  LiveINN();
}
void TD060Model::EditKPPChange() {
  SetModified();
  LiveKPP();
}
void TD060Model::EditAgentINNChange() {
  SetModified();
  LiveAgentINN();
}
void TD060Model::EditAgentKPPChange() {
  SetModified();
  LiveAgentKPP();
}
void TD060Model::EditReorgINNChange() {
  SetModified();
  LiveReorgINN();
}
void TD060Model::EditReorgKPPChange() {
  SetModified();
  LiveReorgKPP();
}

void TD060Model::ComboChange(TD060Combo& combo, int index) {
  Select(combo, index);
  SetModified();
  if (&combo == &ComboBoxType) ComboBoxTypeEnter();
  else if (&combo == &ComboBoxPodpisant) ComboBoxPodpisantEnter();
  else if (&combo == &ComboBoxAgentType) ComboBoxAgentTypeEnter();
  else if (&combo == &ComboBoxReorg) ComboBoxReorgEnter();
  else if (&combo == &ComboBoxPeriod) ComboBoxPeriodEnter();
  else if (&combo == &ComboBoxKodPlace) ComboBoxKodPlaceEnter();
}

void TD060Model::ComboBoxTypeEnter() {
  // From here the refresh runs down a chain: the type decides the reorganisation and signatory
  // groups, the signatory decides the agent's kind, and the kind decides the agent's numbers. Each
  // step sets Enabled before calling the next, which reads it.
  const bool person = ComboBoxType.Index == 1;
  for (TD060Edit* e : {&EditNameUL, &EditKPP}) e->Enabled = !person;
  ComboBoxReorg.Enabled = !person;
  for (TD060Edit* e : {&EditName0, &EditName1, &EditName2}) e->Enabled = person;
  LiveINN();
  LiveKPP();
  ComboBoxReorgEnter();
  ComboBoxPodpisantEnter();
}

void TD060Model::ComboBoxPodpisantEnter() {
  const bool agent = ComboBoxPodpisant.Index == 1;
  // An individual signing in person needs no separate signatory names; an agent or a company does.
  const bool names = agent || ComboBoxType.Index != 1;
  for (TD060Edit* e : {&EditPodpisantName0, &EditPodpisantName1, &EditPodpisantName2}) e->Enabled = names;
  EditAgentDoc.Enabled = agent;
  ComboBoxAgentType.Enabled = agent;
  CheckBoxAgentINNKPP.Enabled = agent;
  ComboBoxAgentTypeEnter();
}

void TD060Model::ComboBoxAgentTypeEnter() {
  // a disabled choice counts as an individual
  const int kind = ComboBoxAgentType.Enabled ? ComboBoxAgentType.Index : 1;
  // With no kind chosen (-1) neither branch applies and the edit keeps its former state.
  if (kind == 0) EditAgentUL.Enabled = true;
  else if (kind == 1) EditAgentUL.Enabled = false;
  CheckBoxAgentINNKPPEnter();
}

void TD060Model::CheckBoxAgentINNKPPEnter() {
  bool inn = false, kpp = false;
  // With the box checked and the kind enabled, kind 0 opens both numbers, kind 1 the INN alone,
  // and no choice neither. The checks run after the flags because they look at whether the edit is
  // enabled.
  if (ComboBoxAgentType.Enabled && CheckBoxAgentINNKPP.Checked) {
    inn = ComboBoxAgentType.Index == 0 || ComboBoxAgentType.Index == 1;
    kpp = ComboBoxAgentType.Index == 0;
  }
  EditAgentINN.Enabled = inn;
  EditAgentKPP.Enabled = kpp;
  LiveAgentINN();
  LiveAgentKPP();
}

void TD060Model::ComboBoxReorgEnter() {
  const std::string code = ComboBoxReorg.Code();
  // The numbers of the reorganised company are open for codes 1, 2, 3, 5 and 6 only; any other
  // code, or a disabled choice, closes both.
  const bool on = ComboBoxReorg.Enabled && ComboBoxReorg.Index >= 0 &&
                  (code == "1" || code == "2" || code == "3" || code == "5" || code == "6");
  EditReorgINN.Enabled = EditReorgKPP.Enabled = on;
  LiveReorgINN();
  LiveReorgKPP();
}

void TD060Model::CheckBoxAgentINNKPPClick() {
  SetModified();
  CheckBoxAgentINNKPPEnter();
}

void TD060Model::ComboBoxPeriodEnter() { MemoForm = ComboBoxPeriod.Text(); }
void TD060Model::ComboBoxKodPlaceEnter() { MemoForm = ComboBoxKodPlace.Text(); }
void TD060Model::ComboBoxExit() { MemoForm.clear(); }
void TD060Model::EditDateEnter() { LabelDateInfo = D060WeekDay(EditDate.Text); }

void TD060Model::EditDateKey(char& key) {
  // When ReportDateKey returns a text, the key has been dealt with and is zeroed so that the
  // control does not process it as well.
  if (auto text = ReportDateKey(EditDate.Text, key)) {
    SetText(EditDate, *text);
    key = 0;
  }
}

// Rewrites the text as the whole number it reads as, so totals that are typed, loaded or imported
// end in the same form.
void TD060Model::Edit060Exit(TD060Edit& edit) { SetText(edit, IntToText(TextToInt(edit.Text))); }

// ---- live checks

void TD060Model::Live(TD060Edit& edit, TD060Info& info, int digits) {
  // digits selects the check: kKpp for a reason code, 10 or 12 for an INN. A negative value
  // switches the check off, as does a disabled edit, and the verdict then replaces whatever was
  // shown before.
  const TReportCheck check = digits == kKpp ? TReportCheck::Kpp : ReportInnCheck(digits);
  const TReportVerdict v = ReportVerdictOf(check, edit.Text, edit.Enabled && digits >= 0);
  Status = v.Text;
  info.Hint = v.Text;
  info.Error = v.Error;
  edit.Hint = v.Hint(check);
  info.Caption = v.Info();
}

void TD060Model::LiveINN() { Live(EditINN, LabelINNInfo, ComboBoxType.Index == 1 ? 12 : 10); }
void TD060Model::LiveKPP() { Live(EditKPP, LabelKPPinfo, kKpp); }
void TD060Model::LiveAgentINN() {
  const int kind = ComboBoxAgentType.Index;
  // Kind 0 expects 10 digits and kind 1 expects 12; without a kind there is no length to check
  // against.
  Live(EditAgentINN, LabelAgentINNinfo, kind == 0 ? 10 : kind == 1 ? 12 : -1);
}
void TD060Model::LiveAgentKPP() { Live(EditAgentKPP, LabelAgentKPPinfo, kKpp); }
void TD060Model::LiveReorgINN() { Live(EditReorgINN, LabelReorgINNinfo, 10); }
void TD060Model::LiveReorgKPP() { Live(EditReorgKPP, LabelReorgKPPinfo, kKpp); }

// ---- alternative databases

std::vector<std::string> D060ChDirItems(std::string_view text, const std::string& base) {
  // The first item stands for keeping the current database, so real folders start at index 1.
  std::vector<std::string> items = {S("---=== НЕ ИЗМЕНЯТЬ ===---"_cp)};
  plat::StringList lines;
  lines.SetText(text);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    // Only lines of the form "QzBase=folder" count. The second test drops a line without an equals
    // sign, even if it reads just "QzBase".
    if (StrBeforeChar(line, '=') != "QzBase" || StrCharPos(line, '=') == 0) continue;
    const std::string folder = StrTrim(StrAfterChar(line, '='));
    // a folder that is not absolute would follow whatever the current folder is
    const bool absolute = !folder.empty() &&
                          (folder[0] == '\\' || folder[0] == '/' || StrCharAt(folder, 2, ' ') == ':');
    // "D:\Data\" is taken as it is because its second character is a colon, while "..\Data\" is
    // appended to base.
    TQzDir dir;
    dir.SetPath(absolute ? folder : base + folder);
    items.push_back(dir.Path);
  }
  return items;
}

void TD060Model::ChDirRead() {
  if (Var.PathWinOrvelData.empty()) return;
  TQzDir marker;
  marker.SetPath(Var.PathWinOrvelData + "..\\..\\Ulmar\\");
  TQzFile file;
  file.Assign(marker.Path + "_ChDir_._OK");
  // Without the marker file the list stays empty, and ChDirFolder then returns no folder.
  if (!file.Exists()) return;
  file.OpenRead();
  std::string text;
  const std::int64_t size = file.Size();
  if (file.Error.Ok() && size > 0) file.ReadStr(long(size), text);
  file.Close();
  // After a failed read the list is left empty rather than built from partial text. An empty file
  // that reads well still gives the one item for keeping the current database.
  if (file.Error.Failed()) return;
  ChDirItems = D060ChDirItems(text, marker.Path);
  ChDirIndex = 0;
}

std::string TD060Model::ChDirFolder() const {
  // Index 0 and anything outside the list give an empty folder, which the import takes as the
  // current database.
  if (ChDirIndex <= 0 || ChDirIndex >= int(ChDirItems.size())) return {};
  return ChDirItems[std::size_t(ChDirIndex)];
}
