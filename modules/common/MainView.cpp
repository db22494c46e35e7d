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

TMainView::TMainView(ui::Panel* panel, const TRefBook& book, TMainModel& model,
                     std::unique_ptr<mainwindow::TMainRob> job)
    : mainwindow::TMainView(panel, job ? std::move(job) : std::make_unique<TMainRob>(), true),
      Book(book),
      Model(model) {
  if (book.Window.Batch) {  // the row count below the list
    HeaderDown->SetEnabled(true);
    HeaderDown->SetVisible(true);
  }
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
    chain = ColumnAdd({.Number = i,
                       .WidthKind = c.WidthKind,
                       .Width = c.Width,
                       .FillChar = c.FillChar,
                       .WidthText = std::string(c.WidthText),
                       .SortMode = SortOf(c.Sort),
                       .ValueType = c.Key,
                       .SortImageUp = kImageUp,
                       .SortImageDown = kImageDown,
                       .SortImagePos = kColImageRight,
                       .SortDir = c.SortedAtOpen ? QzColLiDir::Ascending : QzColLiDir::Off,
                       .Caption = std::string(c.Caption),
                       .CaptionAlign = kColAlignCenter,
                       .FooterMode = c.Footer,
                       .ValueMode = kColKeepShown,
                       .CellAlign = c.Align,
                       .Next = chain});
  }
  chain = mainwindow::StatusColumnAdd(chain);
  Columns->Next = chain;
  ColumnsBuild();
  Sort();
  ColumnsFit();
  EndUpdate();
}

// The model's choice mode stands for the pattern's flag.
bool TMainView::ChooseAllowed(int kind) {
  return Model.ChooseMode && TQzBVisIt::ChooseAllowed(kind);  // NOLINT(bugprone-parent-virtual-call)
}

TQzForm* TMainView::CardMake(int) {
  TFormMainCard* card = Book.Card.Form  ? Book.Card.Form(Book.Card)
                        : Book.Card.Job ? new TFormMainJob(nullptr, Book.Card)
                                        : new TFormMainCard(nullptr, Book.Card);
  card->Use = Rob->Use;
  card->OwnerField = Book.OwnerField;
  card->OwnerCode = OwnerCode;
  return card;
}

void TMainView::CardCreate(int kind, TQzForm*& card) {
  card = CardMake(kind);
  if (Book.Window.CloneForCard) card->CloneNo = CloneNo;
}

void TMainView::Note(int kind, const std::string& code) { Model.Note(kind, code); }

void TMainView::CellDraw(std::int32_t column, std::int32_t row, ui::Rect rect) {
  mainwindow::TMainView::CellDraw(column, row, rect);
  if (!Book.Window.TintByFirstDigit || row == SelectedRow()) return;
  const std::string first = CellGetByColumn(1, row, "");
  if (first.empty() || (first[0] != '0' && first[0] != '9')) return;
  ui::Canvas& c = ListBox->GetCanvas();
  const ui::Color brush = c.brush.color;
  c.brush.color = first[0] == '0' ? ui::Color(0xE0FFE0) : ui::Color(0xE0E0FF);  // blue, green, red
  c.FillRect(rect);
  c.brush.color = brush;
}
