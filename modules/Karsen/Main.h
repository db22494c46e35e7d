#pragma once
// The card list window: the card-file window at 600 by 480 (at least 600 by
// 360) over the month's cards, its commands named by the record noun and
// enabled only while the window is, Esc, Enter, Space and Del left to the
// quick search while it shows; the menu "Сервис" with the two prints of all
// cards and "Параметры" (always disabled, as its buttons).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Karsen/CardEditor.h"
#include "modules/common/mainwindow/Main.h"

namespace karsen {

class TFormMain : public mainwindow::TFormMain {
 public:
  TFormMain(plat::ui::Component* owner, TCardFields fields, const TCardContext& context);

  plat::ui::MenuItem *MenuServ, *MenuServPrnNDFL1, *MenuServPrnKarSpr, *MenuServParam;
  plat::ui::BitBtn* BitBtnParam;
  plat::ui::ToolButton* ToolButtonParam;

  void MenuServParamClick() {}
  void MenuServPrnNDFL1Click();
  void MenuServPrnKarSprClick();
  std::vector<std::string> RowCodes() const;

 private:
  void ServiceShow();
  TCardContext context_;
};

// The card list of an open clone under that caption: browse mode (key
// nullptr) or choosing, the card of *key selected first and the chosen key
// put there on true. True when it closed with a card chosen; false at once
// when the card file cannot be prepared.
bool CardListRun(TMainUse& use, const TCardContext& context, std::int32_t clone, const std::string& caption,
                 std::string* key);

}  // namespace karsen
