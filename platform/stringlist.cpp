#include "platform/stringlist.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>

#include "platform/codepage.h"

namespace plat {

FirstTexts::FirstTexts(std::size_t count) : texts_(count) {
  std::size_t size = 16;
  while (size < 2 * count) size *= 2;  // at most half full: short probes
  slots_.resize(size);
  mask_ = size - 1;
}

FirstTexts::Slot& FirstTexts::Place(std::string_view text, std::uint32_t hash) const {
  for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
    Slot& s = slots_[at];
    if (s.index < 0 || (s.hash == hash && texts_[std::size_t(s.index)] == text)) return s;
  }
}

std::int32_t FirstTexts::Add(std::string_view text, std::int32_t index) {
  const auto hash = std::uint32_t(std::hash<std::string_view>()(text));
  Slot& s = Place(text, hash);
  if (s.index < 0) {
    s = {hash, index};
    texts_[std::size_t(index)] = text;
  }
  return s.index;
}

std::int32_t FirstTexts::Find(std::string_view text) const {
  return Place(text, std::uint32_t(std::hash<std::string_view>()(text))).index;
}

std::vector<std::int32_t> FirstTexts::FindAll(const std::vector<std::string_view>& texts) const {
  const std::size_t n = texts.size();
  std::vector<std::uint32_t> hashes(n);
  for (std::size_t i = 0; i < n; ++i) hashes[i] = std::uint32_t(std::hash<std::string_view>()(texts[i]));
  // A look-up reads a slot, then the text's view, then its bytes, each
  // where the one before points: each is fetched a step ahead of its use.
  constexpr std::size_t step = 8;
  std::vector<std::int32_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 3 * step < n) __builtin_prefetch(&slots_[hashes[i + 3 * step] & mask_]);
    if (i + 2 * step < n) {
      const Slot& s = slots_[hashes[i + 2 * step] & mask_];
      if (s.index >= 0) __builtin_prefetch(&texts_[std::size_t(s.index)]);
    }
    if (i + step < n) {
      const Slot& s = slots_[hashes[i + step] & mask_];
      if (s.index >= 0) __builtin_prefetch(texts_[std::size_t(s.index)].data());
    }
    out[i] = Place(texts[i], hashes[i]).index;
  }
  return out;
}

StringList::StringList(const StringList& o)
    : items_(o.Settled()), sorted_(o.sorted_), caseSensitive_(o.caseSensitive_), dup_(o.dup_) {}

StringList& StringList::operator=(const StringList& o) {
  if (this != &o) {
    items_ = o.Settled();
    later_.clear();
    sorted_ = o.sorted_;
    caseSensitive_ = o.caseSensitive_;
    dup_ = o.dup_;
    Changed();
  }
  return *this;
}

int StringList::Compare(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void StringList::Changed() {
  ++changes_;
  if (update_ > 0) {
    pending_ = true;
    return;
  }
  if (OnChange) OnChange();
}

void StringList::BeginUpdate() { ++update_; }

void StringList::EndUpdate() {
  if (update_ == 0) return;
  if (--update_ == 0 && pending_) {
    pending_ = false;
    if (OnChange) OnChange();
  }
}

int StringList::Count() const {
  if (dup_ != Duplicates::Accept && !later_.empty()) Settled();
  return static_cast<int>(items_.size() + later_.size());
}

const std::vector<StringList::Item>& StringList::Settled() const {
  if (later_.empty()) return items_;
  if (dup_ != Duplicates::Accept && later_.size() > 1) {
    // A text repeated to the byte is equal to its first: only the first can
    // stay, so the repeats are dropped before the sort.
    FirstTexts seen(later_.size());
    std::vector<bool> repeat(later_.size());
    for (std::size_t i = 0; i < later_.size(); ++i)
      repeat[i] = seen.Add(later_[i].text, std::int32_t(i)) != std::int32_t(i);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < later_.size(); ++i)
      if (!repeat[i]) {
        if (kept != i) later_[kept] = std::move(later_[i]);
        ++kept;
      }
    later_.resize(kept);
  }
  SortStable(later_);
  if (items_.empty()) {
    // Nothing to merge with: the sorted texts become the list where they
    // are, without a second array; without duplicates an equal one after
    // the first is dropped, as the merge drops it.
    if (dup_ != Duplicates::Accept)
      later_.erase(std::unique(later_.begin(), later_.end(),
                               [this](const Item& a, const Item& b) { return Compare(a.text, b.text) == 0; }),
                   later_.end());
    items_.swap(later_);
    later_.clear();
    return items_;
  }
  auto less = [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; };
  // One merge: a text goes after the equal ones already there, as Add puts
  // it, and without duplicates it is left out when an equal one is there.
  std::vector<Item> head;
  head.swap(items_);
  items_.reserve(head.size() + later_.size());
  auto h = head.begin();
  for (Item& t : later_) {
    while (h != head.end() && !less(t, *h)) items_.push_back(std::move(*h++));
    if (dup_ == Duplicates::Accept || items_.empty() || Compare(items_.back().text, t.text) != 0)
      items_.push_back(std::move(t));
  }
  items_.insert(items_.end(), std::make_move_iterator(h), std::make_move_iterator(head.end()));
  later_.clear();
  return items_;
}

int StringList::UpperBound(std::string_view text) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (Compare(items_[mid].text, text) <= 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

bool StringList::Find(std::string_view text, int& index) const {
  Settled();
  if (!sorted_) {
    index = IndexOf(text);
    if (index < 0) index = Count();
    return index < Count();
  }
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (Compare(items_[mid].text, text) < 0) lo = mid + 1;
    else hi = mid;
  }
  index = lo;
  return lo < Count() && Compare(items_[lo].text, text) == 0;
}

