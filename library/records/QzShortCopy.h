#pragma once
// Codes and values are a few bytes: copied in at most two overlapping moves
// each, not through a call.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qzb {

inline void CopyShort(char* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4 && n < 8) {
    std::uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, n);
  }
}

// A text into a string that mostly holds one as long already (a field node
// taken again from the pool holds what it held before): then copied over in
// place.
inline void TextPut(std::string& to, std::string_view from) {
  if (to.size() != from.size() || from.size() > 16) {
    to.assign(from);
  } else if (to.data() != from.data()) {
    CopyShort(to.data(), from.data(), from.size());
  }
}

}  // namespace qzb
