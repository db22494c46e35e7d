// The main window's fund tabs (their figures and exemption lists) and its
// option commands: the parameters, the deletion of the year's card bases,
// the disabled zeroing, and the month's emptying of a card base.
#include <functional>
#include <initializer_list>

#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/ExemptLists.h"
#include "modules/Tiral/Import.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/Tiral/MainForm.h"
#include "modules/common/RefControls.h"
#include "modules/common/RowLists.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"
#include "platform/ui/closehold.h"
#include "platform/ui/forms.h"

namespace tiral {

namespace ui = plat::ui;
using plat::Finally;

namespace {

// The card list's citizenship column.
constexpr std::int32_t kListCitizenship = 8;

// Makes one read-only, empty figure box; ShowCardFunds writes its text later. The box is placed
// two pixels above the top it is given, so a row passed as 8 starts at 6.
ui::Edit* FigureEdit(ui::Component* owner, ui::Panel* parent, std::string_view name, int left, int top) {
  auto* e = new ui::Edit(owner);
  e->SetName(name);
  e->SetParent(parent);
  e->SetBounds(left, top - 2, 130, 21);
  e->SetReadOnly(true);
  e->SetText("");
  return e;
}

// A rate label under the month's figures.
ui::Label* RateLabel(ui::Component* owner, ui::Panel* parent, std::string_view name, int left) {
  auto* l = new ui::Label(owner);
  l->SetName(name);
  l->SetParent(parent);
  l->SetBounds(left, 104, 140, 16);
  l->SetCaption("");
  return l;
}

// Indexed by fund number, in the same order as the name table, the masters and the panels in
// FundsLayout: pension, FOMS, FSS, accident. Reordering one of these means reordering them all.
// The last two funds share one heading.
constexpr std::string_view kColumn2[kFundCount] = {"Наименование льгот по ПФРФ"_cp, "Наименование льгот по ФОМС"_cp,
                                                   "Наименование льгот по ФСС"_cp, "Наименование льгот по ФСС"_cp};

}  // namespace

// Builds the edits and rate labels, then one exemption list per fund. It has to run before
// ShowCardFunds, which uses all of these without checking for null.
void TFormMain::FundsLayout() {
  // the edits' names by tab: year and month payments, exempt, base, contribution
  static constexpr std::string_view kNames[kFundCount][8] = {
      {"EditGIt_P", "EditMIt_P", "EditLG_P", "EditLM_P", "EditBG_P", "EditBM_P", "EditSG", "EditSM"},
      {"EditGit_F", "EditMIt_F", "EditLG_F", "EditLM_F", "EditBG_F", "EditBM_F", "EditGF", "EditMF"},
      {"EditGIt_FS", "EditMIt_FS", "EditLG_Fs", "EditLM_Fs", "EditBG_Fs", "EditBM_Fs", "EditGFs", "EditMFs"},
      {"EditGIt_TR", "EditMIt_TR", "EditLG_TR", "EditLM_TR", "EditBG_TR", "EditBM_TR", "EditGTR", "EditMTR"}};
  for (int f = 0; f < kFundCount; ++f) {
    ui::Panel* upper = fundUppers_[std::size_t(f)];
    ui::Edit* e[8];
    // Even positions hold year figures and go to the left column at 170, odd ones hold month
    // figures and go to 480; each pair moves one row of 24 down. For i = 5 (the month's base) this
    // gives left 480 and top 8 + 24 * 2 = 56.
    for (int i = 0; i < 8; ++i) e[i] = FigureEdit(this, upper, kNames[f][i], i % 2 ? 480 : 170, 8 + 24 * (i / 2));
    // The struct is filled by position, so the order of names in kNames must match the order of
    // the members of TFundEdits.
    FundEdits[std::size_t(f)] = {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]};
  }
  LabelStavS = RateLabel(this, fundUppers_[kFundPension], "LabelStavS", 480);
  LabelStavN = RateLabel(this, fundUppers_[kFundPension], "LabelStavN", 620);
  LabelStavFOMS = RateLabel(this, fundUppers_[kFundFoms], "LabelStavFOMS", 480);
  LabelStavFSS = RateLabel(this, fundUppers_[kFundFss], "LabelStavFSS", 480);
  LabelStavTR = RateLabel(this, fundUppers_[kFundTravm], "LabelStavTR", 480);
  if (LabelMonthS) LabelMonthS->SetName("LabelMonthS");

