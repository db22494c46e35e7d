#pragma once
// The list of the month's cards: one row per card with its state picture,
// the personnel number (right-aligned, by value), the name, the dismissal
// date (by year, month and day), the key and a closing column; the quick
// search by the number takes digits only; its card is the card editor over
// the clone's objects.
#include <cstdint>

#include "modules/Karsen/CardEditor.h"
#include "modules/common/mainwindow/MainView.h"

namespace karsen {

class TMainView : public mainwindow::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, TCardFields fields, const TCardContext& context);

  const TCardFields Fields;
  TCardContext Context;  // handed to every card editor

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;
  void SearchKeyFilter(plat::ui::Object* sender, char& key) override;

 protected:
  TQzForm* CardMake(int kind) override;
};

}  // namespace karsen
