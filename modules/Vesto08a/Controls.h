#pragma once
// The controls of the statement module's dialogs, placed by hand: a label,
// an edit, a button, a radio button at the given place.
#include <string_view>

#include "platform/ui/controls.h"

namespace vesto {

plat::ui::Label* LabelAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                         std::string_view caption, int left, int top, int width);
// A read-only edit is shown grey and skipped by Tab.
plat::ui::Edit* EditAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name, int left,
                       int top, int width, bool readOnly = false);
plat::ui::Button* ButtonAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                           std::string_view caption, int left, int top, int width);
plat::ui::RadioButton* RadioAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                               std::string_view caption, int left, int top, int width);

}  // namespace vesto
