#pragma once
// The splash window of the contributions program: the suite's picture with
// the program's name and version, fading. It waits ten ticks of its timer
// (100 ms each), fades out by 20 a tick, moves to the screen's top-left
// corner, fades in by 20 and waits again, and so on until FadeFinish, which
// fades it out by 10 a tick and closes it. A click or a key ends a wait at once.
#include <string_view>

#include "modules/common/titul/TitulView.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

// This build's version: the splash's label and the log's stamp.
inline constexpr std::string_view kVersionLabel = " Версия 2017.05.05 "_cp;
inline constexpr std::string_view kVersionStamp = "20170505";

class TFormTitul : public TTitulForm {
 public:
  enum class TState { Waiting, FadingOut, FadingIn, Closing };
  static constexpr int kDelay = 10;  // ticks of a wait

  explicit TFormTitul(plat::ui::Component* owner = nullptr);

  plat::ui::StatusBar* StatusBar1;
  plat::ui::Timer* TimerBlend;

  TState State() const { return state_; }
  int Counter() const { return counter_; }

  // Starts the timer on a wait.
  void FadeStart();
  bool IsWaiting() const { return state_ == TState::Waiting; }
  // Fully opaque and fading out; nothing while fading already.
  void FadeOut();
  // Fades out (as FadeOut) and closes at the end.
  void FadeFinish();
  void TimerBlendTimer(plat::ui::Object* sender);
  // A click or a key: the counter becomes 1 and one step runs at once.
  void FormClick(plat::ui::Object* sender);
  void FormKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift);

 protected:
  void TitulClick(plat::ui::Object* sender) override { FormClick(sender); }

 private:
  TState state_ = TState::Waiting;
  int counter_ = kDelay;
};
