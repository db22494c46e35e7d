/*
 * Runs the modal "Параметры" dialogs over the records a TSettingsJob points to: the workstation's,
 * and a year's, with one form for years before 2012 and another from 2012 on. A form's run method
 * has its model load the records, copies the strings into the edits, shows the form, and after
 * mrOk reads the edits back and has the model store them. The workstation form opens the year
 * forms on the same job, and those save on their own OK. The models keep a reference to the job,
 * so it and its records must outlive them.
 */
#include "modules/Tiral/SettingsDialogs.h"

#include <array>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzViewer.h"
#include "modules/common/RefControls.h"

namespace tiral {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

// An edit stretching to kMargin short of its panel's right edge.
ui::Edit* StretchedEdit(ui::Component* owner, ui::Panel* panel, std::string_view name, int left, int top,
                        bool readOnly = false, std::string_view hint = {}) {
  // The width comes from the panel's present client width, so the panel must have its size before
  // this call. In a panel 519 wide, an edit at 104 gets 519 - 104 - 8 = 407.
  ui::Edit* e = RefEditAt(owner, panel, name, left, top, panel->ClientWidth() - left - kMargin, readOnly, hint);
  e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  return e;
}

// A label of `caption` left of `edit`, its accelerator focusing it.
ui::Label* LabelOf(ui::Component* owner, ui::Panel* panel, std::string_view name, std::string_view caption, int left,
                   ui::Edit* edit) {
  // Top and width are read from the edit, which must therefore be placed first. For an edit at 184
  // and a label at 8 the width is 184 - 8 - 4 = 172, leaving a gap of 4.
  ui::Label* l = RefLabelAt(owner, panel, name, caption, left, edit->Top(), edit->Left() - left - 4);
  l->FocusControl = edit;
  return l;
}

// "Параметры", centred, 519 wide, with "Сохранить" and "Отменить" at the
// bottom's right edge.
TRefCardButtons SettingsFrame(TQzFormMain& form, std::string_view name, int height) {
  form.SetName(name);
  form.SetCaption("Параметры"_cp);
  form.Position = ui::FormPosition::ScreenCenter;
  // The size has to be set before any panel is made, because the callers take their widths and
  // positions from the form's client area.
  form.SetClientSize(519, height);
  return RefCardButtons(form, 41, "Завершить и сохранить все изменения"_cp, "Завершить и отменить все изменения"_cp);
}

// A title across the panel, centred.
ui::Label* TitleOf(ui::Component* owner, ui::Panel* panel, std::string_view name, std::string_view caption) {
  ui::Label* l = RefLabelAt(owner, panel, name, caption, kMargin, kMargin - 3, panel->ClientWidth() - 2 * kMargin);
  l->SetAlignment(ui::Alignment::Center);
  l->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  return l;
}

}  // namespace

// The returned function keeps the bare pointer, so the module must outlive it. The year code is
// ignored: the same chooser serves all three codes. A null module gives false without a message.
TCodePick TariffModulePick(TTarloModule* module) {
  return [module](TYearCode, std::string& code, std::string& name) {
    if (module == nullptr) return false;
    if (module->Unloaded()) {
      module->MissingMessage();
      return false;
    }
    // A zero result leaves before the chooser and without Retreat, which is called only after a
    // non-zero Alarm.
    if (module->Alarm() == 0) return false;
    std::string chosen;
    const bool picked = module->ExecuteTarlo(chosen);
    // The outputs are written only on a pick, so a cancelled chooser leaves the caller's strings
    // as they were.
    if (picked) {
      code = chosen;
      name = module->FindNameOfTarlo(chosen, "");
    }
    // Reached whether or not a code was chosen. The name is looked up before this call, while the
    // module is still open.
    module->Retreat();
    return picked;
  };
}

// ---- "Параметры": model ----

void TInitJobModel::Load() {
  Job.Local->LocalRead();
  Job.WorkYear->Load();
  EditPrint = StrTrim(Job.Local->Viewer);
  EditYear = Job.WorkYear->Year;
  Remembered = Job.WorkYear->Year;
}

// Compares text, not numbers: "2018 " matches a loaded "2018" because the shown year is trimmed,
// while "02018" does not.
bool TInitJobModel::YearButtonEnabled() const { return StrTrim(EditYear) == Remembered; }

// A viewer of blanks alone counts as empty. The message appears under either rule;
// EmptyViewerRefused decides only whether the dialog may then close and store the empty viewer.
bool TInitJobModel::Check() {
  EditPrint = StrTrim(EditPrint);
  if (!EditPrint.empty()) return true;
  const TInitJobRules& r = Job.Init;
  AskTextOK(r.EmptyViewerTitle, r.EmptyViewerText, r.EmptyViewerButton);
  return !r.EmptyViewerRefused;
}

