#pragma once
// What the list windows' tests share: a record list's rows read and picked
// by record key as a person would, and a command's state as a short text.
#include <string>

#include "library/lists/QzBVisIt.h"
#include "modules/common/mainwindow/MainModel.h"
#include "platform/ui/headless.h"

namespace qztest {

// The list's index showing the record of kind 0 and that key; -1 when none does.
inline int IndexOfKey(TQzBVisIt& list, const std::string& key) {
  const int row = list.ItemCodes->ItemIndexOf(0, key);
  for (int i = 0; i < list.ListBox->Count(); ++i)
    if (list.RowOfIndex(i) == row) return i;
  return -1;
}
// The key of the selected row; "-" for none.
inline std::string SelectedKey(TQzBVisIt& list) {
  int kind;
  std::string code;
  return list.ItemCodes->ItemGet(list.SelectedRow(), kind, code) ? code : "-";
}
// The row of the key picked in the focused list.
inline void UserSelectsKey(TQzBVisIt& list, const std::string& key) {
  plat::ui::Focus(list.ListBox);
  list.ListBox->UserSelect(IndexOfKey(list, key));
}

// "+" enabled or "-" disabled, then the menu item's key (Enter, Space, Ins,
// Del, Esc, "?" for another), then, when asked, "h" for a hidden item.
inline std::string CommandState(const mainwindow::TMainCommand& c, bool hidden = true) {
  namespace key = plat::ui::key;
  using plat::ui::MakeShortCut;
  std::string s = c.Enabled ? "+" : "-";
  if (c.Key == MakeShortCut(key::Return)) s += "Enter";
  else if (c.Key == MakeShortCut(key::Space)) s += "Space";
  else if (c.Key == MakeShortCut(key::Insert)) s += "Ins";
  else if (c.Key == MakeShortCut(key::Delete)) s += "Del";
  else if (c.Key == MakeShortCut(key::Escape)) s += "Esc";
  else if (c.Key != 0) s += "?";
  if (hidden && !c.Visible) s += "h";
  return s;
}

}  // namespace qztest