  std::unique_ptr<TQzMaster>* masters[kFundCount] = {&MasterPF, &MasterFOMS, &MasterFSS, &MasterTravm};
  ui::Panel* panels[kFundCount] = {PanelPFRF, PanelFOMS, PanelFSS, PanelTRFSS};
  // The list gets a callback instead of a fixed text, so each call reads whatever ComboBox1 shows
  // at that moment.
  for (int f = 0; f < kFundCount; ++f)
    *masters[f] = ExemptListMake(panels[f], pictures_, kColumn2[f], [this] { return ComboBox1->Text(); });
}

// The pointer is borrowed: the form's unique_ptr members keep ownership. It is null until
// FundsLayout has run, and a value outside the three named cases yields the accident list.
TQzMaster* TFormMain::Master(TFund fund) const {
  switch (fund) {
    case kFundPension: return MasterPF.get();
    case kFundFoms: return MasterFOMS.get();
    case kFundFss: return MasterFSS.get();
    default: return MasterTravm.get();
  }
}

// Unlike ShowCardFunds, this skips a list that does not exist yet, so it can be called before the
// layout is built.
void TFormMain::MastersRefill() {
  for (int f = 0; f < kFundCount; ++f)
    if (TQzMaster* m = Master(TFund(f))) m->Refill();
}

// Gathers what the fund calculation needs besides the card itself. A row outside the list only
// leaves Citizenship at its default; the year, month and rates are filled in anyway.
TFundYear TFormMain::FundYear(std::int32_t row) const {
  TFundYear y;
  y.Year = Records.WorkYear.Year;
  y.Month = WorkMonth();
  if (row >= 0 && row < View->ListBox->Count()) y.Citizenship = View->CellGetByColumn(kListCitizenship, row);
  y.RateAccident = Records.Year.RateAccident;
  y.ForeignRateAccident = Records.Year.ForeignRateAccident;
  y.DisabledAccidentPercent = Records.Year.DisabledAccidentPercent;
  return y;
}

std::string TFormMain::ExemptName(std::string_view code) const {
  return TMainJob::ExemptName(&Clone, std::string(code), "");
}

std::string TFormMain::TravmExemptName(std::string_view code) const {
  return TMainJob::TravmExemptName(&Clone, std::string(code), "");
}

// Shows one card's figures: the row is resolved to a record, CardFunds computes all the tabs at
// once, and the texts are then copied into the controls. CardFilling makes a nested call, raised
// while the controls are being updated, return at once.
void TFormMain::ShowCardFunds(std::int32_t row) {
  if (CardFilling) return;
  CardFilling = true;
  // Clears the flag on every way out, including the early return for an unread card; a flag left
  // set would block all later refreshes.
  Finally done([this] { CardFilling = false; });
  // With nothing selected ItemIndex is negative, and the first month is used instead.
  View->MainJob->MonthIndex = ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex();
  ControlsUpdate(row, true);
  int kind = -1;
  std::string code;
  TQzBase record;
  bool read = false;
  if (row >= 0 && row < View->ListBox->Count()) {
    // A list row does not address the base directly: ItemCodes turns it into a kind and a code,
    // and the record is looked up by those.
    View->ItemCodes->ItemGet(row, kind, code);
    read = View->Use->RecordOfCode(kind, code, record);
  }
  // Called even without a record, passing null, so the tabs are rewritten too and do not keep the
  // previous card's figures.
  const TCardFunds funds = CardFunds(
      Clone, FundYear(row), read ? &record : nullptr, [this](std::string_view c) { return ExemptName(c); },
      [this](std::string_view c) { return TravmExemptName(c); });
  for (int f = 0; f < kFundCount; ++f) {
    const TFundTab& tab = funds.Tabs[std::size_t(f)];
    ExemptListShow(*Master(TFund(f)), tab.Rows);
    const TFundEdits& e = FundEdits[std::size_t(f)];
    e.YearPay->SetText(tab.YearPay);
    e.MonthPay->SetText(tab.MonthPay);
    e.YearExempt->SetText(tab.YearExempt);
    e.MonthExempt->SetText(tab.MonthExempt);
    e.YearBase->SetText(tab.YearBase);
    e.MonthBase->SetText(tab.MonthBase);
    e.YearContrib->SetText(tab.YearContrib);
    e.MonthContrib->SetText(tab.MonthContrib);
  }
  // The limits are not taken from the card's result, so they are shown whether or not a record was
  // read.
  EditPredSym->SetText(LimitPF);
  EditPredOMS->SetText(LimitPF);
  EditPredFSS->SetText(LimitFSS);
  // without a card no rate was looked up: the labels keep the last one's text
  if (!read) return;
  LabelStavS->SetCaption(funds.Labels.StavS);
  LabelStavN->SetCaption(funds.Labels.StavN);
  if (LabelMonthS) LabelMonthS->SetCaption(funds.Labels.MonthS);
  LabelStavFOMS->SetCaption(funds.Labels.StavFoms);
  LabelStavFSS->SetCaption(funds.Labels.StavFss);
  LabelStavTR->SetCaption(funds.Labels.StavTr);
}

