#pragma once
// Answers the message windows of a headless test from a script: each window in
// turn is recorded (title, text, captions of its visible buttons) and answered
// by pressing the visible button with the caption the script names next (an
// empty caption names a button without caption). A window the script does not
// expect is recorded and answered "Отмена" or, lacking that, its last button,
// and counted as unexpected.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace qztest {

// One message window as shown: its title, text and the captions of its visible buttons.
struct Shown {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
};

inline std::vector<plat::ui::BitBtn*> VisibleButtons(TFormQzMsg& m) {
  std::vector<plat::ui::BitBtn*> out;
  for (auto* b : {m.OKButton, m.CancelButton, m.OK2Button, m.Cancel2Button, m.YesButton, m.NoButton, m.RetryButton,
                  m.AbortButton})
    if (b->Visible()) out.push_back(b);
  return out;
}

inline Shown ShownOf(plat::ui::Form& f) {
  auto& m = dynamic_cast<TFormQzMsg&>(f);
  Shown s{m.Caption(), m.Label1->Caption(), {}};
  for (auto* b : VisibleButtons(m)) s.buttons.push_back(b->Caption());
  return s;
}

class MsgScript {
 public:
  explicit MsgScript(plat::ui::HeadlessScope& ui) : driver_(*ui) {
    answer_ = driver_.Answer(
        "FormQzMsg", [this](plat::ui::Form& f) { Answer(f); }, -1);
  }
  // Windows after it are no longer this script's.
  ~MsgScript() { driver_.Withdraw(answer_); }
  MsgScript(const MsgScript&) = delete;
  MsgScript& operator=(const MsgScript&) = delete;

  // The next window is answered with this button; check runs first while it is open.
  MsgScript& Then(std::string caption, std::function<void()> check = nullptr) {
    steps_.push_back({std::move(caption), std::move(check)});
    return *this;
  }
  std::vector<Shown> shown;
  int unexpected = 0;
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::string caption;
    std::function<void()> check;
  };
  plat::ui::HeadlessDriver& driver_;
  int answer_ = 0;
  void Answer(plat::ui::Form& f) {
    auto& m = dynamic_cast<TFormQzMsg&>(f);
    const Shown s = ShownOf(f);
    const auto visible = VisibleButtons(m);
    shown.push_back(s);
    std::string caption;
    if (steps_.empty()) {
      ++unexpected;
      ADD_FAILURE() << "unexpected message: " << plat::Cp1251ToUtf8(s.text);
      caption = std::string("Отмена"_cp);
    } else {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      if (step.check) step.check();
      caption = step.caption;
    }
    plat::ui::BitBtn* press = nullptr;
    for (auto* b : visible)
      if (b->Caption() == caption) press = b;
    if (!press) {
      ADD_FAILURE() << "no button " << plat::Cp1251ToUtf8(caption) << " in: " << plat::Cp1251ToUtf8(s.text);
      press = visible.empty() ? m.OKButton : visible.back();
      if (!press->Visible()) {
        m.ForceModalResult(2);
        return;
      }
    }
    plat::ui::Click(press);
  }
  std::deque<Step> steps_;
};

// A text in UTF-8 for a readable failure message.
inline std::string U(const std::string& cp1251) { return plat::Cp1251ToUtf8(cp1251); }

}  // namespace qztest
