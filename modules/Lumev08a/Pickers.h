#pragma once
// The card's commands that ask a sister module or the user, over the
// clone: the person (the personnel module), a row's pay slip (the previous
// payroll's tables), a row's timesheet (the timesheet list) and the
// coefficients (their file).
#include "modules/Lumev08a/Calc.h"

namespace lumev08 {

struct TLumevItem;

// The person chosen in the personnel module (its card reference preset),
// then Fill_fio; false when nothing was chosen.
bool PersonChoose(TLumevItem& c, TCardModel& m);
// The name and the three-character personnel number of the card reference
// (its last field is the card key).
void Fill_fio(TLumevItem& c, TCardModel& m);
// ButtonK<n>: the pay-slip dialog of the row's month; its accepted sum
// becomes the row's earnings.
bool ButtonKClick(TLumevItem& c, TCardModel& m, int n);
// ButtonT<n>: the person's days of the row's month from the timesheets.
void ButtonTClick(TLumevItem& c, TCardModel& m, int n);
// "Коэф.": the coefficient dialog under the rows' captions; on OK the
// twelve coefficients.
bool CoefficientsClick(TLumevItem& c, TCardModel& m);

}  // namespace lumev08