int StringList::Add(std::string_view text, std::intptr_t data) {
  Settled();
  if (!sorted_) {
    items_.push_back({std::string(text), data});
    Changed();
    return Count() - 1;
  }
  int at;
  if (Find(text, at)) {
    if (dup_ == Duplicates::Ignore) return at;
    if (dup_ == Duplicates::Error) return -1;
  }
  at = UpperBound(text);
  items_.insert(items_.begin() + at, Item{std::string(text), data});
  Changed();
  return at;
}

void StringList::AddLater(std::string text, std::intptr_t data) {
  (sorted_ ? later_ : items_).push_back(Item{std::move(text), data});
  Changed();
}

void StringList::Insert(int i, std::string_view text, std::intptr_t data) {
  if (sorted_) {
    Add(text, data);
    return;
  }
  i = std::clamp(i, 0, Count());
  items_.insert(items_.begin() + i, Item{std::string(text), data});
  Changed();
}

void StringList::Set(int i, std::string_view text) {
  Item& it = Settled().at(i);
  if (it.text == text) return;
  if (!sorted_) {
    it.text = std::string(text);
    Changed();
    return;
  }
  std::intptr_t data = it.data;
  BeginUpdate();
  items_.erase(items_.begin() + i);
  int at = UpperBound(text);
  items_.insert(items_.begin() + at, Item{std::string(text), data});
  Changed();
  EndUpdate();
}

void StringList::SetData(int i, std::intptr_t data) { Settled().at(i).data = data; }

void StringList::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  Settled();
  items_.erase(items_.begin() + i);
  Changed();
}

void StringList::Clear() {
  if (Empty()) return;
  items_.clear();
  later_.clear();
  // A sorted list refilled takes its texts in later_: the larger array, kept
  // from the last fill, goes there.
  if (sorted_ && later_.capacity() < items_.capacity()) items_.swap(later_);
  if (OnCleared) OnCleared();
  Changed();
}

void StringList::Assign(const StringList& other) {
  if (this == &other) return;
  items_ = other.Settled();
  later_.clear();
  if (sorted_) Sort();
  Changed();
}

void StringList::AddStrings(const StringList& other) {
  BeginUpdate();
  for (const Item& it : std::vector<Item>(other.Settled())) AddLater(it.text, it.data);
  EndUpdate();
}

int StringList::IndexOf(std::string_view text) const {
  Settled();
  if (sorted_) {
    int at;
    return Find(text, at) ? at : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (Compare(items_[i].text, text) == 0) return i;
  return -1;
}

int StringList::IndexOfData(std::intptr_t data) const {
  Settled();
  for (int i = 0; i < Count(); ++i)
    if (items_[i].data == data) return i;
  return -1;
}

void StringList::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  Settled();
  sorted_ = sorted;
  if (sorted_) Sort();
}

void StringList::SetCaseSensitive(bool cs) {
  if (caseSensitive_ == cs) return;
  Settled();
  caseSensitive_ = cs;
  if (sorted_) Sort();
}

void StringList::Sort() {
  Settled();
  SortStable(items_);
  Changed();
}

void StringList::SortStable(std::vector<Item>& items) const {
  auto less = [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; };
  if (std::is_sorted(items.begin(), items.end(), less)) return;
  if (items.size() < 64) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  // A sort compares each text some log n times: the weights of its first
  // sixteen bytes are looked up once into two words that compare as the
  // texts do (zeros past the end: a shorter text's are not above a longer
  // one's it begins). Only texts whose words are equal are compared in full.
  struct Ref {
    std::uint64_t head[2];
    std::uint32_t index;
  };
  std::vector<Ref> refs(items.size());
  std::string key;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Ref& r = refs[i];
    key.clear();
    AnsiSortKeyAppend(key, std::string_view(items[i].text).substr(0, 16));
    key.resize(16, '\0');
    for (int w = 0; w < 2; ++w) {
      r.head[w] = 0;
      for (int k = 0; k < 8; ++k) r.head[w] = r.head[w] << 8 | std::uint8_t(key[std::size_t(8 * w + k)]);
    }
    r.index = std::uint32_t(i);
  }
  std::sort(refs.begin(), refs.end(), [&](const Ref& a, const Ref& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    const int c = Compare(items[a.index].text, items[b.index].text);
    return c != 0 ? c < 0 : a.index < b.index;  // equal texts keep their order
  });
  // Each item moved once, along the cycles of the order: no second array.
  for (std::size_t k = 0; k < refs.size(); ++k) {
    if (refs[k].index == k) continue;
    Item held = std::move(items[k]);
    std::size_t to = k;
    for (;;) {
      const std::size_t from = refs[to].index;
      refs[to].index = std::uint32_t(to);
      if (from == k) break;
      items[to] = std::move(items[from]);
      to = from;
    }
    items[to] = std::move(held);
  }
}

std::string StringList::Text() const {
  Settled();
  std::string out;
  for (const Item& it : items_) {
    out += it.text;
    out += "\r\n";
  }
  return out;
}

std::string StringList::Join(std::string_view sep) const {
  Settled();
  std::string out;
  for (int i = 0; i < Count(); ++i) {
    if (i) out += sep;
    out += items_[i].text;
  }
  return out;
}

void StringList::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
    AddLater(std::string(text.substr(i, j - i)));
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  EndUpdate();
}

}  // namespace plat
