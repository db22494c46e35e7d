#pragma once
// The pieces of the reference pattern's list window that other list windows
// of the suite build theirs from: the five pictures of the list's image list,
// a menu item and a tool button tied to it, the tool bar's layout.
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"

// The list's pictures by their numbers: 0 sorted up, 1 sorted down, 2 normal,
// 3 in edit, 4 busy; named as the form's images ("Image09", ...). Olive is
// see-through.
plat::ui::Bitmap RefPicture(int number);
inline constexpr plat::ui::Color kRefSeeThrough = plat::ui::clr::Olive;

// A menu item under `parent`; its hint is the caption unless one is given.
plat::ui::MenuItem* RefMenuItem(plat::ui::Component* owner, plat::ui::MenuItem* parent, std::string_view name,
                                std::string_view caption, std::string_view hint = {},
                                plat::ui::ShortCut shortCut = 0);
// Places the tool buttons side by side, each as wide as its caption.
void RefToolBarFit(plat::ui::ToolBar* bar, const plat::ui::Font& font);
// A tool button on the bar that clicks the item (caption and hint from it);
// without an item, a separator.
plat::ui::ToolButton* RefToolButton(plat::ui::Component* owner, plat::ui::ToolBar* bar, std::string_view name,
                                    plat::ui::MenuItem* item);
