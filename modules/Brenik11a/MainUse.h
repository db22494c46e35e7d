#pragma once
// The record class of the sick-leave file Brenik<MM>.QzB of 2011 on: one
// record per sheet, keyed by К, header record 1 declaring the family's sheet
// dictionary (modules/Brenik/SheetFields.h).
#include <cstdint>
#include <string>

#include "modules/Brenik/SheetFields.h"
#include "modules/Brenik/SheetUse.h"

namespace brenik {

// The nouns: больничный, больничного ... больничные.
inline constexpr TSheetNouns kNouns = {"больничный"_cp, "больничного"_cp, "больничного"_cp,
                                       "больничный"_cp, "больничным"_cp,  "больничные"_cp};

class TMainUse : public TSheetUse {
 public:
  explicit TMainUse(std::int32_t clone = -1) : TSheetUse(clone, kSheetDictionary, kNouns) {}
};

}  // namespace brenik
