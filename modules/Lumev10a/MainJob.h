#pragma once
// The calculation's record job: the record into the form's model and back,
// the calculation's lines written into the totals file after every save
// (a failure told, the record stored all the same) and removed before a
// delete (false keeps the calculation). The form gives its model through
// ModelOf; the model carries the clone's year and month.
#include "modules/Lumev10a/Calc.h"
#include "modules/Lumev10a/Lines.h"
#include "modules/Lumev10a/Lumev.h"
#include "modules/common/totals/LinesJob.h"

namespace lumev10 {

using TMainJob = soval::TLinesJob<TLumevItem, TCalcModel>;

}  // namespace lumev10
