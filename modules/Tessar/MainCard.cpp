/*
 * Builds the card for a single code entirely in code, its size, rows and visible fields chosen by
 * the settings of the build it belongs to. Control handlers never change other controls
 * themselves: they write to Model, then Sync copies the whole model back to the screen and lays
 * the panels out again. Load and Store move a record into and out of the same model, so the
 * controls hold no data of their own. OK closes the form only after the model's check has let the
 * values pass. The picker buttons open lists from separately loaded modules and put the chosen
 * code into the model.
 */
#include "modules/Tessar/MainCard.h"

#include <algorithm>
#include <cstdio>

#include "library/dialogs/QzMsg.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Tessar/HeadVar.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace tessar {

namespace {

// Sync paints open combo boxes yellow and open edits white; kFace marks the ones that are closed
// or read-only.
constexpr ui::Color kYellow = ui::Rgb(255, 255, 0), kWhite = ui::Rgb(255, 255, 255), kFace = ui::Rgb(240, 240, 240);

ui::Label* NewLabel(ui::Component* owner, ui::Panel* p, std::string_view name, std::string_view caption, int left,
                    int top) {
  auto* l = new ui::Label(owner);
  l->SetName(name);
  l->SetParent(p);
  l->SetBounds(left, top, 160, 16);
  l->SetCaption(caption);
  return l;
}

// An empty caption is skipped at run time, but the call is still compiled, so T must have
// SetCaption even when it is an edit or a combo box.
template <class T>
T* New(ui::Component* owner, ui::Panel* p, std::string_view name, std::string_view caption, int left, int top,
       int width, int height = 21) {
  auto* c = new T(owner);
  c->SetName(name);
  c->SetParent(p);
  c->SetBounds(left, top, width, height);
  if (!caption.empty()) c->SetCaption(caption);
  return c;
}

// The drop-down-list style lets the user choose an item but not type one, so the item index is all
// that a handler has to pass to the model.
ui::ComboBox* NewCombo(ui::Component* owner, ui::Panel* p, std::string_view name, int left, int top, int width,
                       std::initializer_list<std::string_view> items) {
  auto* c = New<ui::ComboBox>(owner, p, name, {}, left, top, width);
  c->Style = ui::ComboStyle::DropDownList;
  for (std::string_view i : items) c->Items().Add(i);
  return c;
}

}  // namespace

// The height given here is also used by Sync, which stacks the shown panels by adding up their
// heights.
ui::Panel* TFormCodeCard::NewPanel(std::string_view name, int height) {
  auto* p = new ui::Panel(this);
  p->SetName(name);
  p->SetParent(this);
  p->SetAlign(ui::Align::Top);
  p->SetHeight(height);
  return p;
}

// Read-only edits are the ones filled from the model only, for example by a picker button; the
// user cannot type into them.
ui::Edit* TFormCodeCard::NewEdit(ui::Panel* p, std::string_view name, int left, int top, int width, bool readOnly) {
  auto* e = New<ui::Edit>(this, p, name, {}, left, top, width);
  e->SetReadOnly(readOnly);
  return e;
}

