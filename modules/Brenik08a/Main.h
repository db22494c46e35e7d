#pragma once
// The list of the month's 2008 benefit calculations: the family's list with
// the delete unguarded, on the family's window (540 by 480, captioned "...")
// with "На&стройка" under the edit buttons, which opens the accrual list
// "Начисления". Add and edit open the benefit editor. The window prepares
// the calculations file and the list.
#include "modules/Brenik08a/HeadVar.h"
#include "modules/common/documents/Main.h"

namespace brenik08 {

class TFormMain : public brenik::TFormMain {
 public:
  explicit TFormMain(TBrenikItem& c);

  plat::ui::BitBtn* BitBtnSpis;

 private:
  TBrenikItem& c_;
};

// The list in browse mode: false however it closes (OK is never enabled),
// and at once when a file cannot be prepared.
bool ListShow(TBrenikItem& c, const TQzModule& module);

}  // namespace brenik08
