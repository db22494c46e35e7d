#pragma once
// The other accruals and deductions are lines of the month's totals file
// (layout in modules/common/totals/TotalsFields.h) marked "ПРНУ" in КВЕД;
// the calculation leaves marked lines alone. The record class is the totals
// module's (its header record, so either module may write it, and its new
// keys after the clone's prefix) with this module's nouns and line text.
#include <string>

#include "modules/common/totals/Totals.h"

namespace calvo {

class TOtherUse : public soval::TMainUse {
 public:
  // прочее начисление/удержание ... прочих начислениях/удержаниях.
  std::string Noun(int kind, int wordCase) override;
  // ФИО "\r(" НАЧ ") \"" НАЗ "\" = " СУМ.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

// A line of this module: КВЕД exactly "ПРНУ", as stored.
bool OtherLine(TQzBase& record);

}  // namespace calvo
