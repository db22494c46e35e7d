/*
 * Builds two editors, one for a section 5 line with seven fields and a grid of code pairs, the
 * other for a single pair, and runs them. In both, an action handler first copies the typed text
 * into the model with Read, then lets the model act, then redraws the controls with ModelShow. The
 * model is thus the place where the data lives, and the controls mirror it. Razd5Run hands the
 * line's model a callback for editing a pair, and Razd589Run edits one pair on a working model of
 * its own.
 */
#include "modules/Pelkor18a/Razd5.h"

#include "library/modules/bindings/DllQzBs10a.h"
#include "platform/codepage.h"

using namespace reportui;

TFormRazd5::TFormRazd5(TRazd5Model& model, ui::Component* owner) : TReportEditor(model, owner) {
  PanelDown = EditorFrame(this, "FormRazd5", "Основания..."_cp, 640, 460, 400, 300, BitBtnOK, BitBtnCancel);
  OkAtLeft(BitBtnOK);
  // Each of the seven captions with its field takes 40 pixels: the last label stands at 244 and
  // its field at 260, inside a panel 288 high.
  auto* top = NewPanel(this, this, "PanelTop", ui::Align::Top, 7 * 40 + 8);
  const char* labels[7] = {"Label7", "LabelNO", "LabelNP", "LabelM", "LabelF", "LabelHT", "LabelND"};
  for (int i = 0; i < 7; ++i) {
    NewLabel(this, top, labels[i], kRazd5Captions[std::size_t(i)], 8, 4 + i * 40);
    auto* e = New<ui::Edit>(this, top, kRazd5Edits[std::size_t(i)], "", 8, 20 + i * 40, top->ClientWidth() - 16);
    e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    Edits[std::size_t(i)] = e;
  }
  // The key is passed by reference, so what the filter returns replaces the typed character.
  for (int i : {kR5N, kR5F})
    Edits[std::size_t(i)]->OnKeyPress = [](ui::Object*, char& key) { key = Razd5DigitKey(key); };
  // This filter also receives the text already in the field, which the digit filter does without.
  Edits[kR5M]->OnKeyPress = [this](ui::Object*, char& key) { key = Razd5DecimalKey(Edits[kR5M]->Text(), key); };
  auto* panel = NewPanel(this, this, "PanelCodes", ui::Align::Client, 0);
  Codes = std::make_unique<TQzMaster>(panel);
  Codes->OnFill = [](TQzMaster&, TQzMasterColLi& list) {
    list.BeginUpdate();
    list.ColumnsClear();
    // The chain is built from the last column to the first, because each item needs the pointer to
    // its successor when it is created. Column 0 comes last and is hung on the list's existing
    // head.
    TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = 3, .Width = 4, .ValueMode = kColKeepShown});
    chain = TQzColLi::ColumnAdd({.Number = 2,
                                 .WidthKind = kColWidthText,
                                 .WidthText = S("Код позиции списков 1 и 2"_cp),
                                 .Caption = S("Код позиции списков 1 и 2"_cp),
                                 .ValueMode = kColKeepShown,
                                 .Next = chain});
    chain = TQzColLi::ColumnAdd({.Number = 1,
                                 .WidthKind = kColWidthText,
                                 .WidthText = S("Особые условия труда (код)"_cp),
                                 .Caption = S("Особые условия труда (код)"_cp),
                                 .ValueMode = kColKeepShown,
                                 .Next = chain});
    list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .Next = chain});
    list.ColumnsBuild();
    list.ColumnsFit();
    list.EndUpdate();
  };
  Codes->Refill();
  auto act = [this](void (TRazd5Model::*fn)()) {
    return [this, fn](TQzMaster&) {
      // Without this Read, the ModelShow below would overwrite text typed since the last action
      // with the model's older values.
      Read();
      (Model.*fn)();
      ModelShow();
    };
  };
  Codes->OnAdd = act(&TRazd5Model::Add);
  Codes->OnEdit = act(&TRazd5Model::Edit);
  Codes->OnDelete = act(&TRazd5Model::Delete);
  Codes->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  Codes->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    Model.Selected = row;
    Codes->BitBtnEdit->SetEnabled(Model.HasSelection());
    Codes->BitBtnDel->SetEnabled(Model.HasSelection());
  };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

// The grid is released in the destructor body, before the form's members and base classes are torn
// down, so that it goes ahead of the panel it was built on.
TFormRazd5::~TFormRazd5() { Codes.reset(); }

void TFormRazd5::ModelShow() {
  for (std::size_t i = 0; i < Edits.size(); ++i) Edits[i]->SetText(Model.Edits[i]);
  TQzColLi& list = *Codes->List;
  list.BeginUpdate();
  list.Clear();
  for (const TCodePair& p : Model.Pairs) {
    list.CellAdd(0, "");
    list.CellAdd(1, p.Out);
    list.CellAdd(2, p.Kps);
    list.RowAdd();
  }
  list.EndUpdate();
  // The row is selected after the refill, when the rows exist again. The buttons are then set
  // directly, so their state does not depend on the selection raising OnChangeRow.
  list.RowSelect(Model.Selected);
  Codes->BitBtnEdit->SetEnabled(Model.HasSelection());
  Codes->BitBtnDel->SetEnabled(Model.HasSelection());
}

