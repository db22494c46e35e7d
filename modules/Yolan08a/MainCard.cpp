#include "modules/Yolan08a/MainCard.h"

#include "library/base/QzAsk.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace yolan {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

ui::Edit* EditMake(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view hint,
                   int left, int top, int width) {
  ui::Edit* e = RefEditAt(owner, parent, name, left, top, width);
  e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  if (!hint.empty()) e->SetHint(hint);
  return e;
}

// The panel at the bottom with "Сохранить" (default) and "Отменить" (cancel).
void ResultButtons(TQzFormMain& form, ui::Panel*& panel, ui::BitBtn*& ok, ui::BitBtn*& cancel,
                   std::function<void()> onOK) {
  panel = RefPanel(&form, &form, "PanelDown", ui::Align::Bottom, "Кнопки завершения"_cp);
  panel->SetHeight(41);
  ok = RefButton(&form, panel, "BitBtnOK", "Сохранить"_cp, "Завершить и сохранить все изменения"_cp, 0, 100);
  ok->SetDefault(true);
  ok->OnClick = [onOK = std::move(onOK)](ui::Object*) { onOK(); };
  cancel = RefButton(&form, panel, "BitBtnCancel", "Отменить"_cp, "Завершить с отменой всех изменений"_cp, 0, 100);
  cancel->SetCancel(true);
  cancel->ModalResult = ui::mrCancel;
  RefButtonsFromRight(panel, ok, cancel);
  RefStatusBarLast(form);
}

// A column of a master list: its heading, width and the sorting of the code columns.
struct TColumn {
  std::string_view Caption;
  std::int32_t WidthKind;
  std::int32_t Width;
  bool Sorted;
};

void ColumnsDefine(TQzMasterColLi& list, const std::vector<TColumn>& columns) {
  list.MessagePaint(std::string("Ожидайте..."_cp));
  list.BeginUpdate();
  list.ColumnsClear();
  const std::int32_t last = std::int32_t(columns.size()) + 1;
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = last, .WidthKind = kColWidthFixed, .Width = 10});
  for (std::int32_t i = last - 1; i >= 1; --i) {
    const TColumn& c = columns[std::size_t(i - 1)];
    chain = TQzColLi::ColumnAdd({.Number = i, .WidthKind = c.WidthKind, .Width = c.Width, .FillChar = '0',
                                 .SortMode = c.Sorted ? QzColLiSort::AscendingOrOff : QzColLiSort::None,
                                 .ValueType = QzColLiValue::Text, .SortImageUp = 0, .SortImageDown = 1,
                                 .SortImagePos = kColImageRight,
                                 .SortDir = c.Sorted && i == 1 ? QzColLiDir::Ascending : QzColLiDir::Off,
                                 .Caption = std::string(c.Caption), .CaptionAlign = kColAlignCenter,
                                 .ValueMode = kColKeepShown, .Next = chain});
  }
  list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0, .WidthKind = kColWidthFixed, .Width = 16,
                                            .ValueMode = kColKeepCellText, .CellImage = 2, .Next = chain});
  list.ColumnsBuild();
  list.ColumnsFit();
  list.EndUpdate();
}

// With no Shift, Ctrl or Alt: Ins adds, Space edits, Del deletes; the key is taken.
int ListKey(ui::Key& key, ui::ShiftState shift) {
  if (shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) return 0;
  int action = 0;
  if (key == ui::key::Insert) action = 1;
  else if (key == ui::key::Space) action = 2;
  else if (key == ui::key::Delete) action = 3;
  if (action) key = 0;
  return action;
}

// The rows into the list in the order of the model (row number = index),
// sorted, the row `select` current (the first shown for -1).
template <class Row, class Cells>
void RowsShow(TQzMaster& master, const std::vector<Row>& rows, int select, Cells cells) {
  TQzMasterColLi& list = *master.List;
  list.BeginUpdate();
  list.Clear();
  for (const Row& r : rows) {
    list.CellAdd(0, "");
    std::int32_t column = 1;
    for (const std::string& text : cells(r)) list.CellAdd(column++, text);
    list.RowAdd();
  }
  list.EndUpdate();
  list.Sort();
  if (select >= 0) list.RowSelect(select);
  else list.IndexSelect(rows.empty() ? -1 : 0);
  list.DoChange();
}

