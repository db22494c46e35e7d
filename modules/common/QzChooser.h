#pragma once
// The marking commands, keys and quick search of a person chooser's list
// over the personnel file, alike in every module that imports persons: Ins
// and "Отметить" toggle the selected row's mark, the keypad's "+" and "-"
// and their buttons mark and clear every row, and the search by surname
// never takes "+" or "-" and holds Enter and Esc while its box shows.

#include <functional>

#include "library/lists/QzColLi.h"
#include "platform/ui/controls.h"

namespace qzmarks {

struct TChooserControls {
  TQzColLi& List;
  plat::ui::BitBtn *Select, *SelectAll, *DeselectAll, *Ok, *Cancel;
};

// What the chooser does for each marking command; each refreshes the window.
struct TChooserActs {
  std::function<void()> Toggle, MarkAll, UnmarkAll;
};

// Wires the marking buttons, the list's key-down and its quick search
// (column 2); Ok and Cancel give up the default and cancel roles while the
// search box shows.
void ChooserWire(const TChooserControls& c, TChooserActs acts);

}  // namespace qzmarks