TFormCodeCard::TFormCodeCard(ui::Component* owner, TTessarItem& clone) : TQzFormMain(owner), Clone(clone) {
  // Clone.Use is dereferenced here and again in Sync and BitBtnOKClick, so the clone must have it
  // set before the card is created and for as long as the card lives.
  const TTessarBuild& build = Clone.Use->Build;
  Model.Types = build.Types;
  Model.Normalise = build.Types;  // only the 2016 card normalises the rate
  Model.Stored = build.CardFields;
  Model.FiveAccrues = build.FiveAccrues;
  Model.ZeroFund = build.ZeroFund;
  Model.Dividends = build.CardDividend;
  Model.LockOnDeduction = build.CardLockOnDeduction;
  Model.RateOpen = !build.CardLockOnDeduction;
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  const TCardSize& size = build.CardSize;
  SetBounds(0, 0, size.Width, size.Height);
  SetConstraints(
      {.minWidth = size.MinWidth, .minHeight = size.MinHeight, .maxWidth = size.MaxWidth, .maxHeight = size.MaxHeight});

  // what the card does not write it does not show
  auto stores = [&build](std::string_view field) {
    // An empty CardFields means that the card stores all fields. The unified-tax row is the
    // exception: it searches the list directly, so an empty list leaves that row out.
    return build.CardFields.empty() ||
           std::find(build.CardFields.begin(), build.CardFields.end(), field) != build.CardFields.end();
  };
  // the compact layout: labels beside the code and the name, the union
  // boxes beside their pickers, the fund caption beside the fund rows, rows
  // closer together
  const bool compact = build.CardCompact;
  const int row = compact ? 23 : 25, first = compact ? 2 : 4;

  // The compact height is 2 + 2 * 23 = 48 for two rows with labels beside the edits; otherwise 84,
  // with the labels above them.
  PanelMain = NewPanel("PanelMain", compact ? first + 2 * row : 84);
  ui::Label* label = NewLabel(this, PanelMain, "LabelTessar", "&1. Код"_cp, 8, compact ? first + 3 : 4);
  EditTessar = compact ? NewEdit(PanelMain, "EditTessar", 136, first, 120, false)
                       : NewEdit(PanelMain, "EditTessar", 8, 20, 120, false);
  EditTessar->SetHint("Код начисления/удержания"_cp);
  CheckBoxHide = New<ui::CheckBox>(this, PanelMain, "CheckBoxHide", "Скр&ыть"_cp, 300, compact ? first : 20, 100);
  ui::Label* labelName = NewLabel(this, PanelMain, "LabelName", "&2. Наименование"_cp, 8,
                                  compact ? first + row + 3 : 44);
  EditName = compact ? NewEdit(PanelMain, "EditName", 136, first + row, 268, false)
                     : NewEdit(PanelMain, "EditName", 8, 60, 396, false);
  EditName->SetHint("Название начисления/удержания"_cp);
  // The default label width of 160 would run from 8 to 168, under the edits that start at 136; 126
  // ends at 134.
  if (compact)
    for (ui::Label* l : {label, labelName}) l->SetWidth(126);

  // the unified-tax picker below the discount one, then the sum and the
  // rate, when the card has them
  const bool esn = std::find(build.CardFields.begin(), build.CardFields.end(), kNue) != build.CardFields.end();
  // (compact without the dividend box: the rate beside the sum)
  const bool rateBeside = compact && build.RateOnTaxPanel && !build.CardDividend;
  // Rows that are absent take no space. Compact with the unified-tax row: esnTop = 2 + 46 = 48 and
  // sumTop = 71. Not compact: 74 and 99, or 74 for both without that row.
  const int esnTop = compact ? first + 2 * row : 74, sumTop = esn ? esnTop + row : esnTop;
  const int rateTop = rateBeside ? sumTop : sumTop + row;
  // The panel must reach below its last row. Compact, with sumTop 71: the height is 94 when the
  // rate is beside the sum or on its own panel, and 117 when the rate has a row of its own at 94.
  // Not compact, with both extra rows: 96 + 25 + 28 = 149, which holds the rate edit at 124 to
  // 145.
  Panel1 = NewPanel("Panel1", compact ? (build.RateOnTaxPanel && !rateBeside ? rateTop : sumTop) + row
                                      : 96 + (esn ? 25 : 0) + (build.RateOnTaxPanel ? 28 : 0));
  // (compact: narrower code edits, the union boxes to their right)
  const int codeWidth = compact ? 80 : 100, boxLeft = 124 + codeWidth + 4 + 24 + 6;
  Button1 = New<ui::Button>(this, Panel1, "Button1", "Код дохода"_cp, 8, first, 110);
  EditPro = NewEdit(Panel1, "EditPro", 124, first, codeWidth, true);
  BitBtnTarloClear = New<ui::BitBtn>(this, Panel1, "BitBtnTarloClear", "X", 128 + codeWidth, first, 24);
  Button2 = New<ui::Button>(this, Panel1, "Button2", "Код скидки"_cp, 8, first + row, 110);
  EditRed = NewEdit(Panel1, "EditRed", 124, first + row, codeWidth, true);
  BitBtnDedcClear = New<ui::BitBtn>(this, Panel1, "BitBtnDedcClear", "X", 128 + codeWidth, first + row, 24);
  // In the compact layout boxLeft is 124 + 80 + 4 + 24 + 6 = 238, just right of the clear button,
  // and the box is 172 wide so that it ends at 410. Otherwise both union boxes share a line under
  // the two pickers.
  CheckBoxPro = compact ? New<ui::CheckBox>(this, Panel1, "CheckBoxPro", "Объединение доходов"_cp, boxLeft, first,
                                            410 - boxLeft)
                        : New<ui::CheckBox>(this, Panel1, "CheckBoxPro", "Объединение доходов"_cp, 8, 54, 190);
  CheckBoxRed = compact ? New<ui::CheckBox>(this, Panel1, "CheckBoxRed", "Объединение скидок"_cp, boxLeft, first + row,
                                            410 - boxLeft)
                        : New<ui::CheckBox>(this, Panel1, "CheckBoxRed", "Объединение скидок"_cp, 200, 54, 190);
  LabelSum = NewLabel(this, Panel1, "LabelSum", "Сумма скидки"_cp, 8, sumTop + 2);
  EditSum = NewEdit(Panel1, "EditSum", 124, sumTop, 100, false);

  // the fund rows the card writes, one below the other
  const int fundFirst = compact ? first : 19, fundRow = compact ? row : 23;
  int fundsShown = 0;
  for (std::string_view field : kFundFields) fundsShown += stores(field) ? 1 : 0;
  // Only the compact height follows the number of stored funds: three rows give 2 + 23 * 3 = 71.
  // The fixed 136 has room for five rows from 19 on.
  Panel2 = NewPanel("Panel2", compact ? fundFirst + fundRow * fundsShown : 136);
  ui::Label* fundCaption = NewLabel(this, Panel2, "Label2", build.FundCaption, 8, 2);
  if (compact) {
    fundCaption->SetAutoSize(false);
    fundCaption->SetWordWrap(true);
    // The caption goes right of the clear buttons, which end at 272. Auto-size is switched off
    // first so that the label keeps these bounds and wraps its text inside them.
    fundCaption->SetBounds(284, first + 3, 124, 2 * row + 12);
  }
  // These tables and the captions are indexed by the same f that is cast to TFund and used on
  // kFundFields and Model.Funds, so a change of order or length must be made in all of them
  // together.
  static constexpr std::string_view kFundButtons[] = {"ButtonPF", "ButtonFSS", "ButtonFO", "ButtonTO", "ButtonTR"};
  static constexpr std::string_view kFundEdits[] = {"EditPF", "EditFSS", "EditFO", "EditTO", "EditTR"};
  static constexpr std::string_view kFundClears[] = {"BitBtnPF", "BitBtnFSS", "BitBtnFO", "BitBtnTO", "BitBtnTR"};
  const std::string_view captions[] = {"ПФ РФ"_cp, "ФСС РФ"_cp, "ФОМС"_cp, "ТОМС"_cp, "ФСС Травматизм"_cp};
  funds_ = false;
  for (int f = 0, shown = 0; f < kFundCount; ++f) {
    const bool has = stores(kFundFields[std::size_t(f)]);
    // Only stored funds advance the counter, so no gaps are left: if just the first and the third
    // are stored, they stand at 19 and 42 in the normal layout. A fund that is not stored gets the
    // row of its own index, which does not matter because it is hidden.
    const int top = fundFirst + fundRow * (has ? shown++ : f);
    ButtonFund[f] = New<ui::Button>(this, Panel2, kFundButtons[f], captions[f], 8, top, 130);
    EditFund[f] = NewEdit(Panel2, kFundEdits[f], 144, top, 100, true);
    BitBtnFund[f] = New<ui::BitBtn>(this, Panel2, kFundClears[f], "X", 248, top, 24);
    // Funds that are not stored are hidden rather than left out, because Sync writes to the
    // controls of all funds without testing for null.
    for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonFund[f], EditFund[f], BitBtnFund[f]})
      c->SetVisible(has);
    funds_ = funds_ || has;
    // f is captured by value, so the handler keeps the fund of its own row after the loop has
    // moved on.
    ButtonFund[f]->OnClick = [this, f](ui::Object*) { ButtonFundClick(TFund(f)); };
    BitBtnFund[f]->OnClick = [this, f](ui::Object*) {
      Model.FundClear(TFund(f));
      Sync();
    };
  }

  PanelType = NewPanel("PanelType", 48);
  LabelType = NewLabel(this, PanelType, "LabelType", "&3. Тип"_cp, 8, 4);
  ComboBoxType = NewCombo(this, PanelType, "ComboBoxType", 8, 20, 190, {});
  // The items come from the model's own list, which keeps the position in the box equal to the
  // model's index.
  for (std::string_view i : TCardModel::kTypeItems) ComboBoxType->Items().Add(i);
  ComboBoxNDFL = NewCombo(this, PanelType, "ComboBoxNDFL", 204, 20, 200, {});
  for (std::string_view i : TCardModel::kKindItems) ComboBoxNDFL->Items().Add(i);

  if (esn) {
    // Unlike the fund rows, these controls exist only when the card stores the field. Any code
    // that touches Button3 or EditESN must therefore test for null, as Sync does.
    Button3 = New<ui::Button>(this, Panel1, "Button3", "Код для ЕСН"_cp, 8, esnTop, 110);
    EditESN = NewEdit(Panel1, "EditESN", 124, esnTop, codeWidth, true);
    BitBtnEsnKClear = New<ui::BitBtn>(this, Panel1, "BitBtnEsnKClear", "X", 128 + codeWidth, esnTop, 24);
    Button3->OnClick = [this](ui::Object*) { Button3Click(); };
    BitBtnEsnKClear->OnClick = [this](ui::Object*) {
      Model.Esn.clear();
      Sync();
    };
  }

  // the rate on its own panel, or on the tax-code panel
  PanelNDFL = NewPanel("PanelNDFL", compact ? first + row : 28);
  // When the rate sits on Panel1, PanelNDFL is still created but stays empty, and Sync keeps it
  // hidden.
  ui::Panel* rates = build.RateOnTaxPanel ? Panel1 : PanelNDFL;
  const int rateAt = build.RateOnTaxPanel ? rateTop : compact ? first : 3;
  Label1 = NewLabel(this, rates, "Label1", build.RateOnTaxPanel ? "Ставка НДФЛ"_cp : "&4. Ставка НДФЛ"_cp,
                    rateBeside ? 232 : 8, rateAt + 3);
  // Beside the sum, the label runs from 232 to 328 and so stops short of the rate edit at 332.
  if (rateBeside) Label1->SetWidth(96);
  EditNDFL = NewEdit(rates, "EditNDFL", rateBeside ? 332 : 124, rateAt, 60, false);
  CheckBoxDividend = New<ui::CheckBox>(this, rates, "CheckBoxDividend", "дивиденды"_cp, 200, rateAt, 120);
  CheckBoxDividend->SetHint("Относится к дивидендам (ставка 13%, но база учитывается отдельно от других "_cp
                            "доходов по ставке 13%)"_cp);

  CheckBoxHide->SetVisible(stores(kHide));
  CheckBoxDividend->SetVisible(build.CardDividend);
  // Sync reads this to decide whether Panel3 is shown; the test is made on one field and stands
  // for the whole panel.
  accounts_ = stores(kBuZp);

  Panel3 = NewPanel("Panel3", 40);
  NewLabel(this, Panel3, "Label3", "Счета аналитического учета"_cp, 8, 1);
  ComboBoxZpl = NewCombo(this, Panel3, "ComboBoxZpl", 8, 17, 90, {"Дебет"_cp, "Кредит"_cp});
  EditZpl = NewEdit(Panel3, "EditZpl", 104, 17, 120, true);
  ComboBoxBuh = NewCombo(this, Panel3, "ComboBoxBuh", 230, 17, 90, {"Дебет"_cp, "Кредит"_cp});
  // The user never sets this side: Sync shows what AccountingSide() derives from the model.
  ComboBoxBuh->SetEnabled(false);
  EditBuh = NewEdit(Panel3, "EditBuh", 326, 17, 80, false);

  PanelDown = new ui::Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHeight(34);
  BitBtnCancel = New<ui::BitBtn>(this, PanelDown, "BitBtnCancel", "Отменить"_cp, 0, 5, 100, 25);
  BitBtnCancel->SetHint("Завершить с отменой всех изменений"_cp);
  BitBtnCancel->SetCancel(true);
  // Cancel closes the form through its modal result alone. OK is given none, because its click
  // must be able to keep the form open.
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnOK = New<ui::BitBtn>(this, PanelDown, "BitBtnOK", "Сохранить"_cp, 0, 5, 100, 25);
  BitBtnOK->SetHint("Завершить и сохранить все изменения"_cp);
  BitBtnOK->SetDefault(true);
  // laid out: Cancel 8 pixels from the right edge, OK 4 pixels left of it;
  // FormCreate keeps them against the right edge
  BitBtnCancel->SetLeft(PanelDown->ClientWidth() - 8 - BitBtnCancel->Width());
  BitBtnOK->SetLeft(BitBtnCancel->Left() - 4 - BitBtnOK->Width());
  if (build.CardFormCreate)
    for (ui::BitBtn* b : {BitBtnOK, BitBtnCancel}) b->SetAnchors(ui::akTop | ui::akRight);

  // what the user does goes to the model, which is then shown again
  auto edit = [this](ui::Edit* e, auto apply) {
    // e and apply are captured by value because the handler outlives this constructor. The
    // syncing_ test drops changes that Sync itself causes; without it a half-shown card would be
    // written back to the model and a nested Sync would clear the flag too early.
    e->OnChange = [this, e, apply](ui::Object*) {
      if (syncing_) return;
      apply(std::string(e->Text()));
      Sync();
    };
  };
  // The code goes through a model method instead of a plain assignment, since the class of the
  // code decides which panels the following Sync shows.
  edit(EditTessar, [this](const std::string& t) { Model.CodeChange(t); });
  EditTessar->OnKeyPress = [this](ui::Object*, char& key) {
    Model.CodeKey(key);
    Sync();
  };
  edit(EditName, [this](std::string t) { Model.Name = std::move(t); });
  edit(EditSum, [this](std::string t) { Model.Sum = std::move(t); });
  edit(EditNDFL, [this](std::string t) { Model.Rate = std::move(t); });
  edit(EditBuh, [this](std::string t) { Model.Accounting = std::move(t); });
  // The rate is handed to RateExit only when the field is left, so a half-typed number is not
  // processed at each keystroke.
  EditNDFL->OnExit = [this](ui::Object*) {
    Model.RateExit();
    Sync();
  };
  auto check = [this](ui::CheckBox* c, auto apply) {
    // Setting the check mark from Sync can raise a click as well, so the same guard is needed here
    // as for the edits.
    c->OnClick = [this, c, apply](ui::Object*) {
      if (syncing_) return;
      apply(c->Checked());
      Sync();
    };
  };
  check(CheckBoxHide, [this](bool b) { Model.Hide = b; });
  check(CheckBoxPro, [this](bool b) { Model.JoinIncomesClick(b); });
  check(CheckBoxRed, [this](bool b) { Model.JoinDiscountsClick(b); });
  check(CheckBoxDividend, [this](bool b) { Model.Dividend = b; });
  auto combo = [this](ui::ComboBox* c, auto apply) {
    c->OnChange = [this, c, apply](ui::Object*) {
      if (syncing_) return;
      apply(c->ItemIndex());
      Sync();
    };
  };
  combo(ComboBoxType, [this](int i) { Model.TypeChange(i); });
  combo(ComboBoxNDFL, [this](int i) { Model.KindIndex = i; });
  combo(ComboBoxZpl, [this](int i) { Model.SideIndex = i; });
  BitBtnTarloClear->OnClick = [this](ui::Object*) {
    Model.Income.clear();
    Sync();
  };
  BitBtnDedcClear->OnClick = [this](ui::Object*) {
    Model.DiscountClear();
    Sync();
  };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  Button2->OnClick = [this](ui::Object*) { Button2Click(); };
  // The model is activated before Sync so that the card shows its result, and the focus is set
  // last, when Sync has settled what is enabled.
  OnActivate = [this](ui::Object*) {
    Model.Activate();
    Sync();
    if (EditTessar->CanFocus()) EditTessar->SetFocus();
  };
  // Gives the new card a consistent layout before any record is loaded: until this call all panels
  // are visible, whatever the build uses.
  Sync();
}

