/*
 * Keeps records in a ring of linked entries around the sentinel head_, which stands for both ends
 * and for "no entry". Entries enter and leave the ring through InsertBefore and Unlink, which keep
 * rises_ and runs_ in step with the links. The key indexes are separate: KeysFile and KeysDrop
 * must bracket a change to an entry's record. The walks and KeyFind set the shared cursor
 * current_, on which Update, Delete and MoveUp then act.
 */
#include "library/records/QzBCache.h"

#include "library/base/QzLog.h"
#include "platform/codepage.h"

namespace {

constexpr int kLevel = 20;

}  // namespace

TQzBCache::TQzBCache() {
  // The head owns an empty record, so First, Next and Prev can hand out a record even when they
  // land on the head.
  head_.Record = std::make_unique<TQzBase>();
  head_.Prev = head_.Next = &head_;
  firstOne_ = &head_;
  LogWrite(kLevel, "QzBCache.Create HeaderSize:=0; RecordSize:=0");
}

TQzBCache::~TQzBCache() {
  current_ = nullptr;
  Clear();
}

void TQzBCache::Clear() {
  LogWrite(kLevel, "QzBCache.Clear");
  while (head_.Next != &head_) {
    Entry* e = head_.Next;
    Unlink(e);
    delete e;
  }
  firstOne_ = &head_;
  current_ = nullptr;
  // The indexes hold bare pointers to the entries just deleted. They are dropped whole here, and
  // KeyFind builds one again when its field is next asked for.
  keys_.clear();
  runs_.clear();
  rises_ = 0;
  runsKept_ = true;
}

// Takes the node out of the ring without freeing it; the cursor, firstOne_ and the key indexes are
// the caller's concern. The node must still carry the counter it was linked with, because its run
// is looked up by that counter.
void TQzBCache::Unlink(Entry* node) {
  Entry* prev = node->Prev;
  Entry* next = node->Next;
  // A ring in order stays in order without the node.
  if (rises_ == 0 && runsKept_) {
    const auto run = runs_.find(node->Counter);
    if (run->second.First == node && run->second.Last == node) runs_.erase(run);
    else if (run->second.First == node) run->second.First = next;
    else if (run->second.Last == node) run->second.Last = prev;
  }
  // Only the pairs around the node change. With counters 5, 2, 3, removing the 2 loses the rise 2
  // to 3 and gains none from 5 to 3, so rises_ goes from 1 to 0.
  rises_ = rises_ - Rise(prev, node) - Rise(node, next) + Rise(prev, next);
  prev->Next = next;
  next->Prev = prev;
  node->Prev = node->Next = nullptr;
}

void TQzBCache::InsertBefore(Entry* node, Entry* before) {
  Entry* prev = before->Prev;
  rises_ = rises_ - Rise(prev, before) + Rise(prev, node) + Rise(node, before);
  node->Next = before;
  node->Prev = prev;
  prev->Next = node;
  before->Prev = node;
  if (!runsKept_) return;
  // Once a rise exists, one counter may stand in several places, so first and last no longer
  // describe it. The map is dropped, and RunsReady rebuilds it when the rises are gone.
  if (rises_ != 0) {
    runs_.clear();
    runsKept_ = false;
    return;
  }
  // In order, the node stands in its counter's run or at either end of it.
  Run& run = runs_[node->Counter];
  if (!run.First) {
    run.First = run.Last = node;
  } else {
    if (run.First == node->Next) run.First = node;
    if (run.Last == node->Prev) run.Last = node;
  }
}

bool TQzBCache::RunsReady() {
  if (rises_ != 0) return false;
  if (!runsKept_) {
    runs_.clear();
    for (Entry* e = head_.Next; IsEntry(e); e = e->Next) {
      // Without rises equal counters are neighbours, so the first entry met opens the run and the
      // last one met closes it.
      Run& run = runs_[e->Counter];
      if (!run.First) run.First = e;
      run.Last = e;
    }
    runsKept_ = true;
  }
  return true;
}

