/*
 * Lets the user divide a sum to be returned among budgets by hand, and hands back the amounts per
 * budget. BackYolanSplit builds the form and Run loads the model, so the rows and the sum stand
 * before the window is shown. From there the model is the single source: an edit or deletion
 * changes Model.Rows first, then RowsShow rebuilds the list and the label from it. Row numbers in
 * the list are indexes into Model.Rows, so whatever reorders or removes rows has to be followed by
 * RowsShow. Amounts stay decimal strings throughout and are compared and summed by the NumStr
 * functions.
 */
#include "modules/Soval/BackYolan.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/Soval/BackForm.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace soval {

// Starts afresh from `budgets`, which decides the number of rows. A shorter `own` leaves the
// missing codes empty, and an empty `nameOf` leaves the names empty, so such rows compare equal
// and keep their given order.
void TBackYolanModel::Fill(const std::vector<std::string>& budgets, const std::vector<std::string>& own,
                           const std::function<std::string(const std::string&)>& nameOf) {
  Rows.clear();
  for (std::size_t i = 0; i < budgets.size(); ++i)
    Rows.push_back({budgets[i], nameOf ? nameOf(budgets[i]) : std::string(), i < own.size() ? own[i] : "", "0.00"});
  Sort();
}

// The sort is stable, so budgets of the same name keep their relative order and do not trade
// places when the rows are sorted again after an edit.
void TBackYolanModel::Sort() {
  std::stable_sort(Rows.begin(), Rows.end(),
                   [](const TBackRow& a, const TBackRow& b) { return plat::AnsiCompareText(a.Name, b.Name) < 0; });
}

// Adds the amounts as decimal strings and prints the result with as many decimals as the most
// precise amount has: "0.00" and "12.5" give two decimals. Without rows the total is a plain zero.
std::string TBackYolanModel::Total() const {
  std::string total = "0";
  int decimals = 0;
  for (const TBackRow& r : Rows) {
    total = NumStrAdd(total, r.Amount);
    decimals = std::max(decimals, NumStrDecimals(r.Amount));
  }
  return NumToText(decimals, TextToNum(total));
}

std::string TBackYolanModel::Remainder() const { return NumStrSub(Sum, Total()); }

bool TBackYolanModel::IsZero(const std::string& t) { return NumStrCompare(t, "0") == 0; }

// When too much is placed the remainder is negative and is shown with its sign: a sum of 100 with
// 120 placed reports -20.
TBackLabel TBackYolanModel::Label() const {
  const std::string left = Remainder();
  const int cmp = NumStrCompare(left, "0");
  if (cmp == 0) return {std::string(kBackSplitDone), false};
  if (cmp > 0) return {std::string(kBackSplitLeft) + left, false};
  return {std::string(kBackSplitOver) + left, true};
}

// With a sum of 100 and rows of 60 and 0, the second row proposes 40 while the first proposes its
// own 60. A row out of range gives an empty text.
std::string TBackYolanModel::Proposed(std::size_t row) const {
  if (row >= Rows.size()) return {};
  return IsZero(Rows[row].Amount) ? Remainder() : Rows[row].Amount;
}

std::size_t TBackYolanModel::Edited(std::size_t row, const std::string& amount) {
  if (row >= Rows.size()) return row;
  Rows[row].Amount = amount;
  // The key is copied before sorting, because afterwards `row` may point at another budget; the
  // search then finds the place by key.
  const std::string budget = Rows[row].Budget;
  Sort();
  for (std::size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i].Budget == budget) return i;
  return row;
}

void TBackYolanModel::Delete(std::size_t row) {
  if (row < Rows.size()) Rows.erase(Rows.begin() + std::ptrdiff_t(row));
}

// Rows left at zero are included; the budget split skips them itself when it writes lines.
std::vector<std::pair<std::string, std::string>> TBackYolanModel::Result() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TBackRow& r : Rows) out.push_back({r.Budget, r.Amount});
  return out;
}

// ---- The dialog ----

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

