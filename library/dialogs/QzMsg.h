#pragma once
// The message window: every message, question and retry prompt of the suite
// is shown in it, modally, with the buttons the caller names. Each routine
// returns the modal result: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 6 Yes, 7 No;
// 2 as well when the window is closed from its system menu.
// Texts are 1251; a caption is shown on its button as given. The questions of
// the lower wings (QzAsk) come here through QzAskByMessage, defined in QzMsg.cpp.

#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

// The window itself; the routines below create, show and free it.
class TFormQzMsg : public plat::ui::Form {
 public:
  explicit TFormQzMsg(plat::ui::Component* owner = nullptr);

  plat::ui::Label* Label1;
  plat::ui::BitBtn* OKButton;       // result 1; default and cancel
  plat::ui::BitBtn* CancelButton;   // result 2; default and cancel
  plat::ui::BitBtn* OK2Button;      // result 1; default
  plat::ui::BitBtn* Cancel2Button;  // result 2; cancel
  plat::ui::BitBtn* YesButton;      // result 6; default
  plat::ui::BitBtn* NoButton;       // result 7; cancel
  plat::ui::BitBtn* RetryButton;    // result 4; default
  plat::ui::BitBtn* AbortButton;    // result 3; cancel
  plat::ui::Timer* TimerMsg;        // the automatic answer
  plat::ui::Timer* TimerSec;        // the one-second count-down

  int AutoResult = 0;
  plat::ui::Button* CountButton = nullptr;
  std::string CountCaption;
  std::string CountSeconds;

  // Every button blank, hidden and disabled; no automatic answer, no count-down.
  void ButtonsReset();
  // Lays the window out for one or two buttons with their captions.
  void Arrange(std::string_view title, std::string_view text, plat::ui::BitBtn* first, std::string_view firstCaption,
               plat::ui::BitBtn* second = nullptr, std::string_view secondCaption = {});
  void TimerMsgTimer(plat::ui::Object* sender);
  void TimerSecTimer(plat::ui::Object* sender);

  static constexpr int kClientWidth = 360;
  static constexpr int kButtonWidth = 120;
  static constexpr int kButtonHeight = 26;
};

int MsgTextOK(std::string_view title, std::string_view text, std::string_view caption);
int MsgOK(std::string_view title, std::string_view caption, std::string_view text);
int MsgTextCancel(std::string_view title, std::string_view text, std::string_view caption);
int MsgCancel(std::string_view title, std::string_view caption, std::string_view text);
int MsgTextOKCancel(std::string_view title, std::string_view text, std::string_view okCaption,
                    std::string_view cancelCaption);
int MsgOKCancel(std::string_view title, std::string_view okCaption, std::string_view cancelCaption,
                std::string_view text);
int MsgTextYesNo(std::string_view title, std::string_view text, std::string_view yesCaption,
                 std::string_view noCaption);
int MsgTextRetryAbort(std::string_view title, std::string_view text, std::string_view retryCaption,
                      std::string_view abortCaption);
// Answers `autoResult` by itself after `intervalMs` unless a button is pressed first.
int MsgTextRetryAbortAuto(std::string_view title, std::string_view text, std::string_view retryCaption,
                          std::string_view abortCaption, int intervalMs, int autoResult);

// The text cut into pieces of at most `width` characters, each piece ending
// after the last character of `breakChars` it holds (cut hard when it holds
// none), joined with `separator`.
std::string TextWrap(std::string_view text, int width, std::string_view breakChars, std::string_view separator);