// "<lead> (<counter>): К (..) Г (..) Н (..) ДК (..)"
void TQzBCache::LogEntry(const std::string& lead, Entry& e, const std::string& delta) {
  // Checked before the four field reads, which are needed for the log line alone.
  if (!LogWanted(kLevel)) return;
  TQzBase& r = *e.Record;
  const std::string k(std::string("К"_cp)), g(std::string("Г"_cp)), n(std::string("Н"_cp)), dk(std::string("ДК"_cp));
  LogWrite(kLevel, lead + " (" + std::to_string(e.Counter) + delta + "): " + k + " (" + r.FieldGet(k, "") + ") " + g +
                       " (" + r.FieldGet(g, "") + ") " + n + " (" + r.FieldGet(n, "") + ") " + dk + " (" +
                       r.FieldGet(dk, "") + ")");
}

void TQzBCache::SizesSet(std::int32_t headerSize, std::int32_t recordSize) {
  headerSize_ = headerSize;
  recordSize_ = recordSize;
}

void TQzBCache::SizesTake(const TQzBase& record, const char* who) {
  SizesSet(record.HeaderSize(), record.BlockSize());
  if (LogWanted(kLevel))
    LogWrite(kLevel, std::string(who) + " HeaderSize:=" + std::to_string(headerSize_) +
                         "; RecordSize:=" + std::to_string(recordSize_));
}

void TQzBCache::Take(Entry& entry, TQzBase& record, bool move) {
  if (move) entry.Record->FieldsMoveFrom(record);
  else entry.Record->FieldsCopyFrom(record);
  entry.Pos = record.BlockPos();
}

bool TQzBCache::First(TQzBase*& record) {
  LogWrite(kLevel, "QzBCache.First");
  current_ = head_.Next;
  record = current_->Record.get();
  return IsEntry(current_);
}

bool TQzBCache::Next(TQzBase*& record) {
  LogWrite(kLevel, "QzBCache.Next");
  current_ = current_ ? current_->Next : head_.Next;
  record = current_->Record.get();
  return IsEntry(current_);
}

bool TQzBCache::Prev(TQzBase*& record) {
  LogWrite(kLevel, "QzBCache.Prev");
  // Without a cursor this lands on the head and returns false; a second call then reaches the last
  // entry.
  current_ = current_ ? current_->Prev : head_.Next->Prev;
  record = current_->Record.get();
  return IsEntry(current_);
}

void TQzBCache::Update(TQzBase& record, bool move) {
  SizesTake(record, "QzBCache.Update");
  if (!IsEntry(current_)) return;
  LogEntry("QzBCache.Update", *current_);
  // Must come before KeysFile, which overwrites the stored keys that KeysDrop needs to find the
  // old index lists.
  KeysDrop(*current_);
  Take(*current_, record, move);
  KeysFile(*current_);
}

void TQzBCache::Delete() {
  if (!IsEntry(current_)) return;
  LogEntry("QzBCache.Delete", *current_);
  Entry* e = current_;
  // The cursor and firstOne_ move on first, since Unlink clears the node's links and the node is
  // then freed.
  current_ = e->Next;
  if (firstOne_ == e) firstOne_ = e->Next;
  KeysDrop(*e);
  Unlink(e);
  delete e;
}

TQzBCache::Entry* TQzBCache::Add(std::int32_t counter, TQzBase& record, bool move) {
  LogWrite(kLevel, "QzBCache.Add");
  auto* e = new Entry;
  e->Counter = counter;
  e->Record = std::make_unique<TQzBase>();
  Take(*e, record, move);
  KeysFile(*e);
  if (counter == 1) {
    InsertBefore(e, firstOne_);
    firstOne_ = e;
  } else {
    // Stops at the first counter not above the new one: adding 3 to 5, 3, 1 puts it between 5 and
    // the old 3.
    Entry* before = head_.Next;
    while (IsEntry(before) && before->Counter > counter) before = before->Next;
    InsertBefore(e, before);
  }
  SizesTake(record, "QzBCache._Insert");
  LogEntry("QzBCache._Insert", *e);
  return e;
}

