#pragma once
// The list of calculations: the reference pattern's older list window over
// the clone's calculation file, with the module's card job, and three
// buttons of its own under the edit buttons: the previous payroll's accrual
// list ("Начисления &C"), the current payroll's ("Начисления &Н") and the
// help document ("По&мощь").
#include "modules/Madrel12a/HeadVar.h"

class TFormMain;

namespace madrel {

// The three buttons on the list window of the clone.
void FormPrepare(TFormMain& form, TMadrelItem& c, const TQzModule& module);

// The list in browse mode, once the calculation file and the previous
// payroll's list are prepared (false when either cannot be). True only when
// it closed with OK, which browse mode never offers.
bool ListShow(TMadrelItem& c, const TQzModule& module);

}  // namespace madrel