std::vector<std::string> AccrualCells(const TAccrualRow& r) { return {r.Code, r.Name}; }
std::vector<std::string> DeductionCells(const TDeductionRow& r) {
  return {r.General, r.GeneralName, r.Budget, r.BudgetName, ExcludedShown(r.Excluded)};
}

}  // namespace

// ---- Budget card ----

TFormMainCard::TFormMainCard(ui::Component* owner, TCodeChoice choose) : TQzFormMain(owner), choose_(std::move(choose)) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 660, 440);
  SetConstraints({.minWidth = 600, .minHeight = 400});

  ResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { SetModalResult(ui::mrOk); });

  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Top);
  PanelTop->SetHeight(92);
  const int labelWidth = 136, editLeft = kMargin + labelWidth + 4;
  const int editWidth = PanelTop->ClientWidth() - editLeft - 80;
  int top = kMargin;
  EditName = EditMake(this, PanelTop, "EditName", "Наименование бюджета"_cp, editLeft, top, editWidth);
  LabelRed = RefLabelAt(this, PanelTop, "LabelRed", "Название бюджета"_cp, kMargin, top, labelWidth);
  LabelRed->FocusControl = EditName;
  LabelCod = RefLabelAt(this, PanelTop, "LabelCod", "", editLeft + editWidth + 8, top, 64);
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
    auto* sheet = new ui::TabSheet(this);
    sheet->SetName(name);
    sheet->SetCaption(caption);
    sheet->SetPageControl(PageControl1);
    into = RefPanel(this, sheet, panel, ui::Align::Client);
    return sheet;
  };
  TabSheetNDFL = page("TabSheetNDFL", "Н&ачисления и удержания этого бюджета"_cp, "PanelNDFL", PanelNDFL);
  TabSheetDop = page("TabSheetDop", "Уд&ержания общие->Удержания бюджета"_cp, "PanelDop", PanelDop);
  PageControl1->SetActivePage(TabSheetNDFL);

  // the pictures of both lists: the sort marks and a row's mark
  RefImagesMake(this, PanelTop, pictures_, {&Image09, &Image90, &ImageCardNormal, &imageEdit_, &imageBusy_});
  ImageCardNormal->SetName("ImageCardNormal");
  auto master = [&](ui::Panel* panel, std::vector<TColumn> columns, void (TFormMainCard::*add)(),
                    void (TFormMainCard::*edit)(), void (TFormMainCard::*del)()) {
    auto m = std::make_unique<TQzMaster>(panel);
    RefImagesToList(*m->List, pictures_);
    m->OnFill = [columns = std::move(columns)](TQzMaster&, TQzMasterColLi& list) { ColumnsDefine(list, columns); };
    m->Refill();
    m->OnAdd = [this, add](TQzMaster&) { (this->*add)(); };
    m->OnEdit = [this, edit](TQzMaster&) { (this->*edit)(); };
    m->OnDelete = [this, del](TQzMaster&) { (this->*del)(); };
    m->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return ListKey(key, shift); };
    TQzMaster* raw = m.get();
    m->List->OnChangeRow = [raw](ui::Object*, std::int32_t) { ListButtons(*raw); };
    ListButtons(*m);
    return m;
  };
  ListNDFL = master(PanelNDFL,
                    {{"Код"_cp, kColWidthChars, 10, true}, {"Название"_cp, kColWidthShare, 90, false}},
                    &TFormMainCard::AccrualAdd, &TFormMainCard::AccrualEdit, &TFormMainCard::AccrualDelete);
  ListDop = master(PanelDop,
                   {{"Код"_cp, kColWidthChars, 10, true},
                    {"Название"_cp, kColWidthShare, 40, false},
                    {"Код"_cp, kColWidthChars, 10, true},
                    {"Название"_cp, kColWidthShare, 40, false},
                    {"Исключаемые начисления"_cp, kColWidthShare, 30, false}},
                   &TFormMainCard::DeductionAdd, &TFormMainCard::DeductionEdit, &TFormMainCard::DeductionDelete);
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() {
  OnActivate = nullptr;
  // before the form frees the lists' controls
  ListNDFL.reset();
  ListDop.reset();
}