// Finds the new place while the entry is still linked, then unlinks, renumbers and links it again.
// A raised entry lands behind those already at its new counter, a lowered one ahead of them. With
// A at 3 and B, C at 2, raising C gives A, C, B.
void TQzBCache::CounterChange(Entry* entry, std::int32_t delta) {
  if (!IsEntry(entry) || delta == 0) return;
  if (entry == firstOne_) firstOne_ = entry->Next;
  const std::int32_t was = entry->Counter;
  const std::int32_t counter = was + delta;
  // The node the entry goes before. Raised by one it goes before the first
  // entry of its old counter's run, lowered by one after the last: the walk
  // over the run that stops there is not made while the ring is in order.
  Entry* before = nullptr;
  if ((delta == 1 || delta == -1) && RunsReady()) {
    const Run& run = runs_.find(was)->second;
    before = delta > 0 ? run.First : run.Last->Next;
  } else if (delta < 0) {
    before = entry->Next;
    while (IsEntry(before) && before->Counter > counter) before = before->Next;
  } else {
    Entry* stop = entry->Prev;
    while (IsEntry(stop) && stop->Counter < counter) stop = stop->Prev;
    before = stop->Next;
  }
  // The entry cannot serve as its own landmark once unlinked; its successor marks the same place.
  if (before == entry) before = entry->Next;
  Unlink(entry);
  entry->Counter = counter;
  InsertBefore(entry, before);
  // FirstOne becomes the earliest node of the run of counter-1 entries that
  // holds the changed entry.
  if (counter == 1) {
    // The run for 1 is certain to exist, as the entry was just linked with that counter.
    if (RunsReady()) firstOne_ = runs_.find(1)->second.First;
    else
      for (Entry* p = entry; IsEntry(p) && p->Counter == 1; p = p->Prev) firstOne_ = p;
  }
  if (LogWanted(kLevel)) LogEntry("QzBCache.CounterChange", *entry, "<=" + std::to_string(delta));
}

void TQzBCache::MoveUp() {
  LogWrite(kLevel, "QzBCache.MoveUp");
  CounterChange(current_, 1);
}

void TQzBCache::KeyFile(Entry& entry, std::size_t at) {
  entry.Keys.resize(keys_.size());
  entry.Keys[at] = entry.Record->FieldGet(keys_[at].Field, "");
  keys_[at].Entries[entry.Keys[at]].push_back(&entry);
}

void TQzBCache::KeysFile(Entry& entry) {
  for (std::size_t at = 0; at < keys_.size(); ++at) KeyFile(entry, at);
}

// Works from the keys stored in the entry, not from its record, so it finds the right lists even
// if the record has changed since.
void TQzBCache::KeysDrop(Entry& entry) {
  for (std::size_t i = 0; i < entry.Keys.size(); ++i) {
    auto it = keys_[i].Entries.find(entry.Keys[i]);
    if (it == keys_[i].Entries.end()) continue;
    std::vector<Entry*>& list = it->second;
    std::erase(list, &entry);
    // No empty list stays behind, so a key that KeyFind meets in the map has at least one entry.
    if (list.empty()) keys_[i].Entries.erase(it);
  }
  entry.Keys.clear();
}

bool TQzBCache::KeyFind(std::string_view field, std::string_view key, Entry*& entry) {
  entry = nullptr;
  // The walk writes a line per step; with those lines wanted the walk itself answers.
  if (LogWanted(kLevel)) return false;
  std::size_t at = 0;
  while (at < keys_.size() && keys_[at].Field != field) ++at;
  if (at == keys_.size()) {
    keys_.push_back({std::string(field), {}});
    for (Entry* e = head_.Next; IsEntry(e); e = e->Next) KeyFile(*e, at);
  }
  const auto it = keys_[at].Entries.find(std::string(key));
  if (it == keys_[at].Entries.end()) {
    current_ = &head_;
    return true;
  }
  // With several entries under one key only the walk knows which comes first.
  if (it->second.size() != 1) return false;
  Entry* e = it->second.front();
  // A record can be altered through the pointer a walk handed out, without the entry being filed
  // again. The field is therefore compared once more before the index is believed.
  if (e->Record->FieldGet(field, "") != key) return false;
  current_ = entry = e;
  return true;
}

TQzBUseCache::TQzBUseCache() : Code1(std::string("К"_cp)), Code2(std::string("Г"_cp)) {}
