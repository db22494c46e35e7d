#pragma once
// The amount one budget takes back (400 by 160): the budget's name and
// deduction code shown, the amount typed as money and kept with 2 decimals.
#include <functional>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "modules/common/RefControls.h"
#include "platform/ui/controls.h"

namespace soval {

class TFormBackForm : public TQzFormMain {
 public:
  explicit TFormBackForm(plat::ui::Component* owner);

  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::Label *LabelYolan, *LabelBudU, *LabelSum;
  plat::ui::Edit *EditYolan, *EditBudU, *EditSum;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void BitBtnOKClick();
};

// What both dialogs of the hand split are made of: "Записать" (the default,
// calling onOK) and "Отменить" on the bottom panel, with their hints; a
// read-only edit "Edit<X>" on the panel with its label "Label<X>" before it.
TRefCardButtons BackButtons(TQzFormMain& form, std::function<void()> onOK);
plat::ui::Edit* BackEdit(TQzFormMain& form, plat::ui::Panel* panel, std::string_view name, std::string_view caption,
                         int left, int top, int labelWidth, int width, plat::ui::Label*& label);

// Shows the dialog for a row; the amount written, or false when cancelled.
bool BackFormRun(std::int32_t clone, const std::string& budget, const std::string& code, std::string& amount);

}  // namespace soval