void TFormMainCard::ListButtons(TQzMaster& list) {
  const bool row = list.List->SelectedRow() != -1;
  list.BitBtnAdd->SetEnabled(true);
  list.BitBtnEdit->SetEnabled(row);
  list.BitBtnDel->SetEnabled(row);
}

void TFormMainCard::FromModel() {
  LabelCod->SetCaption(Model.Key);
  EditName->SetText(Model.Name);
  EditDYolan->SetText(Model.Debit);
  EditKYolan->SetText(Model.Credit);
  AccrualsShow(-1);
  DeductionsShow(-1);
}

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

namespace {

// The row at `index` (kNewRow: a new one) in its dialog until it is left or
// put: a code another row holds is refused and the dialog shown again with
// the values as they are. The number of the row put, or -1.
template <class Dialog, class Row, class Put>
int RowRun(const TCodeChoice& choose, std::int32_t clone, int index, const std::vector<Row>& rows, Put put,
           std::string_view duplicate) {
  Dialog dialog(nullptr, choose);
  dialog.CloneNo = clone;
  dialog.ValuesSet(index == kNewRow ? Row{} : rows[std::size_t(index)]);
  for (;;) {
    if (dialog.ShowModal() != ui::mrOk) return -1;
    if (put(index, dialog.ValuesGet())) break;
    AskOK("Внимание!"_cp, "Вернуться"_cp, duplicate);
  }
  return index == kNewRow ? int(rows.size()) - 1 : index;
}

// The list's current row, kNewRow when there is none.
int Current(TQzMaster& list) { return list.List->SelectedRow(); }

}  // namespace

void TFormMainCard::AccrualAdd() { AccrualRun(kNewRow); }

void TFormMainCard::AccrualEdit() {
  if (Current(*ListNDFL) != -1) AccrualRun(Current(*ListNDFL));
}

void TFormMainCard::AccrualRun(int index) {
  const int row = RowRun<TFormMCNDFL>(
      choose_, CloneNo, index, Model.Accruals,
      [this](int i, const TAccrualRow& r) { return Model.AccrualPut(i, r); }, TBudgetCardModel::AccrualDuplicate(index));
  if (row != -1) AccrualsShow(row);
}

void TFormMainCard::DeductionAdd() { DeductionRun(kNewRow); }

void TFormMainCard::DeductionEdit() {
  if (Current(*ListDop) != -1) DeductionRun(Current(*ListDop));
}

void TFormMainCard::DeductionRun(int index) {
  const int row = RowRun<TFormMCDop>(
      choose_, CloneNo, index, Model.Deductions,
      [this](int i, const TDeductionRow& r) { return Model.DeductionPut(i, r); },
      TBudgetCardModel::DeductionDuplicate(index));
  if (row != -1) DeductionsShow(row);
}

namespace {

// Removes the current row of the list and of the rows after the question;
// the next row becomes current.
template <class Row>
void RowDelete(TQzMaster& master, std::vector<Row>& rows) {
  TQzMasterColLi& list = *master.List;
  const int index = list.SelectedIndex();
  const int row = list.SelectedRow();
  if (row == -1) return;
  if (AskTextOKCancel("Внимание!"_cp, RowDeleteQuestion(), "Удалить"_cp, "Отменить"_cp) != kQzAskOK) return;
  rows.erase(rows.begin() + row);
  list.BeginUpdate();
  list.RowDelete(index);  // the rows after it move up, as in the model
  list.EndUpdate();
  list.DoChange();
}

}  // namespace

void TFormMainCard::AccrualDelete() { RowDelete(*ListNDFL, Model.Accruals); }
void TFormMainCard::DeductionDelete() { RowDelete(*ListDop, Model.Deductions); }

// ---- Row dialogs ----

template <class M, class R>
TRowDialog<M, R>::TRowDialog(ui::Component* owner, TCodeChoice choose, std::string_view name, ui::Rect bounds,
                             ui::Control::SizeConstraints limits)
    : TQzFormMain(owner), choose_(std::move(choose)) {
  SetName(name);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  SetConstraints(limits);
  ResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
}

template <class M, class R>
void TRowDialog<M, R>::BitBtnOKClick() {
  ToModel();
  const bool ok = Model.Check();
  FromModel();  // the excluded accruals normalised
  if (!ok) {
    AskOK(kIncompleteTitle, "OK", kIncomplete);
    return;
  }
  SetModalResult(ui::mrOk);
}

