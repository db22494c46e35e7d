#pragma once
// The record cache of a record-type object: whole records found before, kept
// in a ring ordered by how often each was used, so that repeated look-ups by
// key are answered from memory while the file is unchanged. Entries stand in
// falling counter order from the head; among equal counters the most recently
// added or raised comes first. There is no limit on the number of entries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/records/QzBase.h"

class TQzBCache {
 public:
  struct Entry {
    std::int32_t Counter = 0;
    std::unique_ptr<TQzBase> Record;  // the record's fields; owned
    std::int32_t Pos = 0;             // block offset of the record's first block
    Entry* Prev = nullptr;
    Entry* Next = nullptr;
    std::vector<std::string> Keys;  // the entry's key in each key index, as filed there
  };

  TQzBCache();
  virtual ~TQzBCache();
  TQzBCache(const TQzBCache&) = delete;
  TQzBCache& operator=(const TQzBCache&) = delete;

  // Deletes every entry.
  void Clear();
  // Cursor walks; each gives the record object of the entry reached and is
  // true when that is an entry (false on the head). Without a cursor Next
  // starts at the first entry and Prev at the head.
  bool First(TQzBase*& record);
  bool Next(TQzBase*& record);
  bool Prev(TQzBase*& record);
  // The cursor entry takes over the record's fields (moved: the given object's
  // list becomes empty; otherwise copied) and its block position. The record's
  // sizes become the cache's sizes either way.
  void Update(TQzBase& record, bool move);
  // Removes the cursor entry; the cursor goes to the node that followed.
  void Delete();
  // A new entry holding the record with that use counter.
  Entry* Add(std::int32_t counter, TQzBase& record, bool move);
  // Raises or lowers an entry's counter and moves it to its place.
  void CounterChange(Entry* entry, std::int32_t delta);
  // The cursor entry used once more.
  void MoveUp();
  // Look-up by key without walking: the entry whose first value of the field
  // is the key, leaving the cursor where a walk from First would leave it (on
  // that entry, or on the head when there is none). False when the index
  // cannot tell for sure (several entries share the key, or the walk's log
  // lines are wanted); the caller walks then. An index per field is built on
  // first use and kept in step with every change of the entries.
  bool KeyFind(std::string_view field, std::string_view key, Entry*& entry);

  Entry* Current() const { return current_; }
  Entry* FirstOne() const { return firstOne_; }
  const Entry* Head() const { return &head_; }
  bool IsEntry(const Entry* node) const { return node && node != &head_; }
  bool Empty() const { return head_.Next == &head_; }
  // Header size and block size of the records last stored (0 at creation).
  std::int32_t HeaderSize() const { return headerSize_; }
  std::int32_t RecordSize() const { return recordSize_; }
  void SizesSet(std::int32_t headerSize, std::int32_t recordSize);

 private:
  void SizesTake(const TQzBase& record, const char* who);
  void Take(Entry& entry, TQzBase& record, bool move);
  void Unlink(Entry* node);
  void InsertBefore(Entry* node, Entry* before);
  bool Rise(const Entry* a, const Entry* b) const { return IsEntry(a) && IsEntry(b) && a->Counter < b->Counter; }
  bool RunsReady();
  void LogEntry(const std::string& lead, Entry& entry, const std::string& delta = {});
  void KeyFile(Entry& entry, std::size_t at);
  void KeysFile(Entry& entry);
  void KeysDrop(Entry& entry);

  struct KeyIndex {
    std::string Field;
    std::unordered_map<std::string, std::vector<Entry*>> Entries;
  };

  Entry head_;
  Entry* firstOne_;
  Entry* current_ = nullptr;
  std::int32_t headerSize_ = 0;
  std::int32_t recordSize_ = 0;
  std::vector<KeyIndex> keys_;

  // While no entry has a larger counter than the one before it, each counter
  // value stands in one run, and runs_ keeps the first and last entry of each:
  // where a walk past a run would stop is then known without the walk. A ring
  // out of that order (entries of counter 0 or below, added behind the
  // counter-1 run) is walked as it stands; runs_ is made again once it is in
  // order.
  struct Run {
    Entry* First = nullptr;
    Entry* Last = nullptr;
  };
  std::unordered_map<std::int32_t, Run> runs_;
  std::size_t rises_ = 0;  // neighbouring entries whose later one has the larger counter
  bool runsKept_ = true;   // runs_ describes the ring
};

// The cache of a record-type object with its two key field codes (К of
// ordinary records, Г of group records, by default).
class TQzBUseCache : public TQzBCache {
 public:
  TQzBUseCache();
  std::string Code1;
  std::string Code2;
};