// Fills PrintMatrix and the three texts for the card at row p. Returns false for a row outside the
// list, an unreadable record or a refusal by the calculation; the output texts are then untouched.
// The matrix is emptied first, so nothing from an earlier card remains in it.
bool TFormMain::TravmCardData(std::int32_t p, std::string& tariff, std::string& percent, std::string& rate) {
  PrintMatrix.fill(std::string());
  if (p < 0 || p >= View->ListBox->Count()) return false;
  int kind = -1;
  std::string code;
  View->ItemCodes->ItemGet(p, kind, code);
  TQzBase record;
  if (!View->Use->RecordOfCode(kind, code, record)) return false;
  TTravmData d;
  // The namespace qualifier is required: inside the class the plain name finds this member and
  // hides the free function.
  if (!tiral::TravmCardData(FundYear(p), &record, PrintMatrix, d, Rules.Prints2018)) return false;
  tariff = d.Tariff;
  percent = d.Percent;
  rate = d.Rate;
  return true;
}

// ---- Options and functions ----

void TFormMain::MenuFunZeroClick() { MsgCancel("Сообщение"_cp, "Отмена"_cp, "\rФункция отключена!\r"_cp); }

// Runs the settings dialog, then brings the open window in line with the result: year paths, the
// year's settings base, the viewer in the loaded modules, and the card file where the rules ask
// for it. If the paths or a base cannot be prepared, the window closes.
void TFormMain::MenuOptionsInitClick() {
  {
    // The inner block destroys the dialog and its job before the paths and the base are set anew
    // below.
    TSettingsJob job = Records.Job(Clone);
    TFormInitJob dialog(this, job);
    dialog.Edit();
  }
  // whatever the dialog ended with
  if (!Frame.SetYearPaths(Clone.Clone, Records.WorkYear.Year)) {
    Close();
    return;
  }
  // Must be read before SetFileName replaces it: the old name is the source of the copy when the
  // new year's folder has no Init.QzB.
  const std::string remembered = Records.Year.FileName;
  const std::string file = Clone.PathYear + "Init.QzB";
  Records.Year.SetFileName(file);
  if (!plat::FileExists(file)) {
    LogWrite(0, std::string("Нет Ini-файла \""_cp) + file + "\"");
    TQzFile from;
    from.Assign(remembered);
    std::int32_t code = 0;
    plat::DeleteFile(file);
    // The copy is tried only if the source exists, and counts as done only when CopyTo returns
    // true and leaves the code at zero. A failure is just logged; BasePrepare below decides
    // whether work can go on.
    const bool ok = plat::FileExists(remembered) && from.CopyTo(file, code) && code == 0;
    LogWrite(0, std::string("Копирование Ini-файла \""_cp) + file + std::string("\" из \""_cp) + remembered + "\"" +
                    (ok ? "" : std::string(" НЕ"_cp)) + std::string(" выполнено"_cp));
  }
  Records.Year.Year = Records.WorkYear.Year;
  if (!Records.Year.BasePrepare(true, true, true)) {
    Close();
    return;
  }
  Records.Year.Load();
  // Generic because the bindings are of different types. One that is absent or unloaded is passed
  // over; for the others the viewer is changed between Retreat and Alarm.
  auto viewerAgain = [this](auto* b) {
    if (b == nullptr || b->Unloaded()) return;
    b->Retreat();
    b->PrnAppSet(Records.Local.Viewer);
    b->Alarm();
  };
  viewerAgain(Clone.BindDramin);
  // each code list names its own file again, whatever its button left
  const auto viewer = [this](TDllTarlo08a& l) { l.PrnAppSet(Records.Local.Viewer); };
  if (Clone.BindTarloTiral && !Clone.BindTarloTiral->Unloaded())
    CodeListReopen(*Clone.BindTarloTiral, kCodeListTiral, viewer);
  if (Clone.BindTarloTrfss && !Clone.BindTarloTrfss->Unloaded())
    CodeListReopen(*Clone.BindTarloTrfss, kCodeListTrfss, viewer);
  viewerAgain(Clone.BindYolan);
  viewerAgain(Clone.BindParvis);
  // Without this rule the budget test is the last step and its result does not matter; with it, a
  // failed test stops the reload of the card file.
  if (!Rules.StartOnActivate) {
    BudgetPanelCheck(false);
    return;
  }
  // the 2016 build: the budget test and the base, then the card file once
  // more with the first row selected
  if (!BudgetPanelCheck(false)) return;
  // The file name and index flag must be in place before BasePrepare opens the base.
  for (TQzBUse* use : {static_cast<TQzBUse*>(View->Use.get())}) {
    use->SetFileName(Clone.FileCard);
    use->IndexUse = true;
  }
  if (!View->Use->BasePrepare(true, true, true)) {
    Close();
    return;
  }
  View->IndexRefresh();
  Label11->SetCaption(std::string("С начала "_cp) + Records.WorkYear.Year + std::string(" года"_cp));
  View->IndexSelectMax(0);
  View->Use->Stamp.Clear();
  View->DoTimer();
  View->ListBoxClick(View->ListBox);
}

