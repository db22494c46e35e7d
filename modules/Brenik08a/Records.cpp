/*
 * Fills header record 1 of the calculation file from the dictionary, gives the noun in the case
 * asked for, and names the two monthly files of a clone.
 */
#include "modules/Brenik08a/Records.h"

#include "library/records/QzBase.h"

namespace brenik08 {

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  // The base call above serves each header record; the field captions belong in record 1 alone.
  if (n != 1) return;
  for (const TQzFieldCaption& f : kDictionary) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  switch (wordCase) {
    case 0: return std::string("операция"_cp);
    case 1:
    case 2:
    case 5: return std::string("операции"_cp);
    case 3: return std::string("операцию"_cp);
    case 4: return std::string("операцией"_cp);
    default: return {};
  }
}

std::string MainFile(const TQzHeadVarItem& c) { return c.RecordFile(); }
std::string SpisFile(const TQzHeadVarItem& c) { return QzMonthFile(c.PathData, c.Year, "SpHs", c.Month, ".QzB"); }

}  // namespace brenik08