// Columns: the picture, the budget's name (sorted at the start), its
// deduction code, the amount with the total below, and a blank margin.
void ColumnsDefine(TQzMasterColLi& list) {
  list.BeginUpdate();
  list.ColumnsClear();
  // The number given here is the cell number RowsShow fills with CellAdd, so the two must change
  // together. Only the name column starts with a sort direction, matching the model's order by
  // name.
  auto sorted = [](std::int32_t number, QzColLiDir dir) {
    return TQzColLiItem{.Number = number,
                        .SortMode = QzColLiSort::AscendingOrOff,
                        .ValueType = QzColLiValue::Text,
                        .SortImageUp = 0,
                        .SortImageDown = 1,
                        .SortImagePos = kColImageRight,
                        .SortDir = dir,
                        .CaptionAlign = kColAlignCenter,
                        .ValueMode = kColKeepShown};
  };
  // The columns are linked from right to left, since each one needs its right neighbour as Next:
  // 4, 3, 2, 1 and finally 0, which is hung behind the list's head column.
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = 4, .WidthKind = kColWidthFixed, .Width = 10});
  TQzColLiItem sum = sorted(3, QzColLiDir::Off);
  sum.WidthKind = kColWidthShare, sum.Width = 30, sum.Caption = std::string("Сумма"_cp);
  sum.ValueType = QzColLiValue::Money, sum.CellAlign = kColAlignRight;
  sum.FooterMode = kColFooterDecimal, sum.FooterAlign = kColAlignRight, sum.Next = chain;
  chain = TQzColLi::ColumnAdd(sum);
  TQzColLiItem code = sorted(2, QzColLiDir::Off);
  code.WidthKind = kColWidthShare, code.Width = 20, code.WidthText = "00000",
  code.Caption = std::string("Удержание"_cp);
  code.Next = chain;
  chain = TQzColLi::ColumnAdd(code);
  TQzColLiItem name = sorted(1, QzColLiDir::Ascending);
  name.WidthKind = kColWidthShare, name.Width = 50, name.Caption = std::string("Бюджет"_cp), name.Next = chain;
  chain = TQzColLi::ColumnAdd(name);
  list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0,
                                            .WidthKind = kColWidthFixed,
                                            .Width = 16,
                                            .ValueMode = kColKeepCellText,
                                            .CellImage = 2,
                                            .Next = chain});
  list.ColumnsBuild();
  list.ColumnsFit();
  list.HeaderDown->SetVisible(true);
  list.HeaderDown->SetEnabled(true);
  list.EndUpdate();
}

}  // namespace

TFormBackYolan::TFormBackYolan(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormBackYolan");
  SetCaption("Возврат удержания по бюджетам..."_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 460, 320);
  SetConstraints({.minWidth = 400, .minHeight = 240});

  const TRefCardButtons buttons = BackButtons(*this, [this] { BitBtnOKClick(); });
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  LabelSum = new ui::Label(this);
  LabelSum->SetName("LabelSum");
  LabelSum->SetParent(PanelDown);
  // The width comes from the OK button's position, so the buttons have to be created before this
  // label.
  LabelSum->SetBounds(kMargin, 14, BitBtnOK->Left() - 2 * kMargin, 13);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Top);
  PanelMain->SetHeight(64);
  constexpr int kLabelWidth = 92;
  EditTN = BackEdit(*this, PanelMain, "EditTN", "Табельный N"_cp, kMargin, kMargin, kLabelWidth, 80, LabelTN);
  EditNU = BackEdit(*this, PanelMain, "EditNU", "Удержание"_cp, 260, kMargin, 100, 80, LabelNU);
  LabelNU->SetAlignment(ui::Alignment::Right);
  EditFIO = BackEdit(*this, PanelMain, "EditFIO", "Фамилия И.О."_cp, kMargin, kMargin + 28, kLabelWidth,
                     PanelMain->ClientWidth() - 2 * kMargin - kLabelWidth - 4, LabelFIO);
  EditFIO->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);

  PanelYolan = RefPanel(this, this, "PanelYolan", ui::Align::Client);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageCardNormal, &imageEdit_, &imageBusy_});
  ImageCardNormal->SetName("ImageCardNormal");
  ListYolan = std::make_unique<TQzMaster>(PanelYolan);
  RefImagesToList(*ListYolan->List, pictures_);
  ListYolan->OnFill = [](TQzMaster&, TQzMasterColLi& list) { ColumnsDefine(list); };
  ListYolan->Refill();
  ListYolan->OnAdd = [](TQzMaster&) {};
  ListYolan->OnEdit = [this](TQzMaster&) { RowEdit(); };
  ListYolan->OnDelete = [this](TQzMaster&) { RowDelete(); };
  ListYolan->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  // Each change of row switches Add and Delete off and allows Edit only when a row is selected; -1
  // means that none is.
  ListYolan->List->OnChangeRow = [this](ui::Object*, std::int32_t) {
    ListYolan->BitBtnAdd->SetEnabled(false);
    ListYolan->BitBtnEdit->SetEnabled(ListYolan->List->SelectedRow() != -1);
    ListYolan->BitBtnDel->SetEnabled(false);
    LabelUpdate();
  };
  SetActiveControl(ListYolan->List->ListBox);
}

