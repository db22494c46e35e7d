/*
 * Builds the budget card and the two dialogs that edit one row of its lists. FromModel puts the
 * model into the boxes and lists, and ToModel reads the boxes back; rows go another way, straight
 * into the model when a dialog is accepted, after which the list is shown anew. The dialogs take
 * codes from the code book through the choice callback handed down by the card. Box widths are
 * measured from the panels, so a panel has to exist and have its size first.
 */
#include "modules/Yolan08a/MainCard.h"

#include "library/base/QzAsk.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace yolan {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

// Anchored left, top and right, a box grows with its window; callers reset the anchors of the
// narrow code boxes, which keep their width.
ui::Edit* EditMake(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view hint, int left,
                   int top, int width) {
  ui::Edit* e = RefEditAt(owner, parent, name, left, top, width);
  e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  if (!hint.empty()) e->SetHint(hint);
  return e;
}

// The empty first cell belongs to a column that the card's own column lists do not name; the other
// cells must keep the order of those lists.
std::vector<std::string> AccrualCells(const TAccrualRow& r) { return {"", r.Code, r.Name}; }
std::vector<std::string> DeductionCells(const TDeductionRow& r) {
  return {"", r.General, r.GeneralName, r.Budget, r.BudgetName, ExcludedShown(r.Excluded)};
}

}  // namespace

// ---- Budget card ----

TFormMainCard::TFormMainCard(ui::Component* owner, TCodeChoice choose)
    : TQzFormMain(owner), choose_(std::move(choose)) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 660, 440);
  SetConstraints({.minWidth = 600, .minHeight = 400});

  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { SetModalResult(ui::mrOk); });

  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Top);
  PanelTop->SetHeight(92);
  const int labelWidth = 136, editLeft = kMargin + labelWidth + 4;
  // The 80 holds the key label: a gap of 8, its width of 64 and a margin of 8. At a client width
  // of 660 the boxes start at 148, the name box is 432 wide and the label runs from 588 to 652.
  const int editWidth = PanelTop->ClientWidth() - editLeft - 80;
  int top = kMargin;
  EditName = EditMake(this, PanelTop, "EditName", "Наименование бюджета"_cp, editLeft, top, editWidth);
  LabelRed = RefLabelAt(this, PanelTop, "LabelRed", "Название бюджета"_cp, kMargin, top, labelWidth);
  LabelRed->FocusControl = EditName;
  LabelCod = RefLabelAt(this, PanelTop, "LabelCod", "", editLeft + editWidth + 8, top, 64);
  // Held to the right edge, the key keeps its gap while the name box stretches.
  LabelCod->SetAnchors(ui::akTop | ui::akRight);
  top += 28;
  EditDYolan = EditMake(this, PanelTop, "EditDYolan", {}, editLeft, top, 120);
  EditDYolan->SetAnchors(ui::akLeft | ui::akTop);
  Label1 = RefLabelAt(this, PanelTop, "Label1", "Дебет бюджета"_cp, kMargin, top, labelWidth);
  Label1->FocusControl = EditDYolan;
  top += 28;
  EditKYolan = EditMake(this, PanelTop, "EditKYolan", {}, editLeft, top, 120);
  EditKYolan->SetAnchors(ui::akLeft | ui::akTop);
  Label2 = RefLabelAt(this, PanelTop, "Label2", "Кредит бюджета"_cp, kMargin, top, labelWidth);
  Label2->FocusControl = EditKYolan;

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  auto page = [&](std::string_view name, std::string_view caption, std::string_view panel, ui::Panel*& into) {
    return RowPageAdd(*this, PageControl1, name, caption, panel, into);
  };
  TabSheetNDFL = page("TabSheetNDFL", "Н&ачисления и удержания этого бюджета"_cp, "PanelNDFL", PanelNDFL);
  TabSheetDop = page("TabSheetDop", "Уд&ержания общие->Удержания бюджета"_cp, "PanelDop", PanelDop);
  PageControl1->SetActivePage(TabSheetNDFL);

  // the pictures of both lists: the sort marks and a row's mark
  RefImagesMake(this, PanelTop, pictures_, {&Image09, &Image90, &ImageCardNormal, &imageEdit_, &imageBusy_});
  ImageCardNormal->SetName("ImageCardNormal");
  // Turns three member functions into the callbacks of a list. They capture this, so a list must
  // not outlive the card.
  auto master = [&](ui::Panel* panel, std::vector<TRowColumn> columns, void (TFormMainCard::*add)(),
                    void (TFormMainCard::*edit)(), void (TFormMainCard::*del)()) {
    return RowMasterMake(
        panel, pictures_, std::move(columns), [this, add] { (this->*add)(); }, [this, edit] { (this->*edit)(); },
        [this, del] { (this->*del)(); });
  };
  ListNDFL = master(PanelNDFL, {{"Код"_cp, kColWidthChars, 10, true, true}, {"Название"_cp, kColWidthShare, 90}},
                    &TFormMainCard::AccrualAdd, &TFormMainCard::AccrualEdit, &TFormMainCard::AccrualDelete);
  // Two pairs share the same captions: the first code and name are the general deduction, the
  // second the budget's, as DeductionCells orders them.
  ListDop = master(PanelDop,
                   {{"Код"_cp, kColWidthChars, 10, true, true},
                    {"Название"_cp, kColWidthShare, 40},
                    {"Код"_cp, kColWidthChars, 10, true},
                    {"Название"_cp, kColWidthShare, 40},
                    {"Исключаемые начисления"_cp, kColWidthShare, 30}},
                   &TFormMainCard::DeductionAdd, &TFormMainCard::DeductionEdit, &TFormMainCard::DeductionDelete);
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() {
  // Cleared first so that an activation during teardown cannot reach a half-destroyed card.
  OnActivate = nullptr;
  // before the form frees the lists' controls
  ListNDFL.reset();
  ListDop.reset();
}

