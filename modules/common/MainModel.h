#pragma once
// What the reference pattern's list window decides, apart from its widgets:
// the mode, the current record, which commands are enabled and which keys
// they answer to, and the memo line of the current row. The window applies
// it to its menu items, buttons, tool buttons and memo; tests drive it alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "modules/common/RefBook.h"
#include "modules/common/mainwindow/MainModel.h"
#include "platform/ui/types.h"

using mainwindow::TMainCommand;
using mainwindow::TMainRights;

class TMainModel : public mainwindow::TMainCommands {
 public:
  // use and memoField: where the memo's line is read (the window's build says
  // whether there is a memo at all).
  TMainModel(const TRefWindow& window, TQzBUseIt* use = nullptr, std::string_view memoField = {});

  bool ChooseMode = true;
  // The current record; every activation of the window reselects it.
  int CurrentKind = -1;
  std::string CurrentCode;
  // The list's own rights of a row kind; unset: all granted.
  std::function<TMainRights(int kind)> Rights;
  // Whether the window itself is enabled; unset: it is. Where the commands
  // take their texts from the noun, nothing is enabled while it is not.
  std::function<bool()> WindowEnabled;
  // Whether the list's quick search shows; unset: it does not. In the
  // accrual lists' design Esc then belongs to the search.
  std::function<bool()> SearchShown;

  // The memo's one line after the last row change.
  std::string Memo;

  // kind -1: no current row. The shortcuts flag gives Enter to OK and Space
  // to Edit while the list has the focus (and Del to Delete in the accrual
  // lists' design).
  void CommandsUpdate(int kind, bool shortcuts);
  // The list's item change or enter: the commands, and the memo. The window
  // gives no shortcuts while its quick search has the focus (a row the
  // search locates changes the row there).
  void RowChanged(int kind, const std::string& code, bool shortcuts = true);
  // The list's item exit: commands without the shortcuts of Enter and Space.
  void RowChangedQuiet(int kind);
  void Note(int kind, const std::string& code);

 private:
  TRefWindow window_;
  TQzBUseIt* use_;
  std::string memoField_;
};
