/*
 * Defines the two columns of the staff list and turns each record into one row. The column numbers
 * tie the parts together: 0 is the code and 1 is the name, both in ColumnsDefine and in the
 * CellAdd calls of FillRecord. The main window calls ColumnsDefine between BeginUpdate and
 * EndUpdate before it sets the job and the search column.
 */
#pragma once
// Example module "staff", unit MainView: the list of the module's records,
// one row per record with its code and name, sorted by code.
#include <string>

#include "library/lists/QzBVisIt.h"
#include "library/records/QzBase.h"
#include "library/tests/example/MainCard.h"
#include "library/tests/example/MainUse.h"
#include "platform/codepage.h"

namespace staff {

class TMainView : public TQzBVisIt {
 public:
  using TQzBVisIt::TQzBVisIt;

  void ColumnsDefine() override {
    ColumnsClear();
    // name: the rest of the width, sorts on and off; code: digits sort by value
    TQzColLiItem* chain = ColumnAdd({.Number = 1,
                                     .WidthKind = kColWidthShare,
                                     .Width = 1,
                                     .SortMode = QzColLiSort::Cycle,
                                     .ValueType = QzColLiValue::Text,
                                     .SortImageUp = 0,
                                     .SortImageDown = 1,
                                     .SortImagePos = kColImageRight,
                                     .Caption = std::string("Наименование"_cp),
                                     .CaptionAlign = kColAlignCenter,
                                     .ValueMode = kColKeepShown});
    // The chain is made back to front, so the code column comes second here and takes the name
    // column as its Next. It alone sets SortDir, which makes the code the starting order.
    chain = ColumnAdd({.Number = 0,
                       .WidthKind = kColWidthChars,
                       .Width = 6,
                       .FillChar = '9',
                       .SortMode = QzColLiSort::Toggle,
                       .ValueType = QzColLiValue::Text,
                       .SortImageUp = 0,
                       .SortImageDown = 1,
                       .SortImagePos = kColImageRight,
                       .SortDir = QzColLiDir::Ascending,
                       .Caption = std::string("Код"_cp),
                       .CaptionAlign = kColAlignCenter,
                       .FooterMode = kColFooterCount,
                       .FooterAlign = kColAlignRight,
                       .ValueMode = kColKeepShown,
                       .CellAlign = kColAlignRight,
                       .Next = chain});
    // Hooks the finished chain, code then name, to the list's head item; building and fitting work
    // on it afterwards.
    Columns->Next = chain;
    ColumnsBuild();
    ColumnsFit();
  }

  void FillRecord(TQzBase& record) override {
    std::string code = record.FieldGet(kQzFieldCode, "");
    // The main window finds the row to select by looking up its code in ItemCodes under the same
    // 0, so each row needs its code entered here as well as in the cell.
    ItemCodes->ItemAdd(0, code);
    CellAdd(0, code);
    CellAdd(1, record.FieldGet(kFieldName, ""));
    RowAdd();
  }

  // One card serves every kind of edit, so the kind is ignored. TMainRob casts the card to
  // TFormMainCard and moves no name for a card of another class.
  void CardCreate(int, TQzForm*& card) override { card = new TFormMainCard(Form); }
};

}  // namespace staff