// The handler captures this, so it is removed first; an activation during the teardown must not
// reach members that are already destroyed.
TFormCodeCard::~TFormCodeCard() { OnActivate = nullptr; }

// Replaces the model's values from the record and shows them; the handlers stay silent meanwhile
// because Sync holds syncing_.
void TFormCodeCard::Load(TQzBase& record) {
  Model.Load(record, Clone.BuhUch);
  Sync();
}

// Writes from the model, not from the controls, which is enough because the handlers have already
// passed on what the user typed. Nothing is checked here; the check belongs to BitBtnOKClick.
void TFormCodeCard::Store(TQzBase& record) { Model.Store(record); }

// Shows the complete state each time, so a handler need not know which controls its change
// affects. syncing_ must stay set until the last control is written.
void TFormCodeCard::Sync() {
  syncing_ = true;
  const TCardModel& m = Model;
  auto text = [](ui::Edit* e, std::string_view t) {
    // Text that is already equal is left alone: setting it again would move the caret in the edit
    // the user is typing in.
    if (e->Text() != t) e->SetText(t);
  };
  text(EditTessar, m.Code);
  text(EditName, m.Name);
  text(EditPro, m.Income);
  text(EditRed, m.Discount);
  text(EditSum, m.Sum);
  if (EditESN) text(EditESN, m.Esn);
  text(EditNDFL, m.Rate);
  text(EditZpl, m.Payroll);
  text(EditBuh, m.Accounting);
  for (int f = 0; f < kFundCount; ++f) {
    text(EditFund[f], m.Funds[std::size_t(f)]);
    // The pension fund stays open in all cases; the other funds are closed while the model has
    // FundsZeroed set.
    const bool open = f == kFundPF || !m.FundsZeroed;
    ButtonFund[f]->SetEnabled(open);
    BitBtnFund[f]->SetEnabled(open);
  }
  CheckBoxHide->SetChecked(m.Hide);
  CheckBoxPro->SetChecked(m.JoinIncomes);
  CheckBoxRed->SetChecked(m.JoinDiscounts);
  CheckBoxDividend->SetChecked(m.Dividend);
  for (ui::CheckBox* c : {CheckBoxPro, CheckBoxRed}) c->SetEnabled(m.JoinsEnabled && !m.Locked);
  // Both conditions are needed: a locked card keeps the sum closed even when SumEnabled is set.
  const bool sum = m.SumEnabled && !m.Locked;
  EditSum->SetEnabled(sum);
  EditSum->SetReadOnly(!sum);
  EditSum->SetColor(sum ? kWhite : kFace);
  // Cards of this kind keep Panel1 on screen for deductions too, so its fields are greyed out here
  // instead of disappearing with the panel.
  if (m.LockOnDeduction) {
    for (ui::Edit* e : {EditPro, EditRed, EditESN}) {
      if (!e) continue;
      e->SetEnabled(!m.Locked);
      e->SetColor(m.Locked ? kFace : kWhite);
    }
    for (ui::Button* b : {Button1, Button2, Button3})
      if (b) b->SetEnabled(!m.Locked);
  }
  CheckBoxDividend->SetEnabled(m.DividendEnabled());
  ComboBoxType->SetItemIndex(m.TypeIndex);
  // A closed kind box shows no selection, but KindIndex is not changed by this, so the model's
  // choice can be shown again once the box opens.
  ComboBoxNDFL->SetItemIndex(m.KindEnabled() ? m.KindIndex : -1);
  ComboBoxZpl->SetItemIndex(m.SideIndex);
  ComboBoxBuh->SetItemIndex(m.AccountingSide());

  // the layout by the code's class, panels in their fixed order
  const bool deduction = m.Deduction();
  // top is the running lower edge of the panels shown so far. For a deduction with types in the
  // normal layout and no lock, Panel1 and Panel2 are skipped, PanelType goes to 84, and the next
  // shown panel to 84 + 48 = 132.
  int top = PanelMain->Top() + PanelMain->Height();
  auto place = [&top](ui::Panel* p, bool shown) {
    p->SetVisible(shown);
    p->SetEnabled(shown);
    if (!shown) return;
    // Top-aligned panels are ordered by their Top, so a panel that is shown again needs its place
    // set anew or it could dock out of order.
    p->SetTop(top);
    top += p->Height();
  };
  // An accrual always has this panel; a deduction has it only on the cards that lock its fields.
  place(Panel1, !deduction || m.LockOnDeduction);
  place(Panel2, !deduction && funds_);
  place(PanelType, deduction && m.Types);
  // With the rate on Panel1 this panel is empty, so it stays hidden even when the rate applies.
  place(PanelNDFL, m.RateShown() && !Clone.Use->Build.RateOnTaxPanel);
  place(Panel3, accounts_);
  LabelType->SetEnabled(deduction && m.Types);
  ComboBoxType->SetEnabled(deduction && m.Types);
  ComboBoxType->SetColor(deduction && m.Types ? kYellow : kFace);
  ComboBoxNDFL->SetEnabled(m.KindEnabled());
  ComboBoxNDFL->SetColor(m.KindEnabled() ? kYellow : kFace);
  Label1->SetEnabled(m.RateShown());
  // Two separate conditions: RateOpen decides whether the box is enabled, RateShown whether it can
  // be edited and is white. The box can thus be enabled yet grey and read-only.
  EditNDFL->SetEnabled(m.RateOpen);
  EditNDFL->SetReadOnly(!m.RateShown());
  EditNDFL->SetColor(m.RateShown() ? kWhite : kFace);
  syncing_ = false;
}

