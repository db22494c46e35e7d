/*
 * Builds the shared parts of cards and dialogs that keep rows in a model and show them in a master
 * list. RowMasterMake wires the list: it hands the columns to RowColumnsDefine through OnFill,
 * passes the card's callbacks on and lets ListButtons follow the current row. RowListDelete asks
 * first, then removes the row from the model and from the list together, so that row numbers in
 * both keep matching. RowResultButtons and RowPageAdd lay out the forms around the lists.
 */
#include "modules/common/RowLists.h"

#include "modules/common/RefControls.h"

namespace ui = plat::ui;

std::string RowDeleteQuestion(std::string_view first) {
  return "\r" + std::string(first) +
         std::string("\r\rЕсли уверены в своих действиях,\rнажмите \"Удалить\", иначе - \"Отменить\"\r"_cp);
}

// The OK button gets no modal result here: onOK has to set one to close the form, which lets a
// dialog stay open when its check fails. Cancel closes with mrCancel and does not run onOK.
void RowResultButtons(TQzFormMain& form, ui::Panel*& panel, ui::BitBtn*& ok, ui::BitBtn*& cancel,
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

ui::TabSheet* RowPageAdd(TQzFormMain& form, ui::PageControl* pages, std::string_view name, std::string_view caption,
                         std::string_view panelName, ui::Panel*& into) {
  auto* sheet = new ui::TabSheet(&form);
  sheet->SetName(name);
  sheet->SetCaption(caption);
  sheet->SetPageControl(pages);
  into = RefPanel(&form, sheet, panelName, ui::Align::Client);
  return sheet;
}

void RowColumnsDefine(TQzMasterColLi& list, const std::vector<TRowColumn>& columns) {
  list.MessagePaint(std::string("Ожидайте..."_cp));
  list.BeginUpdate();
  list.ColumnsClear();
  // The chain is built from its end, since each item takes its Next when it is made. For three
  // columns the filler is number 4, then come 3, 2 and 1, number i taking columns[i - 1]; with no
  // columns the filler alone follows the picture column.
  const std::int32_t last = std::int32_t(columns.size()) + 1;
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = last, .WidthKind = kColWidthFixed, .Width = 10});
  for (std::int32_t i = last - 1; i >= 1; --i) {
    // AscendingOnly counts only together with Sorted, while SortedAtOpen sets the starting
    // direction by itself.
    const TRowColumn& c = columns[std::size_t(i - 1)];
    chain = TQzColLi::ColumnAdd({.Number = i,
                                 .WidthKind = c.WidthKind,
                                 .Width = c.Width,
                                 .FillChar = '0',
                                 .WidthText = std::string(c.WidthText),
                                 .SortMode = !c.Sorted         ? QzColLiSort::None
                                             : c.AscendingOnly ? QzColLiSort::AscendingOnly
                                                               : QzColLiSort::AscendingOrOff,
                                 .ValueType = c.Keys,
                                 .SortImageUp = 0,
                                 .SortImageDown = 1,
                                 .SortImagePos = kColImageRight,
                                 .SortDir = c.SortedAtOpen ? QzColLiDir::Ascending : QzColLiDir::Off,
                                 .Caption = std::string(c.Caption),
                                 .CaptionAlign = kColAlignCenter,
                                 .FooterMode = c.Footer,
                                 .FooterAlign = c.Align,
                                 .ValueMode = kColKeepShown,
                                 .CellAlign = c.Align,
                                 .Next = chain});
  }
  list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0,
                                            .WidthKind = kColWidthFixed,
                                            .Width = 16,
                                            .ValueMode = kColKeepCellText,
                                            .CellImage = 2,
                                            .Next = chain});
  list.ColumnsBuild();
  list.ColumnsFit();
  list.EndUpdate();
}

namespace {

void ListButtons(TQzMaster& list) {
  const bool row = list.List->SelectedRow() != -1;
  list.BitBtnAdd->SetEnabled(true);
  list.BitBtnEdit->SetEnabled(row);
  list.BitBtnDel->SetEnabled(row);
}

}  // namespace

std::unique_ptr<TQzMaster> RowMasterMake(ui::Panel* panel, std::array<ui::Bitmap, 5>& pictures,
                                         std::vector<TRowColumn> columns, std::function<void()> add,
                                         std::function<void()> edit, std::function<void()> del) {
  auto m = std::make_unique<TQzMaster>(panel);
  RefImagesToList(*m->List, pictures);
  // The columns move into the handler because they must outlive this call for a later refill.
  m->OnFill = [columns = std::move(columns)](TQzMaster&, TQzMasterColLi& list) { RowColumnsDefine(list, columns); };
  m->Refill();
  m->OnAdd = [add = std::move(add)](TQzMaster&) { add(); };
  m->OnEdit = [edit = std::move(edit)](TQzMaster&) { edit(); };
  m->OnDelete = [del = std::move(del)](TQzMaster&) { del(); };
  m->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  TQzMaster* raw = m.get();
  m->List->OnChangeRow = [raw](ui::Object*, std::int32_t) { ListButtons(*raw); };
  // Refill ran before the change handler was set, so the buttons get their first state here.
  ListButtons(*m);
  return m;
}

// The list's -1 equals kRowNew, so passing this result to RowPut with no current row would append.
int RowCurrent(const TQzMaster& list) { return list.List->SelectedRow(); }

void RowListDelete(TQzMaster& master, std::string_view question, const std::function<void(int row)>& erase) {
  TQzMasterColLi& list = *master.List;
  // The index is the place in the shown order, the row the number in the model. With model rows C,
  // A, B sorted by text, choosing A gives index 0 and row 1: erase takes 1, RowDelete takes 0.
  const int index = list.SelectedIndex();
  const int row = list.SelectedRow();
  if (row == -1) return;
  if (AskTextOKCancel("Внимание!"_cp, question, "Удалить"_cp, "Отменить"_cp) != kQzAskOK) return;
  erase(row);
  list.BeginUpdate();
  list.RowDelete(index);  // the rows after it move up, as in the model
  list.EndUpdate();
  list.DoChange();
}
