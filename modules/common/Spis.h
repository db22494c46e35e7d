#pragma once
// The accrual lists' window design (TFormSpis) over the rows of one owner:
// the list shows only the records whose owner field (the table's OwnerField)
// holds the owner's key, and a row stored from its card (the table's card,
// named TFormSpisCard's "FormSpisCard" there) gets the owner's key; the
// table's columns say how they sort and what the bottom header counts. The window is the pattern's list window in the
// accrual lists' build (RefWindowBatch): "Выход" ahead of "Да", the list's pop-up menu, the commands' texts from the
// noun with the disallowed ones' menu items hidden.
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
