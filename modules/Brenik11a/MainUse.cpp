/*
 * Adds the sheet dictionary's captions to header record 1 once the base class has filled it, and
 * picks the record's noun by case index, empty outside 0 to 5.
 */
#include "modules/Brenik11a/MainUse.h"

namespace brenik {

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : kSheetDictionary) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  switch (wordCase) {
    case 0:
    case 3: return std::string("больничный"_cp);
    case 1:
    case 2: return std::string("больничного"_cp);
    case 4: return std::string("больничным"_cp);
    case 5: return std::string("больничные"_cp);
    default: return {};
  }
}

}  // namespace brenik
