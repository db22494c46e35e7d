#include "modules/common/mainwindow/MainView.h"

#include "library/dialogs/QzForm.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace mainwindow {

TQzColLiItem SortedColumn(std::string_view caption, std::int32_t kind, std::int32_t width, std::string_view sample,
                          QzColLiValue value, std::int32_t align) {
  return TQzColLiItem{.WidthKind = kind,
                      .Width = width,
                      .WidthText = std::string(sample),
                      .SortMode = QzColLiSort::Cycle,
                      .ValueType = value,
                      .Caption = std::string(caption),
                      .CellAlign = align};
}

TQzColLiItem OnOffSortedColumn(TQzColLiItem c) {
  c.SortMode = QzColLiSort::AscendingOrOff;
  c.SortImageUp = kImageUp;
  c.SortImageDown = kImageDown;
  c.SortImagePos = kColImageRight;
  c.CaptionAlign = kColAlignCenter;
  c.ValueMode = kColKeepShown;
  return c;
}

std::string RecordMark(TQzBase& record) {
  if (!record.FieldGet(kQzFieldEdit, "").empty()) return std::string("И"_cp);
  if (!record.FieldGet(kQzFieldBusy, "").empty()) return std::string("З"_cp);
  return {};
}

TQzColLiItem* StatusColumnAdd(TQzColLiItem* next) {
  return TQzColLi::ColumnAdd({.Number = 0,
                              .WidthKind = kColWidthFixed,
                              .Width = 16,
                              .ValueMode = kColKeepCellText,
                              .CellImage = kImageNormal,
                              .Next = next});
}

void MarkImage(const std::string& mark, std::int32_t& image) {
  if (mark == "И"_cp) image = kImageEdit;
  else if (mark == "З"_cp) image = kImageBusy;
}

TMainView::TMainView(plat::ui::Panel* panel, std::unique_ptr<TMainRob> rob, bool noteAfterDelete)
    : TCommandList(panel, noteAfterDelete), Rob(std::move(rob)) {
  HeaderDown->SetEnabled(false);
  HeaderDown->SetVisible(false);
  Rob->VisIt = this;
  Job = Rob.get();
}

TMainView::~TMainView() {
  Job = nullptr;
  Rob.reset();
}

void TMainView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  if (column == 0) MarkImage(CellGetByColumn(0, row), image);
}

void TMainView::CellText(std::int32_t, std::int32_t, const std::string&, std::string& text) { text.clear(); }

void TMainView::ListBoxDblClick(plat::ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  FileOK();
}

bool TMainView::ChooseAllowed(int kind) { return ChooseFlag && TQzBVisIt::ChooseAllowed(kind); }

void TMainView::CardCreate(int kind, TQzForm*& card) {
  card = CardMake(kind);
  if (card) card->CloneNo = CloneNo;
}

void TMainView::CardFree(int, TQzForm*& card) {
  delete card;
  card = nullptr;
}

void TMainView::ColumnsSet(std::vector<TQzColLiItem> data) {
  BeginUpdate();
  ColumnsClear();
  // built back to front: the closing column, the data columns, the status column
  const std::int32_t last = std::int32_t(data.size()) + 1;
  TQzColLiItem* chain = ColumnAdd({.Number = last, .WidthKind = kColWidthFixed, .Width = 10});
  for (std::int32_t i = last - 1; i >= 1; --i) {
    TQzColLiItem c = data[std::size_t(i - 1)];
    c.Number = i;
    c.CaptionAlign = kColAlignCenter;
    c.ValueMode = kColKeepShown;
    if (c.SortMode != QzColLiSort::None) {
      c.SortImageUp = kImageUp;
      c.SortImageDown = kImageDown;
      c.SortImagePos = kColImageRight;
    }
    c.Next = chain;
    chain = ColumnAdd(c);
  }
  Columns->Next = StatusColumnAdd(chain);
  ColumnsBuild();
  Sort();
  ColumnsFit();
  EndUpdate();
}

void TMainView::Note(int kind, const std::string& code) {
  if (!Form) return;
  Form->RowIndex = kind;
  Form->RowKey = code;
}

void TCommandList::FileOK() {
  int kind;
  std::string code;
  Choose(kind, code);
  Note(kind, code);
}

void TCommandList::EditAdd() {
  std::string code;
  std::int32_t error;
  Add(0, code, error);
  Note(0, code);
}

void TCommandList::EditEdit() { RowCommand(&TQzBVisIt::Edit, false); }
void TCommandList::EditDel() { RowCommand(&TQzBVisIt::Delete, noteAfterDelete_); }
void TCommandList::EditUnlock() { RowCommand(&TQzBVisIt::Unlock, false); }

void TCommandList::RowCommand(bool (TQzBVisIt::*command)(int&, std::string&, std::int32_t&), bool selectedAfter) {
  int kind;
  std::string code;
  std::int32_t error;
  (this->*command)(kind, code, error);
  if (selectedAfter) ItemCodes->ItemGet(SelectedRow(), kind, code);
  Note(kind, code);
}

}  // namespace mainwindow
