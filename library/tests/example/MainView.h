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
    TQzColLiItem* chain = ColumnAdd(1, kColWidthShare, 1, 0, "", 3, kColValueText, 0, 1, kColImageRight, 0, 0,
                                    std::string("Наименование"_cp), kColAlignCenter, -1, 0, kColFooterNone, 0,
                                    -1, 0, kColKeepShown, kColAlignLeft, -1, 0, nullptr);
    chain = ColumnAdd(0, kColWidthChars, 6, '9', "", 4, kColValueText, 0, 1, kColImageRight, 1, 0,
                      std::string("Код"_cp), kColAlignCenter, -1, 0, kColFooterCount, kColAlignRight, -1, 0,
                      kColKeepShown, kColAlignRight, -1, 0, chain);
    Columns->Next = chain;
    ColumnsBuild();
    ColumnsFit();
  }

  void FillRecord(TQzBase& record) override {
    std::string code = record.FieldGet(kQzFieldCode, "");
    ItemCodes->ItemAdd(0, code);
    CellAdd(0, code);
    CellAdd(1, record.FieldGet(kFieldName, ""));
    RowAdd();
  }

  void CardCreate(int, TQzForm*& card) override { card = new TFormMainCard(Form); }
};

}  // namespace staff
