/*
 * Serves a record class from two module tables: HeaderFill writes the dictionary into header
 * record 1, and Noun picks a case form through QzNounOf.
 */
#include "modules/common/TableUse.h"

#include "library/records/QzBase.h"

std::string QzNounOf(const TQzNouns& nouns, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(nouns[std::size_t(wordCase)]);
  // The plural follows the six singular forms: case 258 gives index 8.
  if (wordCase >= 256 && wordCase <= 261) return std::string(nouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

// Both tables are referred to, not copied, so they have to outlive the object.
TQzTableUse::TQzTableUse(std::span<const TQzFieldCaption> dictionary, const TQzNouns& nouns)
    : dictionary_(dictionary), nouns_(nouns) {
  HeaderCount = 1;
  InitCount = 0;
}

TQzTableUse::~TQzTableUse() = default;

void TQzTableUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  // an empty caption removes the entry
  for (const TQzFieldCaption& f : dictionary_) record.FieldSet(f.Code, f.Caption);
}

std::string TQzTableUse::Noun(int, int wordCase) { return QzNounOf(nouns_, wordCase); }
