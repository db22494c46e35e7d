#pragma once
// The sheet's edit job: the record into the calculation card's model and
// back, the sheet's lines written into the totals file after every save and
// removed before a delete. The card window gives its model through ModelOf;
// Load and Store are the same steps on a model of the caller's.
#include "modules/Brenik11a/HeadVar.h"
#include "modules/Brenik11a/Sheet.h"
#include "modules/Brenik11a/Writes.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/LinesJob.h"

namespace brenik {

using TMainJob = soval::TLinesJob<TBrenikItem, TSheetModel>;

}  // namespace brenik
