#pragma once
// Questions to the user from units that show no window themselves. A unit
// states the question (buttons, title, text, captions, an automatic answer);
// the answer installed by the program gives the modal result: 1 OK, 2 Cancel,
// 3 Abort, 4 Retry, 6 Yes, 7 No (2 as well when the question is closed
// without a button). Texts are 1251.

#include <functional>
#include <string>
#include <string_view>

inline constexpr int kQzAskOK = 1;
inline constexpr int kQzAskCancel = 2;
inline constexpr int kQzAskAbort = 3;
inline constexpr int kQzAskRetry = 4;
inline constexpr int kQzAskYes = 6;
inline constexpr int kQzAskNo = 7;

// The buttons of a question; OK and Cancel alone are one button each.
enum class QzAskButtons { OK, Cancel, OKCancel, YesNo, RetryAbort };

struct QzQuestion {
  QzAskButtons buttons = QzAskButtons::OK;
  std::string title;
  std::string text;
  std::string first;   // caption of the first (or only) button
  std::string second;  // caption of the second button
  int autoMs = 0;      // after this many milliseconds autoResult answers by itself; 0 never
  int autoResult = 0;
};

using QzAskFn = std::function<int(const QzQuestion&)>;

// Asks the installed answer, or the message window when none is installed.
int QzAsk(const QzQuestion& question);
// Installs an answer (an empty one brings back the message window) and returns
// the one installed before.
QzAskFn QzAskInstall(QzAskFn answer);

// The message window's answer. It is defined by the dialogs wing (QzMsg.cpp):
// base may include no wing above it, yet it is the default, so it is declared
// here and found when the one static library is linked.
int QzAskByMessage(const QzQuestion& question);

// One line each, in the argument order of the message routines of the same names.
int AskTextOK(std::string_view title, std::string_view text, std::string_view caption);
int AskOK(std::string_view title, std::string_view caption, std::string_view text);
int AskTextCancel(std::string_view title, std::string_view text, std::string_view caption);
int AskCancel(std::string_view title, std::string_view caption, std::string_view text);
int AskTextOKCancel(std::string_view title, std::string_view text, std::string_view okCaption,
                    std::string_view cancelCaption);
int AskTextYesNo(std::string_view title, std::string_view text, std::string_view yesCaption,
                 std::string_view noCaption);
int AskTextRetryAbort(std::string_view title, std::string_view text, std::string_view retryCaption,
                      std::string_view abortCaption);
// Answers `autoResult` by itself after `intervalMs` unless a button is pressed first.
int AskTextRetryAbortAuto(std::string_view title, std::string_view text, std::string_view retryCaption,
                          std::string_view abortCaption, int intervalMs, int autoResult);
