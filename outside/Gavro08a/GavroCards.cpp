/*
 * Answers field and name queries from a copy of the cards in memory. Field and DisplayName both go
 * through Card, which refills the copy when file_ runs the reader and then finds the selector's
 * key. Card's pointer is into that copy, so a refill ends it.
 */
#include "outside/Gavro08a/GavroCards.h"

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"

std::string GavroKeyOf(std::string_view selector) {
  if (selector.empty()) return {};
  return std::string(selector.substr(selector.find_last_of(selector[0]) + 1));
}

const TGavroCards::TCard* TGavroCards::Card(std::string_view selector) {
  const bool fresh = file_.Fresh([&](TQzBase& base) {
    cards_.clear();
    return QzRecordsEach(base, 1, [&](TQzBase& r) {
      const std::string key = r.FieldGet(kQzFieldCode, "");
      if (key.empty() || cards_.contains(key)) return;
      TCard& card = cards_[key];
      // Every layout field is stored, even when empty; DisplayName's at() relies on this.
      for (const TQzBookField& f : kGavroLayout) card[std::string(f.Code)] = r.FieldGet(f.Code, "");
    });
  });
  if (!fresh) return nullptr;
  auto it = cards_.find(GavroKeyOf(selector));
  return it == cards_.end() ? nullptr : &it->second;
}

bool TGavroCards::Field(std::string_view selector, std::string_view field, std::string& value) {
  const TCard* card = Card(selector);
  if (!card) return false;
  auto it = card->find(std::string(field));
  value = it == card->end() ? std::string() : it->second;
  return true;
}

bool TGavroCards::DisplayName(std::string_view selector, std::string& name) {
  const TCard* card = Card(selector);
  if (!card) return false;
  auto field = [card](std::string_view code) { return StrTrim(card->at(std::string(code))); };
  if (TextToInt(field(kGavroType)) != 1) {
    name = field(kGavroName);
    return true;
  }
  name.clear();
  for (std::string_view code : {kGavroSurname, kGavroFirstName, kGavroPatronymic}) {
    // Skipping empty parts avoids doubled or trailing spaces.
    const std::string part = field(code);
    if (part.empty()) continue;
    if (!name.empty()) name += ' ';
    name += part;
  }
  return true;
}
