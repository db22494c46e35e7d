#include "modules/Fenwo08a/MainUse.h"

#include "library/records/QzBase.h"
#include "modules/Fenwo08a/FenwoRecord.h"

namespace fenwo {

TMainUse::TMainUse() {
  HeaderCount = 1;
  InitCount = 0;
}

TMainUse::~TMainUse() = default;

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TFieldCaption& f : kDictionary) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(kNouns[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(kNouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kTabNumber, "") + "\": " + record.FieldGet(kName, "");
}

}  // namespace fenwo