// Copies the seven fields and leaves the pairs alone: the grid is filled from Model.Pairs and is
// not a source of data.
void TFormRazd5::Read() {
  for (std::size_t i = 0; i < Edits.size(); ++i) Model.Edits[i] = Edits[i]->Text();
}

TFormRazd589::TFormRazd589(TRazd589Model& model, ui::Component* owner) : TReportEditor(model, owner) {
  PanelDown = EditorFrame(this, "FormRazd589", "Сведения о застрахованном лице"_cp, 420, 200, 400, 200, BitBtnOK,
                          BitBtnCancel);
  OkAtLeft(BitBtnOK);
  SetConstraints({.minWidth = 400, .minHeight = 200, .maxHeight = 200});  // exactly 200 high
  auto* top = NewPanel(this, this, "PanelTop", ui::Align::Client, 0);
  auto* label2 = NewLabel(this, top, "Label2", "Код особых условий труда/выслуги лет по Классификатору (&8)"_cp, 8, 8);
  ButtonOUT = NewButton(this, top, "ButtonOUT", "ОУТ"_cp, 8, 26, 50);
  ButtonVL = NewButton(this, top, "ButtonVL", "Выслуга"_cp, 62, 26, 70);
  label2->FocusControl = ButtonOUT;
  BitBtnOUTclear = NewButton(this, top, "BitBtnOUTclear", "X", top->ClientWidth() - 8 - 24, 26, 24);
  // The field starts at 136 and ends 4 pixels before the clear button: with the button at 388 the
  // width is 248 and the right edge 384.
  EditOUT = New<ui::Edit>(this, top, "EditOUT", "", 136, 26, BitBtnOUTclear->Left() - 140);
  // The code is changed through the model by the choose and clear buttons, which is why Read does
  // not take this field back.
  EditOUT->SetReadOnly(true);
  EditOUT->SetColor(kOffColour);
  auto* labelKps = NewLabel(this, top, "LabelKPS", "Код позиции Списков N 1 и 2, \"малого\" списка (&9)"_cp, 8, 60);
  BitBtnKPSclear = NewButton(this, top, "BitBtnKPSclear", "X", top->ClientWidth() - 8 - 24, 78, 24);
  EditKPS = New<ui::Edit>(this, top, "EditKPS", "", 8, 78, BitBtnKPSclear->Left() - 12);
  labelKps->FocusControl = EditKPS;
  for (ui::Control* c : {static_cast<ui::Control*>(BitBtnOUTclear), static_cast<ui::Control*>(BitBtnKPSclear)})
    c->SetAnchors(ui::akTop | ui::akRight);
  for (ui::Control* c : {static_cast<ui::Control*>(EditOUT), static_cast<ui::Control*>(EditKPS)})
    c->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  auto run = [this](auto fn) {
    return [this, fn](ui::Object*) {
      Read();
      // Focus is emptied before the action, so a name found there afterwards was set by this
      // action and not left by an earlier one.
      Model.Focus.clear();
      fn();
      ModelShow();
      if (!Model.Focus.empty()) FocusOn(*this, {Model.Focus, "EditOUT", "BitBtnOK", "BitBtnCancel"});
    };
  };
  ButtonOUT->OnClick = run([this] { Model.Choose(false); });
  ButtonVL->OnClick = run([this] { Model.Choose(true); });
  BitBtnOUTclear->OnClick = run([this] { Model.ClearOut(); });
  BitBtnKPSclear->OnClick = run([this] { Model.ClearKps(); });
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

void TFormRazd589::ModelShow() {
  EditOUT->SetText(Model.EditOUT);
  EditKPS->SetText(Model.EditKPS);
}

void TFormRazd589::Read() { Model.EditKPS = EditKPS->Text(); }

bool Razd5Run(TRazd5Model& model, const std::function<bool(TCodePair&, const std::string&)>& pairs) {
  // The year is read from the model when a pair is opened, not when the callback is set.
  model.PairEditor = [&model, &pairs](TCodePair& pair) { return pairs(pair, model.Year); };
  TFormRazd5 form(model);
  return form.Execute();
}

bool Razd589Run(THeadVar& var, const std::function<void(TQzDllFrm&)>& setUp, TCodePair& pair, const std::string& year) {
  TDllQzBs10a* dll = var.QzBs10aDll.Get();
  TRazd589Model m;
  m.Year = year;
  m.PathSystem = var.PathSystem;
  m.EditOUT = pair.Out;
  m.EditKPS = pair.Kps;
  // The library pointer can be null, so its text for that case is copied only when there is an
  // object to read.
  if (dll) m.MissingText = dll->MissingText;
  const bool ok = Razd589Execute(
      dll,
      [&](TDllQzBs10a& d) {
        if (setUp) setUp(d);
        // The paths are set after the caller's setUp, so these calls have the last word on them.
        d.PathSystemSet(var.PathSystem);
        d.PathSysDllSet(var.PathSysDll);
      },
      [&] {
        m.Books = dll;
        TFormRazd589 form(m);
        return form.Execute();
      });
  // The caller's pair is replaced only on success. After a cancel, codes cleared or chosen in the
  // form are dropped together with the working model.
  if (ok) pair = {m.EditOUT, m.EditKPS};
  return ok;
}
