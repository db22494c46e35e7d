#pragma once
// Answers the message windows of a headless test by clicking a button by its
// caption, and keeps what each window said.
#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "platform/ui/headless.h"

namespace qztest {

struct SeenMsg {
  std::string title;
  std::string text;
};

class MsgAnswers {
 public:
  explicit MsgAnswers(plat::ui::HeadlessScope& ui) : ui_(ui) {}

  // The next message window is answered with the button captioned `caption`
  // (1251); `check` runs first, while the window is still open.
  void Next(const std::string& caption, const std::function<void()>& check = nullptr) {
    ui_->Answer("*", [this, caption, check](plat::ui::Form& f) {
      auto& msg = dynamic_cast<TFormQzMsg&>(f);
      seen.push_back({f.Caption(), msg.Label1->Caption()});
      if (check) check();
      plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, caption));
    });
  }
  std::vector<SeenMsg> seen;

 private:
  plat::ui::HeadlessScope& ui_;
};

}  // namespace qztest
