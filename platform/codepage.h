#pragma once
// Code pages of the suite: every text inside is a byte string in code page 1251
// (one byte a character). Conversions happen only at the edges: UTF-8 for file
// names, arguments and UTF-8 XML, UTF-16 for the window toolkit, 866 for dBase
// and bank files.
#pragma GCC visibility push(default)

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Unicode of the bytes 0x80..0xFF of code page 1251 (0x98, unassigned, maps to U+0098).
inline constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Unicode of the bytes 0x80..0xFF of code page 866.
inline constexpr char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

constexpr char32_t Cp1251ToUnicode(unsigned char c) { return c < 0x80 ? char32_t(c) : char32_t(kCp1251High[c - 0x80]); }

// The 1251 byte of a code point, or -1 when 1251 has none.
constexpr int UnicodeToCp1251(char32_t u) {
  if (u < 0x80) return int(u);
  for (int i = 0; i < 128; ++i)
    if (kCp1251High[i] == u) return 0x80 + i;
  return -1;
}

// Texts from outside that 1251 cannot hold get this byte in place of the character.
inline constexpr char kUnmappable = '?';

std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view text);
std::u16string Cp1251ToUtf16(std::string_view text);
std::string Utf16ToCp1251(std::u16string_view text);
std::string Cp1251ToCp866(std::string_view text);
std::string Cp866ToCp1251(std::string_view text);

// Case of 1251 letters, Latin and Cyrillic (Ё/ё and the other Cyrillic letters of 1251 included).
char UpperChar(char c);
char LowerChar(char c);
std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);
bool IsLetter(char c);

// Locale comparisons: letters in alphabet order (Ё after Е), digits before
// letters, case ignored (CompareText) or deciding only ties, lower case first
// (CompareStr). Results <0, 0, >0.
int AnsiCompareText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Appends the text's sort key: bytes that compare as std::string compares them
// (unsigned, then the shorter first) exactly as AnsiCompareText compares the
// texts. Many compares of the same texts then cost a memcmp each.
void AnsiSortKeyAppend(std::string& out, std::string_view text);

namespace detail {

template <std::size_t N>
struct Utf8Lit {
  char bytes[N]{};
  consteval Utf8Lit(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <std::size_t N>
struct Cp1251Buf {
  char bytes[N]{};
  std::size_t size = 0;
};

// Fails to compile (throws in a constant expression) on bad UTF-8 or on a
// character that code page 1251 lacks.
template <std::size_t N>
consteval Cp1251Buf<N> ToCp1251(const Utf8Lit<N>& in) {
  Cp1251Buf<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {
    unsigned char c = static_cast<unsigned char>(in.bytes[i]);
    char32_t u;
    int extra;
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
    } else throw "invalid UTF-8 in a literal";
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
      if (i + 1 >= N) throw "truncated UTF-8 in a literal";
      unsigned char d = static_cast<unsigned char>(in.bytes[i]);
      if ((d & 0xC0) != 0x80) throw "invalid UTF-8 in a literal";
      u = (u << 6) | (d & 0x3F);
    }
    int b = UnicodeToCp1251(u);
    if (b < 0) throw "character outside code page 1251 in a literal";
    out.bytes[out.size++] = static_cast<char>(b);
  }
  out.bytes[out.size] = 0;
  return out;
}

template <Utf8Lit S>
struct Cp1251Const {
  static constexpr auto value = ToCp1251(S);
};

}  // namespace detail

namespace literals {
// "Текст"_cp: a UTF-8 source literal as zero-terminated 1251 bytes, converted at compile time.
template <detail::Utf8Lit S>
constexpr std::string_view operator""_cp() {
  return std::string_view(detail::Cp1251Const<S>::value.bytes, detail::Cp1251Const<S>::value.size);
}
// The literal's bytes as a string, where a call or a sum needs one.
inline std::string S(std::string_view text) { return std::string(text); }
}  // namespace literals

}  // namespace plat

using namespace plat::literals;

#pragma GCC visibility pop
