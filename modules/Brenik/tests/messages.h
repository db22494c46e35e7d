#pragma once
// The message windows of the sick-leave tests, each recorded as
// "title|text" and answered: the library's retry question with "Отмена",
// any other window with its last button.
#include <string>
#include <vector>

#include "library/tests/msg_script.h"

namespace qztest {

class Messages {
 public:
  explicit Messages(plat::ui::HeadlessScope& ui) : driver_(*ui) {
    id_ = driver_.Answer(
        "FormQzMsg",
        [this](plat::ui::Form& f) {
          auto& m = dynamic_cast<TFormQzMsg&>(f);
          const Shown s = ShownOf(f);
          said.push_back(s.title + "|" + s.text);
          const auto visible = VisibleButtons(m);
          plat::ui::BitBtn* press = visible.empty() ? m.OKButton : visible.back();
          for (auto* b : visible)
            if (b->Caption() == std::string("Отмена"_cp)) press = b;
          for (auto* b : visible)
            if (!Prefer.empty() && b->Caption() == Prefer) press = b;
          plat::ui::Click(press);
        },
        -1);
  }
  ~Messages() { driver_.Withdraw(id_); }
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  // What was said since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(said);
    return out;
  }
  std::vector<std::string> said;
  // A button pressed wherever a window shows it ("Да" to a question).
  std::string Prefer;

 private:
  plat::ui::HeadlessDriver& driver_;
  int id_ = 0;
};

// "title|text" of a window.
inline std::string Said(std::string_view title, std::string_view text) {
  return std::string(title) + "|" + std::string(text);
}

}  // namespace qztest
