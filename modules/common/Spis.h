#pragma once
// The accrual lists' window design (TFormSpis) over the rows of one owner:
// the list shows only the records whose owner field holds the owner's key,
// without sorting and with the row count in its bottom header, and a row
// stored from its card (TFormSpisCard, the table's card under that name) gets
// the owner's key. The window is the pattern's list window in the accrual
// lists' build (RefWindowBatch): "Выход" ahead of "Да", the list's pop-up
// menu, the commands' texts from the noun with the disallowed ones' menu
// items hidden.
//
// A module keeping rows of its records (see modules/Solim08a):
//   TFormSpis form(nullptr, RowsBook(), rows, ownerKey);
//   form.SetCaption(...);
//   form.Execute(true, true, true);
#include <string>

#include "modules/common/Main.h"

// The rows' record class: the pattern's, over the rows' table.
using TSpisUse = TMainUse;

class TFormSpis : public TFormMain {
 public:
  TFormSpis(plat::ui::Component* owner, const TRefBook& book, TSpisUse& use, const std::string& ownerCode);
};
