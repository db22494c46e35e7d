#pragma once
// The totals window: the card-file window at 1018 by 480 (at least 480 by
// 360), its result buttons 4 pixels from the right edge, over the list of
// the month's totals lines.
#include "modules/Soval/CardModel.h"
#include "modules/common/mainwindow/Main.h"

namespace soval {

class TFormMain : public mainwindow::TFormMain {
 public:
  // pickers: what the line card asks the bound modules (not owned);
  // storesName: whether the line card writes ФИО.
  TFormMain(plat::ui::Component* owner, TLinePickers* pickers, bool storesName = true);
};

}  // namespace soval
