#pragma once
// The work-order list (540 by 480, at least 480 by 360): the month's orders
// by number and name with the card-file window's commands named after
// "наряд", "Параметры" shown but never enabled, and "&Печать " for the
// department summary. The list is the card module's older list over the
// order file, its card the order card.
#include <functional>
#include <string>
#include <vector>

#include "modules/Quorin10a/OrderCard.h"

#include "modules/common/mainwindow/Main.h"

namespace quorin {

struct TQuorinItem;

class TFormMain : public mainwindow::TFormMain {
 public:
  // `card` makes the card form for the list's clone.
  using TCardMaker = std::function<TQzForm*()>;
  TFormMain(TQuorinItem& clone, TCardMaker card);
  ~TFormMain() override;

  TQuorinItem& Clone;
  plat::ui::MenuItem *MenuServ, *MenuServParam;
  plat::ui::BitBtn *BitBtnParam, *BitBtn1;
  plat::ui::ToolButton* ToolButtonParam;
  // The department chosen for the summary, kept while the window lives.
  std::string Department;

  // Both answer whether the window closed with a row chosen. From the
  // card of `key` (none: no row first), the chosen order's key in key.
  bool ExecuteShow();
  bool ExecuteCardShow(std::string& key);

  void MenuServParamClick() {}
  // The department summary: a department chosen in Parvis08a, its
  // one-worker orders' operations into "QuorinIt_.rtf" of the data folder,
  // the file shown (empty when nothing was chosen or a module is missing).
  void BitBtn1Click();
  // The orders of the list in the order it shows them.
  std::vector<TOrderCard> ListedOrders();

 private:
  void ParamsShow();
};

}  // namespace quorin
