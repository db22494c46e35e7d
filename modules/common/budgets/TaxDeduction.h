#pragma once
// The tax code of a benefit or vacation calculation before it is saved: the
// tax is held under a deduction (a code from "6" on; below it is an
// accrual), and not under one the budgets split, which the calculation
// cannot replace by the budgets' own deductions. The budgets module is asked
// through the clone's binding between Alarm and Retreat; one that is not
// loaded tells its missing-module text and the code passes.
#include <string>

class TDllYolan08a;

namespace budgets {

// True when the tax may be held under the code (trimmed by the caller).
// Each refusal shows its message ("Внимание!", "Вернуться"); the caller
// puts the focus on its code button.
bool TaxDeductionAccepted(TDllYolan08a* yolan, const std::string& code);

}  // namespace budgets
