#pragma once
// The card module's older list as the work-order and loan modules link it:
// the card-file window's list (status pictures 3 and 4 for "И" and "З" with
// no text, choosing only while its window allows, the five commands handing
// kind and key to the window) over the linking module's own record class,
// its card form made and freed for the list's clone. The module gives its
// columns (ColumnsDefine, usually through ColumnsSet) and the row of a
// record (FillRecord, usually through RowFill); the personnel numbers of its
// file come from NumberListOfFile and NumberListOfOtdelOfFile (MainUse.h).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "modules/common/mainwindow/MainView.h"

namespace karsen::linked {

class TMainView : public mainwindow::TMainView {
 public:
  // The module's card form, a new one each time.
  using TCardMaker = std::function<TQzForm*()>;
  TMainView(plat::ui::Panel* panel, TCardMaker card,
            std::unique_ptr<mainwindow::TMainRob> rob = std::make_unique<mainwindow::TMainRob>());

 protected:
  TQzForm* CardMake(int kind) override;
  // The row of a record of kind 0 and its key К: the status mark in column
  // 0, then the cells from column 1 on.
  void RowFill(TQzBase& record, std::initializer_list<std::string> cells);

 private:
  TCardMaker card_;
};

// The maker of a module's card form class.
template <class TFormMainCard>
TMainView::TCardMaker CardOf() {
  return [] { return new TFormMainCard(nullptr); };
}

}  // namespace karsen::linked
