#pragma once
// The list of the month's 2010 sick-leave sheets: the family's sheet list
// with the delete unguarded, on the family's window (540 by 480, captioned
// "...") with two buttons of its own under the edit buttons: "Начисления &С"
// (the older payroll's codes) and "Начисления &Н" (the code book's), each
// opening its accrual list "Начисления". The window prepares the sheet file
// and the older list; the newer list is prepared when its window first runs.
#include <memory>

#include "modules/Brenik10a/HeadVar.h"
#include "modules/common/documents/Main.h"

namespace brenik10 {

class TFormMain : public brenik::TFormMain {
 public:
  TFormMain(TBrenikItem& c, const TQzModule& module);

  plat::ui::BitBtn *BitBtnSpis, *BitBtnSpiN;

 private:
  TBrenikItem& c_;
  const TQzModule& module_;
};

// The code-book pick of the newer list's rows: Tessar10a bound for this one
// pick (with its message when missing), the icon and the clone's set-up but
// no log set-up; the row's code as the start, on a choice the code and its
// name in the book.
bool ChooseNU(const TBrenikItem& c, const TQzModule& module, std::string& code, std::string& name);

// The list in browse mode: false however it closes (OK is never enabled),
// and at once when a file cannot be prepared.
bool ListShow(TBrenikItem& c, const TQzModule& module);

}  // namespace brenik10
