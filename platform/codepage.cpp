/*
 * Converts text between code page 1251 and UTF-8, UTF-16 and code page 866, and maps case, tests
 * for letters and orders texts in 1251. Case, collation and 866 work is a byte lookup in one
 * shared set of tables, built at the first call that needs it and constant from then on. The
 * Unicode conversions use the header's constexpr arrays instead, and what 1251 cannot hold comes
 * out as kUnmappable. The comparisons and the sort key rest on the same weights, so they must
 * change together.
 */
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace plat {
namespace {

// Every array is indexed by the byte as unsigned char; a plain char from 0x80 up may be negative
// and would index outside.
struct Tables {
  std::array<unsigned char, 256> upper{}, lower{};
  std::array<bool, 256> letter{};
  std::array<int, 256> weight{};          // primary collation weight, case folded
  std::array<unsigned char, 256> rank{};  // the weight's place among all weights: one byte
  std::array<int, 256> from866{};         // 1251 byte of each 866 byte, -1 if none
  std::array<int, 256> to866{};

  Tables() {
    // Each byte starts as its own upper and lower case, so whatever is never paired below passes
    // through case mapping unchanged.
    for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<unsigned char>(c);
    auto pair = [&](int up, int lo) {
      upper[lo] = static_cast<unsigned char>(up);
      lower[up] = static_cast<unsigned char>(lo);
      letter[up] = letter[lo] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c) pair(c, c + 32);
    // Letter pairs whose two cases are not 32 apart, such as 0xA8 and 0xB8.
    const int others[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
                             {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
                             {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (auto& p : others) pair(p[0], p[1]);

    // Punctuation and symbols keep byte order, before digits, before letters.
    for (int c = 0; c < 256; ++c) weight[c] = 1 + c;
    // The bands must not overlap: symbols weigh 1 to 256, digits 300 to 309, Latin letters 400 to
    // 425, Cyrillic ones from 500.
    for (int c = '0'; c <= '9'; ++c) weight[c] = 300 + (c - '0');
    for (int c = 'a'; c <= 'z'; ++c) weight[c] = weight[c - 32] = 400 + (c - 'a');
    // Cyrillic alphabet order of the lower-case letters of 1251.
    const unsigned char cyr[] = {0xE0, 0xE1, 0xE2, 0xE3, 0xB4, 0xE4, 0x90, 0x83, 0xE5, 0xB8, 0xBA, 0xE6,
                                 0xE7, 0xBE, 0xE8, 0xB3, 0xBF, 0xE9, 0xBC, 0xEA, 0xEB, 0x9A, 0xEC, 0xED,
                                 0x9C, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0x9E, 0x9D, 0xF3, 0xA2, 0xF4, 0xF5,
                                 0xF6, 0xF7, 0x9F, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    int w = 500;
    // Needs the case pairs made above. 0xE5 gets 508 and 0xB8 gets 509, and their capitals 0xC5
    // and 0xA8 get the same, so Ё follows Е directly.
    for (unsigned char lo : cyr) weight[lo] = weight[upper[lo]] = w++;
    // 256 bytes have at most 256 weights, so each weight's rank fits a byte.
    std::array<int, 256> all = weight;
    // Weights exceed a byte but their places do not: 100 symbols and 10 digits come before weight
    // 400, so 'A' and 'a' both rank 110. std::unique drops only neighbouring duplicates, hence the
    // sort first.
    std::sort(all.begin(), all.end());
    const auto distinct = std::unique(all.begin(), all.end());
    for (int c = 0; c < 256; ++c)
      rank[c] = static_cast<unsigned char>(std::lower_bound(all.begin(), distinct, weight[c]) - all.begin());

    from866.fill(-1);
    to866.fill(-1);
    for (int c = 0; c < 128; ++c) from866[c] = to866[c] = c;
    for (int b = 0x80; b < 0x100; ++b) {
      // Unicode joins the two pages: 866 byte 0xF0 is U+0401, which is 0xA8 in 1251. Box-drawing
      // characters have no 1251 byte and stay -1.
      int c = UnicodeToCp1251(kCp866High[b - 0x80]);
      if (c >= 0) {
        from866[b] = c;
        to866[c] = b;
      }
    }
  }
};

const Tables& T() {
  // A function-local static is built once even when threads race, and is ready for static
  // initializers elsewhere.
  static const Tables t;
  return t;
}

// The size of the code point picks the length: U+0416 becomes 0xD0 0x96.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

char FromUnicode(char32_t u) {
  int b = UnicodeToCp1251(u);
  // The sign is tested on the int, since a valid byte from 0x80 up may itself be negative as a
  // char.
  return b < 0 ? kUnmappable : static_cast<char>(b);
}

// Byte for byte through a table; a byte the table has no counterpart for becomes kUnmappable.
std::string Mapped(std::string_view s, const std::array<int, 256>& table) {
  std::string out(s.size(), kUnmappable);
  for (std::size_t i = 0; i < s.size(); ++i) {
    int b = table[static_cast<unsigned char>(s[i])];
    if (b >= 0) out[i] = static_cast<char>(b);
  }
  return out;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view s) {
  std::string out;
  // Each output byte uses up at least one input byte, so this room is enough.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t u;
    if (c < 0x80) {
      u = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      u = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      u = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      u = c & 0x07;
      extra = 3;
    } else {
      // A continuation byte without a lead, or 0xF8 and above, costs one mark and one byte.
      out += kUnmappable;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      u = (u << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if (!ok) {
      out += kUnmappable;
      // The byte that broke the sequence is not consumed but decoded afresh: 0xD0 0x41 gives "?A".
      i = j;
      continue;
    }
    out += FromUnicode(u);
    i = j;
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view s) {
  std::string out;
  // Only a first guess: Cyrillic letters take two bytes, but signs such as U+20AC take three and
  // the string may grow.
  out.reserve(s.size() * 2);
  for (char c : s) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::u16string Cp1251ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char c : s) out += static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf16ToCp1251(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size()) ++i, u = kUnmappable;  // surrogate pair: outside 1251
    out += FromUnicode(u);
  }
  return out;
}

std::string Cp1251ToCp866(std::string_view s) { return Mapped(s, T().to866); }

std::string Cp866ToCp1251(std::string_view s) { return Mapped(s, T().from866); }

char UpperChar(char c) { return static_cast<char>(T().upper[static_cast<unsigned char>(c)]); }
char LowerChar(char c) { return static_cast<char>(T().lower[static_cast<unsigned char>(c)]); }
bool IsLetter(char c) { return T().letter[static_cast<unsigned char>(c)]; }

std::string AnsiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string AnsiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerChar(c);
  return out;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  const auto& w = T().weight;
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Equal bytes weigh the same, and sort keys share long padded heads:
    // they are passed eight at a time.
    std::uint64_t x, y;
    while (n - i >= 8 && (std::memcpy(&x, a.data() + i, 8), std::memcpy(&y, b.data() + i, 8), x == y)) i += 8;
    // The skip can end exactly at n, where a[i] would lie past the compared part.
    if (i == n) break;
    if (a[i] == b[i]) continue;
    int d = w[static_cast<unsigned char>(a[i])] - w[static_cast<unsigned char>(b[i])];
    // Letters differing only in case give zero here, and the scan goes on.
    if (d) return d < 0 ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// One rank byte per text byte, so a shorter text stays a prefix: "Ab" and "aB" both append 110,
// 111. The text must not view into out, whose buffer the resize may move.
void AnsiSortKeyAppend(std::string& out, std::string_view text) {
  const auto& r = T().rank;
  const std::size_t at = out.size();
  out.resize(at + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[at + i] = static_cast<char>(r[static_cast<unsigned char>(text[i])]);
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
  int r = AnsiCompareText(a, b);
  // Past this point the lengths are equal and differing bytes are two cases of one letter, so b[i]
  // is in range below.
  if (r) return r;
  // Same letters: the first difference of case decides, lower case first.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    bool aLower = LowerChar(a[i]) == a[i];
    return aLower ? -1 : 1;
  }
  return 0;
}

// Agrees with AnsiCompareText returning 0, because only the two cases of a letter share a weight.
bool AnsiSameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

}  // namespace plat
