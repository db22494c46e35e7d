/*
 * Loads the code books into memory and answers look-ups from there. Each public look-up first
 * calls Fresh, which rereads the book if needed and gives null when that fails, and then searches
 * the records by key or in book order. Books are addressed by their index in kQzBsBooks, which
 * BookOf derives from a file name. On failure the look-ups leave the caller's output text
 * untouched.
 */
#include "outside/QzBs10a/QzBsBooks.h"

#include "library/base/QzSys.h"
#include "library/modules/QzDll.h"
#include "modules/common/QzValidity.h"

bool QzBsLettersPass(std::string_view selector, std::string_view letters) {
  if (selector.empty()) return true;
  // Must come before the letter comparison, which would treat "?" as an ordinary letter.
  if (selector == "?") return false;
  return StrHasAnyChar(selector, letters);
}

std::string TQzBsBooks::TRecord::Get(std::string_view field) const {
  for (const auto& [code, value] : Fields)
    if (code == field) return value;
  return {};
}

TQzBsBooks::TQzBsBooks(std::string systemFolder) : system_(std::move(systemFolder)) {
  books_.reserve(std::size(kQzBsBooks));
  // Filled in table order, so that an index into kQzBsBooks also fits books_.
  for (std::size_t i = 0; i < std::size(kQzBsBooks); ++i) books_.emplace_back(FileOf(i));
}

// Plain joining: the folder must end with its separator.
std::string TQzBsBooks::FileOf(std::size_t book) const { return system_ + std::string(kQzBsBooks[book].File); }

int TQzBsBooks::BookOf(std::string_view file) const {
  const std::string name = TQzDll::FileNamePart(std::string(file));
  for (std::size_t i = 0; i < std::size(kQzBsBooks); ++i)
    if (plat::AnsiSameText(name, kQzBsBooks[i].File)) return int(i);
  return -1;
}

const TQzBsBooks::TBook* TQzBsBooks::Fresh(std::size_t book) {
  TBook& b = books_[book];
  const bool fresh = b.Read.Fresh([&](TQzBase& base) {
    // Without clearing, a reread would add to the old records and ByKey would keep pointing at
    // them.
    b.Records.clear();
    b.ByKey.clear();
    return QzRecordsEach(base, 1, [&](TQzBase& r) {
      TRecord rec{StrTrim(r.FieldGet(kQzFieldCode, "")), {}};
      if (rec.Key.empty()) return;
      for (const TQzBookField& f : kBookLayout) {
        std::string value = StrTrim(r.FieldGet(f.Code, ""));
        if (!value.empty()) rec.Fields.emplace_back(std::string(f.Code), std::move(value));
      }
      // The size before push_back is the new record's index. For a duplicate key emplace keeps the
      // first record.
      b.ByKey.emplace(rec.Key, b.Records.size());
      b.Records.push_back(std::move(rec));
    });
  });
  return fresh ? &b : nullptr;
}

bool TQzBsBooks::FieldOf(std::size_t book, std::string_view key, std::string_view field, std::string& value) {
  const TBook* b = Fresh(book);
  if (!b) return false;
  auto it = b->ByKey.find(StrTrim(key));
  if (it == b->ByKey.end()) return false;
  value = b->Records[it->second].Get(field);
  return true;
}

bool TQzBsBooks::KeyAt(std::size_t book, std::string_view date, std::string_view field, std::string_view value,
                       std::string& key) {
  const TBook* b = Fresh(book);
  if (!b) return false;
  const std::string wanted = StrTrim(value);
  for (const TRecord& r : b->Records)
    if (r.Get(field) == wanted && QzValidAt(r.Get(kBookFrom), r.Get(kBookTo), date)) {
      key = r.Key;
      return true;
    }
  return false;
}

bool TQzBsBooks::Periods(std::size_t book, std::string_view code, std::string& list) {
  const TBook* b = Fresh(book);
  if (!b) return false;
  const std::string wanted = StrTrim(code);
  std::string out;
  for (const TRecord& r : b->Records)
    if (r.Get(kBookCode) == wanted) out += "\r\t" + QzValidFrom(r.Get(kBookFrom)) + "\t" + QzValidTo(r.Get(kBookTo));
  if (out.empty()) return false;
  list = std::move(out);
  return true;
}
