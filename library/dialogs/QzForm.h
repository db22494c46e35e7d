#pragma once
// The two base forms every window of the suite derives from. TQzForm carries
// the clone number of the module instance the form shows and the position of
// the current record; TQzFormMain adds the common font, a status bar that
// shows the hints of the controls, and the hook for the application's hints.

#include <cstdint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class TQzForm : public plat::ui::Form {
 public:
  explicit TQzForm(plat::ui::Component* owner = nullptr);
  ~TQzForm() override;

  std::int32_t CloneNo = -1;   // the module clone whose data the form shows; -1 none
  std::int32_t RowIndex = -1;  // row of the current record; -1 none
  std::string RowKey;          // key of the current record; empty none

  // Forms with a list enable their buttons from the list's state here; the
  // list passes its ButtonsCode (0 unless the form gave it another).
  virtual void ButtonsUpdate(std::int32_t code) { (void)code; }
};

// A form of class F created for a clone (F derives from TQzForm).
template <class F>
F* CreateFor(plat::ui::Component* owner, std::int32_t clone) {
  F* f = new F(owner);
  f->CloneNo = clone;
  return f;
}

class TQzFormMain : public TQzForm {
 public:
  explicit TQzFormMain(plat::ui::Component* owner = nullptr);
  ~TQzFormMain() override;

  plat::ui::ApplicationEvents* AppEvents;  // "ApplicationEventsQz"
  plat::ui::StatusBar* StatusBar;          // "StatusBarQz"

  virtual bool IsActiveForm() const;
  // The application's hint reached the form: shown only by the active form.
  virtual void AppHint(plat::ui::Object* sender);

  // The fonts tried in this order; the first the system has is taken.
  static constexpr const char* kFonts[] = {"Microsoft Sans Serif", "MS Sans Serif", "Arial"};
};
