#include "library/dialogs/QzForm.h"

using namespace plat::ui;

TQzForm::TQzForm(Component* owner) : Form(owner) {}

TQzForm::~TQzForm() { RowKey.clear(); }

TQzFormMain::TQzFormMain(Component* owner) : TQzForm(owner) {
  for (const char* name : kFonts) {
    if (!Scr().HasFont(name)) continue;
    Font f = GetFont();
    f.name = name;
    f.size = 8;
    f.height = 0;
    f.style |= fsBold;
    f.charset = kCharsetRussian;
    SetFont(f);
    break;
  }
  AppEvents = new ApplicationEvents(this);
  AppEvents->SetName("ApplicationEventsQz");
  AppEvents->OnHint = [this](Object* s) { AppHint(s); };
  StatusBar = new plat::ui::StatusBar(this);
  StatusBar->SetName("StatusBarQz");
  StatusBar->SetParent(this);
  StatusBar->SetSimplePanel(true);
  StatusBar->SetSimpleText("");
  StatusBar->SetAlign(Align::Bottom);
}

TQzFormMain::~TQzFormMain() {
  // The derived form is gone already: the status bar leaving must not
  // realign its siblings, whose handlers would run on what is left of it.
  destroying_ = true;
  delete StatusBar;
  StatusBar = nullptr;
  delete AppEvents;
  AppEvents = nullptr;
}

bool TQzFormMain::IsActiveForm() const { return Scr().ActiveForm() == this; }

void TQzFormMain::AppHint(Object*) {
  if (IsActiveForm() && StatusBar) StatusBar->SetSimpleText(App().Hint());
}
