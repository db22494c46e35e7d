#pragma once
// The list of the month's vacation calculations of the 2008 build: the
// family's sheet list with the delete unguarded, on the sheet window
// (captioned "...") with two buttons of its own under the edit buttons:
// "&Настройка" (the accrual list "Начисления") and "По&мощь" (the help
// document). The window prepares the calculation file, then the accrual
// list.
#include <memory>

#include "modules/Lumev08a/HeadVar.h"
#include "modules/common/documents/Main.h"

namespace lumev08 {

class TMainView : public brenik::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, TCardMaker card);
};

class TFormMain : public brenik::TFormMain {
 public:
  explicit TFormMain(TLumevItem& c);

  TMainView* List() const { return static_cast<TMainView*>(View.get()); }
  plat::ui::BitBtn *BitBtnSpis, *BitBtnHelp;

 private:
  TLumevItem& c_;
};

// The list in browse mode: false however it closes (OK is never enabled),
// and at once when a file cannot be prepared.
bool ListShow(TLumevItem& c);

}  // namespace lumev08
