#pragma once
// The three files of a 2010 sick-leave clone, per month in the year folder
// of the data folder: the sheets (<stem><MM><ext>, TMainUse) and the two
// accrual lists that say which earlier accruals count as earnings
// (SpHs<MM>.QzB of the older payroll's codes, SpHn<MM>.QzB of the code
// book's), both on the vacation builds' list book.
//
// The sheet's dictionary is the 2011 sheet's up to ЗРПЛ (this build has no
// minimum-wage field); ДЕС is stored in every record but left out of it.
#include <span>
#include <string>

#include "library/modules/QzModule.h"
#include "modules/Brenik/SheetFields.h"
#include "modules/Brenik/SheetUse.h"
#include "modules/common/documents/Records.h"

namespace brenik10 {

using brenik::kDec;
inline constexpr std::string_view kSource = "ЗРПЛ"_cp;  // "0" the older payroll, "1" the current one

// Header record 1 after К, В, И, З, in this order.
inline constexpr std::span<const TQzFieldCaption> kSheetDictionary = std::span(brenik::kSheetDictionary).first(59);
static_assert(kSheetDictionary.back().Code == kSource, "the dictionary ends at the earnings source");

class TMainUse : public brenik::TSheetUse {
 public:
  using TSheetUse::TSheetUse;

  void HeaderFill(TQzBase& record, int n) override;
  // больничный (0, 3), больничного (1), больничным (4).
  std::string Noun(int kind, int wordCase) override;
};

using TSpisUse = lumev::TSpisUse;  // the older payroll's codes
using TSpiNUse = lumev::TSpisUse;  // the code book's codes

std::string MainFile(const TQzHeadVarItem& c);
std::string SpisFile(const TQzHeadVarItem& c);  // SpHs<MM>.QzB
std::string SpiNFile(const TQzHeadVarItem& c);  // SpHn<MM>.QzB

}  // namespace brenik10
