#pragma once
// The card-file window's six commands apart from its widgets: choose,
// cancel, add, edit, delete and unlock, each enabled by what the list allows
// on the current row, with the keys it answers to and, in the older window,
// its text from the record noun and whether its menu item shows. Every list
// window of the suite takes its commands from here (the reference pattern's
// window by its own rules); tests drive it alone.
#include <functional>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/ui/types.h"

namespace mainwindow {

// One command's menu item (its button and tool button follow the item).
struct TMainCommand {
  bool Enabled = false;
  plat::ui::ShortCut Key = 0;  // 0: none
  std::string Text;            // built from the noun; empty: the window's own
  bool Visible = true;         // the menu item's
};

// What the list allows on a row kind.
struct TMainRights {
  bool Choose = true;
  bool Add = true;
  bool Edit = true;
  bool Delete = true;
  bool Unlock = true;
};

// When Esc and Del stay with their commands.
enum class TKeyRule {
  Always,        // whatever the command's state
  WhileEnabled,  // while the command is enabled
  Guarded,       // while it is enabled, the list has the focus and no quick search shows
  Unsearched,    // while it is enabled and no quick search shows
};

// How a window's commands differ from the card-file window's, where cancel
// and add are always there, Esc, Ins and Del never move, and Enter and Space
// go to choose and edit while they are enabled and the list has the focus.
struct TCommandRules {
  bool WindowGate = false;  // nothing is enabled while the window itself is not
  // "Открыть бюджет", "Добавить бюджет" ... "Разрешить доступ к бюджету"
  bool NounTexts = false;
  std::string_view ChooseVerb = "Открыть "_cp;
  // A disabled edit, delete and unlock command hides its menu item (and the
  // choose command too with HideChoose).
  bool HideDisabled = false;
  bool HideChoose = false;
  TKeyRule Esc = TKeyRule::Always;
  TKeyRule Del = TKeyRule::Always;
};

// The window as the commands see it.
struct TCommandState {
  int Kind = -1;             // the current row's kind; -1: no row
  bool Shortcuts = false;    // the list has the focus
  bool SearchShown = false;  // its quick search shows (Enter and Space go to the search then)
  bool WindowEnabled = true;
};

class TMainCommands {
 public:
  TMainCommand OK, Cancel, Add, Edit, Delete, Unlock;

  // noun(case): the record noun, for the texts.
  void Update(const TCommandRules& rules, const TMainRights& may, const TCommandState& state,
              const std::function<std::string(int wordCase)>& noun = nullptr);
};

}  // namespace mainwindow
