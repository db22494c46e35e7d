#pragma once
// The calculation form's commands that ask a sister module or the user,
// over the clone's bindings: the person (Karsen08a), a row's pay slip (the
// older payroll's picker or Soval08a's), a row's timesheet (Gendo08a), a
// code of the code book (Tessar10a), the tax rule with the code book's
// rate, a deduction's formula (Nolve08a), and the checks before saving and
// printing with the budgets' split deductions (Yolan08a). A sister that is
// not loaded tells its missing-module text and nothing changes.
#include <string>

#include "modules/Lumev10a/Calc.h"

namespace lumev10 {

struct TLumevItem;

// The calculate button's sources of the clone: its data folder and its
// accrual lists "C" and "Н".
TCalcSources SourcesOf(TLumevItem& c);

// The person chosen in the employee cards from the model's, its number,
// name and department read; the missing-module message without the module.
bool PersonChoose(TLumevItem& c, TCalcModel& m);
void PersonShow(TLumevItem& c, TCalcModel& m);
// ButtonK<n>: the older payroll's pay-stub picker of the row's month, or
// the current payroll's pay slip with list "Н"; the sum taken becomes the
// row's earnings.
bool ButtonKClick(TLumevItem& c, TCalcModel& m, int n);
// ButtonT<n>: the person's timesheet of the row's month.
void ButtonTClick(TLumevItem& c, TCalcModel& m, int n);
// A code chosen in the code book for the code edit, its name into the name
// edit.
bool CodeChoose(TLumevItem& c, std::string& code, std::string& name);
// The "Начисление" button of pay line i.
bool LineCodeChoose(TLumevItem& c, TCalcModel& m, int i);
// ButtonNDFL: the tax deduction code, "82" proposed when empty.
bool ButtonNDFLClick(TLumevItem& c, TCalcModel& m);
// "Расчет НДФЛ": the rate of line 1's code in the code book (no message
// when the book is missing), then the tax rule.
void BitBtnNDFLCalcClick(TLumevItem& c, TCalcModel& m);
// A deduction row's formula chosen in the calculation types.
bool FormulaChoose(TLumevItem& c, std::string& edit);
// The tax checks: a deduction code from "6" on, not one the budgets split.
// Each refusal tells its message and focuses ButtonNDFL.
bool TaxChecks(TLumevItem& c, TCalcModel& m);
// The checks before saving and before either document, in their order.
bool CheckBeforeSave(TLumevItem& c, TCalcModel& m);

}  // namespace lumev10
