#include "orvel/Titul.h"

#include "platform/codepage.h"

using namespace plat::ui;

TFormTitul::TFormTitul(Component* owner) : TTitulForm(owner, "Орвел"_cp) {
  TimerWait = new Timer(this);
  TimerWait->SetName("TimerWait");
  TimerWait->SetEnabled(false);
  TimerWait->SetInterval(2000);
  TimerWait->OnTimer = [this](Object* s) { TimerWaitTimer(s); };
  TimerClose = new Timer(this);
  TimerClose->SetName("TimerClose");
  TimerClose->SetEnabled(false);
  TimerClose->SetInterval(1000);
  TimerClose->OnTimer = [this](Object* s) { TimerCloseTimer(s); };

  OnKeyPress = [this](Object* s, char& key) { FormKeyPress(s, key); };
}

void TFormTitul::TimerWaitTimer(Object*) { TimerWait->SetEnabled(false); }

void TFormTitul::TimerCloseTimer(Object*) {
  TimerClose->SetEnabled(false);
  Close();
}

void TFormTitul::FormKeyPress(Object*, char&) {
  TimerWait->SetEnabled(false);
  TimerClose->SetEnabled(false);
  Close();
}

void TFormTitul::WaitFirstTick() {
  TimerWait->SetEnabled(true);
  while (TimerWait->Enabled()) {
    App().ProcessMessages();
    if (TimerWait->Enabled()) App().WaitMessage();
  }
}
