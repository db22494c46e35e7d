#pragma once
// The calculation's record job: the record into the card's model and back,
// the calculation's lines written into the totals file after every save and
// removed before a delete. The card window gives its model through ModelOf;
// Load and Store are the same steps on a model of the caller's. The module
// keeps no use counters.
#include "modules/Madrel12a/Calc.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/Madrel12a/Lines.h"
#include "modules/common/totals/LinesJob.h"

namespace madrel {

using TMainJob = soval::TLinesJob<TMadrelItem, TCalcModel>;

}  // namespace madrel