// Deletes the matching bases after three confirmations. A refusal at any of them returns false
// with nothing touched and freeze not called. True means the deletion was carried through, even if
// single files could not be removed; the caller is then expected to close the program.
bool CardBasesDelete(const std::string& pathYear, std::string_view pattern, const std::function<void()>& freeze) {
  if (MsgOKCancel("Внимание!"_cp, "Удалить"_cp, "Отменить"_cp, "\rУдалить базы текущего года?\r"_cp) != 1) return false;
  // The question is reversed here: it asks whether the bases are needed, so only the "no" answer,
  // 7, goes on. Someone agreeing to everything stops at this point.
  if (MsgTextYesNo("Внимание!"_cp, "\rБазы вам нужны?\r"_cp, "Да"_cp, "Нет"_cp) != 7) return false;
  if (MsgOKCancel("Внимание!"_cp, "Удалить"_cp, "Отменить"_cp, "\rИ еще раз. Удалить базы?\r"_cp) != 1) return false;
  if (freeze) freeze();
  const std::string mask = pathYear + "SocProf*.QzB";
  LogWrite(0, std::string("Удаление БД \""_cp) + mask + "\"...");
  const std::string walked = pathYear + std::string(pattern);
  std::string report;
  for (const plat::FoundEntry& e : plat::FindFiles(walked, 0xFF & ~plat::kAttrDirectory)) {
    if (e.attr & plat::kAttrDirectory) continue;
    // a read-only card base goes too
    const std::string path = pathYear + e.name;
    // Windows refuses to delete a read-only file, so that one bit is cleared and the other
    // attributes are kept.
    if (e.attr & plat::kAttrReadOnly) plat::SetFileAttr(path, e.attr & ~plat::kAttrReadOnly);
    // A failure does not stop the loop; the file is listed as not deleted, both in the log and in
    // the final report.
    const bool deleted = plat::DeleteFile(path);
    const std::string line = "\"" + e.name + "\"" + (deleted ? "" : std::string(" НЕ"_cp)) + std::string(" удален"_cp);
    LogWrite(0, " " + line);
    report += line + "\r";
  }
  // a mark of an unfinished import would bring the deleted bases back
  ImportMarkForget(pathYear);
  LogWrite(0, std::string("Удаление БД \""_cp) + walked + std::string("\" завершено"_cp));
  MsgOK("Сообщение"_cp, "Закрыть"_cp, "\r" + report);
  LogWrite(0, "Сообщение о принудительном завершении работы программы"_cp);
  MsgOK("Внимание"_cp, "OK", "\rСейчас программа будет завершена.\rЗапустите ее заново!\r"_cp);
  return true;
}

