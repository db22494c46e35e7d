/*
 * Lets the user edit one exemption row and choose its code from a code list. The form copies its
 * boxes into a model, the model works on the text and the binding, and the form copies the result
 * back. The model keeps the code last set or chosen in Held, apart from the code box, where
 * another may be typed. Use of the binding follows one order: name the list, open the clone with
 * Alarm, ask it, release it with Retreat.
 */
#include "modules/Tiral/ExemptDialog.h"

#include <array>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Tiral/Settings.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace tiral {

namespace ui = plat::ui;

// The names stand in the order of TExemptFund, which is the index; a fund added to the enum needs
// its name at the same place.
std::string_view ExemptDialogName(TExemptFund fund) {
  static constexpr std::array<std::string_view, 4> kNames = {"FormMCPFRF", "FormMCFOMS", "FormMCFSS", "FormMCTRFSS"};
  return kNames[std::size_t(fund)];
}

bool CodeListReopen(TDllTarlo08a& list, std::string_view stem, const std::function<void(TDllTarlo08a&)>& change) {
  list.Retreat();
  list.FileNameSet(std::string(stem));
  // Runs while the clone is released, so the new set-up is in place when Alarm opens it; an empty
  // function is allowed.
  if (change) change(list);
  return list.Alarm() != 0;
}

// ---- Model ----

void TExemptDialogModel::ValuesSet(const TExemptValues& values) {
  EditNaz = values.Name;
  Held = values.Code;
  EditKod = values.Code;
  EditSym = values.Sum;
}

TExemptValues TExemptDialogModel::ValuesGet() const { return {EditNaz, StrTrim(EditKod), EditSym}; }

bool TExemptDialogModel::Check() {
  // Formatted before the test, so an amount that comes out as "0.00" is refused like a plain zero.
  // The box is rewritten only when all three checks pass.
  const std::string sum = NumToText(2, TextToNum(StrTrim(EditSym)));
  if (StrTrim(EditNaz).empty() || StrTrim(EditKod).empty() || sum == "0.00") return false;
  EditSym = sum;
  return true;
}

void TExemptDialogModel::CodeChoose() { CodeChooseFrom(kExemptChooserStem, nullptr); }

void TExemptDialogModel::CodeChooseFrom(std::string_view stem, const std::function<void()>& told) {
  if (Binding == nullptr) return;
  if (Binding->Unloaded()) {
    Binding->MissingMessage();
    return;
  }
  Binding->FileNameSet(std::string(stem));
  if (told) told();
  if (Binding->Alarm() == 0) return;
  // The chooser works on a copy, so leaving it without a choice keeps Held and both boxes as they
  // were.
  std::string code = Held;
  if (Binding->ExecuteTarlo(code)) {
    Held = code;
    // The name is asked of the open clone, so this must come before Retreat.
    CodeShow();
  }
  Binding->Retreat();
}

// Needs a binding that is set and whose clone is open; it checks neither. A code typed in the box
// is replaced by Held.
void TExemptDialogModel::CodeShow() {
  EditKod = Held;
  EditNaz = Binding->FindNameOfTarlo(Held, "");
}

// ---- Form ----

namespace {

constexpr int kMargin = 8, kLeft = 136;

}  // namespace

TFormMCExempt::TFormMCExempt(ui::Component* owner, TExemptFund fund, TDllTarlo08a* binding)
    : TRowDialog(owner, ExemptDialogName(fund), ui::Rect::Of(0, 0, 500, 200),
                 {.minWidth = 400, .minHeight = 150, .maxHeight = 200}) {
  Model.Binding = binding;
  PanelMain->SetHint("Информация по вычету"_cp);
  const int width = PanelMain->ClientWidth() - kLeft - kMargin;
  int top = kMargin;
  // Reads top by reference, so each call places its box on the row reached so far; top has to be
  // advanced between rows.
  auto edit = [&](std::string_view name) {
    ui::Edit* e = RefEditAt(this, PanelMain, name, kLeft, top, width);
    e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    return e;
  };
  EditNaz = edit("EditNaz");
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Название вычета"_cp, kMargin, top, kLeft - 2 * kMargin);
  Label1->FocusControl = EditNaz;
  top += 30;
  Button1 = RefButtonAt(this, PanelMain, "Button1", "Код вычета"_cp, kMargin, top, kLeft - 2 * kMargin);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  EditKod = edit("EditKod");
  top += 30;
  EditSym = edit("EditSym");
  EditSym->OnKeyPress = KeyPressMoney;
  Label3 = RefLabelAt(this, PanelMain, "Label3", "Сумма вычета"_cp, kMargin, top, kLeft - 2 * kMargin);
  Label3->FocusControl = EditSym;
  OnActivate = [this](ui::Object*) {
    if (EditNaz->CanFocus()) EditNaz->SetFocus();
  };
}