void TFormCodeCard::BitBtnOKClick() {
  // The callback puts the model's questions to the user. It returns true only for the second
  // button, "Оставить так"; any other answer counts as going back.
  const auto refusal = Model.ValuesCheck(*Clone.Use, [](const TMessage& q) {
    return MsgTextYesNo(q.Title, q.Text, "Вернуться"_cp, "Оставить так"_cp) == ui::mrNo;
  });
  // Done before the result is looked at, so that the card matches the model whether the form
  // closes or stays open.
  Sync();
  if (!refusal) {
    SetModalResult(ui::mrOk);
    return;
  }
  // A refusal may come without a message; then only the focus moves.
  if (refusal->Message) MsgTextCancel(refusal->Message->Title, refusal->Message->Text, "Вернуться"_cp);
  // Focus holds a control's name as given to SetName, so renaming a control here breaks the jump
  // without a compile error. A name that is not found, or a control that cannot take the focus,
  // leaves the focus where it is.
  if (auto* c = dynamic_cast<ui::WinControl*>(FindComponent(refusal->Focus)); c && c->CanFocus()) c->SetFocus();
}

// The first of January of the clone's year as eight digits: 2016 gives "20160101". The clone's
// month plays no part.
std::string TFormCodeCard::Period() const {
  char p[16];
  std::snprintf(p, sizeof p, "%04d0101", int(Clone.Year));
  return p;
}