void TFormMainCard::FromModel() {
  LabelCod->SetCaption(Model.Key);
  EditName->SetText(Model.Name);
  EditDYolan->SetText(Model.Debit);
  EditKYolan->SetText(Model.Credit);
  AccrualsShow(-1);
  DeductionsShow(-1);
}

// The key is only shown, and the rows are already in the model, so the three texts are all there
// is to collect.
void TFormMainCard::ToModel() {
  Model.Name = EditName->Text();
  Model.Debit = EditDYolan->Text();
  Model.Credit = EditKYolan->Text();
}

void TFormMainCard::AccrualsShow(int select) { RowsShow(*ListNDFL, Model.Accruals, select, AccrualCells); }
void TFormMainCard::DeductionsShow(int select) { RowsShow(*ListDop, Model.Deductions, select, DeductionCells); }

void TFormMainCard::FormActivate() {
  if (EditName->CanFocus()) EditName->SetFocus();
}

void TFormMainCard::AccrualAdd() { AccrualRun(kNewRow); }

// -1 means no row is current; the edit then does nothing instead of opening on a missing index.
void TFormMainCard::AccrualEdit() {
  if (RowCurrent(*ListNDFL) != -1) AccrualRun(RowCurrent(*ListNDFL));
}

// RowRun gets the row's index or kNewRow, the present rows and the step that puts the finished row
// into the model. The put and the duplicate text are given the same index, so they can tell an
// edit from an addition. The answer is the row to select, or -1 when the list is to stay as it is.
void TFormMainCard::AccrualRun(int index) {
  TFormMCNDFL dialog(nullptr, choose_);
  dialog.CloneNo = CloneNo;
  const int row = RowRun(
      dialog, index, Model.Accruals, [this](int i, const TAccrualRow& r) { return Model.AccrualPut(i, r); },
      TBudgetCardModel::AccrualDuplicate(index));
  if (row != -1) AccrualsShow(row);
}

void TFormMainCard::DeductionAdd() { DeductionRun(kNewRow); }

void TFormMainCard::DeductionEdit() {
  if (RowCurrent(*ListDop) != -1) DeductionRun(RowCurrent(*ListDop));
}

// Follows AccrualRun step by step, with the deduction's dialog, rows and put.
void TFormMainCard::DeductionRun(int index) {
  TFormMCDop dialog(nullptr, choose_);
  dialog.CloneNo = CloneNo;
  const int row = RowRun(
      dialog, index, Model.Deductions, [this](int i, const TDeductionRow& r) { return Model.DeductionPut(i, r); },
      TBudgetCardModel::DeductionDuplicate(index));
  if (row != -1) DeductionsShow(row);
}

// The list and the model's vector go in together, so a removed row can leave both.
void TFormMainCard::AccrualDelete() { RowDelete(*ListNDFL, Model.Accruals, RowDeleteQuestion()); }
void TFormMainCard::DeductionDelete() { RowDelete(*ListDop, Model.Deductions, RowDeleteQuestion()); }

// ---- Row dialogs ----

