#pragma once
// The record class of the sick-leave file Brenik<MM>.QzB of 2011 on: one
// record per sheet, keyed by К, header record 1 declaring the family's sheet
// dictionary (modules/Brenik/SheetFields.h).
#include <string>

#include "modules/Brenik/SheetFields.h"
#include "modules/Brenik/SheetUse.h"

namespace brenik {

class TMainUse : public TSheetUse {
 public:
  using TSheetUse::TSheetUse;

  // Header record 1: the library's key and counters, then the dictionary.
  void HeaderFill(TQzBase& record, int n) override;
  // больничный, больничного ... больничные.
  std::string Noun(int kind, int wordCase) override;
};

}  // namespace brenik