void TFormMain::MenuOptionsBDelClick() {
  // with departments their bases go too: <department>SocProf<budget>.QzB
  const bool deleted = CardBasesDelete(Clone.PathYear, Rules.Departments ? "*SocProf*.QzB" : "SocProf*.QzB", [this] {
    // Runs only after the last confirmation, so a refusal leaves the window usable. Nothing here
    // is undone, because the window closes after a deletion.
    View->SearchHide();
    View->TimerLock();
    View->FormDisable();
  });
  if (deleted) Close();
}

// Empties the working month in the given card base and returns the outcome of CardBaseMonthEmpty,
// which reports each person through the callback so that the label can show the number and name.
bool TFormMain::PrepareMonthBase(const std::string& file) {
  TDraminPersonnel personnel(Clone.BindDramin);
  return CardBaseMonthEmpty(file, WorkMonth(), Clone.Clone, [&](const std::string& person) {
    LabelProcess->SetCaption(std::string("Обнуление: ("_cp) + personnel.TabNumber(person) + ") " +
                             personnel.FullName(person) + "...");
    // The work runs inside this call, so messages must be handled here for the label to be
    // repainted.
    ui::App().ProcessMessages();
  });
}

void TFormMain::MenuFunImportClick() {
  LogWrite(0, std::string("Команда \""_cp) + std::string(Rules.ImportCaption) + "\"...");
  ImportMonthData();
  LogWrite(0, std::string("Команда \""_cp) + std::string(Rules.ImportCaption) + std::string("\" завершена"_cp));
}

// Locks the window, runs the import and restores everything through scope guards. They fire in
// reverse order of declaration: closing hides the progress controls and calls ImportClosing while
// the panel is still disabled, then thaw enables it and restarts the timer, and the close hold is
// released last.
void TFormMain::ImportMonthData() {
  // the window closes once the run is over: it releases the modules the run asks
  const ui::CloseHold hold(this);
  View->SearchHide();
  View->TimerLock();
  PanelMain->SetEnabled(false);
  ControlsUpdate(-1, false);
  Finally thaw([this] {
    PanelMain->SetEnabled(true);
    ControlsUpdate(View->SelectedRow(), false);
    if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
    View->TimerUnlock();
    View->Use->Stamp.Clear();
    View->TimerTimer();
  });
  // Reset before the button appears, or a stop requested in an earlier run would end this one at
  // once.
  StopRequested = false;
  ButtonStop->SetEnabled(true);
  ButtonStop->SetVisible(true);
  LabelProcess->SetCaption("");
  LabelProcess->SetVisible(true);
  // Declared before the guard that captures it by reference, so it is still alive when the guard
  // runs. It stays false if the import is left by an exception, and ImportClosing is told so.
  bool completed = false;
  // the closing runs however the run ends
  Finally closing([&] {
    LabelProcess->SetCaption("");
    LabelProcess->SetVisible(false);
    ButtonStop->SetVisible(false);
    ButtonStop->SetEnabled(false);
    ImportClosing(completed);
  });
  TImportInput in;
  in.PathOrvelData = Clone.PathWinOrvelData;
  in.PathYear = Clone.PathYear;
  in.Year = StrPadRight(Records.WorkYear.Year, '0', 4);
  in.Month = WorkMonth();
  in.Priority = Records.Year.Priority;
  in.TariffCode = Records.Year.TariffCode;
  in.DisabledTariffCode = Records.Year.DisabledTariffCode;
  in.ForeignTariffCode = Records.Year.ForeignTariffCode;
  in.Build2016 = Rules.Import2016;
  in.Departments = Rules.Departments;
  TDraminPersonnel personnel(Clone.BindDramin);
  TImportProgress progress;
  progress.Show = [this](const std::string& text) { LabelProcess->SetCaption(text); };
  // Handling messages during the run is what lets a click on the stop button arrive; the next
  // query of Stop then sees the flag.
  progress.Messages = [] { ui::App().ProcessMessages(); };
  progress.Stop = [this] { return StopRequested; };
  completed = ImportMonth(in, personnel, Clone.Clone, progress);
}

}  // namespace tiral
