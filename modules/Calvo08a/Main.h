#pragma once
// The window of the month's other accruals and deductions: the card-file
// window at 680 by 480 (its default look) over the lines marked "ПРНУ", in
// browse mode; a line opens on the card (MainCard.h).
#include <memory>

#include "modules/Calvo08a/CardModel.h"
#include "modules/common/mainwindow/Main.h"

namespace calvo {

class TMainView : public mainwindow::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, const TOtherContext& context);

  void ColumnsDefine() override;
  // Only the lines of this module; the item code is the line's К.
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;

 private:
  TOtherContext context_;
};

class TFormMain : public mainwindow::TFormMain {
 public:
  TFormMain(plat::ui::Component* owner, const TOtherContext& context);
};

}  // namespace calvo