template class TRowDialog<TAccrualDialog, TAccrualRow>;
template class TRowDialog<TDeductionDialog, TDeductionRow>;

TFormMCNDFL::TFormMCNDFL(ui::Component* owner, TCodeChoice choose)
    : TRowDialog(owner, std::move(choose), "FormMCNDFL", ui::Rect::Of(0, 0, 541, 187),
                 {.minWidth = 400, .minHeight = 150, .maxHeight = 200}) {
  const int left = 160, width = PanelMain->ClientWidth() - left - kMargin;
  Button1 = RefButtonAt(this, PanelMain, "Button1", "Начисление/ удержание"_cp, kMargin, kMargin, 144);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  EditKod = EditMake(this, PanelMain, "EditKod", "Код вычета предоставляемого для  расчета подоходного налога"_cp,
                     left, kMargin + 28, 100);
  EditKod->SetAnchors(ui::akLeft | ui::akTop);
  Label2 = RefLabelAt(this, PanelMain, "Label2", "Код"_cp, kMargin, kMargin + 28, 144);
  Label2->FocusControl = EditKod;
  EditNaz = EditMake(this, PanelMain, "EditNaz",
                     "Название вычета предоставляемых для  расчета подоходного налога"_cp, left, kMargin + 56, width);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Название "_cp, kMargin, kMargin + 56, 144);
  Label1->FocusControl = EditNaz;
  OnActivate = [this](ui::Object*) {
    if (EditNaz->CanFocus()) EditNaz->SetFocus();
  };
}

void TFormMCNDFL::FromModel() {
  EditKod->SetText(Model.EditKod);
  EditNaz->SetText(Model.EditNaz);
}

void TFormMCNDFL::ToModel() {
  Model.EditKod = EditKod->Text();
  Model.EditNaz = EditNaz->Text();
}

void TFormMCNDFL::Button1Click() {
  Choose(Model.Chosen, [this](const std::string& code, const std::string& name) { Model.CodeChosen(code, name); });
}

TFormMCDop::TFormMCDop(ui::Component* owner, TCodeChoice choose)
    : TRowDialog(owner, std::move(choose), "FormMCDop", ui::Rect::Of(0, 0, 500, 188),
                 {.minWidth = 500, .minHeight = 150, .maxHeight = 240}) {
  ui::Panel* main = PanelMain;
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
  LabelIskluch = RefLabelAt(this, main, "LabelIskluch", "Исключаемые начисления (через запятую \",\")"_cp, kMargin,
                           top - 3, main->ClientWidth() - 2 * kMargin);
  top += 16;
  EditIskluch = EditMake(this, main, "EditIskluch", {}, kMargin, top, main->ClientWidth() - 2 * kMargin);
  LabelIskluch->FocusControl = EditIskluch;
  OnActivate = [this](ui::Object*) {
    if (ButtonN->CanFocus()) ButtonN->SetFocus();
  };
}

void TFormMCDop::FromModel() {
  const std::pair<ui::Edit*, const std::string*> edits[] = {{EditKod, &Model.EditKod}, {EditNaz, &Model.EditNaz},
                                                            {EditKd, &Model.EditKd},   {EditNz, &Model.EditNz},
                                                            {EditIskluch, &Model.EditIskluch}};
  for (auto [e, text] : edits) e->SetText(*text);
}

void TFormMCDop::ToModel() {
  const std::pair<ui::Edit*, std::string*> edits[] = {{EditKod, &Model.EditKod}, {EditNaz, &Model.EditNaz},
                                                      {EditKd, &Model.EditKd},   {EditNz, &Model.EditNz},
                                                      {EditIskluch, &Model.EditIskluch}};
  for (auto [e, text] : edits) *text = e->Text();
}

void TFormMCDop::ButtonNClick() {
  Choose(Model.ChosenGeneral,
         [this](const std::string& code, const std::string& name) { Model.GeneralChosen(code, name); });
}

void TFormMCDop::Button1Click() {
  Choose(Model.ChosenBudget, [this](const std::string& code, const std::string& name) { Model.BudgetChosen(code, name); });
}

}  // namespace yolan