// The list goes first by hand: pictures_ is declared after it and would otherwise be destroyed
// while the list still exists.
TFormBackYolan::~TFormBackYolan() { ListYolan.reset(); }

void TFormBackYolan::LabelUpdate() {
  const TBackLabel label = Model.Label();
  LabelSum->SetCaption(label.Text);
  ui::Font font = LabelSum->GetFont();
  font.color = label.Red ? ui::clr::Red : ui::clr::WindowText;
  LabelSum->SetFont(font);
}

void TFormBackYolan::RowsShow(int select) {
  TQzMasterColLi& list = *ListYolan->List;
  list.BeginUpdate();
  list.Clear();
  for (const TBackRow& r : Model.Rows) {
    list.CellAdd(0, "");
    list.CellAdd(1, r.Name);
    list.CellAdd(2, r.Own);
    list.CellAdd(3, r.Amount);
    list.RowAdd();
  }
  list.EndUpdate();
  list.Sort();
  // `select` is a model index. Anything out of range, such as the -1 passed by Run, falls back to
  // the first line shown, or to no selection when there are no rows.
  if (select >= 0 && select < int(Model.Rows.size())) list.RowSelect(select);
  else list.IndexSelect(Model.Rows.empty() ? -1 : 0);
  list.DoChange();
  LabelUpdate();
}

int TFormBackYolan::Run(const TBackSources& sources, const std::string& person, const std::string& code,
                        const std::string& sum) {
  EditNU->SetText(code);
  EditTN->SetText(sources.TNOf ? sources.TNOf(person) : "");
  EditFIO->SetText(sources.FIOOf ? sources.FIOOf(person) : "");
  std::vector<std::string> budgets, general, own;
  if (!sources.RowsOf || !sources.RowsOf(code, budgets, general, own)) return 0;
  // The sum must be set before RowsShow, whose label is computed from it.
  Model.Sum = sum;
  Model.Fill(budgets, own, sources.BudgetName);
  RowsShow(-1);
  return ShowModal();
}

void TFormBackYolan::RowEdit() {
  const int row = ListYolan->List->SelectedRow();
  if (row < 0 || row >= int(Model.Rows.size())) return;
  std::string amount = Model.Proposed(std::size_t(row));
  // This reference is good only until Edited sorts the rows, so it is used for the edit window
  // alone. `amount` goes in as the proposal and comes back as typed; a cancelled edit leaves the
  // model untouched.
  const TBackRow& r = Model.Rows[std::size_t(row)];
  if (!BackFormRun(CloneNo, r.Name, r.Own, amount)) return;
  RowsShow(int(Model.Edited(std::size_t(row), amount)));
}

void TFormBackYolan::RowDelete() {
  const int row = ListYolan->List->SelectedRow();
  if (row < 0 || row >= int(Model.Rows.size())) return;
  if (AskTextOKCancel("Внимание!"_cp,
                      "\rВы действительно желаете удалить\rстроку бюджета?\r\rЕсли уверены в своих действиях,\r"_cp
                      "нажмите \"Удалить\", иначе - \"Отменить\"\r"_cp,
                      "Удалить"_cp, "Отменить"_cp) != kQzAskOK)
    return;
  Model.Delete(std::size_t(row));
  // Selects the row that moved into the gap, or the new last one: deleting row 2 of three selects
  // row 1, and deleting the only row gives -1. The removed amount counts as left to place again.
  RowsShow(std::min(row, int(Model.Rows.size()) - 1));
}

// The OK answer of the question means going back, so it keeps the dialog open; the other answer
// accepts the split although a remainder is left.
void TFormBackYolan::BitBtnOKClick() {
  if (Model.CloseAsks() &&
      AskTextOKCancel("Внимание!"_cp,
                      "\rСумма разделена некорректно!\r\rНажмите \"Вернуться\", чтобы исправить,\r"_cp
                      "или \"Оставить так\", если все правильно!\r"_cp,
                      "Вернуться"_cp, "Оставить так"_cp) == kQzAskOK)
    return;
  SetModalResult(ui::mrOk);
}

// `rows` is replaced only when the dialog ends with OK. Cancelling and a Run that had no rows to
// show both give false and leave it as it was.
bool BackYolanSplit(const TBackSources& sources, std::int32_t clone, const std::string& person, const std::string& code,
                    const std::string& sum, std::vector<std::pair<std::string, std::string>>& rows) {
  TFormBackYolan form(nullptr);
  form.CloneNo = clone;
  if (form.Run(sources, person, code, sum) != ui::mrOk) return false;
  rows = form.Model.Result();
  return true;
}

}  // namespace soval
