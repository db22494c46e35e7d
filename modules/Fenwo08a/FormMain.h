#pragma once
// The loan list (540 by 480): the year's loan cards with the card-file
// window's commands named after "карточку", "Параметры" (the month's
// settings, also under "Сервис") and "&Печать", the month's register of the
// benefit and its tax over the list's rows in their order. The month's
// settings are loaded once the loan file is prepared, before the list shows.
#include <string>
#include <vector>

#include "modules/Fenwo08a/Documents.h"
#include "modules/common/mainwindow/Main.h"

class TQzModule;

namespace fenwo {

struct TFenwoItem;

class TFormMain : public mainwindow::TFormMain {
 public:
  // `module` names the code book's module to the settings (none: the test process).
  TFormMain(TFenwoItem& clone, const TQzModule* module);
  ~TFormMain() override;

  TFenwoItem& Clone;
  const TQzModule* Module;
  plat::ui::MenuItem *MenuServ, *MenuServParam;
  plat::ui::BitBtn *BitBtnParam, *BitBtnRtf;
  plat::ui::ToolButton* ToolButtonParam;

  // Browse mode: false whatever closes it.
  bool ExecuteShow();
  // Choose mode from the card of `key`; true, the chosen card's key in key,
  // when one was chosen.
  bool ExecuteCardShow(std::string& key);

  void MenuServParamClick();
  void BitBtnRtfClick();
  // The loans of the list's rows in its order, a card that cannot be read
  // left out; `rows` the number of the list's rows.
  std::vector<TRegisterLoan> RegisterLoans(int& rows);
};

}  // namespace fenwo
