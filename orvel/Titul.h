#pragma once
// The splash window: the program's picture with its name and version while
// the program starts. The main window shows it and waits for its first
// timer (2000 ms; a click on it ends the wait at once), and when start-up is
// over enables the second (1000 ms), whose tick closes it. A key closes it
// at once.
#include <string_view>

#include "modules/common/titul/TitulView.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

// This build's version: the splash's label and the stamp the update markers
// are compared with.
inline constexpr std::string_view kVersionLabel = " Версия 2019.03.07 "_cp;
inline constexpr std::string_view kVersionStamp = "20190307";

class TFormTitul : public TTitulForm {
 public:
  explicit TFormTitul(plat::ui::Component* owner = nullptr);

  plat::ui::Timer* TimerWait;
  plat::ui::Timer* TimerClose;

  void TimerWaitTimer(plat::ui::Object* sender);
  void TimerCloseTimer(plat::ui::Object* sender);
  void FormKeyPress(plat::ui::Object* sender, char& key);

  // Enables TimerWait and handles window messages until it is disabled again.
  void WaitFirstTick();

 protected:
  void TitulClick(plat::ui::Object* sender) override { TimerWaitTimer(sender); }
};
