#include "library/lists/QzColLiSortKey.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/base/QzSys.h"
#include "library/lists/QzColLi.h"
#include "platform/codepage.h"

// ---------------------------------------------------------------- key routines

namespace qzcolli {

bool AllDigits(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

int Digits(std::int64_t n) {
  if (n < 0) n = -n;
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// n in decimal, left-padded with zeros to width or cut to its last digits; a
// negative number keeps its "-" in front, inside the width.
void ZeroPadTo(std::string& out, std::int64_t n, int width) {
  if (n < 0) {
    out += '-';
    n = -n;
    --width;
  }
  if (width <= 0) return;
  char buf[24];
  char* end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  const std::size_t len = std::size_t(end - buf), w = std::size_t(width);
  if (len >= w) {
    out.append(end - w, w);
  } else {
    out.append(w - len, '0');
    out.append(buf, len);
  }
}

std::string ZeroPad(std::int64_t n, int width) {
  std::string t;
  ZeroPadTo(t, n, width);
  return t;
}

// The place numbers of row keys stand in fixed widths between separators:
// while the text comparison orders the digits as numbers, such texts sort
// as their numbers do, which compare much faster as integers.
bool DigitsInOrder() {
  static const bool inOrder = [] {
    for (char d = '0'; d < '9'; ++d)
      if (plat::AnsiCompareText(std::string(1, d), std::string(1, char(d + 1))) >= 0) return false;
    return true;
  }();
  return inOrder;
}

// Splits a padded number key at its point.
void KeySplit(std::string_view key, std::string& intPart, std::string& fracPart) {
  std::size_t p = key.find('.');
  intPart = std::string(key.substr(0, p));
  fracPart = p == std::string_view::npos ? std::string() : std::string(key.substr(p + 1));
}

// The 64-bit integer of a text: one sign, then digits up to another character.
std::int64_t TextToInt64(std::string_view t) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  std::int64_t v = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && v < (std::int64_t(1) << 58); ++i) v = v * 10 + (t[i] - '0');
  return neg ? -v : v;
}

// Older builds' decimal key parts: blanks become zeros, split at "," or ".".
void ZeroKeyParts(std::string_view text, std::string& intPart, std::string& fracPart) {
  std::string t = StrReplaceChar(text, ' ', '0');
  std::size_t p = t.find_first_of(".,");
  intPart = t.substr(0, p);
  fracPart = p == std::string::npos ? std::string() : t.substr(p + 1);
}

std::string ZeroKeyPad(std::string_view intPart, std::string_view fracPart, int intWidth, int fracWidth) {
  std::string k = StrPadLeft(intPart, '0', intWidth);
  if (fracWidth > 0) {
    k += '.';
    k += StrPadRight(fracPart, '0', fracWidth);
  }
  return k;
}

}  // namespace qzcolli

using namespace qzcolli;

void NumberSortKey(std::string_view text, std::string& intPart, std::string& fracPart) {
  if (AllDigits(text)) {
    intPart = std::string(text);
    fracPart.clear();
    return;
  }
  std::string out;
  bool point = false, minus = false;
  for (char c : text) {
    if (c == '.' || c == ',') {
      if (!point) out += '.';
      point = true;
    } else if (c == '-') {
      if (out.empty()) {
        out += ' ';
        minus = true;
      }
    } else if (c >= '0' && c <= '9') {
      out += minus ? char('9' - (c - '0')) : c;
    }
  }
  KeySplit(out, intPart, fracPart);
}

std::string NumberKeyPad(std::string_view intPart, std::string_view fracPart, int intWidth, int fracWidth) {
  if (intWidth <= 0) return std::string();
  bool negative = !intPart.empty() && intPart[0] == ' ';
  char pad = negative ? '9' : '0';
  std::string k;
  if (negative) {
    k = ' ';
    k += StrPadLeft(intPart.substr(1), pad, intWidth - 1);
  } else {
    k = StrPadLeft(intPart, pad, intWidth);
  }
  if (fracWidth > 0) {
    k += '.';
    k += StrPadRight(fracPart, pad, fracWidth);
  }
  return k;
}
