#include "library/records/QzKey.h"

#include <algorithm>
#include <utility>

namespace {

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

TQzKey::TQzKey(int minLen, int maxLen, char minChar, char maxChar) {
  minLen_ = Byte(std::min(minLen, maxLen));
  maxLen_ = Byte(std::max(minLen, maxLen));
  if (minLen_ == 0) minLen_ = 1;
  if (maxLen_ == 0) maxLen_ = 1;
  auto a = static_cast<std::uint8_t>(minChar), b = static_cast<std::uint8_t>(maxChar);
  minChar_ = std::min(a, b);
  maxChar_ = std::max(a, b);
}

TQzKey::~TQzKey() { Clear(); }

void TQzKey::Clear() { root_.reset(); }

bool TQzKey::Add(std::string_view code) {
  const auto len = code.size();
  if (len < minLen_ || len > maxLen_) return false;
  std::uint8_t seq[256];
  seq[0] = static_cast<std::uint8_t>(len);
  for (std::size_t k = 0; k < len; ++k) {
    auto c = static_cast<std::uint8_t>(code[k]);
    if (c < minChar_ || c > maxChar_) return false;
    seq[k + 1] = c;
  }
  AddAt(root_, seq, static_cast<int>(len) + 1, 0);
  return true;
}

// Adds seq[i..] into the list of level i. True when the list became full and
// was removed (its parent node is now childless).
bool TQzKey::AddAt(List& list, const std::uint8_t* seq, int count, int i) {
  const int v = seq[i];
  const bool last = i == count - 1;
  const bool lengthLevel = i == 0;
  Node* prev = nullptr;
  Node* p = list.get();
  while (p && p->Hi < v) {
    prev = p;
    p = p->Next.get();
  }
  if (p && p->Lo <= v) {
    // Found. With a child there are characters left; a childless node already
    // holds every continuation.
    if (p->Child) {
      if (!AddAt(p->Child, seq, count, i + 1)) return false;
      p->Child.reset();
    }
    return Settle(list, p, lengthLevel);
  }
  if (last) {
    Node* node = nullptr;
    const bool extendPrev = prev && !prev->Child && prev->Hi + 1 == v;
    const bool extendNext = p && !p->Child && p->Lo == v + 1;
    if (extendPrev) {
      prev->Hi = static_cast<std::uint8_t>(v);
      node = prev;
    }
    if (extendNext) {
      if (node) {  // both touch now: one range
        prev->Hi = p->Hi;
        prev->Next = std::move(p->Next);
      } else {
        p->Lo = static_cast<std::uint8_t>(v);
        node = p;
      }
    }
    if (!node) {
      auto fresh = std::make_unique<Node>();
      fresh->Lo = fresh->Hi = static_cast<std::uint8_t>(v);
      List& slot = prev ? prev->Next : list;
      fresh->Next = std::move(slot);
      slot = std::move(fresh);
      node = slot.get();
    }
    return Settle(list, node, lengthLevel);
  }
  // A new value with the rest of the code below it.
  auto fresh = std::make_unique<Node>();
  fresh->Lo = fresh->Hi = static_cast<std::uint8_t>(v);
  List& slot = prev ? prev->Next : list;
  fresh->Next = std::move(slot);
  slot = std::move(fresh);
  Node* node = slot.get();
  if (!AddAt(node->Child, seq, count, i + 1)) return false;
  node->Child.reset();  // only one character is allowed: the value is full at once
  return Settle(list, node, lengthLevel);
}

// Joins a childless node with touching childless neighbours and removes a list
// (below level 0) that now covers every character. True when removed.
bool TQzKey::Settle(List& list, Node* node, bool lengthLevel) const {
  if (node->Child) return false;
  Node* prev = nullptr;
  for (Node* q = list.get(); q != node; q = q->Next.get()) prev = q;
  Node* next = node->Next.get();
  if (next && !next->Child && next->Lo == node->Hi + 1) {
    node->Hi = next->Hi;
    node->Next = std::move(next->Next);
  }
  if (prev && !prev->Child && prev->Hi + 1 == node->Lo) {
    prev->Hi = node->Hi;
    prev->Next = std::move(node->Next);  // frees node
    node = prev;
  }
  if (!lengthLevel && node->Lo == minChar_ && node->Hi == maxChar_) {
    list.reset();
    return true;
  }
  return false;
}

// Walks one level in ascending order for the lowest free value. The lowest
// free code is taken even when it lies below values that have continuations
// (codes 15 and 16 alone give 0, and 0-9 with 10-14 give 00).
bool TQzKey::FreeAt(const Node* list, int level, int length, std::string& path, std::string& out) const {
  const int lo = level == 0 ? minLen_ : minChar_;
  const int hi = level == 0 ? maxLen_ : maxChar_;
  int cand = lo;
  for (const Node* p = list; p; p = p->Next.get()) {
    if (p->Lo > cand) break;
    if (p->Child) {
      if (level == 0) {
        std::string sub;
        if (FreeAt(p->Child.get(), 1, p->Lo, sub, out)) return true;
      } else {
        path.push_back(static_cast<char>(p->Lo));
        if (FreeAt(p->Child.get(), level + 1, length, path, out)) return true;
        path.pop_back();
      }
    } else if (p->Hi >= hi) {
      return false;
    }
    cand = p->Hi + 1;
    if (cand > hi) return false;
  }
  if (level == 0) {
    out.assign(static_cast<std::size_t>(cand), static_cast<char>(minChar_));
  } else {
    out = path;
    out += static_cast<char>(cand);
    out.append(static_cast<std::size_t>(length - level), static_cast<char>(minChar_));
  }
  return true;
}

void TQzKey::FirstFree(std::string& code) const {
  code.clear();
  std::string path;
  if (!FreeAt(root_.get(), 0, 0, path, code)) code.clear();
}

std::string TQzKey::FirstFree() const {
  std::string code;
  FirstFree(code);
  return code;
}

void TQzKey::RangesOf(const Node* list, int depth, int length, std::string& path, std::string& out) const {
  const auto lo = static_cast<char>(minChar_), hi = static_cast<char>(maxChar_);
  for (const Node* p = list; p; p = p->Next.get()) {
    if (p->Child) {
      path.push_back(static_cast<char>(p->Lo));
      RangesOf(p->Child.get(), depth + 1, length, path, out);
      path.pop_back();
    } else if (depth == length && p->Lo == p->Hi) {
      out += path;
      out += static_cast<char>(p->Lo);
      out += ',';
    } else {
      const auto rest = static_cast<std::size_t>(length - depth);
      out += path;
      out += static_cast<char>(p->Lo);
      out.append(rest, lo);
      out += '-';
      out += path;
      out += static_cast<char>(p->Hi);
      out.append(rest, hi);
      out += ',';
    }
  }
}

void TQzKey::RangesText(std::string& text) const {
  text.clear();
  for (const Node* n = root_.get(); n; n = n->Next.get()) {
    if (n->Child) {
      std::string path;
      RangesOf(n->Child.get(), 1, n->Lo, path, text);
    } else {
      text.append(n->Lo, static_cast<char>(minChar_));
      text += '-';
      text.append(n->Hi, static_cast<char>(maxChar_));
      text += ',';
    }
  }
  if (!text.empty()) text.pop_back();
}

std::string TQzKey::RangesText() const {
  std::string text;
  RangesText(text);
  return text;
}

int TQzKey::NodeCount() const {
  int n = 0;
  auto count = [&](auto&& self, const Node* list) -> void {
    for (const Node* p = list; p; p = p->Next.get()) {
      ++n;
      self(self, p->Child.get());
    }
  };
  count(count, root_.get());
  return n;
}
