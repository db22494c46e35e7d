#include "modules/common/MainView.h"

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/common/MainJob.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {

using mainwindow::kImageDown;
using mainwindow::kImageUp;

QzColLiSort SortOf(TRefSort s) {
  switch (s) {
    case TRefSort::Toggle: return QzColLiSort::AscendingOrOff;
    case TRefSort::ThreeState: return QzColLiSort::Cycle;
    case TRefSort::None: break;
  }
  return QzColLiSort::None;
}

}  // namespace

TMainView::TMainView(ui::Panel* panel, const TRefBook& book, TMainModel& model)
    : TRefList(panel), Book(book), Model(model), Rob(std::make_unique<TMainRob>()) {
  if (!book.Window.Batch) {
    HeaderDown->SetEnabled(false);
    HeaderDown->SetVisible(false);
  }
  Rob->VisIt = this;
  Job = Rob.get();
}

TMainView::~TMainView() {
  Job = nullptr;
  Rob.reset();
}

void TMainView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  if (column == 0) mainwindow::MarkImage(CellGetByColumn(0, row), image);
}

void TMainView::CellText(std::int32_t, std::int32_t, const std::string&, std::string& text) { text.clear(); }

void TMainView::ListBoxDblClick(ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  FileOK();
}

void TMainView::FillRecord(TQzBase& record) {
  if (!Book.OwnerField.empty() && record.FieldGet(Book.OwnerField, "") != OwnerCode) return;
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  std::int32_t column = 1;
  for (const TRefColumn& c : Book.Columns) {
    std::string value = record.FieldGet(c.Field, "");
    if (c.YesWhenZero) value = value == "0" ? "Да"_cp : "Нет"_cp;
    CellAdd(column++, value);
  }
  RowAdd();
}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  // built back to front: the closing column, the table's, the status column
  const std::int32_t last = std::int32_t(Book.Columns.size()) + 1;
  TQzColLiItem* chain = ColumnAdd({.Number = last, .WidthKind = kColWidthFixed, .Width = 10});
  for (std::int32_t i = last - 1; i >= 1; --i) {
    const TRefColumn& c = Book.Columns[std::size_t(i - 1)];
    chain = ColumnAdd({.Number = i, .WidthKind = c.WidthKind, .Width = c.Width, .FillChar = c.FillChar,
                       .WidthText = std::string(c.WidthText), .SortMode = SortOf(c.Sort), .ValueType = c.Key,
                       .SortImageUp = kImageUp, .SortImageDown = kImageDown, .SortImagePos = kColImageRight,
                       .SortDir = c.SortedAtOpen ? QzColLiDir::Ascending : QzColLiDir::Off,
                       .Caption = std::string(c.Caption), .CaptionAlign = kColAlignCenter,
                       .FooterMode = c.Footer, .ValueMode = kColKeepShown, .CellAlign = c.Align, .Next = chain});
  }
  chain = mainwindow::StatusColumnAdd(chain);
  Columns->Next = chain;
  ColumnsBuild();
  Sort();
  ColumnsFit();
  EndUpdate();
}

bool TMainView::ChooseAllowed(int kind) { return Model.ChooseMode && TQzBVisIt::ChooseAllowed(kind); }

void TMainView::CardCreate(int, TQzForm*& card) {
  if (Book.Card.Job) card = new TFormMainJob(nullptr, Book.Card);
  else card = new TFormMainCard(nullptr, Book.Card);
  if (Book.Window.CloneForCard) card->CloneNo = CloneNo;
  auto* c = static_cast<TFormMainCard*>(card);
  c->Use = Rob->Use;
  c->OwnerField = Book.OwnerField;
  c->OwnerCode = OwnerCode;
}

void TMainView::CardFree(int, TQzForm*& card) {
  delete card;
  card = nullptr;
}

void TMainView::Note(int kind, const std::string& code) { Model.Note(kind, code); }

void TRefList::FileOK() {
  int kind;
  std::string code;
  Choose(kind, code);
  Note(kind, code);
}

void TRefList::EditAdd() {
  std::string code;
  std::int32_t error;
  Add(0, code, error);
  Note(0, code);
}

void TRefList::EditEdit() { RowCommand(&TQzBVisIt::Edit, false); }
void TRefList::EditDel() { RowCommand(&TQzBVisIt::Delete, true); }
void TRefList::EditUnlock() { RowCommand(&TQzBVisIt::Unlock, false); }

void TRefList::RowCommand(bool (TQzBVisIt::*command)(int&, std::string&, std::int32_t&), bool selectedAfter) {
  int kind;
  std::string code;
  std::int32_t error;
  (this->*command)(kind, code, error);
  if (selectedAfter) ItemCodes->ItemGet(SelectedRow(), kind, code);
  Note(kind, code);
}
