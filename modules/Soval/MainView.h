#pragma once
// The list of the month's totals lines: one row per line with its status
// picture, the 19 columns of the totals window (the stored texts, "+" where
// the exemption is fixed), sorted by the personnel number at first, no
// footer; its card is the line card over the window's pickers.
#include <cstdint>

#include "modules/Soval/CardModel.h"
#include "modules/common/mainwindow/MainView.h"

namespace soval {

class TMainView : public mainwindow::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, TLinePickers* pickers);

  TLinePickers* Pickers;       // handed to the cards; not owned
  bool CardStoresName = true;  // handed to the cards

  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;

 protected:
  TQzForm* CardMake(int kind) override;
};

}  // namespace soval
