#pragma once
// The 2016 sheet's edit job: the record into the card's model and back (its
// handlers firing as the fields are loaded), the sheet's lines written into
// the totals file after every save and removed before a delete, which a
// failure refuses. The card window gives its model through ModelOf.
#include "modules/Brenik16a/HeadVar.h"
#include "modules/Brenik16a/Sheet.h"
#include "modules/Brenik16a/Writes.h"
#include "modules/common/totals/LinesJob.h"

namespace brenik16 {

using TMainJob = soval::TLinesJob<TBrenikItem, TSheetModel>;

}  // namespace brenik16
