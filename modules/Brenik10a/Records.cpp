/*
 * Gives the sheet file its header captions and nouns, and names the month's three files.
 */
#include "modules/Brenik10a/Records.h"

namespace brenik10 {

// The base fills its own fields first; the dictionary goes into header record 1 alone.
void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : kSheetDictionary) record.FieldSet(f.Code, f.Caption);
}

// The kind is ignored, and a case without a form, such as 2, gives an empty string.
std::string TMainUse::Noun(int, int wordCase) {
  switch (wordCase) {
    case 0:
    case 3: return std::string("больничный"_cp);
    case 1: return std::string("больничного"_cp);
    case 4: return std::string("больничным"_cp);
    default: return {};
  }
}

std::string MainFile(const TQzHeadVarItem& c) { return c.RecordFile(); }
std::string SpisFile(const TQzHeadVarItem& c) { return QzMonthFile(c.PathData, c.Year, "SpHs", c.Month, ".QzB"); }
std::string SpiNFile(const TQzHeadVarItem& c) { return QzMonthFile(c.PathData, c.Year, "SpHn", c.Month, ".QzB"); }

}  // namespace brenik10
