#pragma once
// The 2016 build's window of a month's sheets: the family's window and list
// (its delete guard on) over this build's job and card, the register button
// on the result panel, and the two settings records loaded once the sheet
// file is prepared.
#include <functional>
#include <memory>

#include "modules/Brenik16a/HeadVar.h"
#include "modules/common/documents/Main.h"
#include "modules/common/settings/IniMUse.h"

namespace brenik16 {

class TFormMain : public brenik::TFormMain {
 public:
  // The list of the clone's sheets; `card` makes the card of each add or edit.
  TFormMain(TBrenikItem& clone, brenik::TMainView::TCardMaker card);
  ~TFormMain() override;

  TBrenikItem& Clone;
  plat::ui::BitBtn* BitBtnRtf;
  // The machine settings, loaded from InitLocal when the window opens (the
  // prints take their viewer elsewhere).
  TMachineIni IniM;
  // The register dialog, while the list's refresh timer is stopped.
  std::function<void(TBrenikItem&)> RegisterDialog;

  void BitBtnRtfClick();
};

// The list of the clone's sheets in browse mode, captioned with the plural
// noun and the module's version: false (nothing is chosen), also when the
// sheet file cannot be prepared, and at once when the clone has none named.
bool ListShow(TBrenikItem& c, const TQzModule& module);

}  // namespace brenik16
