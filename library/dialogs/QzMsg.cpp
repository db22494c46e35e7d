#include "library/dialogs/QzMsg.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

using namespace plat::ui;

TFormQzMsg::TFormQzMsg(Component* owner) : Form(owner) {
  SetName("FormQzMsg");
  SetBorderStyle(BorderStyle::Dialog);
  BorderIcons = biSystemMenu;
  Position = FormPosition::ScreenCenter;
  Font f;
  f.name = "System";
  f.height = 13;
  SetFont(f);
  SetClientSize(kClientWidth, 120);

  Label1 = new Label(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetAlignment(Alignment::Center);
  Label1->SetWordWrap(true);
  Label1->SetAlign(Align::Top);

  auto button = [this](const char* name, const char* picture, int result, bool isDefault, bool isCancel) {
    auto* b = new BitBtn(this);
    b->SetName(name);
    b->SetParent(this);
    b->SetBounds(0, 0, kButtonWidth, kButtonHeight);
    b->ModalResult = result;
    b->SetDefault(isDefault);
    b->SetCancel(isCancel);
    b->Glyph.Name = picture;
    b->NumGlyphs = 2;
    return b;
  };
  OKButton = button("OKButton", "OK", mrOk, true, true);
  CancelButton = button("CancelButton", "Cancel", mrCancel, true, true);
  OK2Button = button("OK2Button", "OK", mrOk, true, false);
  Cancel2Button = button("Cancel2Button", "Cancel", mrCancel, false, true);
  YesButton = button("YesButton", "Yes", mrYes, true, false);
  NoButton = button("NoButton", "No", mrNo, false, true);
  RetryButton = button("RetryButton", "Retry", mrRetry, true, false);
  AbortButton = button("AbortButton", "Abort", mrAbort, false, true);

  TimerMsg = new Timer(this);
  TimerMsg->SetName("TimerMsg");
  TimerMsg->SetEnabled(false);
  TimerMsg->OnTimer = [this](Object* s) { TimerMsgTimer(s); };
  TimerSec = new Timer(this);
  TimerSec->SetName("TimerSec");
  TimerSec->SetInterval(1000);
  TimerSec->OnTimer = [this](Object* s) { TimerSecTimer(s); };
}

void TFormQzMsg::ButtonsReset() {
  AutoResult = 0;
  CountButton = nullptr;
  CountCaption.clear();
  CountSeconds.clear();
  TimerMsg->SetEnabled(false);
  for (BitBtn* b : {OKButton, CancelButton, OK2Button, Cancel2Button, YesButton, NoButton, RetryButton, AbortButton}) {
    b->SetCaption("");
    b->Hide();
    b->SetEnabled(false);
  }
}

void TFormQzMsg::Arrange(std::string_view title, std::string_view text, BitBtn* first, std::string_view firstCaption,
                         BitBtn* second, std::string_view secondCaption) {
  SetCaption(title);
  Label1->SetCaption(text);
  ButtonsReset();
  SetClientWidth(kClientWidth);
  int top = Label1->Top() + Label1->Height() + 8;
  if (!second) {
    first->SetBounds((ClientWidth() - first->Width()) / 2, top, first->Width(), first->Height());
  } else {
    int a = (ClientWidth() - kButtonWidth - kButtonWidth) / 3;
    first->SetBounds(a, top, first->Width(), first->Height());
    second->SetBounds(ClientWidth() - a - second->Width(), top, second->Width(), second->Height());
  }
  first->SetCaption(firstCaption);
  first->Show();
  first->SetEnabled(true);
  if (second) {
    second->SetCaption(secondCaption);
    second->Show();
    second->SetEnabled(true);
  }
  SetClientHeight(top + first->Height() + 8);
  SetBounds((Scr().Width() - Width()) / 2, (Scr().Height() - Height()) / 2, Width(), Height());
  SetActiveControl(first);
}

void TFormQzMsg::TimerMsgTimer(Object*) {
  TimerMsg->SetEnabled(false);
  TimerSec->SetEnabled(false);
  SetModalResult(AutoResult);
}

void TFormQzMsg::TimerSecTimer(Object*) {
  if (!CountButton) return;
  if (CountSeconds.empty() || CountSeconds == "0") {
    CountButton->SetCaption(CountCaption);
    return;
  }
  CountButton->SetCaption(CountCaption + " (" + CountSeconds + ")");
  std::string next = NumStrSub(CountSeconds, "1");
  CountSeconds = (!next.empty() && next[0] == '-') ? std::string() : next;
}

namespace {

int Show(std::string_view title, std::string_view text, BitBtn* TFormQzMsg::*first, std::string_view firstCaption,
         BitBtn* TFormQzMsg::*second = nullptr, std::string_view secondCaption = {}, int intervalMs = 0,
         int autoResult = 0) {
  auto form = std::make_unique<TFormQzMsg>();
  form->Arrange(title, text, form.get()->*first, firstCaption, second ? form.get()->*second : nullptr, secondCaption);
  if (intervalMs > 0) {
    form->AutoResult = autoResult;
    form->TimerMsg->SetInterval(intervalMs);
    form->TimerMsg->SetEnabled(true);
  }
  return form->ShowModal();
}

}  // namespace

int QzAskByMessage(const QzQuestion& q) {
  BitBtn* TFormQzMsg::*first = &TFormQzMsg::OKButton;
  BitBtn* TFormQzMsg::*second = nullptr;
  switch (q.buttons) {
    case QzAskButtons::OK: break;
    case QzAskButtons::Cancel: first = &TFormQzMsg::CancelButton; break;
    case QzAskButtons::OKCancel:
      first = &TFormQzMsg::OK2Button;
      second = &TFormQzMsg::Cancel2Button;
      break;
    case QzAskButtons::YesNo:
      first = &TFormQzMsg::YesButton;
      second = &TFormQzMsg::NoButton;
      break;
    case QzAskButtons::RetryAbort:
      first = &TFormQzMsg::RetryButton;
      second = &TFormQzMsg::AbortButton;
      break;
  }
  return Show(q.title, q.text, first, q.first, second, q.second, q.autoMs, q.autoResult);
}

int MsgTextOK(std::string_view title, std::string_view text, std::string_view caption) {
  return Show(title, text, &TFormQzMsg::OKButton, caption);
}

int MsgOK(std::string_view title, std::string_view caption, std::string_view text) {
  return Show(title, text, &TFormQzMsg::OKButton, caption);
}

int MsgTextCancel(std::string_view title, std::string_view text, std::string_view caption) {
  return Show(title, text, &TFormQzMsg::CancelButton, caption);
}

int MsgCancel(std::string_view title, std::string_view caption, std::string_view text) {
  return Show(title, text, &TFormQzMsg::CancelButton, caption);
}

int MsgTextOKCancel(std::string_view title, std::string_view text, std::string_view okCaption,
                    std::string_view cancelCaption) {
  return Show(title, text, &TFormQzMsg::OK2Button, okCaption, &TFormQzMsg::Cancel2Button, cancelCaption);
}

int MsgOKCancel(std::string_view title, std::string_view okCaption, std::string_view cancelCaption,
                std::string_view text) {
  return MsgTextOKCancel(title, text, okCaption, cancelCaption);
}

int MsgTextYesNo(std::string_view title, std::string_view text, std::string_view yesCaption,
                 std::string_view noCaption) {
  return Show(title, text, &TFormQzMsg::YesButton, yesCaption, &TFormQzMsg::NoButton, noCaption);
}

int MsgTextRetryAbort(std::string_view title, std::string_view text, std::string_view retryCaption,
                      std::string_view abortCaption) {
  return Show(title, text, &TFormQzMsg::RetryButton, retryCaption, &TFormQzMsg::AbortButton, abortCaption);
}

int MsgTextRetryAbortAuto(std::string_view title, std::string_view text, std::string_view retryCaption,
                          std::string_view abortCaption, int intervalMs, int autoResult) {
  return Show(title, text, &TFormQzMsg::RetryButton, retryCaption, &TFormQzMsg::AbortButton, abortCaption, intervalMs,
              autoResult);
}

std::string TextWrap(std::string_view text, int width, std::string_view breakChars, std::string_view separator) {
  // a width below one could never make progress: the text stays one piece
  if (width < 1) return std::string(text);
  std::string result;
  std::string rest(text);
  while (!rest.empty()) {
    if (!result.empty()) result += separator;
    std::string piece = rest.substr(0, width);
    rest.erase(0, piece.size());
    if (!rest.empty()) {
      std::size_t at = piece.find_last_of(breakChars);
      if (at != std::string::npos && !breakChars.empty()) {
        rest.insert(0, piece.substr(at + 1));
        piece.resize(at + 1);
      }
    }
    result += piece;
  }
  return result;
}
