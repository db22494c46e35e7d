#pragma once
// The dialog of the stand-in editors: one labelled line of text per value,
// with OK and Cancel. The edits are named Edit1, Edit2 and so on, the buttons
// OK and Cancel, so window scripts reach them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class TTextsForm : public plat::ui::Form {
 public:
  // Rows start at `top`, so a form can put controls of its own above them.
  TTextsForm(std::string_view name, std::string_view caption, const std::vector<std::string>& labels, int top = 8);

  std::vector<plat::ui::Edit*> Edits;
  plat::ui::Button* OK;
  plat::ui::Button* Cancel;

  // Shown modally with the texts; on OK the texts as edited and true.
  bool Run(std::vector<std::string>& texts);
};