TFormMCNDFL::TFormMCNDFL(ui::Component* owner, TCodeChoice choose)
    : TCodeRowDialog(owner, std::move(choose), "FormMCNDFL", ui::Rect::Of(0, 0, 541, 187),
                     {.minWidth = 400, .minHeight = 150, .maxHeight = 200}) {
  const int left = 160, width = PanelMain->ClientWidth() - left - kMargin;
  Button1 = RefButtonAt(this, PanelMain, "Button1", "Начисление/ удержание"_cp, kMargin, kMargin, 144);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  EditKod = EditMake(this, PanelMain, "EditKod", "Код вычета предоставляемого для  расчета подоходного налога"_cp, left,
                     kMargin + 28, 100);
  EditKod->SetAnchors(ui::akLeft | ui::akTop);
  Label2 = RefLabelAt(this, PanelMain, "Label2", "Код"_cp, kMargin, kMargin + 28, 144);
  Label2->FocusControl = EditKod;
  EditNaz = EditMake(this, PanelMain, "EditNaz", "Название вычета предоставляемых для  расчета подоходного налога"_cp,
                     left, kMargin + 56, width);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Название "_cp, kMargin, kMargin + 56, 144);
  Label1->FocusControl = EditNaz;
  OnActivate = [this](ui::Object*) {
    if (EditNaz->CanFocus()) EditNaz->SetFocus();
  };
}

// Ties each box to its model text. The pointers lead into this dialog's own Model, so they hold as
// long as the dialog does.
std::vector<std::pair<ui::Edit*, std::string*>> TFormMCNDFL::Edits() {
  return {{EditKod, &Model.EditKod}, {EditNaz, &Model.EditNaz}};
}

void TFormMCNDFL::Button1Click() {
  // The boxes are not touched here: the callback hands the chosen pair to the model, whose
  // CodeChosen decides what becomes of the texts.
  Choose(Model.Chosen, [this](const std::string& code, const std::string& name) { Model.CodeChosen(code, name); });
}

TFormMCDop::TFormMCDop(ui::Component* owner, TCodeChoice choose)
    : TCodeRowDialog(owner, std::move(choose), "FormMCDop", ui::Rect::Of(0, 0, 500, 188),
                     {.minWidth = 500, .minHeight = 150, .maxHeight = 240}) {
  ui::Panel* main = PanelMain;
  // The name box starts 84 after the code box: its width of 80 and a gap of 4. At a client width
  // of 500 the name box is 500 - 236 - 8 = 256 wide.
  const int codeLeft = 152, nameLeft = codeLeft + 84, nameWidth = main->ClientWidth() - nameLeft - kMargin;
  int top = kMargin;
  ButtonN = RefButtonAt(this, main, "ButtonN", "Удержание общее"_cp, kMargin, top, 140);
  ButtonN->SetHint("Код и название дополнительного параметра"_cp);
  ButtonN->OnClick = [this](ui::Object*) { ButtonNClick(); };
  EditKod = EditMake(this, main, "EditKod", "Код разделяемого удержания"_cp, codeLeft, top, 80);
  EditKod->SetAnchors(ui::akLeft | ui::akTop);
  EditNaz = EditMake(this, main, "EditNaz", "Наименование разделяемого удержания"_cp, nameLeft, top, nameWidth);
  top += 28;
  Button1 = RefButtonAt(this, main, "Button1", "Удержание бюджета"_cp, kMargin, top, 140);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  EditKd = EditMake(this, main, "EditKd", "Код удержания бюджета"_cp, codeLeft, top, 80);
  EditKd->SetAnchors(ui::akLeft | ui::akTop);
  EditNz = EditMake(this, main, "EditNz", "Наименование удержания бюджета"_cp, nameLeft, top, nameWidth);
  top += 32;
  // The rows above start at 8 and 36, so top is 68 here: the label sits at 65 and its box at 84,
  // both as wide as the panel less two margins.
  LabelIskluch = RefLabelAt(this, main, "LabelIskluch", "Исключаемые начисления (через запятую \",\")"_cp, kMargin,
                            top - 3, main->ClientWidth() - 2 * kMargin);
  top += 16;
  EditIskluch = EditMake(this, main, "EditIskluch", {}, kMargin, top, main->ClientWidth() - 2 * kMargin);
  LabelIskluch->FocusControl = EditIskluch;
  OnActivate = [this](ui::Object*) {
    if (ButtonN->CanFocus()) ButtonN->SetFocus();
  };
}

// The names differ by one letter: EditKod and EditNaz are the general deduction, EditKd and EditNz
// the budget's. A swapped pair would still compile and cross the two deductions.
std::vector<std::pair<ui::Edit*, std::string*>> TFormMCDop::Edits() {
  return {{EditKod, &Model.EditKod},
          {EditNaz, &Model.EditNaz},
          {EditKd, &Model.EditKd},
          {EditNz, &Model.EditNz},
          {EditIskluch, &Model.EditIskluch}};
}

// The general and the budget deduction each have a chosen code of their own, so this choice is
// given ChosenGeneral and Button1Click's is given ChosenBudget.
void TFormMCDop::ButtonNClick() {
  Choose(Model.ChosenGeneral,
         [this](const std::string& code, const std::string& name) { Model.GeneralChosen(code, name); });
}

void TFormMCDop::Button1Click() {
  Choose(Model.ChosenBudget,
         [this](const std::string& code, const std::string& name) { Model.BudgetChosen(code, name); });
}

}  // namespace yolan
