/*
 * Gives a linking module's list its card form and its rows: CardMake calls the stored maker, and
 * RowFill writes one record's key, mark and cells, then closes the row with RowAdd.
 */
#include "modules/Karsen/LinkedView.h"

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/common/formats/Karsen.h"

namespace karsen::linked {

TMainView::TMainView(plat::ui::Panel* panel, TCardMaker card, std::unique_ptr<mainwindow::TMainRob> rob)
    : mainwindow::TMainView(panel, std::move(rob)), card_(std::move(card)) {}

// An empty maker yields nullptr.
TQzForm* TMainView::CardMake(int) { return card_ ? card_() : nullptr; }

void TMainView::RowFill(TQzBase& record, std::initializer_list<std::string> cells) {
  ItemCodes->ItemAdd(0, record.FieldGet(kKey, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  std::int32_t column = 1;
  for (const std::string& cell : cells) CellAdd(column++, cell);
  RowAdd();
}

}  // namespace karsen::linked
