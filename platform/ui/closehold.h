#pragma once
// Holding a window's close. While a hold is on a form, a close asked of it
// (its Close, a modal result that would end its modal loop, the system
// menu's Close) waits: OnCloseQuery and OnClose are not asked and the form
// stays as it is; once the last hold is released the close goes on (a modal
// form at the next look at its loop, another one by a posted Close). A
// window that releases module libraries when it closes must not do so while
// a call into one of them is still on the stack, nor while a command of its
// own that lets messages through still uses them: the call or the command
// holds the window's close for its length. A hold on a form that goes away
// meanwhile does nothing.
#pragma GCC visibility push(default)

#include <cstdint>

namespace plat::ui {

class Form;

class CloseHold {
 public:
  // No hold when form is nullptr.
  explicit CloseHold(Form* form);
  ~CloseHold();
  CloseHold(const CloseHold&) = delete;
  CloseHold& operator=(const CloseHold&) = delete;

 private:
  Form* form_;
  std::uint64_t serial_ = 0;
};

// Whether a close of the form waits for a hold now.
bool CloseHeld(const Form* form);

// The window a call made now is made from: the modal form on top, else the
// main form (nullptr when there is none).
Form* CallingForm();

}  // namespace plat::ui

#pragma GCC visibility pop
