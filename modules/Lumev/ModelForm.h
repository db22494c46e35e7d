#pragma once
// The vacation builds' cards as thin views over a model: each edit mirrors
// one text of the model; a typed text goes to the model's setter (none: it
// is taken as typed), whose rule runs there once, then the model comes back
// onto every control and the focus goes where the model named a control.
// While the model is shown no edit's change goes back into it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "platform/ui/controls.h"

namespace lumev {

plat::ui::Label* LabelAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                         std::string_view caption, int left, int top, int width);
plat::ui::GroupBox* GroupAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                            std::string_view caption, int left, int top, int width, int height);

class TModelForm : public TQzFormMain {
 public:
  using TQzFormMain::TQzFormMain;

 protected:
  // The model onto the controls (the boxes are shown by BoxesShow).
  virtual void FromModel() = 0;
  // The model's name of the control a refusal moved the focus to.
  virtual std::string& Focused() = 0;

  // A command of the model, then the model shown and the focus it names taken.
  void Command(const std::function<void()>& run);
  // An edit mirroring `text`.
  plat::ui::Edit* Box(plat::ui::WinControl* parent, std::string_view name, int left, int top, int width,
                      std::string& text, std::function<void(std::string_view)> set = {}, bool readOnly = false);
  // Every box's text from the model; no change goes back meanwhile.
  void BoxesShow();
  bool showing_ = false;

 private:
  struct TBox {
    plat::ui::Edit* Edit;
    std::string* Text;
  };
  std::vector<TBox> boxes_;
};

}  // namespace lumev
