#pragma once
// A list of 1251 texts with one attached value each, optionally kept sorted.
// Sorting and look-up use the Cyrillic-aware comparisons of codepage.h: case
// ignored unless CaseSensitive. Equal texts keep the order they were added in.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class StringList {
 public:
  enum class Duplicates { Ignore, Accept, Error };

  StringList() = default;
  StringList(const StringList&);
  StringList& operator=(const StringList&);
  virtual ~StringList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::string& operator[](int i) const { return items_.at(i).text; }
  const std::string& Get(int i) const { return items_.at(i).text; }
  // Replaces a text; a sorted list moves it to its place.
  void Set(int i, std::string_view text);
  std::intptr_t Data(int i) const { return items_.at(i).data; }
  void SetData(int i, std::intptr_t data);

  // Returns the index of the new item; with Duplicates::Ignore on a sorted
  // list an equal text is not added and its index is returned; with Error -1.
  int Add(std::string_view text, std::intptr_t data = 0);
  void Insert(int i, std::string_view text, std::intptr_t data = 0);
  void Delete(int i);
  void Clear();
  void Assign(const StringList& other);
  void AddStrings(const StringList& other);

  int IndexOf(std::string_view text) const;
  int IndexOfData(std::intptr_t data) const;
  // Sorted lists: binary search; index is the match or the place of insertion.
  bool Find(std::string_view text, int& index) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool cs);
  Duplicates DuplicatesMode() const { return dup_; }
  void SetDuplicates(Duplicates d) { dup_ = d; }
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
  std::function<void()> OnChange;
  // Fires at once when the list is emptied, inside updates too: a view's
  // selection and scroll position belong to the old items.
  std::function<void()> OnCleared;

  struct Item {
    std::string text;
    std::intptr_t data = 0;
  };
  const std::vector<Item>& Items() const { return items_; }

 protected:
  void Changed();

 private:
  int UpperBound(std::string_view text) const;
  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  Duplicates dup_ = Duplicates::Accept;
  int update_ = 0;
  bool pending_ = false;
};

}  // namespace plat

#pragma GCC visibility pop