// A failed local write stops before the working year is saved. If the second step fails instead,
// the viewer has already been written, so false does not mean that nothing changed.
bool TInitJobModel::Store() {
  Job.Local->Viewer = StrTrim(EditPrint);
  if (!Job.Local->LocalWrite()) return false;
  return Job.WorkYear->Save();
}

// The limit itself is allowed: with YearFrom at 2018, a shown year of 2018 passes and 2017 is
// refused.
bool TInitJobModel::YearAllowed() const { return TextToInt(EditYear) >= Job.Init.YearFrom; }

void TInitJobModel::YearRefused() const {
  // AskCancel is given the button before the text, the reverse of the AskTextOK call in Check. All
  // the arguments are strings, so a swapped pair would still compile.
  AskCancel(Job.Init.YearRefusedTitle, Job.Init.YearRefusedButton, Job.Init.YearRefusedText);
}

// ---- "Параметры": form ----

TFormInitJob::TFormInitJob(ui::Component* owner, TSettingsJob& job) : TQzFormMain(owner), Model(job) {
  SetBorderStyle(ui::BorderStyle::Dialog);
  const TRefCardButtons buttons = SettingsFrame(*this, "FormInitJob", 173);
  CloneNo = job.Clone;
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  // OK gets a click handler here, not a ModalResult as in the year forms, because Check must be
  // able to keep the dialog open.
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Параметры"_cp);

  ButtonPrint = RefButtonAt(this, PanelMain, "ButtonPrint", "Обзор..."_cp, kMargin, 32, 90,
                            "Выбор программы просмотра и печати"_cp);
  ButtonPrint->OnClick = [this](ui::Object*) { ButtonPrintClick(); };
  LabelPrint = RefLabelAt(this, PanelMain, "LabelPrint", "Просмотр и &печать"_cp, kMargin, 10, 200);
  LabelPrint->FocusControl = ButtonPrint;
  EditPrint = StretchedEdit(this, PanelMain, "EditPrint", 104, 33, false,
                            "Путь и имя программы просмотра и печати RTF-документов"_cp);
  // Read-only, so the user sees the year but cannot type another one.
  EditYear = RefEditAt(this, PanelMain, "EditYear", 184, 76, 60, true);
  Label2 = LabelOf(this, PanelMain, "Label2", "Установленный рабочий год:"_cp, kMargin, EditYear);
  EditYear->OnChange = [this](ui::Object*) { EditYearChange(); };
  ButtonIniY = RefButtonAt(this, PanelMain, "ButtonIniY", "Параметры года..."_cp, 256, 75, 130);
  ButtonIniY->OnClick = [this](ui::Object*) { ButtonIniYClick(); };
}

bool TFormInitJob::Edit() {
  Model.Load();
  EditPrint->SetText(Model.EditPrint);
  EditYear->SetText(Model.EditYear);
  // Called directly so that the state of ButtonIniY is right even if setting the text raised no
  // change event.
  EditYearChange();
  const int result = ShowModal();
  // Runs after either outcome, so the edit ends on the record's year after a cancel too.
  EditYear->SetText(Model.Job.WorkYear->Year);
  if (result != ui::mrOk) return false;
  // The year edit is not copied into the working-year record; Store saves that record with the
  // year it already holds. Only the viewer travels from the form.
  Model.EditPrint = EditPrint->Text();
  return Model.Store();
}

void TFormInitJob::BitBtnOKClick() {
  Model.EditPrint = EditPrint->Text();
  const bool ok = Model.Check();
  // Check trims the model's copy, so it is shown again before the result is looked at; a refused
  // viewer of blanks thus turns visibly empty.
  EditPrint->SetText(Model.EditPrint);
  if (!ok) {
    if (ButtonPrint->CanFocus()) ButtonPrint->SetFocus();
    return;
  }
  // Setting the result is what ends ShowModal, so it must come after the check has passed.
  SetModalResult(ui::mrOk);
}

void TFormInitJob::ButtonPrintClick() {
  // Browsing starts from the text as typed and works on a local copy; the edit changes only when
  // ViewerBrowse returns true.
  std::string viewer = EditPrint->Text();
  if (ViewerBrowse(this, viewer)) EditPrint->SetText(viewer);
}

