/*
 * Supplies the hooks that TQzBUseIt calls for sheet files: the key field, a record's name in
 * messages, the header's fields and the nouns. The dictionary and nouns are views, so the tables
 * passed in must outlive the object. Built from a clone number alone, it has no dictionary fields
 * and empty nouns.
 */
#include "modules/Brenik/SheetUse.h"

#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace brenik {

TSheetUse::TSheetUse(std::int32_t clone) : CloneNo(clone) {
  HeaderCount = 1;
  InitCount = 0;
}

TSheetUse::TSheetUse(std::int32_t clone, std::span<const TQzFieldCaption> dictionary, const TSheetNouns& nouns)
    : TSheetUse(clone) {
  dictionary_ = dictionary;
  nouns_ = nouns;
}

void TSheetUse::CodeFieldDefine(TQzBase& record, int n) {
  if (n == 1) record.FieldSet(kQzFieldCode, kQzCaptionCode);
}

std::string TSheetUse::CodeField(int) { return std::string(kQzFieldCode); }

void TSheetUse::CodeOf(int, TQzBase& record, std::string& code) {
  // Number 15 and name X give "15": X, with the quotes.
  code = "\"" + record.FieldGet("ТНМ"_cp, "") + "\": " + record.FieldGet("ФИО"_cp, "");
}

void TSheetUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : dictionary_) record.FieldSet(f.Code, f.Caption);
}

std::string TSheetUse::Noun(int, int wordCase) { return NounOf(nouns_, wordCase); }

std::string TSheetUse::NounOf(const TSheetNouns& cases, int wordCase) {
  if (wordCase < 0 || wordCase >= int(cases.size())) return {};
  return std::string(cases[std::size_t(wordCase)]);
}

}  // namespace brenik