std::vector<std::pair<ui::Edit*, std::string*>> TFormMCExempt::Edits() {
  return {{EditNaz, &Model.EditNaz}, {EditKod, &Model.EditKod}, {EditSym, &Model.EditSym}};
}

void TFormMCExempt::Button1Click() {
  // The boxes go to the model first, otherwise FromModel would put older text over a name or
  // amount just typed, even when no code is chosen.
  ToModel();
  Model.CodeChoose();
  FromModel();
}

// ---- The territorial medical fund's dialog ----

void TTomsDialogModel::CodeChoose() {
  // Without a working-year record the year is empty and the list is "TRFSS". The method is not
  // virtual and hides the base one, so it runs only when called through this type, as TFormMCTOMS
  // does with its Model.
  const std::string year = WorkYear ? WorkYear->Year : std::string();
  const std::int32_t y = TextToInt(year);
  CodeChooseFrom(y == 2010 || y == 2011 ? kCodeListTiral : kCodeListTrfss, [&] { AskOK("Собщение"_cp, "OK", year); });
}

// Same handling as TFormMCExempt, but with fixed positions instead of boxes that stretch with the
// panel.
TFormMCTOMS::TFormMCTOMS(ui::Component* owner, TDllTarlo08a* binding, const TWorkingYear* workYear)
    : TRowDialog(owner, "FormMCTOMS", ui::Rect::Of(0, 0, 500, 200),
                 {.minWidth = 400, .minHeight = 150, .maxHeight = 200}) {
  Model.Binding = binding;
  Model.WorkYear = workYear;
  PanelMain->SetHint("Информация по вычету"_cp);
  EditNaz = RefEditAt(this, PanelMain, "EditNaz", 112, 16, 361);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Название вычета"_cp, 16, 17, 92);
  Label1->FocusControl = EditNaz;
  Button1 = RefButtonAt(this, PanelMain, "Button1", "Код вычета"_cp, 16, 40, 89);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  EditKod = RefEditAt(this, PanelMain, "EditKod", 112, 40, 110);
  EditSym = RefEditAt(this, PanelMain, "EditSym", 112, 64, 110);
  EditSym->OnKeyPress = KeyPressMoney;
  LabelRed = RefLabelAt(this, PanelMain, "LabelRed", "Сумма вычета"_cp, 16, 66, 92);
  LabelRed->FocusControl = EditSym;
  Label2 = RefLabelAt(this, PanelMain, "Label2", "Label2", 288, 61, 120);
  OnActivate = [this](ui::Object*) {
    if (EditNaz->CanFocus()) EditNaz->SetFocus();
  };
}

std::vector<std::pair<ui::Edit*, std::string*>> TFormMCTOMS::Edits() {
  return {{EditNaz, &Model.EditNaz}, {EditKod, &Model.EditKod}, {EditSym, &Model.EditSym}};
}

void TFormMCTOMS::Button1Click() {
  ToModel();
  Model.CodeChoose();
  FromModel();
}

// Refreshes the name of the held code without opening the chooser. It names no list first, so the
// binding opens with whatever stem it was last given.
void TFormMCTOMS::KodNameShow() {
  TDllTarlo08a* b = Model.Binding;
  if (b == nullptr) return;
  if (b->Unloaded()) {
    b->MissingMessage();
    return;
  }
  if (b->Alarm() == 0) return;
  ToModel();
  Model.CodeShow();
  FromModel();
  b->Retreat();
}

}  // namespace tiral
