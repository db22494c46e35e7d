#pragma once
// TQzKey: a set of codes (short 1251 texts) kept as a tree of character
// ranges that merge as they fill, so that every code of a large file fits in
// a few nodes. It yields the first code not in the set (shortest allowed
// length first, then the lowest characters) and writes the set as ranges.
//
// Levels: level 0 holds code lengths; below a length node, level k holds the
// k-th character of codes of that length. A node [Lo..Hi] without a child
// stands for every code continuing its path with a value Lo..Hi (and anything
// after it); a node with a child stands for one value (Lo = Hi) and its child
// tells which continuations are in the set. Ranges of a list are disjoint and
// ascending; touching childless neighbours are one range; a list below level 0
// never is one childless range over every allowed character (it is removed and
// its parent becomes childless, that is full).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class TQzKey {
 public:
  // Each pair is put in order; a minimum length of 0 becomes 1. Lengths are
  // bytes (codes have at most 255 characters); characters are 1251 bytes.
  TQzKey(int minLen, int maxLen, char minChar, char maxChar);
  ~TQzKey();
  TQzKey(const TQzKey&) = delete;
  TQzKey& operator=(const TQzKey&) = delete;

  void Clear();
  // False, and nothing added, when the code's length or one of its characters
  // lies outside the bounds.
  bool Add(std::string_view code);
  // The first free code; empty when every allowed code is in the set.
  void FirstFree(std::string& code) const;
  std::string FirstFree() const;
  // The set as ranges separated by "," (a code alone, or first-last); empty
  // for an empty set.
  void RangesText(std::string& text) const;
  std::string RangesText() const;

  int MinLen() const { return minLen_; }
  int MaxLen() const { return maxLen_; }
  char MinChar() const { return static_cast<char>(minChar_); }
  char MaxChar() const { return static_cast<char>(maxChar_); }
  // Nodes in the tree (the set's size in memory).
  int NodeCount() const;

 private:
  struct Node {
    std::uint8_t Lo = 0;
    std::uint8_t Hi = 0;
    std::unique_ptr<Node> Next;
    std::unique_ptr<Node> Child;
    ~Node() {  // a list is freed along Next without recursion
      while (Next) Next = std::move(Next->Next);
    }
  };
  using List = std::unique_ptr<Node>;

  bool AddAt(List& list, const std::uint8_t* seq, int count, int i);
  bool Settle(List& list, Node* node, bool lengthLevel) const;
  bool FreeAt(const Node* list, int level, int length, std::string& path, std::string& out) const;
  void RangesOf(const Node* list, int depth, int length, std::string& path, std::string& out) const;

  std::uint8_t minLen_, maxLen_, minChar_, maxChar_;
  List root_;
};
