#include "tiral10/Titul.h"

using namespace plat::ui;

TFormTitul::TFormTitul(Component* owner) : TTitulForm(owner, "Тиралия"_cp, 352, 233) {
  StatusBar1 = new StatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  StatusBar1->SetAlign(Align::Bottom);

  TimerBlend = new Timer(this);
  TimerBlend->SetName("TimerBlend");
  TimerBlend->SetEnabled(false);
  TimerBlend->SetInterval(100);
  TimerBlend->OnTimer = [this](Object* s) { TimerBlendTimer(s); };

  OnClick = [this](Object* s) { FormClick(s); };
  Panel1->OnClick = OnClick;
  OnKeyDown = [this](Object* s, Key& key, ShiftState shift) { FormKeyDown(s, key, shift); };
}

void TFormTitul::FadeStart() {
  state_ = TState::Waiting;
  counter_ = kDelay;
  TimerBlend->SetEnabled(true);
}

void TFormTitul::FadeOut() {
  if (state_ == TState::FadingOut || state_ == TState::FadingIn) return;
  SetAlphaBlendValue(255);
  SetAlphaBlend(true);
  Repaint();
  state_ = TState::FadingOut;
}

void TFormTitul::FadeFinish() {
  FadeOut();
  state_ = TState::Closing;
}

void TFormTitul::TimerBlendTimer(Object*) {
  switch (state_) {
    case TState::Waiting:
      if (--counter_ <= 0) FadeOut();
      break;
    case TState::FadingOut:
      SetAlphaBlendValue(AlphaBlendValue() - 20);
      if (AlphaBlendValue() == 0) state_ = TState::FadingIn;
      break;
    case TState::FadingIn:
      if (AlphaBlendValue() == 0) SetBounds(0, 0, Width(), Height());
      if (AlphaBlendValue() + 20 >= 255) {
        SetAlphaBlendValue(255);
        counter_ = kDelay;
        state_ = TState::Waiting;
      } else {
        SetAlphaBlendValue(AlphaBlendValue() + 20);
      }
      break;
    case TState::Closing:
      SetAlphaBlendValue(AlphaBlendValue() - 10);
      if (AlphaBlendValue() == 0) {
        TimerBlend->SetEnabled(false);
        Close();
      }
      break;
  }
}

void TFormTitul::FormClick(Object* sender) {
  counter_ = 1;
  TimerBlendTimer(sender);
}

void TFormTitul::FormKeyDown(Object* sender, Key&, ShiftState) { FormClick(sender); }
