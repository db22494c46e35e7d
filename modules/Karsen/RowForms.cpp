/*
 * Builds the dialogs in which one row of a card list is added or edited. Each dialog wraps a
 * model: ValuesSet fills the model, Show copies it to the controls, Take reads the typed values
 * back and ValuesGet returns them. TRowForm holds the common part, which is the modal run, the OK
 * sequence and the helpers that place controls. A command that changes the model has to Take first
 * and Show afterwards, or typed text is lost and the result stays unseen. RowDialogOf picks the
 * dialog for a list group.
 */
#include "modules/Karsen/RowForms.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"

namespace karsen {

namespace ui = plat::ui;

namespace {
// Rows start 28 pixels apart, a 21-pixel box and a gap of 7, so the plain dialogs have theirs at
// 8, 36, 64 and 92.
constexpr int kStep = 28;
constexpr int kLeft = 8, kEditLeft = 150;
}  // namespace

// ---- The pattern ----

TRowForm::TRowForm(std::string_view name) : TQzFormMain(nullptr) {
  SetName(name);
  Position = ui::FormPosition::ScreenCenter;
  const TRefCardButtons buttons = RefCardButtons(*this, 41);
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  // first_ is read when the window is activated, not now: the derived constructors set it after
  // this one has run.
  OnActivate = [this](ui::Object*) { Focus(first_); };
}

// Returns true only when the dialog was closed with mrOk. The result is cleared before the modal
// loop so that an mrOk from an earlier run of the same form cannot count for this one.
bool TRowForm::Run() {
  Show();
  SetModalResult(ui::mrNone);
  return ShowModal() == ui::mrOk;
}

// Take comes first because Check judges the model, not the controls. Show runs whether or not the
// check passed, so the controls match whatever the model holds after it. On a failed check no
// modal result is set and the dialog stays open with the values typed so far.
void TRowForm::BitBtnOKClick() {
  Take();
  const bool ok = Check();
  Show();
  if (ok) SetModalResult(ui::mrOk);
}

// Null and a control that cannot take the focus at the moment, a hidden one for example, are
// passed over, so callers need not test for either.
void TRowForm::Focus(ui::WinControl* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

ui::Edit* TRowForm::EditAt(std::string_view name, int left, int top, int width, std::string_view hint, bool readOnly) {
  ui::Edit* e = RefEditAt(this, this, name, left, top, width, false, hint);
  // A read-only box is also painted in the form's colour, to tell it from the boxes that can be
  // typed in.
  if (readOnly) {
    e->SetReadOnly(true);
    e->SetColor(ui::clr::BtnFace);
  }
  return e;
}

ui::Button* TRowForm::ButtonAt(std::string_view name, std::string_view caption, int left, int top, int width,
                               std::string_view hint) {
  return RefButtonAt(this, this, name, caption, left, top, width, hint);
}

ui::Label* TRowForm::LabelAt(std::string_view name, std::string_view caption, int left, int top, int width) {
  return RefLabelAt(this, this, name, caption, left, top, width);
}

ui::BitBtn* TRowForm::ClearAt(std::string_view name, int left, int top, std::string_view hint) {
  auto* b = new ui::BitBtn(this);
  b->SetName(name);
  b->SetParent(this);
  // The button is 23 high beside a row of 21, so it starts one pixel higher to stay centred on it.
  b->SetBounds(left, top - 1, 25, 23);
  b->SetHint(hint);
  b->SetGlyph(RefCrossGlyph());
  return b;
}

// Item 0 is yes and item 1 is no; the dialogs translate their flags by these positions, so the
// order must not change. With typed set the box also accepts free text, and its index alone may
// then not tell the answer.
ui::ComboBox* TRowForm::YesNoAt(std::string_view name, int left, int top, bool typed) {
  auto* c = new ui::ComboBox(this);
  c->SetName(name);
  c->SetParent(this);
  c->SetBounds(left, top, 80, 21);
  c->Style = typed ? ui::ComboStyle::DropDown : ui::ComboStyle::DropDownList;
  c->Items().Add(std::string(kFlagYes));
  c->Items().Add(std::string(kFlagNo));
  c->SetItemIndex(0);
  return c;
}

// ---- Accruals, deductions, debit and credit ----

TFormMCPermanent::TFormMCPermanent(TPermanentRow::TKind kind, const TRowSisters& sisters, const std::string& cardKey)
    : TRowForm(kind == TPermanentRow::Accrual     ? "FormMCNac"
               : kind == TPermanentRow::Deduction ? "FormMCUd"
                                                  : "FormMCDK"),
      Model(kind, sisters, cardKey) {
  // One constructor lays out three dialogs. Accounts has three rows, the row's code and the debit
  // and credit; the other two have six, and the accrual dialog adds a tariff code in its fourth.
  // Controls a kind does not use are not created, so Show and Take have to branch the same way.
  const bool accrual = kind == TPermanentRow::Accrual, accounts = kind == TPermanentRow::Accounts;
  const int height = accrual ? 300 : accounts ? 200 : 240;
  SetBounds(0, 0, 500, height);
  SetConstraints({.minWidth = 400, .minHeight = height});
  // wide is 484 - 150 = 334, shared by a code box of 60, a gap of 4 and a name box of 270. Only
  // the name box is anchored to the right, so it alone grows with the window.
  const int right = 484, wide = right - kEditLeft;
  auto toRight = [](ui::Control* c) { c->SetAnchors(ui::akLeft | ui::akTop | ui::akRight); };
  int top = 8;
  // the rows above the bottom panel: the lower deduction dialog's six closer together
  const int rows = accounts ? 3 : 6;
  // The last row must end 2 pixels above the bottom panel, so the step shrinks when the usual one
  // does not fit. Six rows at 28 need 8 + 5 * 28 + 21 + 2 = 171 pixels. With the panel at 160 the
  // step is (160 - 8 - 21 - 2) / 5 = 25, the last row starts at 133 and ends at 154.
  const int step = std::min(kStep, (PanelDown->Top() - top - 21 - 2) / (rows - 1));
  if (accounts) {
    ButtonN = ButtonAt("ButtonN", "Начисление/Удержание"_cp, kLeft, top, 138, "Начисление или удержание"_cp);
    EditN = EditAt("EditN", kEditLeft, top, 60);
    EditN->SetEnabled(false);
    EditNaz = EditAt("EditNaz", kEditLeft + 64, top, wide - 64);
    EditNaz->SetEnabled(false);
    toRight(EditNaz);
    top += step;
    LabelAt("LabelDb", "Дебет"_cp, kLeft, top, 130);
    EditDb = EditAt("EditDb", kEditLeft, top, 120);
    top += step;
    LabelAt("LabelKr", "Кредит"_cp, kLeft, top, 130);
    EditKr = EditAt("EditKr", kEditLeft, top, 120);
  } else {
    const std::string_view hint = accrual ? "Начисление, которое рассчитываем"_cp
                                          : "Удержание, которое рассчитываем"_cp;
    ButtonN = ButtonAt(accrual ? "ButtonN" : "ButtonU", accrual ? "Начисление"_cp : "Удержание"_cp, kLeft, top, 138,
                       hint);
    EditN = EditAt(accrual ? "EditN" : "EditU", kEditLeft, top, 60, hint, true);
    EditNaz = EditAt("EditNaz", kEditLeft + 64, top, wide - 64, {}, true);
    toRight(EditNaz);
    top += step;
    ButtonTip = ButtonAt("ButtonTip", "Тип расчета"_cp, kLeft, top, 138,
                         accrual ? "Тип расчета для указанного начисления"_cp : "Тип расчета данного удержания"_cp);
    EditTik = EditAt("EditTik", kEditLeft, top, 60, {}, true);
    EditTip = EditAt("EditTip", kEditLeft + 64, top, wide - 64, {}, true);
    toRight(EditTip);
    top += step;
    ButtonOt = ButtonAt("ButtonOt", "Отдел"_cp, kLeft, top, 138,
                        accrual ? "Отдел, на который быдет записываться указанное начисление"_cp
                                : "Отдел, на который быдет записываться данное удержание"_cp);
    EditOtK = EditAt("EditOtK", kEditLeft, top, 60, {}, true);
    EditOt = EditAt("EditOt", kEditLeft + 64, top, wide - 64, {}, true);
    toRight(EditOt);
    top += step;
    ButtonIt = ButtonAt("ButtonIt", "Итог"_cp, kLeft, top, 138, "Используется для дополнительного расчета"_cp);
    EditIt = EditAt("EditIt", kEditLeft, top, 60, {}, true);
    BitBtn1 = ClearAt("BitBtn1", kEditLeft + 64, top, "Очистить поле итог"_cp);
    // These three exist for accruals only. Show and Take test EditkNBF before they touch the
    // tariff.
    if (accrual) {
      ButtonkNBF = ButtonAt("ButtonkNBF", "Код взноса"_cp, 250, top, 100);
      EditkNBF = EditAt("EditkNBF", 354, top, 60, {}, true);
      BitBtnNBF = ClearAt("BitBtnNBF", 418, top, "Очистить поле итог"_cp);
    }
    top += step;
    LabelAt("LabelR", accrual ? "В&ычислять при расчете зарплаты:"_cp : "В&ычислять при расчете зарплаты"_cp, kLeft,
            top, 200);
    ComboBoxR = YesNoAt("ComboBoxR", 214, top, !accrual);
    top += step;
    LabelAt("LabelDtS", "Производить расчет &с"_cp, kLeft, top, 140);
    EditDtS = EditAt("EditDtS", kEditLeft, top, 80, "Дата с которой будет расчитываться"_cp);
    LabelDtSinfo = LabelAt("LabelDtSinfo", "", kEditLeft + 86, top, 80);
    LabelAt("LabelDtF", "&по"_cp, 320, top, 20);
    EditDtF = EditAt("EditDtF", 344, top, 80, "Дата до которой будет расчитываться"_cp);
    LabelDtFinfo = LabelAt("LabelDtFinfo", "", 428, top, 56);
    for (ui::Edit* e : {EditDtS, EditDtF}) e->OnKeyPress = DateEditKeyPress;
    // The weekday follows every change of the text, while the date is still being typed; the model
    // gets the date only at the next Take.
    EditDtS->OnChange = [this](ui::Object*) { LabelDtSinfo->SetCaption(WeekdayInfo(EditDtS->Text())); };
    EditDtF->OnChange = [this](ui::Object*) { LabelDtFinfo->SetCaption(WeekdayInfo(EditDtF->Text())); };
    BitBtnCalc = RefButton(this, PanelDown, "BitBtnCalc", "Расчет"_cp, "Проверка расчета этого начисления"_cp, 8, 100);
    ButtonTip->OnClick = [this](ui::Object*) { Picked(&TPermanentRow::TypePick); };
    ButtonOt->OnClick = [this](ui::Object*) { Picked(&TPermanentRow::DepartmentPick); };
    ButtonIt->OnClick = [this](ui::Object*) { Picked(&TPermanentRow::ExtraPick); };
    // Only the box is emptied. The model learns of it from the next Take, which is why Take reads
    // this box although it is read-only.
    BitBtn1->OnClick = [this](ui::Object*) { EditIt->SetText(""); };
    if (accrual) {
      ButtonkNBF->OnClick = [this](ui::Object*) { Picked(&TPermanentRow::TariffPick); };
      BitBtnNBF->OnClick = [this](ui::Object*) { EditkNBF->SetText(""); };
    }
    // The calculation goes through Picked like the pick buttons, so it works on the values now in
    // the controls, not on those the dialog was opened with.
    BitBtnCalc->OnClick = [this](ui::Object*) { Picked(&TPermanentRow::Calculate); };
  }
  ButtonN->OnClick = [this](ui::Object*) { Picked(&TPermanentRow::CodePick); };
  first_ = ButtonN;
}

// Take saves what was typed before the model's command runs; without it the closing Show would put
// the older values back over the typing. The command's answer is not used, since Show is right
// after a cancelled pick too.
void TFormMCPermanent::Picked(bool (TPermanentRow::*pick)()) {
  Take();
  (Model.*pick)();
  Show();
}

void TFormMCPermanent::ValuesSet(const std::vector<std::string>& values) {
  Model.ValuesSet(values);
  Show();
}

std::vector<std::string> TFormMCPermanent::ValuesGet() {
  Take();
  return Model.ValuesGet();
}

void TFormMCPermanent::Show() {
  EditN->SetText(Model.Code);
  EditNaz->SetText(Model.Name);
  // The accounts dialog has none of the controls below, so it must leave here.
  if (Model.Kind == TPermanentRow::Accounts) {
    EditDb->SetText(Model.Debit);
    EditKr->SetText(Model.Credit);
    return;
  }
  EditTip->SetText(Model.TypeName);
  EditTik->SetText(Model.TypeKey);
  EditOt->SetText(Model.DeptName);
  EditOtK->SetText(Model.DeptKey);
  EditIt->SetText(Model.Extra);
  if (EditkNBF) EditkNBF->SetText(Model.Tariff);
  // A flag of "1" selects the second item, no, and other values the first. "-1" leaves the box
  // alone, so what it shows, typed text included, is not replaced.
  if (Model.Flag != "-1") ComboBoxR->SetItemIndex(Model.Flag == "1" ? 1 : 0);
  EditDtS->SetText(Model.Start);
  EditDtF->SetText(Model.End);
  LabelDtSinfo->SetCaption(WeekdayInfo(Model.Start));
  LabelDtFinfo->SetCaption(WeekdayInfo(Model.End));
}

// The code, the type and the department are not read back: the user cannot type in their boxes,
// and the picks write them straight into the model.
void TFormMCPermanent::Take() {
  if (Model.Kind == TPermanentRow::Accounts) {
    Model.Debit = EditDb->Text();
    Model.Credit = EditKr->Text();
    return;
  }
  Model.Extra = EditIt->Text();
  if (EditkNBF) Model.Tariff = EditkNBF->Text();
  // The deduction dialog's box accepts typed text, so its text is handed over together with the
  // index.
  Model.Flag = FlagOfBox(ComboBoxR->ItemIndex(), ComboBoxR->Text());
  Model.Start = EditDtS->Text();
  Model.End = EditDtF->Text();
}

// The model names the date at fault through focus. The controls are refreshed before the focus
// moves, so the user lands in a box that already shows the model's value.
bool TFormMCPermanent::Check() {
  TRowFocus focus;
  if (Model.Check(focus)) return true;
  Show();
  if (focus == TRowFocus::Start) Focus(EditDtS);
  if (focus == TRowFocus::End) Focus(EditDtF);
  return false;
}

// ---- Income-tax deduction ----

TFormMCNDFL::TFormMCNDFL(const TRowSisters& sisters) : TRowForm("FormMCNDFL"), Model(sisters) {
  const bool newer = sisters.Fields == TCardFields::Newer;
  SetCaption("Вычет"_cp);
  SetBounds(0, 0, 500, newer ? 220 : 200);
  // The newer layout has a fixed height, its minimum and maximum both being 220, with room for the
  // fourth row; the older one may vary from 150 to 200.
  SetConstraints(newer ? ui::Control::SizeConstraints{.minWidth = 400, .minHeight = 220, .maxHeight = 220}
                       : ui::Control::SizeConstraints{.minWidth = 400, .minHeight = 150, .maxHeight = 200});
  const std::string_view hint = "Код вычета предоставляемого для  расчета подоходного налога"_cp;
  int top = 8;
  LabelAt("LabelNaz", "Название вычета"_cp, kLeft, top, 130);
  EditNaz = EditAt("EditNaz", kEditLeft, top, 334,
                   "Название вычета предоставляемых для  расчета подоходного налога"_cp);
  // Only the colour is set here, not the read-only state that EditAt can give; Take reads the name
  // back from this box.
  EditNaz->SetColor(ui::clr::BtnFace);
  top += kStep;
  Button1 = ButtonAt("Button1", "Код вычета"_cp, kLeft, top, 130, hint);
  EditKod = EditAt("EditKod", kEditLeft, top, 100, hint, true);
  top += kStep;
  LabelAt("LabelSym", "Сумма вычета"_cp, kLeft, top, 130);
  EditSym = EditAt("EditSym", kEditLeft, top, 100, "Сумма вычета предоставляемого для  расчета подоходного налога"_cp);
  EditSym->OnKeyPress = KeyPressMoney;
  // In the older layout the yes/no box is never made, and Show and Take skip the flag when it is
  // absent.
  if (newer) {
    top += kStep;
    LabelAt("LabelYesNo", "Учит&ывать при расчете зарплаты:"_cp, kLeft, top, 200);
    ComboBoxYesNo = YesNoAt("ComboBoxYesNo", 214, top, false);
  }
  Button1->OnClick = [this](ui::Object*) {
    Take();
    Model.CodePick();
    Show();
  };
  first_ = Button1;
}

void TFormMCNDFL::ValuesSet(const std::vector<std::string>& values) {
  Model.ValuesSet(values);
  Show();
}
std::vector<std::string> TFormMCNDFL::ValuesGet() {
  Take();
  return Model.ValuesGet();
}
void TFormMCNDFL::Show() {
  EditNaz->SetText(Model.Name);
  // The prompt stands in for an empty code on screen only. Take does not read this box, so the
  // prompt cannot end up in the row as a code.
  EditKod->SetText(Model.Code.empty() ? std::string("<<< Нажмите"_cp) : Model.Code);
  EditSym->SetText(Model.Sum);
  if (ComboBoxYesNo) ComboBoxYesNo->SetItemIndex(Model.NotCounted.empty() ? 0 : 1);
}
void TFormMCNDFL::Take() {
  Model.Name = EditNaz->Text();
  Model.Sum = EditSym->Text();
  // The flag is kept as text: item 1 gives "1" and anything else gives an empty string. Show
  // reverses this by testing for empty, so another non-empty value also shows as no and comes back
  // as "1".
  if (ComboBoxYesNo) Model.NotCounted.assign(ComboBoxYesNo->ItemIndex() == 1 ? 1 : 0, '1');
}
// This model reports no place for the focus, so after a failed check the dialog moves it nowhere.
bool TFormMCNDFL::Check() { return Model.Check(); }

// ---- Card parameter ----

TFormMCDop::TFormMCDop(const TRowSisters& sisters) : TRowForm("FormMCDop"), Model(sisters) {
  const bool newer = sisters.Fields == TCardFields::Newer;
  SetBounds(0, 0, 500, newer ? 170 : 164);
  SetConstraints(
      newer ? ui::Control::SizeConstraints{.minWidth = 500, .minHeight = 150, .maxWidth = 500, .maxHeight = 230}
            : ui::Control::SizeConstraints{.minHeight = 150, .maxHeight = 200});
  const std::string_view hint = "Код и название дополнительного параметра"_cp,
                         value = "Значение дополнительного параметра"_cp;
  int top = 8;
  ButtonN = ButtonAt("ButtonN", "Код доп.параметра"_cp, kLeft, top, 130, hint);
  EditKod = EditAt("EditKod", kEditLeft, top, 80, hint);
  EditNaz = EditAt("EditNaz", kEditLeft + 84, top, 250, hint);
  top += kStep;
  LabelZ = LabelAt("LabelZ", "Значение параметра"_cp, kLeft, top, 130);
  EditSym = EditAt("EditSym", kEditLeft, top, 180, value);
  // The filter is chosen anew at each key from the model: digits alone for a bank parameter, a
  // decimal number otherwise. A pick therefore switches it at once, while a code typed by hand
  // counts only after the next Take.
  EditSym->OnKeyPress = [this](ui::Object* sender, char& key) {
    if (Model.IsBank()) KeyPressDigits(sender, key);
    else KeyPressDecimal(sender, key);
  };
  if (newer) {
    top += kStep;
    LabelA = LabelAt("LabelA", "Наименование Банка"_cp, kLeft, top, 130);
    EditA = EditAt("EditA", kEditLeft, top, 334, value);
    top += kStep;
    LabelB = LabelAt("LabelB", "БИК Банка"_cp, kLeft, top, 130);
    EditB = EditAt("EditB", kEditLeft, top, 100, value);
    EditB->OnKeyPress = KeyPressDigits;
  }
  ButtonN->OnClick = [this](ui::Object*) {
    Take();
    Model.Pick();
    Show();
  };
  first_ = ButtonN;
}

// Switches the newer layout between an ordinary parameter and a bank one. The two bank rows sit at
// 64 and 92 all the time and are only shown or hidden, and the height goes between 170 and 230,
// both inside the limits set by the constructor. The older layout has no such rows and returns at
// once.
void TFormMCDop::BankShow() {
  if (!EditA) return;
  const bool bank = Model.IsBank();
  // The casts give the list a single element type; labels and edits mixed would not compile in a
  // braced list.
  for (ui::Control* c : {static_cast<ui::Control*>(LabelA), static_cast<ui::Control*>(LabelB),
                         static_cast<ui::Control*>(EditA), static_cast<ui::Control*>(EditB)})
    c->SetVisible(bank);
  LabelZ->SetCaption(bank ? "№ счета карточки"_cp : "Значение параметра"_cp);
  SetHeight(bank ? 230 : 170);
}

void TFormMCDop::ValuesSet(const std::vector<std::string>& values) {
  Model.ValuesSet(values);
  Show();
}
std::vector<std::string> TFormMCDop::ValuesGet() {
  Take();
  return Model.ValuesGet();
}
void TFormMCDop::Show() {
  EditKod->SetText(Model.Code);
  EditNaz->SetText(Model.Name);
  EditSym->SetText(Model.Value);
  if (EditA) {
    EditA->SetText(Model.Bank);
    EditB->SetText(Model.Bic);
  }
  // Has to follow every refresh, as a pick may have turned an ordinary parameter into a bank one
  // or back.
  BankShow();
}
void TFormMCDop::Take() {
  Model.Code = EditKod->Text();
  Model.Name = EditNaz->Text();
  Model.Value = EditSym->Text();
  // Where the bank boxes do not exist, the model keeps the bank values it was given.
  if (EditA) {
    Model.Bank = EditA->Text();
    Model.Bic = EditB->Text();
  }
}
bool TFormMCDop::Check() {
  TRowFocus focus;
  if (Model.Check(focus)) return true;
  // Show must precede the focus: it makes the bank rows visible when the model calls for them, and
  // Focus passes over a box that is still hidden.
  Show();
  if (focus == TRowFocus::Value) Focus(EditSym);
  if (focus == TRowFocus::Bic) Focus(EditB);
  if (focus == TRowFocus::BankName) Focus(EditA);
  return false;
}

// ---- Previous employer ----

TFormMCDr::TFormMCDr(const TRowSisters& sisters) : TRowForm("FormMCDr"), Model(sisters) {
  SetCaption("Доходы с предыдущего места работы"_cp);
  SetBounds(0, 0, 360, 360);
  SetConstraints({.maxWidth = 640, .maxHeight = 480});
  RadioGroup1 = new ui::RadioGroup(this);
  RadioGroup1->SetName("RadioGroup1");
  RadioGroup1->SetParent(this);
  RadioGroup1->SetBounds(0, 0, ClientWidth(), 40);
  RadioGroup1->SetAlign(ui::Align::Top);
  RadioGroup1->Columns = 3;
  // The order of the buttons is the order of the panels and of the model's kinds: the index
  // clicked is cast to the kind and the kind indexes the panel.
  for (std::string_view c : {"&1. Доходы"_cp, "&2. Вычеты"_cp, "&3. Налоги"_cp})
    RadioGroup1->Items().Add(std::string(c));
  ui::Panel** panels[] = {&Panel0, &Panel1, &Panel2};
  const char* names[] = {"Panel0", "Panel1", "Panel2"};
  // All three panels are docked to the top, but RadioGroup1Click leaves at most one visible, so
  // that one lies right under the radio buttons and the memo takes the remaining space.
  for (int i = 0; i < 3; ++i) {
    *panels[i] = RefPanel(this, this, names[i], ui::Align::Top);
    (*panels[i])->SetHeight(100);
  }
  // EditAt places the box on the form; moving it to the panel afterwards makes its coordinates
  // count from the panel's corner. Each box that can be typed in gets the money filter, the
  // percentages included.
  auto edit = [this](ui::Panel* p, std::string_view name, int left, int top, int width, bool readOnly) {
    ui::Edit* e = EditAt(name, left, top, width, {}, readOnly);
    e->SetParent(p);
    if (!readOnly) e->OnKeyPress = KeyPressMoney;
    return e;
  };
  auto button = [this](ui::Panel* p, std::string_view name, std::string_view caption, int top, std::string_view hint) {
    ui::Button* b = ButtonAt(name, caption, kLeft, top, 80, hint);
    b->SetParent(p);
    return b;
  };
  auto label = [this](ui::Panel* p, std::string_view name, std::string_view caption, int left, int top) {
    LabelAt(name, caption, left, top, 90)->SetParent(p);
  };
  ButtonN = button(Panel0, "ButtonN", "Доход"_cp, 8, {});
  EditKD = edit(Panel0, "EditKD", 92, 8, 60, true);
  label(Panel0, "LabelSD", "Сумма"_cp, 160, 8);
  EditSD = edit(Panel0, "EditSD", 210, 8, 100, false);
  Button1 = button(Panel0, "Button1", "Скидки"_cp, 36, {});
  EditKS = edit(Panel0, "EditKS", 92, 36, 60, true);
  label(Panel0, "LabelSS", "Сумма"_cp, 160, 36);
  EditSS = edit(Panel0, "EditSS", 210, 36, 100, false);
  label(Panel0, "LabelPc", "Процент НДФЛ"_cp, 8, 64);
  EditPc = edit(Panel0, "EditPc", 110, 64, 60, false);
  label(Panel0, "LabelPc2", "%", 174, 64);
  ButtonVch = button(Panel1, "ButtonVch", "Вычет"_cp, 8, "Стандартные вычиты"_cp);
  EditKV = edit(Panel1, "EditKV", 92, 8, 60, true);
  label(Panel1, "LabelSV", "Сумма"_cp, 160, 8);
  EditSV = edit(Panel1, "EditSV", 210, 8, 100, false);
  label(Panel1, "LabelPr", "Процент НДФЛ"_cp, 8, 36);
  EditPr = edit(Panel1, "EditPr", 110, 36, 60, false);
  label(Panel1, "LabelPr2", "%", 174, 36);
  label(Panel2, "Label2Tax", "Процент НДФЛ"_cp, 8, 8);
  Edit2Tax = edit(Panel2, "Edit2Tax", 110, 8, 60, false);
  label(Panel2, "Label2Tax2", "%", 174, 8);
  label(Panel2, "LabelNDFL", "Сумма НДФЛ"_cp, 8, 36);
  EditNDFL = edit(Panel2, "EditNDFL", 110, 36, 100, false);
  label(Panel2, "LabelNDFL2", "руб."_cp, 214, 36);
  MemoRem = new ui::Memo(this);
  MemoRem->SetName("MemoRem");
  MemoRem->SetParent(this);
  MemoRem->SetReadOnly(true);
  MemoRem->SetColor(ui::clr::BtnFace);
  MemoRem->SetAlign(ui::Align::Client);
  // Take runs before the kind changes, so sums typed on the panel being left are kept in the model
  // and are there again when the user returns to it.
  RadioGroup1->OnClick = [this](ui::Object*) {
    Take();
    Model.Kind = TIncomeRow::TKind(RadioGroup1->ItemIndex());
    RadioGroup1Click();
  };
  // Does what Picked does in the accrual dialog. The handlers below hold their own copies of it,
  // because this local is gone once the constructor ends.
  auto pick = [this](bool (TIncomeRow::*p)()) {
    Take();
    (Model.*p)();
    Show();
  };
  ButtonN->OnClick = [pick](ui::Object*) { pick(&TIncomeRow::IncomePick); };
  Button1->OnClick = [pick](ui::Object*) { pick(&TIncomeRow::DiscountPick); };
  ButtonVch->OnClick = [pick](ui::Object*) { pick(&TIncomeRow::DeductionPick); };
  // Replaces the handler set by TRowForm, since this dialog sets no first_: the focus goes to the
  // radio buttons, and the panel and guidance are brought in line with the model.
  OnActivate = [this](ui::Object*) {
    Focus(RadioGroup1);
    RadioGroup1Click();
  };
}

// Everything is hidden first, then the panel of the current kind is shown, so kind 2 shows Panel2
// and None shows no panel. The memo stays hidden while its lines are replaced, and the caret goes
// back to the start so that the text is read from the top.
void TFormMCDr::RadioGroup1Click() {
  MemoRem->SetVisible(false);
  MemoRem->Lines().Clear();
  for (ui::Panel* p : {Panel0, Panel1, Panel2}) p->SetVisible(false);
  ui::Panel* panels[] = {Panel0, Panel1, Panel2};
  if (Model.Kind != TIncomeRow::None) panels[Model.Kind]->SetVisible(true);
  for (const std::string& line : TIncomeRow::Guidance(Model.Kind)) MemoRem->Lines().Add(line);
  MemoRem->SetSelStart(0);
  MemoRem->SetVisible(true);
}

void TFormMCDr::ValuesSet(const std::vector<std::string>& values) {
  Model.ValuesSet(values);
  Show();
}
std::vector<std::string> TFormMCDr::ValuesGet() {
  Take();
  return Model.ValuesGet();
}
void TFormMCDr::Show() {
  EditKD->SetText(Model.IncomeCode);
  EditSD->SetText(Model.IncomeSum);
  EditKS->SetText(Model.DiscountCode);
  EditSS->SetText(Model.DiscountSum);
  // Whether the discount sum may be typed depends on the model's present state, so it is set again
  // at each refresh.
  EditSS->SetReadOnly(!Model.DiscountEditable);
  EditPc->SetText(Model.Percent[0]);
  EditPr->SetText(Model.Percent[1]);
  Edit2Tax->SetText(Model.Percent[2]);
  EditNDFL->SetText(Model.TaxSum);
  EditKV->SetText(Model.DedCode);
  EditSV->SetText(Model.DedSum);
  // The handler is set aside while the index is changed from code. A click event raised by that
  // change would otherwise run Take in the middle of Show.
  if (RadioGroup1->ItemIndex() != int(Model.Kind)) {
    auto click = std::move(RadioGroup1->OnClick);
    RadioGroup1->SetItemIndex(int(Model.Kind));
    RadioGroup1->OnClick = std::move(click);
  }
  RadioGroup1Click();
}
// The three codes are left out because their boxes are read-only and the picks set them in the
// model. The kind is left out too, as the radio buttons' handler keeps it current.
void TFormMCDr::Take() {
  Model.IncomeSum = EditSD->Text();
  Model.DiscountSum = EditSS->Text();
  // One percentage per panel, in panel order; Show uses the same positions, so Percent[2] is the
  // box on the tax panel.
  Model.Percent = {EditPc->Text(), EditPr->Text(), Edit2Tax->Text()};
  Model.TaxSum = EditNDFL->Text();
  Model.DedSum = EditSV->Text();
}

// ---- The maker ----

std::unique_ptr<TRowDialog> RowDialogOf(TGroupIndex group, const TRowSisters& s, const std::string& cardKey) {
  // Three groups share one form and differ by the kind passed, and these are the ones that need
  // the card's key. The caller owns the dialog and must be ready for nullptr when the group is
  // none of the six.
  switch (group) {
    case kTaxDeductions: return std::make_unique<TFormMCNDFL>(s);
    case kParameters: return std::make_unique<TFormMCDop>(s);
    case kAccruals: return std::make_unique<TFormMCPermanent>(TPermanentRow::Accrual, s, cardKey);
    case kDeductions: return std::make_unique<TFormMCPermanent>(TPermanentRow::Deduction, s, cardKey);
    case kAccounts: return std::make_unique<TFormMCPermanent>(TPermanentRow::Accounts, s, cardKey);
    case kIncome: return std::make_unique<TFormMCDr>(s);
    default: return nullptr;
  }
}

}  // namespace karsen
