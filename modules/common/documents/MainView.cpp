/*
 * Turns sheet records into list rows and puts a guard in front of the shared list's delete.
 * FillRecord stores each record's key in ItemCodes beside the row's cells, and EditDel finds the
 * record of the selected row through that store, so keys and rows must be added in step.
 */
#include "modules/common/documents/MainView.h"

#include "library/dialogs/QzMsg.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"

namespace brenik {

TMainView::TMainView(plat::ui::Panel* panel, std::unique_ptr<mainwindow::TMainRob> job, TCardMaker card,
                     TDeleteGuard guard)
    : mainwindow::TMainView(panel, std::move(job)), Guard(guard), card_(std::move(card)) {}

std::vector<TQzColLiItem> TMainView::SheetColumns() {
  using mainwindow::SortedColumn;
  std::vector<TQzColLiItem> columns = {
      SortedColumn("Таб.номер"_cp, kColWidthChars, 6, {}, QzColLiValue::Text, kColAlignRight),
      SortedColumn("Фамилия И О"_cp, kColWidthShare, 60, {}, QzColLiValue::Plain, kColAlignLeft),
      SortedColumn("С какого"_cp, kColWidthChars, 10, {}, QzColLiValue::Text, kColAlignRight)};
  columns[0].FillChar = columns[2].FillChar = '0';
  for (TQzColLiItem& col : columns) col.SortMode = QzColLiSort::AscendingOrOff;
  return columns;
}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  std::vector<TQzColLiItem> columns = SheetColumns();
  // Replaces the on-and-off mode SheetColumns gave this column; index 0 relies on the personnel
  // number staying first there.
  columns[0].SortMode = QzColLiSort::Cycle;
  columns[0].SortDir = QzColLiDir::Ascending;
  ColumnsSet(std::move(columns));
}

void TMainView::FillRecord(TQzBase& record) {
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));  // kind 0 and the key
  // The state mark takes cell 0, so the texts sit one place beyond their index in SheetColumns:
  // the personnel number is column 0 there and cell 1 here.
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, record.FieldGet("ТНМ"_cp, ""));
  CellAdd(2, record.FieldGet("ФИО"_cp, ""));
  CellAdd(3, record.FieldGet("ДНБ"_cp, ""));
  RowAdd();
}

void TMainView::EditDel() {
  int kind = -1;
  std::string key;
  if (!ItemCodes->ItemGet(SelectedRow(), kind, key)) return;
  if (Guard.On && Rob->Use) {
    const auto field = [&](std::string_view code) {
      std::string value;
      Rob->Use->FieldOfCodeDef(kind, key, code, "", value);
      return value;
    };
    // The period is tested first, so a sheet with both fields filled shows only the period's
    // message; with both empty the refusal stays empty and the delete goes on.
    const std::string_view refusal = !field("КАД"_cp).empty()   ? Guard.Period
                                     : !field("ФПН"_cp).empty() ? Guard.Allowance
                                                                : std::string_view();
    if (!refusal.empty()) {
      // the sheet stays the window's record before the message: the window's
      // activation when it closes selects it again
      Note(kind, key);
      MsgCancel("Внимание!"_cp, "Отменить"_cp, refusal);
      return;
    }
  }
  mainwindow::TMainView::EditDel();
}

// The kind is ignored, so every kind gets the same card; without a maker there is none.
TQzForm* TMainView::CardMake(int) { return card_ ? card_() : nullptr; }

}  // namespace brenik
