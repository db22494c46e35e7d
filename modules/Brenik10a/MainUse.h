#pragma once
// The record class of the 2010 sick-leave sheets (<stem><MM><ext> in the
// year folder of the data folder) and the second accrual list beside them:
// SpHn<MM>.QzB of the code book's codes that count as earnings (the older
// payroll's SpHs<MM>.QzB is the family frame's), on the vacation builds'
// list book.
//
// The sheet's dictionary is the 2011 sheet's up to ЗРПЛ (this build has no
// minimum-wage field); ДЕС is stored in every record but left out of it.
#include <cstdint>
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

// The nouns: больничный (0, 3), больничного (1), больничным (4).
inline constexpr brenik::TSheetNouns kNouns = {"больничный"_cp, "больничного"_cp, {},
                                               "больничный"_cp, "больничным"_cp,  {}};

class TMainUse : public brenik::TSheetUse {
 public:
  explicit TMainUse(std::int32_t clone = -1) : TSheetUse(clone, kSheetDictionary, kNouns) {}
};

using TSpiNUse = lumev::TSpisUse;  // the code book's codes

}  // namespace brenik10
