/*
 * Packs each one-line question into a QzQuestion and passes it to the answer in force. The Ask
 * routines all end in QzAsk, so one QzAskInstall call redirects every one of them. An empty
 * installed function means the message window answers.
 */
#include "library/base/QzAsk.h"

#include <utility>

namespace {

// A local static is built at first use, so an answer can be installed even while other units'
// statics are still being initialised.
QzAskFn& Installed() {
  static QzAskFn answer;
  return answer;
}

int Ask(QzAskButtons buttons, std::string_view title, std::string_view text, std::string_view first,
        std::string_view second = {}, int autoMs = 0, int autoResult = 0) {
  return QzAsk(
      {buttons, std::string(title), std::string(text), std::string(first), std::string(second), autoMs, autoResult});
}

}  // namespace

int QzAsk(const QzQuestion& question) {
  const QzAskFn& answer = Installed();
  // Calling an empty std::function would throw, hence the test first.
  return answer ? answer(question) : QzAskByMessage(question);
}

// Keeping the returned function and installing it again later restores the previous answer.
QzAskFn QzAskInstall(QzAskFn answer) { return std::exchange(Installed(), std::move(answer)); }

int AskTextOK(std::string_view title, std::string_view text, std::string_view caption) {
  return Ask(QzAskButtons::OK, title, text, caption);
}

// Takes the caption before the text, the reverse of AskTextOK, so the two are swapped here.
int AskOK(std::string_view title, std::string_view caption, std::string_view text) {
  return AskTextOK(title, text, caption);
}

int AskTextCancel(std::string_view title, std::string_view text, std::string_view caption) {
  return Ask(QzAskButtons::Cancel, title, text, caption);
}

int AskCancel(std::string_view title, std::string_view caption, std::string_view text) {
  return AskTextCancel(title, text, caption);
}

int AskTextOKCancel(std::string_view title, std::string_view text, std::string_view okCaption,
                    std::string_view cancelCaption) {
  return Ask(QzAskButtons::OKCancel, title, text, okCaption, cancelCaption);
}

int AskTextYesNo(std::string_view title, std::string_view text, std::string_view yesCaption,
                 std::string_view noCaption) {
  return Ask(QzAskButtons::YesNo, title, text, yesCaption, noCaption);
}

int AskTextRetryAbort(std::string_view title, std::string_view text, std::string_view retryCaption,
                      std::string_view abortCaption) {
  return Ask(QzAskButtons::RetryAbort, title, text, retryCaption, abortCaption);
}

int AskTextRetryAbortAuto(std::string_view title, std::string_view text, std::string_view retryCaption,
                          std::string_view abortCaption, int intervalMs, int autoResult) {
  return Ask(QzAskButtons::RetryAbort, title, text, retryCaption, abortCaption, intervalMs, autoResult);
}