void TFormInitJob::ButtonIniYClick() {
  Model.EditYear = EditYear->Text();
  // The two tests below split the years with no gap: 2011 opens the older form and 2012 the newer
  // one. Both open in one click only if the year edit's text changes between the tests. The
  // YearFrom limit plays no part on this path.
  if (Model.Job.Init.OlderYearDialog) {
    if (TextToInt(Model.EditYear) < 2012) {
      TFormIniYJob year(this, Model.Job);
      // After a saved year dialog the focus moves on to OK; after a cancel or a failed save it
      // stays where it was.
      if (year.Execute() && BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
    }
    Model.EditYear = EditYear->Text();
    if (TextToInt(Model.EditYear) > 2011) {
      TFormIniYJob2012 year(this, Model.Job);
      if (year.Edit() && BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
    }
    return;
  }
  if (!Model.YearAllowed()) {
    Model.YearRefused();
    return;
  }
  // The year form writes its record itself, so cancelling the workstation dialog afterwards does
  // not undo a year already saved.
  TFormIniYJob2012 year(this, Model.Job);
  if (year.Edit() && BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
}

void TFormInitJob::EditYearChange() {
  // The model must get the new text first, since YearButtonEnabled judges the model's copy and not
  // the edit.
  Model.EditYear = EditYear->Text();
  ButtonIniY->SetEnabled(Model.YearButtonEnabled());
}

// ---- "Параметры" of the year: model ----

std::vector<TYearJobModel::TEditField> TYearJobModel::EditFields() {
  // Load and Store both walk this one list, which keeps the two directions in step. It holds
  // pointers into the model and into the record, so Job.Year must not be null. A new text field
  // needs a row here and a pair in the form's Edits.
  TYearParameters& y = *Job.Year;
  return {{&EditKod, &y.TariffCode, true},
          {&EditName, &y.TariffName, true},
          {&EditFss, &y.RateAccident, true},
          {&EditKodInv, &y.DisabledTariffCode, true},
          {&EditNInv, &y.DisabledTariffName, true},
          {&EditFssInv, &y.DisabledAccidentPercent, true},
          {&EditKodNer, &y.ForeignTariffCode, true},
          {&EditNNer, &y.ForeignTariffName, true},
          {&EditFssNer, &y.ForeignRateAccident, true},
          {&EditYear, &y.Year, true},
          // as typed: the record trims them when it is written
          {&EditOrg, &y.OrgName, false},
          {&EditInn, &y.OrgInn, false},
          {&EditKpp, &y.OrgKpp, false},
          {&EditOkto, &y.OrgOkato, false},
          {&EditBoss, &y.Director, false},
          {&EditBook, &y.Accountant, false}};
}

void TYearJobModel::Load() {
  Job.Year->Load();
  for (const TEditField& f : EditFields()) *f.Edit = *f.Field;
  // Zero selects the first radio button and any other value the second. Store writes 0 or 1, so a
  // record holding 2 comes back as 1.
  PriorityKod = Job.Year->Priority == 0;
  // Goes straight into the record, so it stays in memory even when the dialog is cancelled;
  // writing it out is left to Store.
  Job.Year->PayrollType = "1";
}

// Without a pick function the button does nothing. The pick fills locals, so a cancelled one
// leaves both edits alone; an accepted one replaces the name even with an empty string. The
// accident rate is not touched, unlike in the older model's CategoryPick.
void TYearJobModel::CodePick(TYearCode which) {
  if (!Job.Pick) return;
  std::string code, name;
  if (!Job.Pick(which, code, name)) return;
  switch (which) {
    case kYearCodeMain: EditKod = code, EditName = name; break;
    case kYearCodeForeign: EditKodNer = code, EditNNer = name; break;
    case kYearCodeDisabled: EditKodInv = code, EditNInv = name; break;
  }
}

bool TYearJobModel::Store() {
  // The flag decides per row: " 0.2 " in EditFss reaches the record as "0.2", while blanks typed
  // around EditOrg are passed on unchanged.
  for (const TEditField& f : EditFields()) *f.Field = f.Trimmed ? StrTrim(*f.Edit) : *f.Edit;
  Job.Year->Priority = PriorityKod ? 0 : 1;
  Job.Year->PayrollType = "1";
  return Job.Year->Save();
}

// ---- "Параметры" of the year: form ----

TFormIniYJob2012::TFormIniYJob2012(ui::Component* owner, TSettingsJob& job) : TQzFormMain(owner), Model(job) {
  const TYearJobRules& r = job.YearJob;
  const TRefCardButtons buttons = SettingsFrame(*this, "FormIniYJob2012", 480);
  CloneNo = job.Clone;
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->ModalResult = ui::mrOk;  // its check always passes
  // each panel below the ones before it: placed low, then aligned to the top
  auto panel = [this](std::string_view name, int height) {
    ui::Panel* p = RefPanel(this, this, name, ui::Align::None);
    p->SetBounds(0, ClientHeight(), ClientWidth(), height);
    p->SetAlign(ui::Align::Top);
    return p;
  };

  // Since each new panel lands under the earlier ones, the order of these blocks is the order on
  // screen; moving a block moves its panel.
  PanelMain = panel("PanelMain", 37);
  EditYear = RefEditAt(this, PanelMain, "EditYear", 184, kMargin, 60, true);
  Label2 = LabelOf(this, PanelMain, "Label2", "Установленный рабочий год:"_cp, kMargin, EditYear);

  PanelName = panel("PanelName", 134);
  LabelOrg = RefLabelAt(this, PanelName, "LabelOrg", "Наименование предприятия"_cp, kMargin, 5, 300);
  EditOrg = StretchedEdit(this, PanelName, "EditOrg", kMargin, 22);
  LabelOrg->FocusControl = EditOrg;
  EditInn = RefEditAt(this, PanelName, "EditInn", 44, 50, 110);
  LabelInn = LabelOf(this, PanelName, "LabelInn", "ИНН"_cp, kMargin, EditInn);
  EditKpp = RefEditAt(this, PanelName, "EditKpp", 200, 50, 90);
  LabelKpp = LabelOf(this, PanelName, "LabelKpp", "КПП"_cp, 164, EditKpp);
  EditOkto = RefEditAt(this, PanelName, "EditOkto", 352, 50, 110);
  LabelOkto = LabelOf(this, PanelName, "LabelOkto", "ОКАТО"_cp, 300, EditOkto);
  EditBoss = StretchedEdit(this, PanelName, "EditBoss", 104, 78);
  LabelBoss = LabelOf(this, PanelName, "LabelBoss", "Руководитель"_cp, kMargin, EditBoss);
  EditBook = StretchedEdit(this, PanelName, "EditBook", 104, 106);
  LabelBook = LabelOf(this, PanelName, "LabelBook", "Гл.бухгалтер"_cp, kMargin, EditBook);

  PanelPriority = panel("PanelPriority", 66);
  Label9 = TitleOf(this, PanelPriority, "Label9", r.PriorityTitle);
  RadioButtonKod = RefRadioAt(this, PanelPriority, "RadioButtonKod", r.PriorityKod, 16, 22,
                              PanelPriority->ClientWidth() - 24);
  RadioButtonCategory = RefRadioAt(this, PanelPriority, "RadioButtonCategory", r.PriorityCategory, 16, 42,
                                   PanelPriority->ClientWidth() - 24);
  // The radio buttons exist even when hidden, so FromModel and ToModel still carry the loaded
  // priority through to Store. Hiding must come before the height is summed below, which skips
  // invisible panels.
  if (r.PriorityHidden) {
    PanelPriority->SetVisible(false);
    PanelPriority->SetEnabled(false);
  }

  // A code button with its read-only code and name, then a rate edit with money keys.
  const int codeLeft = 184, nameLeft = 250, rateLeft = 250;
  auto codeLine = [&](ui::Panel* p, int top, std::string_view button, std::string_view caption, TYearCode which,
                      std::string_view kod, std::string_view name, ui::Button*& b, ui::Edit*& k, ui::Edit*& n) {
    // The width is 184 - 8 - 6 = 170, so the button ends at 178, 6 short of the code edit.
    b = RefButtonAt(this, p, button, caption, kMargin, top, codeLeft - kMargin - 6);
    // The code is captured by value because the handler runs long after this constructor and its
    // locals are gone.
    b->OnClick = [this, which](ui::Object*) { CodeButtonClick(which); };
    // Code and name are read-only in this form, so they change through CodePick and not by typing.
    k = RefEditAt(this, p, kod, codeLeft, top, 60, true);
    n = StretchedEdit(this, p, name, nameLeft, top, true);
  };
  auto rateLine = [&](ui::Panel* p, int top, std::string_view label, std::string_view caption, std::string_view edit,
                      ui::Label*& l, ui::Edit*& e) {
    e = RefEditAt(this, p, edit, rateLeft, top, 80);
    e->OnKeyPress = KeyPressMoney;
    l = LabelOf(this, p, label, caption, kMargin, e);
  };
  // both rate labels begin with a Latin "C", as the form always had them
  constexpr std::string_view kRateCaption = "C"
                                            "тавка по травматизму в ФСС РФ: "_cp;

  PanelKod = panel("PanelKod", 66);
  codeLine(PanelKod, kMargin, "Button2", r.CodeButton, kYearCodeMain, "EditKod", "EditName", Button2, EditKod,
           EditName);
  rateLine(PanelKod, 37, "Label1", kRateCaption, "EditFss", Label1, EditFss);

  PanelKodInv = panel("PanelKodInv", 84);
  Label10 = TitleOf(this, PanelKodInv, "Label10", r.DisabledTitle);
  codeLine(PanelKodInv, 24, "Button4", r.DisabledButton, kYearCodeDisabled, "EditKodInv", "EditNInv", Button4,
           EditKodInv, EditNInv);
  rateLine(PanelKodInv, 53, "Label11", "Процент к базе по травматизму: "_cp, "EditFssInv", Label11, EditFssInv);

  PanelKodNer = panel("PanelKodNer", 84);
  Label12 = TitleOf(this, PanelKodNer, "Label12", r.ForeignTitle);
  codeLine(PanelKodNer, 24, "Button1", r.ForeignButton, kYearCodeForeign, "EditKodNer", "EditNNer", Button1, EditKodNer,
           EditNNer);
  rateLine(PanelKodNer, 53, "Label13", kRateCaption, "EditFssNer", Label13, EditFssNer);

  // the height that fits the panels, the status bar and the frame is the least one too
  int height = 0;
  // The top panels add up to 37 + 134 + 66 + 66 + 84 + 84 = 471, or 405 with the priority panel
  // hidden; visible bottom-aligned controls come on top of that.
  for (ui::Control* c : Controls())
    if (c->Visible() && (c->GetAlign() == ui::Align::Top || c->GetAlign() == ui::Align::Bottom)) height += c->Height();
  SetClientHeight(height);
  ui::Control::SizeConstraints limits = Constraints();
  // Height() includes the frame, so it is read after the client height has been set; taken earlier
  // it would give the limit of the unfitted form.
  limits.minHeight = r.MinHeight > 0 ? r.MinHeight : Height();
  limits.minWidth = r.MinWidth;
  SetConstraints(limits);
  // A given minimum can enlarge the form but not shrink it. If the fitted height were 600, a
  // MinHeight of 700 would open it at 700, while 500 would open it at 600 and let the user go down
  // to 500. A MinWidth of 0 leaves the width as made.
  if (Height() < limits.minHeight) SetHeight(limits.minHeight);
  if (Width() < limits.minWidth) SetWidth(limits.minWidth);
}

// Ties each edit to its string in the model for both directions. An edit left out would not show
// its loaded text, and whatever was typed into it would be lost.
std::vector<std::pair<ui::Edit*, std::string*>> TFormIniYJob2012::Edits() {
  TYearJobModel& m = Model;
  return {{EditYear, &m.EditYear},     {EditOrg, &m.EditOrg},       {EditInn, &m.EditInn},
          {EditKpp, &m.EditKpp},       {EditOkto, &m.EditOkto},     {EditBoss, &m.EditBoss},
          {EditBook, &m.EditBook},     {EditKod, &m.EditKod},       {EditName, &m.EditName},
          {EditFss, &m.EditFss},       {EditKodInv, &m.EditKodInv}, {EditNInv, &m.EditNInv},
          {EditFssInv, &m.EditFssInv}, {EditKodNer, &m.EditKodNer}, {EditNNer, &m.EditNNer},
          {EditFssNer, &m.EditFssNer}};
}

void TFormIniYJob2012::FromModel() {
  for (auto [e, t] : Edits()) e->SetText(*t);
  RadioButtonKod->SetChecked(Model.PriorityKod);
  RadioButtonCategory->SetChecked(!Model.PriorityKod);
}

void TFormIniYJob2012::ToModel() {
  // The pairs hold pointers, so copying a pair in the loop still writes into the model itself.
  for (auto [e, t] : Edits()) *t = e->Text();
  // Reading one button is enough: FromModel sets the two as opposites, and the model keeps a
  // single flag.
  Model.PriorityKod = RadioButtonKod->Checked();
}

bool TFormIniYJob2012::Edit() {
  Model.Load();
  FromModel();
  // On any other result the typed text is dropped with the model, and the record's text fields
  // stay as Load read them.
  if (ShowModal() != ui::mrOk) return false;
  ToModel();
  return Model.Store();
}

void TFormIniYJob2012::CodeButtonClick(TYearCode which) {
  // The form is read first because FromModel rewrites every paired edit, even after a cancelled
  // pick; without this step, text typed since the dialog opened would be replaced by the model's
  // older copy.
  ToModel();
  Model.CodePick(which);
  FromModel();
}

// ---- "Параметры" of the years before 2012: model ----

std::vector<TOlderYearJobModel::TEditField> TOlderYearJobModel::EditFields() {
  // Fields with no row here, such as the priority and the foreign tariff, stay in the record as
  // Load left them and go into the save unchanged.
  TYearParameters& y = *Job.Year;
  return {{&EditYear, &y.Year},
          {&EditOrg, &y.OrgName},
          {&EditInn, &y.OrgInn},
          {&EditKpp, &y.OrgKpp},
          {&EditOkto, &y.OrgOkato},
          {&EditBoss, &y.Director},
          {&EditBook, &y.Accountant},
          {&EditKod, &y.TariffCode},
          {&EditName, &y.TariffName},
          {&EditFb, &y.RateFederal},
          {&EditFoms, &y.RateFoms},
          {&EditToms, &y.RateToms},
          {&EditFss, &y.RateAccident},
          {&EditKodInv, &y.DisabledTariffCode},
          {&EditNInv, &y.DisabledTariffName},
          {&EditPFRFInv, &y.DisabledRatePension},
          {&EditFOInv, &y.DisabledRateFoms},
          {&EditTOInv, &y.DisabledRateToms},
          {&EditFssInv, &y.DisabledAccidentPercent}};
}

void TOlderYearJobModel::Load() {
  Job.Year->Load();
  for (const TEditField& f : EditFields()) *f.Edit = *f.Field;
  // Anything but "1" counts as the old payroll, and Store then writes "0"; an empty value
  // therefore becomes "0" after an OK.
  NewPayroll = Job.Year->PayrollType == "1";
}

void TOlderYearJobModel::CategoryPick(TOlderRates which) {
  const auto& pick = Job.OlderPicks.Category;
  std::string code, name;
  // The empty function is tested before it is called, since calling an empty std::function throws.
  // A refusal returns before any edit is changed.
  if (!pick || !pick(which, code, name)) return;
  // The new code is not compared with the old one, so choosing the same category again empties its
  // rates too.
  if (which == kOlderRatesMain) {
    EditKod = code, EditName = name;
    EditFb.clear(), EditFoms.clear(), EditToms.clear();
  } else {
    EditKodInv = code, EditNInv = name;
    EditPFRFInv.clear(), EditFOInv.clear(), EditTOInv.clear(), EditFssInv.clear();
  }
}

void TOlderYearJobModel::RatePick(TOlderRates which) {
  const auto& pick = Job.OlderPicks.Rates;
  if (!pick) return;
  const bool main = which == kOlderRatesMain;
  std::string fb, foms, toms;
  // The code goes to the pick trimmed, though the edit keeps its blanks, and an empty code is
  // passed on as empty. The three rates are replaced together or, on false, not at all.
  if (!pick(which, StrTrim(main ? EditKod : EditKodInv), fb, foms, toms)) return;
  (main ? EditFb : EditPFRFInv) = fb;
  (main ? EditFoms : EditFOInv) = foms;
  (main ? EditToms : EditTOInv) = toms;
}

void TOlderYearJobModel::SocialPick(TOlderRates which) {
  const auto& pick = Job.OlderPicks.Social;
  if (!pick) return;
  std::string& edit = which == kOlderRatesMain ? EditFss : EditFssInv;
  // The pick works on a copy, so a chooser that alters the rate and then returns false leaves the
  // edit unchanged.
  std::string rate = edit;
  if (pick(which, rate)) edit = rate;
}

bool TOlderYearJobModel::Store() {
  // The year's row is recognised by the address of its edit and goes back exactly as shown; the
  // other rows are trimmed. The 2012 model differs here: it trims the year and keeps the
  // organisation's texts as typed.
  for (const TEditField& f : EditFields()) *f.Field = f.Edit == &EditYear ? *f.Edit : StrTrim(*f.Edit);
  Job.Year->PayrollType = NewPayroll ? "1" : "0";
  return Job.Year->Save();
}

// ---- "Параметры" of the years before 2012: form ----

TFormIniYJob::TFormIniYJob(ui::Component* owner, TSettingsJob& job) : TQzFormMain(owner), Model(job) {
  SetBorderStyle(ui::BorderStyle::Dialog);
  const TRefCardButtons buttons = SettingsFrame(*this, "FormIniYJob", 441);
  CloneNo = job.Clone;
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->ModalResult = ui::mrOk;  // its check always passes

  EditYear = RefEditAt(this, this, "EditYear", 184, kMargin, 60, true);
  Label2 = RefLabelAt(this, this, "Label2", "Установленный рабочий год:"_cp, kMargin, kMargin, 170);
  Label2->FocusControl = EditYear;
  LabelOrg = RefLabelAt(this, this, "LabelOrg", "Наименование предприятия"_cp, kMargin, 31, 300);
  // A fixed width of 519 - 16 = 503 in place of right anchors, as the dialog border set above
  // gives no sizing frame.
  EditOrg = RefEditAt(this, this, "EditOrg", kMargin, 47, 519 - 2 * kMargin);
  LabelOrg->FocusControl = EditOrg;
  auto labelled = [&](std::string_view label, std::string_view caption, ui::Label*& l, std::string_view edit, int left,
                      int top, int labelWidth, int width) {
    // labelWidth includes the gap of 4: for EditBoss the label starts at 8 and is 92 wide, the
    // edit starts at 8 + 96 = 104, and its 407 end at 511, 8 short of the form's edge.
    ui::Edit* e = RefEditAt(this, this, edit, left + labelWidth, top, width);
    l = RefLabelAt(this, this, label, caption, left, top, labelWidth - 4);
    l->FocusControl = e;
    return e;
  };
  EditInn = labelled("LabelInn", "ИНН"_cp, LabelInn, "EditInn", kMargin, 72, 36, 110);
  EditKpp = labelled("LabelKpp", "КПП"_cp, LabelKpp, "EditKpp", 164, 72, 36, 90);
  EditOkto = labelled("LabelOkto", "ОКАТО"_cp, LabelOkto, "EditOkto", 300, 72, 52, 110);
  EditBoss = labelled("LabelBoss", "Руководитель"_cp, LabelBoss, "EditBoss", kMargin, 97, 96, 407);
  EditBook = labelled("LabelBook", "Гл.бухгалтер"_cp, LabelBook, "EditBook", kMargin, 122, 96, 407);

  // a code line: the button, the code and its name; a rate line: the three
  // rates behind their label, then the social-insurance button and rate
  const std::string_view kRatesCaption = "Cтавки налога :                ПФ РФ     ФОМС   ТОМС"_cp;
  auto code = [&](ui::WinControl* parent, std::string_view button, std::string_view caption, int top,
                  std::string_view kod, std::string_view name, ui::Button*& b, ui::Edit*& k, ui::Edit*& n) {
    b = RefButtonAt(this, parent, button, caption, kMargin, top, 160);
    // Code and name are made without the read-only argument, so a category can also be typed here.
    // RatePick then works from the typed code, and no rates are emptied as they are after
    // CategoryPick.
    k = RefEditAt(this, parent, kod, 176, top, 60);
    n = RefEditAt(this, parent, name, 240, top, parent->ClientWidth() - 240 - kMargin);
  };
  auto rates = [&](ui::WinControl* parent, int top, std::string_view rateButton, std::string_view label, ui::Label*& l,
                   std::array<std::string_view, 3> names, std::array<ui::Edit**, 3> edits, ui::Button*& b,
                   std::string_view socialButton, ui::Button*& s, std::string_view fssLabel, ui::Label*& fl,
                   std::string_view fss, ui::Edit*& f) {
    b = RefButtonAt(this, parent, rateButton, "Выбор ставки налога"_cp, kMargin, top, 160);
    // One label heads all three rate edits, with its column names spaced out by blanks; moving the
    // edits below means respacing the caption.
    l = RefLabelAt(this, parent, label, kRatesCaption, 176, top - 16, 300);
    // The edits start at 176, 232 and 288, each 52 wide with a gap of 4. The array holds addresses
    // of the form's pointer members, which are filled in here.
    for (int i = 0; i < 3; ++i) {
      *edits[std::size_t(i)] = RefEditAt(this, parent, names[std::size_t(i)], 176 + 56 * i, top, 52);
      (*edits[std::size_t(i)])->OnKeyPress = KeyPressMoney;
    }
    s = RefButtonAt(this, parent, socialButton, "Cтавки налога"_cp, kMargin, top + 25, 160);
    f = RefEditAt(this, parent, fss, 208, top + 25, 52);
    f->OnKeyPress = KeyPressMoney;
    fl = RefLabelAt(this, parent, fssLabel, "ФСС"_cp, 176, top + 25, 28);
    fl->FocusControl = f;
  };
  code(this, "Button2", "Код предприятия"_cp, 148, "EditKod", "EditName", Button2, EditKod, EditName);
  rates(this, 188, "Button1", "LabelRates", LabelRates, {"EditFb", "EditFoms", "EditToms"},
        {&EditFb, &EditFoms, &EditToms}, Button1, "Button3", Button3, "LabelFss", LabelFss, "EditFss", EditFss);

  GroupBoxInv = new ui::GroupBox(this);
  GroupBoxInv->SetName("GroupBoxInv");
  GroupBoxInv->SetParent(this);
  // The bounds must be set before the code line is added below, because the name edit's width is
  // taken from the group box's client width.
  GroupBoxInv->SetBounds(kMargin - 4, 240, 519 - 2 * kMargin + 8, 106);
  GroupBoxInv->SetCaption("Дополнительные ставки налога для инвалидов"_cp);
  code(GroupBoxInv, "Button4", "Код тарифа инвалидов"_cp, 18, "EditKodInv", "EditNInv", Button4, EditKodInv, EditNInv);
  rates(GroupBoxInv, 54, "Button5", "LabelRatesInv", LabelRatesInv, {"EditPFRFInv", "EditFOInv", "EditTOInv"},
        {&EditPFRFInv, &EditFOInv, &EditTOInv}, Button5, "Button6", Button6, "LabelFssInv", LabelFssInv, "EditFssInv",
        EditFssInv);

  RadioButtonOld = RefRadioAt(this, this, "RadioButtonOld", "Старая зарплата"_cp, kMargin, 352, 160);
  RadioButtonNew = RefRadioAt(this, this, "RadioButtonNew", "Новая зарплата"_cp, 184, 352, 160);
  // A starting state only; Execute sets both buttons from the loaded record before the form is
  // shown.
  RadioButtonOld->SetChecked(true);

  const auto which = [](bool disabled) { return disabled ? kOlderRatesDisabled : kOlderRatesMain; };
  // Buttons 2, 1 and 3 pick category, rates and social rate for the organisation; 4, 5 and 6 do
  // the same for disabled persons. Each handler stores its own copy of the kind, as the loop
  // variable does not outlive the constructor.
  for (bool disabled : {false, true}) {
    (disabled ? Button4 : Button2)->OnClick = [this, w = which(disabled)](ui::Object*) {
      // The inner function may capture by reference because Picked calls it at once, between
      // reading the edits and showing them again.
      Picked([&] { Model.CategoryPick(w); });
    };
    (disabled ? Button5 : Button1)->OnClick = [this, w = which(disabled)](ui::Object*) {
      Picked([&] { Model.RatePick(w); });
    };
    (disabled ? Button6 : Button3)->OnClick = [this, w = which(disabled)](ui::Object*) {
      Picked([&] { Model.SocialPick(w); });
    };
  }
}

// These pairs must cover the same strings as the model's EditFields. A string paired here but
// missing there would be shown and edited, yet not reach the record.
std::vector<std::pair<ui::Edit*, std::string*>> TFormIniYJob::Edits() {
  TOlderYearJobModel& m = Model;
  return {
      {EditYear, &m.EditYear},   {EditOrg, &m.EditOrg},       {EditInn, &m.EditInn},      {EditKpp, &m.EditKpp},
      {EditOkto, &m.EditOkto},   {EditBoss, &m.EditBoss},     {EditBook, &m.EditBook},    {EditKod, &m.EditKod},
      {EditName, &m.EditName},   {EditFb, &m.EditFb},         {EditFoms, &m.EditFoms},    {EditToms, &m.EditToms},
      {EditFss, &m.EditFss},     {EditKodInv, &m.EditKodInv}, {EditNInv, &m.EditNInv},    {EditPFRFInv, &m.EditPFRFInv},
      {EditFOInv, &m.EditFOInv}, {EditTOInv, &m.EditTOInv},   {EditFssInv, &m.EditFssInv}};
}

void TFormIniYJob::FromModel() {
  for (auto [e, t] : Edits()) e->SetText(*t);
  RadioButtonNew->SetChecked(Model.NewPayroll);
  RadioButtonOld->SetChecked(!Model.NewPayroll);
}

void TFormIniYJob::ToModel() {
  for (auto [e, t] : Edits()) *t = e->Text();
  // Only the "new" button is read; with neither button checked the record would get "0".
  Model.NewPayroll = RadioButtonNew->Checked();
}

bool TFormIniYJob::Execute() {
  Model.Load();
  FromModel();
  if (ShowModal() != ui::mrOk) return false;
  ToModel();
  // The result is that of the save, so false can mean a cancel or a failed write; the caller,
  // ButtonIniYClick, leaves the focus alone in both cases.
  return Model.Store();
}

}  // namespace tiral
