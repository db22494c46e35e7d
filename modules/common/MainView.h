#pragma once
// The reference pattern's list: one row per record with its status mark
// (shown as the normal, edit or busy picture) and the table's columns (of one
// owner's records only, when the table keeps rows of an owner); the card job
// it makes for its window; and the window's commands, each noting which
// record is current afterwards.
#include <cstdint>
#include <memory>
#include <string>

#include "library/lists/QzBVisIt.h"
#include "modules/common/MainModel.h"
#include "modules/common/MainRob.h"
#include "modules/common/RefBook.h"
#include "modules/common/mainwindow/MainView.h"

// The reference lists' commands: the card-file window's, noting after a
// delete the record the list selects then.
using TRefList = mainwindow::TCommandList;

// The card-file window's list over the table's columns: the rows of one
// owner where the table keeps an owner's rows, the row count below the list
// in the accrual lists' design, choosing by the model's mode, the card handed
// the clone number only in the builds that keep it.
class TMainView : public mainwindow::TMainView {
 public:
  // The card job is the pattern's unless a module gives its own.
  TMainView(plat::ui::Panel* panel, const TRefBook& book, TMainModel& model,
            std::unique_ptr<mainwindow::TMainRob> job = nullptr);

  const TRefBook& Book;
  TMainModel& Model;
  std::string OwnerCode;  // the owner whose rows are listed

  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  bool ChooseAllowed(int kind) override;
  void CardCreate(int kind, TQzForm*& card) override;
  void CellDraw(std::int32_t column, std::int32_t row, plat::ui::Rect rect) override;

 protected:
  TQzForm* CardMake(int kind) override;
  // The model's current record.
  void Note(int kind, const std::string& code) override;
};