namespace {

// The reference module between its Alarm and Retreat; its missing-module
// message when it is not loaded.
template <class Calls>
void WithQzBs(const TTessarItem& clone, Calls&& calls) {
  // Without a module object nothing happens at all; with one that is not loaded the user gets its
  // message. In both cases calls is not run, so the model keeps its values.
  TDllQzBs10a* bs = clone.QzBs();
  if (bs == nullptr || bs->LoadCount == 0) {
    if (bs) bs->MissingMessage();
    return;
  }
  // Retreat runs even when Alarm returned 0 and calls was skipped. An early return inside calls
  // leaves only the lambda, so it cannot bypass Retreat.
  if (bs->Alarm() != 0) calls(*bs);
  bs->Retreat();
}

}  // namespace

// The current code is turned into a record key for the period, the list opens with that key, and
// the key it hands back is turned into a code again. A cancelled list leaves Model.Income as it
// was.
void TFormCodeCard::Button1Click() {
  WithQzBs(Clone, [this](TDllQzBs10a& bs) {
    const std::string period = Period(), book = bs.FileNDFLProGet();
    std::string key;
    bs.FindKOfPeriodKod(book, period, Model.Income, "", key);
    if (!bs.NDFLProExecutePeriodTaxK(std::string("Доходы (ФНС)..."_cp), book, period, std::string("ДПВ"_cp), key))
      return;
    const std::string code = bs.FindKodOf(book, key, "");
    // A key for which no code is found does not erase the present income code.
    if (!code.empty()) Model.Income = code;
  });
  Sync();
}

