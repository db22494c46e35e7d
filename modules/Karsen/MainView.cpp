/*
 * Defines the columns of the card list, turns each record into one row and makes the card editor.
 * Columns and cells meet by number alone, so ColumnsDefine and FillRecord must place the optional
 * dismissal date alike; both go by Fields, which is fixed at construction. The base view is given
 * this module's TMainRob as its job.
 */
#include "modules/Karsen/MainView.h"

#include <memory>
#include <string>

#include "library/records/QzBase.h"
#include "modules/Karsen/MainCard.h"
#include "modules/Karsen/MainRob.h"
#include "platform/codepage.h"

namespace karsen {

TMainView::TMainView(plat::ui::Panel* panel, TCardFields fields, const TCardContext& context)
    : mainwindow::TMainView(panel, std::make_unique<TMainRob>()), Fields(fields), Context(context) {}

TQzForm* TMainView::CardMake(int) { return new TFormMainCard(nullptr, Fields, Context); }

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  auto sorting = [](const TQzColLiItem& c) { return ColumnAdd(mainwindow::OnOffSortedColumn(c)); };
  // back to front: the closing column, the key, the dismissal date, the name, the number
  const bool dismissal = Fields == TCardFields::Newer;
  // With the dismissal date the key is column 4 and the closing column 5; without it the key moves
  // up to 3 and the closing column to 4.
  const std::int32_t key = dismissal ? 4 : 3;
  TQzColLiItem* chain = ColumnAdd({.Number = key + 1, .WidthKind = kColWidthFixed, .Width = 10});
  chain = sorting({.Number = key,
                   .WidthKind = kColWidthText,
                   .WidthText = dismissal ? " 00000 " : std::string(" Код "_cp),
                   .Caption = std::string("Код"_cp),
                   .CellAlign = kColAlignRight,
                   .Next = chain});
  if (dismissal)
    chain = sorting({.Number = 3,
                     .WidthKind = kColWidthText,
                     .WidthText = " 00.00.0000 ",
                     .ValueType = QzColLiValue::Date,
                     .Caption = std::string("Уволен"_cp),
                     .Next = chain});
  chain = sorting(
      {.Number = 2, .WidthKind = kColWidthShare, .Width = 1, .Caption = std::string("Фамилия И О"_cp), .Next = chain});
  chain = sorting({.Number = 1,
                   .WidthKind = kColWidthText,
                   .WidthText = std::string(" Таб.N "_cp),
                   .ValueType = QzColLiValue::Integer,
                   .Caption = std::string("Таб.N"_cp),
                   .CellAlign = kColAlignRight,
                   .Next = chain});
  Columns->Next = mainwindow::StatusColumnAdd(chain);
  ColumnsBuild();
  ColumnsFit();
  EndUpdate();
}

void TMainView::FillRecord(TQzBase& record) {
  ItemCodes->ItemAdd(0, record.FieldGet(kKey, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, record.FieldGet(kTabNumber, ""));
  CellAdd(2, record.FieldGet(kName, ""));
  // Counted the way ColumnsDefine numbers them: the date takes 3 and pushes the key to 4,
  // otherwise the key itself lands in 3.
  std::int32_t column = 3;
  if (Fields == TCardFields::Newer) CellAdd(column++, record.FieldGet(kDismissal, ""));
  CellAdd(column, record.FieldGet(kKey, ""));
  RowAdd();
}

void TMainView::SearchKeyFilter(plat::ui::Object* sender, char& key) {
  // the number is searched by its digits alone, in the list as in the search edit
  if (static_cast<unsigned char>(key) < 32) TQzBVisIt::SearchKeyFilter(sender, key);
  else if (key < '0' || key > '9') key = 0;
}

}  // namespace karsen
