/*
 * Answers look-ups by key from the kept cards first, then from the one record the index points to,
 * then from a pass over the whole file; look-ups by number need that pass. Both public look-ups
 * call Current first, which drops cards, index entries and numbers together once the file has
 * changed. A returned card pointer therefore lasts only until a later call finds such a change.
 */
#include "outside/Dramin08a/DraminFile.h"

#include "library/records/QzBUseIt.h"
#include "library/records/QzIndx.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {
constexpr std::string_view kNumber = "ФН"_cp;
}

bool TDraminFile::Current() {
  switch (watch_.Look()) {
    case TQzStampWatch::TLook::Missing: return false;
    case TQzStampWatch::TLook::Same: return true;
    case TQzStampWatch::TLook::Changed: break;
  }
  watch_.Take();
  cards_.clear();
  blocks_.clear();
  numbers_.clear();
  indexTried_ = indexed_ = scanned_ = false;
  return true;
}

void TDraminFile::IndexLoad() {
  // Set before the early returns, so an absent or stale index is tried once per state of the file,
  // not on every look-up.
  indexTried_ = true;
  TQzIndUs index;
  index.SetBaseName(FileName());
  if (!plat::FileExists(index.FileName)) return;
  index.BaseStamp = watch_.Stamp();
  if (!index.IndxOpen()) return;
  if (index.StampValid() && index.IndxLoad()) {
    for (int n = 0; n < index.EntryCount(); ++n) {
      const qzi::TEntry e = index.Entry(n);
      if (e.Key == kQzFieldCode) blocks_.emplace(e.Value, e.Ints[0]);
    }
    indexed_ = true;
  }
  index.IndxClose();
}

TQzBFieldList* TDraminFile::Keep(TQzBase& record) {
  auto card = std::make_unique<TQzBFieldList>();
  card->FieldsCopyFrom(record);
  // For a duplicate key emplace keeps the earlier card, and the pointer returned is to that one.
  auto [it, added] = cards_.emplace(record.FieldGet(kQzFieldCode, ""), std::move(card));
  return it->second.get();
}

bool TDraminFile::ScanAll() {
  TQzBase base;
  base.Assign(FileName());
  if (!base.BaseOpen()) return false;
  numbers_.clear();
  const bool ok = QzRecordsEach(base, 1, [&](TQzBase& r) {
    const std::string key = r.FieldGet(kQzFieldCode, "");
    if (key.empty()) return;  // a group
    numbers_.emplace_back(r.FieldGet(kNumber, ""), key);
    if (!cards_.contains(key)) Keep(r);
  });
  base.BaseClose();
  scanned_ = ok;
  return ok;
}

TQzBFieldList* TDraminFile::Card(const std::string& key) {
  if (key.empty() || !Current()) return nullptr;
  if (auto it = cards_.find(key); it != cards_.end()) return it->second.get();
  // After a full pass cards_ is complete, so a key not found there has no card.
  if (scanned_) return nullptr;
  if (!indexTried_) IndexLoad();
  if (indexed_) {
    auto at = blocks_.find(key);
    if (at == blocks_.end()) return nullptr;
    TQzBase base;
    base.Assign(FileName());
    if (!base.BaseOpen()) return nullptr;
    TQzBFieldList* card = nullptr;
    // The record's own key must match before it is kept; otherwise the pass below decides.
    if (base.BlockGo(at->second) && base.RecordRead() && base.FieldGet(kQzFieldCode, "") == key) card = Keep(base);
    base.BaseClose();
    if (card) return card;
    indexed_ = false;  // the index led astray: read the file instead
  }
  if (!ScanAll()) return nullptr;
  auto it = cards_.find(key);
  return it == cards_.end() ? nullptr : it->second.get();
}

bool TDraminFile::KeyOfNumber(const std::string& number, std::string& key) {
  if (number.empty() || !Current()) return false;
  if (!scanned_ && !ScanAll()) return false;
  for (const auto& [n, k] : numbers_)
    if (n == number) {
      key = k;
      return true;
    }
  return false;
}