void TFormCodeCard::Button2Click() {
  WithQzBs(Clone, [this](TDllQzBs10a& bs) {
    const std::string period = Period(), incomes = bs.FileNDFLProGet();
    std::string incomeKey;
    bs.FindKOfPeriodKod(incomes, period, Model.Income, "", incomeKey);
    // The discount list is opened with the tax and discount values found for the chosen income
    // code, so the income should be picked first.
    const std::string tax = bs.FindTaxOf(incomes, incomeKey, std::string("ДПВ"_cp)),
                      red = bs.FindRedOf(incomes, incomeKey, "");
    const std::string book = bs.FileNDFLDedGet();
    std::string key;
    bs.FindKOfPeriodKod(book, period, Model.Discount, "", key);
    if (!bs.NDFLDedExecutePeriodTaxRedK(std::string("Вычеты (ФНС)..."_cp), book, period, tax, red, key)) return;
    // Unlike the income, the result is passed on even when it is empty, and through DiscountChange
    // rather than by assignment, so that the model can react to the new discount.
    Model.DiscountChange(bs.FindKodOf(book, key, ""));
  });
  Sync();
}

namespace {

// A code picked from a list of Tarlo08a, bound for the one pick, in the
// folder given; false when nothing was chosen.
bool TarloPick(const TTessarItem& clone, const std::string& folder, const char* list, std::string& code) {
  // The folder, list name and month are set before Alarm. The list opens only if Alarm succeeds,
  // while Retreat follows either way. code carries the present code in and the picked one out.
  return QzBoundOnce<TDllTarlo08a>(QzCandidatePaths(QzCandidatesProgram(), TDllTarlo08a::Module, clone),
                                   [&](TDllTarlo08a& d) {
                                     if (clone.Module) d.AppIconDefine(clone.Module->AppIcon);
                                     d.PathAppSet(clone.PathApp);
                                     d.PathDataSet(folder);
                                     d.FileNameSet(list);
                                     d.MonthSet(clone.Month);
                                     const bool picked = d.Alarm() != 0 && d.ExecuteTarlo(code);
                                     d.Retreat();
                                     return picked;
                                   });
}

}  // namespace

// Works on a copy, so the model changes only through FundPicked. That call is made after a cancel
// too, with nullopt, which leaves it to the model what a cancelled pick means. kFundTR has a list
// of its own; the other funds share one.
void TFormCodeCard::ButtonFundClick(TFund fund) {
  std::string code = Model.Funds[std::size_t(fund)];
  const bool chosen = TarloPick(Clone, Clone.PathSystem, fund == kFundTR ? "TRFSS" : "Tiral", code);
  Model.FundPicked(fund, chosen ? std::optional<std::string>(code) : std::nullopt);
  Sync();
}

// This list is taken from the data folder, not the system folder used for the funds. After a
// cancel the copy is dropped and Model.Esn stays unchanged.
void TFormCodeCard::Button3Click() {
  std::string code = Model.Esn;
  if (TarloPick(Clone, Clone.PathData, "EsnK", code)) Model.Esn = code;
  Sync();
}

}  // namespace tessar
