#pragma once
// A list of 1251 texts with one attached value each, optionally kept sorted.
// Sorting and look-up use the Cyrillic-aware comparisons of codepage.h: case
// ignored unless CaseSensitive. Equal texts keep the order they were added in.
// A long sorted list is best filled with AddLater: the texts so added are put
// in their places together when the list is next read, so that filling it
// costs n log n instead of moving every later text at each insert.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// The first of equal texts among many (equal to the byte), in one array by
// open addressing: a long list's texts do not fit the cache, and a table of
// nodes would miss it at every look-up. Texts are added with indexes below
// `count`; their bytes must stay while it is used.
class FirstTexts {
 public:
  explicit FirstTexts(std::size_t count);
  // The index given with the first equal text added; this text's own index
  // when none was (it is then added).
  std::int32_t Add(std::string_view text, std::int32_t index);
  // The index given with the equal text added, or -1.
  std::int32_t Find(std::string_view text) const;
  // Find of each text, in order. Many look-ups in a table larger than the
  // cache wait mostly for memory: these fetch ahead what later ones read.
  std::vector<std::int32_t> FindAll(const std::vector<std::string_view>& texts) const;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t index = -1;
  };
  Slot& Place(std::string_view text, std::uint32_t hash) const;
  mutable std::vector<Slot> slots_;      // eight bytes each: the probes stay in few lines
  std::vector<std::string_view> texts_;  // by index
  std::size_t mask_;
};

class StringList {
 public:
  enum class Duplicates { Ignore, Accept, Error };

  StringList() = default;
  StringList(const StringList&);
  StringList& operator=(const StringList&);
  virtual ~StringList() = default;

  int Count() const;
  bool Empty() const { return items_.empty() && later_.empty(); }
  const std::string& operator[](int i) const { return Settled().at(i).text; }
  const std::string& Get(int i) const { return Settled().at(i).text; }
  // Replaces a text; a sorted list moves it to its place.
  void Set(int i, std::string_view text);
  std::intptr_t Data(int i) const { return Settled().at(i).data; }
  void SetData(int i, std::intptr_t data);

  // Returns the index of the new item; with Duplicates::Ignore on a sorted
  // list an equal text is not added and its index is returned; with Error -1.
  int Add(std::string_view text, std::intptr_t data = 0);
  // Add without the index: the list ends as after the same Adds, in the same
  // order, but a sorted list places the texts only when it is next read.
  void AddLater(std::string text, std::intptr_t data = 0);
  void Insert(int i, std::string_view text, std::intptr_t data = 0);
  void Delete(int i);
  void Clear();
  void Assign(const StringList& other);
  void AddStrings(const StringList& other);

  // Calls fn with each text, in no order: the texts added later are not put
  // in their places first. For a reader of the texts that wants no order.
  template <class Fn>
  void ForEachUnordered(Fn fn) const {
    if (dup_ != Duplicates::Accept) Settled();  // the repeats it drops are gone first
    for (const Item& it : items_) fn(it.text);
    for (const Item& it : later_) fn(it.text);
  }

  int IndexOf(std::string_view text) const;
  int IndexOfData(std::intptr_t data) const;
  // Sorted lists: binary search; index is the match or the place of insertion.
  bool Find(std::string_view text, int& index) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool cs);
  Duplicates DuplicatesMode() const { return dup_; }
  void SetDuplicates(Duplicates d) {
    Settled();
    dup_ = d;
  }
  void Sort();
  int Compare(std::string_view a, std::string_view b) const;

  // Lines joined by "\r\n", each followed by one; SetText splits at \r\n, \n or \r.
  std::string Text() const;
  void SetText(std::string_view text);
  // Lines joined by a separator, without a trailing one.
  std::string Join(std::string_view sep) const;

  // Nested; OnChange fires once when the outermost update ends (and on every
  // change outside updates).
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return update_; }
  // Counts the changes of the texts: what a reader derived from them still
  // holds while the count stays the same.
  std::uint64_t ChangeCount() const { return changes_; }
  std::function<void()> OnChange;
  // Fires at once when the list is emptied, inside updates too: a view's
  // selection and scroll position belong to the old items.
  std::function<void()> OnCleared;

  struct Item {
    std::string text;
    std::intptr_t data = 0;
  };
  const std::vector<Item>& Items() const { return Settled(); }

 protected:
  void Changed();

 private:
  int UpperBound(std::string_view text) const;
  // Sorts by Compare, equal texts in the order they are in.
  void SortStable(std::vector<Item>& items) const;
  // Puts the texts of AddLater in their places; reading does it first.
  const std::vector<Item>& Settled() const;
  std::vector<Item>& Settled() { return const_cast<std::vector<Item>&>(std::as_const(*this).Settled()); }
  mutable std::vector<Item> items_;
  mutable std::vector<Item> later_;  // added by AddLater to a sorted list, not yet placed
  bool sorted_ = false;
  bool caseSensitive_ = false;
  Duplicates dup_ = Duplicates::Accept;
  int update_ = 0;
  bool pending_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace plat

#pragma GCC visibility pop
