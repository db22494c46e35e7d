#pragma once
// The list of the month's vacation calculations: the family's sheet list
// with every column sorted on and off (none at first) and the delete
// unguarded (the job takes the calculation's lines first), on the sheet
// window with three buttons of its own under the edit buttons: the older
// payroll's accrual list ("Начисления &C"), the code book's ("Начисления
// &Н") and the help document ("По&мощь"). The window prepares the
// calculation file, then list "C".
#include <memory>

#include "modules/Lumev10a/HeadVar.h"
#include "modules/common/documents/Main.h"

namespace lumev10 {

class TMainView : public brenik::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, TLumevItem& c, TCardMaker card);
  void ColumnsDefine() override;
};

class TFormMain : public brenik::TFormMain {
 public:
  TFormMain(TLumevItem& c, TLumevModule& module);

  TMainView* List() const { return static_cast<TMainView*>(View.get()); }
  plat::ui::BitBtn *BitBtnSpis, *BitBtn2, *BitBtn1;

 private:
  TLumevItem& c_;
};

// The list in browse mode: false however it closes, and at once when a file
// cannot be prepared.
bool ListShow(TLumevItem& c, TLumevModule& module);

}  // namespace lumev10
