#include "modules/Quorin10a/MainUse.h"

#include "library/records/QzBase.h"
#include "modules/Quorin10a/QuorinRecord.h"
#include "modules/common/CardQueries.h"

namespace quorin {

TMainUse::TMainUse() {
  HeaderCount = 1;
  InitCount = 0;
}

TMainUse::~TMainUse() = default;

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  // an empty caption removes the entry
  for (const TFieldCaption& f : kDictionary) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(kNouns[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(kNouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kNumber, "") + "\": " + record.FieldGet(kName, "");
}

bool TMainUse::KeyList(std::string_view separator, std::string& text) const {
  return KListOfFile(FileName, separator, text);
}

bool TMainUse::NumberListOfDepartment(std::string_view department, std::string& text) const {
  return !department.empty() && NumberListOfOtdelOfFile(FileName, department, text);
}

bool TMainUse::NumberList(std::string& text) const { return NumberListOfFile(FileName, text); }

}  // namespace quorin
