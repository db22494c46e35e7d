/*
 * Provides shared helpers for cutting byte texts, for decimal numbers held as texts and for a date
 * and time packed into 16-bit words. Number texts are read by TextToNum into a long double, added
 * or subtracted, and written back by NumToText; the NumStr sums and differences are built on that
 * round trip, while NumStrCompare works on the digits themselves. Reading, rounding, the minus
 * sign and one stamp format follow the settings from QzBuildGet().sys, looked up on each use. Fast
 * routes such as ReadShort, FixedNear and Significant18 sit ahead of slower general ones and must
 * give the same digits.
 */
#include "library/base/QzSys.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/system.h"

// ---- Integers and choices ----

int IfThenInt(bool flag, int a, int b) { return flag ? a : b; }
std::string IfThenStr(bool flag, std::string_view a, std::string_view b) { return std::string(flag ? a : b); }
int IntMax(int a, int b) { return a > b ? a : b; }
int IntMin(int a, int b) { return a < b ? a : b; }

int TextToInt(std::string_view text) {
  std::size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  std::uint32_t v = 0;
  // Unsigned arithmetic wraps modulo 2^32, so a number that is too long gives a defined value
  // instead of signed overflow: "4294967297" gives 1. Reading stops at the first byte that is not
  // a digit, so "12a" gives 12 and "a" gives 0; a text with a leading blank also gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10u + std::uint32_t(text[i] - '0');
  // Negating the unsigned value lets "-2147483648" come out right, though its positive counterpart
  // does not fit an int.
  if (neg) v = 0u - v;
  return static_cast<int>(v);
}

std::string IntToText(std::int64_t n) { return std::to_string(n); }

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// ---- Characters and cutting ----

namespace {

// Brings a count into 0..len, so the cutting functions below accept a negative or oversized count
// and substr never gets a start beyond the end, which would throw.
std::size_t Clamp(int n, std::size_t len) {
  if (n <= 0) return 0;
  return std::size_t(n) < len ? std::size_t(n) : len;
}

bool InSet(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

std::string StrOfChar(char c, int n) { return n > 0 ? std::string(std::size_t(n), c) : std::string(); }
std::string StrLeft(std::string_view t, int n) { return std::string(t.substr(0, Clamp(n, t.size()))); }
std::string StrRight(std::string_view t, int n) { return std::string(t.substr(t.size() - Clamp(n, t.size()))); }
std::string StrDropLeft(std::string_view t, int n) { return std::string(t.substr(Clamp(n, t.size()))); }
std::string StrDropRight(std::string_view t, int n) { return std::string(t.substr(0, t.size() - Clamp(n, t.size()))); }
// The right cut counts on what the left cut leaves: "abcd" with 1 and 2 gives "b".
std::string StrDropBoth(std::string_view t, int n, int m) { return StrDropRight(StrDropLeft(t, n), m); }

std::string StrPadRight(std::string_view t, char c, int n) {
  if (n <= 0) return {};
  if (t.size() >= std::size_t(n)) return std::string(t.substr(0, std::size_t(n)));
  return std::string(t) + std::string(std::size_t(n) - t.size(), c);
}

std::string StrPadLeft(std::string_view t, char c, int n) {
  if (n <= 0) return {};
  // Here the right end survives a cut: "12345" at 3 gives "345". Number formatting that must not
  // lose leading digits has to widen n first, as Pad does.
  if (t.size() >= std::size_t(n)) return std::string(t.substr(t.size() - std::size_t(n)));
  return std::string(std::size_t(n) - t.size(), c) + std::string(t);
}

std::string StrTrim(std::string_view t) {
  std::size_t b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = t.find_last_not_of(' ');
  return std::string(t.substr(b, e - b + 1));
}

std::string StrTakeWhile(std::string_view t, std::string_view set) {
  std::size_t i = 0;
  while (i < t.size() && InSet(t[i], set)) ++i;
  return std::string(t.substr(0, i));
}

std::string StrAfterLeadRun(std::string_view t, std::string_view set) {
  std::size_t i = 0;
  while (i < t.size() && InSet(t[i], set)) ++i;
  return std::string(t.substr(i));
}

std::string StrRemoveChars(std::string_view t, std::string_view set) {
  std::string r;
  r.reserve(t.size());
  for (char c : t)
    if (!InSet(c, set)) r += c;
  return r;
}

bool StrHasAnyChar(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  for (char c : a)
    if (InSet(c, b)) return true;
  return false;
}

std::string StrReplaceChar(std::string_view t, char from, char to) {
  std::string r(t);
  for (char& c : r)
    if (c == from) c = to;
  return r;
}

std::string StrFirstUpper(std::string_view t) {
  std::string r(t);
  if (!r.empty()) r[0] = plat::UpperChar(r[0]);
  return r;
}

char UpCaseChar(char c) { return plat::UpperChar(c); }
std::string StrToUpper(std::string_view t) { return plat::AnsiUpper(t); }

char StrCharAt(std::string_view t, int pos, char def) {
  if (pos < 1 || std::size_t(pos) > t.size()) return def;
  return t[std::size_t(pos) - 1];
}

char StrCharFromEnd(std::string_view t, int n, char def) {
  if (n < 1 || std::size_t(n) > t.size()) return def;
  return t[t.size() - std::size_t(n)];
}

int StrFirstPos(std::string_view t, std::string_view sub) {
  // Positions are 1-based with 0 for not found; an empty sub is found at 1 here and one past the
  // end in StrLastPos.
  if (sub.empty()) return 1;
  std::size_t p = t.find(sub);
  return p == std::string_view::npos ? 0 : int(p) + 1;
}

int StrLastPos(std::string_view t, std::string_view sub) {
  if (sub.empty()) return int(t.size()) + 1;
  std::size_t p = t.rfind(sub);
  return p == std::string_view::npos ? 0 : int(p) + 1;
}

int StrCharPos(std::string_view t, char c) {
  std::size_t p = t.find(c);
  return p == std::string_view::npos ? 0 : int(p) + 1;
}

std::string StrBefore(std::string_view t, std::string_view sub) {
  std::size_t p = t.find(sub);
  // With no separator found, the whole text counts as lying before it, and StrAfter gives an empty
  // text.
  return std::string(p == std::string_view::npos ? t : t.substr(0, p));
}

std::string StrAfter(std::string_view t, std::string_view sub) {
  std::size_t p = t.find(sub);
  return p == std::string_view::npos ? std::string() : std::string(t.substr(p + sub.size()));
}

std::string StrBeforeLast(std::string_view t, std::string_view sub) {
  std::size_t p = t.rfind(sub);
  // Searching from the end swaps the result for a missing separator: empty here, the whole text
  // from StrAfterLast. The single-character pair StrBeforeLastChar and StrAfterLastChar does the
  // opposite, so the two pairs are not interchangeable.
  return p == std::string_view::npos ? std::string() : std::string(t.substr(0, p));
}

std::string StrAfterLast(std::string_view t, std::string_view sub) {
  std::size_t p = t.rfind(sub);
  return std::string(p == std::string_view::npos ? t : t.substr(p + sub.size()));
}

std::string StrBeforeChar(std::string_view t, char c) {
  std::size_t p = t.find(c);
  return std::string(p == std::string_view::npos ? t : t.substr(0, p));
}

std::string StrAfterChar(std::string_view t, char c) {
  std::size_t p = t.find(c);
  return p == std::string_view::npos ? std::string() : std::string(t.substr(p + 1));
}

std::string StrBeforeLastChar(std::string_view t, char c) {
  std::size_t p = t.rfind(c);
  return std::string(p == std::string_view::npos ? t : t.substr(0, p));
}

std::string StrAfterLastChar(std::string_view t, char c) {
  std::size_t p = t.rfind(c);
  return p == std::string_view::npos ? std::string() : std::string(t.substr(p + 1));
}

std::string StrAfterFirstOfSet(std::string_view t, std::string_view set) {
  std::size_t p = t.find_first_of(set);
  return p == std::string_view::npos ? std::string() : std::string(t.substr(p + 1));
}

namespace {

// Moves the text before the separator to head and leaves what follows it in t. The last token
// returns false with t emptied, so a loop must still use head after false: "a;b" gives "a" with
// true, then "b" with false.
bool TakeToken(std::string& head, std::string& t, std::size_t pos, std::size_t sepLen) {
  if (pos == std::string::npos) {
    head = std::move(t);
    t.clear();
    return false;
  }
  std::string rest = t.substr(pos + sepLen);
  head = t.substr(0, pos);
  t = std::move(rest);
  return true;
}

}  // namespace

bool StrNextToken(std::string& head, std::string& t, std::string_view sub) {
  return TakeToken(head, t, t.find(sub), sub.size());
}

bool StrNextTokenChar(std::string& head, std::string& t, char c) { return TakeToken(head, t, t.find(c), 1); }

bool StrNextTokenSet(std::string& head, std::string& t, std::string_view set) {
  return TakeToken(head, t, set.empty() ? std::string::npos : t.find_first_of(set), 1);
}

std::string StrNextToken(std::string& t, std::string_view sub) {
  std::string head;
  StrNextToken(head, t, sub);
  return head;
}

std::string StrNextTokenChar(std::string& t, char c) {
  std::string head;
  StrNextTokenChar(head, t, c);
  return head;
}

// Cuts around the first run of digits: "ab12cd" leaves "ab" in t, "12" in digits and "cd" in
// after. Without digits t stays whole.
void StrSplitDigits(std::string& t, std::string& after, std::string& digits) {
  std::size_t b = t.find_first_of("0123456789");
  if (b == std::string::npos) {
    after.clear();
    digits.clear();
    return;
  }
  std::size_t e = t.find_first_not_of("0123456789", b);
  if (e == std::string::npos) e = t.size();
  digits = t.substr(b, e - b);
  after = t.substr(e);
  t.resize(b);
}

std::string StrLastField(std::string_view line) {
  if (line.empty()) return {};
  return StrAfterLastChar(line, line[0]);
}

std::vector<std::string> StrFieldsLed(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  const char sep = text[0];
  for (std::size_t from = 1;;) {
    const std::size_t at = text.find(sep, from);
    // Empty fields are kept: ";a;;b" gives "a", "" and "b", and ";" alone gives one empty field.
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return parts;
}

std::string PathAddSlash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') return std::string(path);
  return std::string(path) + '\\';
}

// ---- Decimal number texts ----

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten, each exact in a long double.
constexpr long double kTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};

// The whole number nearest to x, 0 <= x < 10^15 (a tie either way; the
// callers refuse one): 2^63 added, rounded to nearest as every sum here is,
// leaves no fraction in the 64-bit significand, which then holds the number
// below its top bit. A conversion that cuts would switch the processor's
// rounding twice, the most of a rounding's cost.
static_assert(LDBL_MANT_DIG == 64, "the significand of an x87 long double");
std::int64_t NearestWhole(long double x) {
  const long double shifted = x + 0x1p63L;
  std::uint64_t significand = 0;
  // In memory the significand takes the first eight bytes of an x87 long double.
  std::memcpy(&significand, &shifted, sizeof significand);
  return std::int64_t(significand & 0x7fffffffffffffffULL);
}

// Digits with at most one ".", 19 digits or fewer: the integer of all digits
// is exact and so is its power of ten, so their one division rounds exactly
// as the full reading below does, at a fraction of its cost.
bool ReadShort(std::string_view s, long double& v) {
  std::uint64_t n = 0;
  int digits = 0, decimals = -1;
  for (char c : s) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    // Nineteen digits stay below 2^64, so n cannot overflow, and at most 19 decimals keep the
    // index inside kTen.
    if (!IsDigit(c) || ++digits > 19) return false;
    n = n * 10 + std::uint64_t(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (digits == 0) return false;
  v = decimals > 0 ? static_cast<long double>(n) / kTen[decimals] : static_cast<long double>(n);
  return true;
}

// The value of a plain decimal text (digits, optional "." and digits, optional
// exponent), read exactly rounded whatever the process locale.
long double ReadPlain(std::string_view s) {
  long double v = 0;
  if (ReadShort(s, v)) return v;
  // from_chars takes no plus sign, so the callers strip the sign first. A value out of range reads
  // as 0.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc()) return 0;
  return v;
}

// Reads the longest numeric start of the text and ignores the rest: "  -12.5kg" gives -12.5, and a
// text without a leading number gives 0.
long double TextToNumRunTime(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  std::size_t start = i;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++intDigits;
  if (i < t.size() && t[i] == '.') {
    std::size_t j = i + 1;
    while (j < t.size() && IsDigit(t[j])) ++j, ++fracDigits;
    if (intDigits + fracDigits > 0) i = j;
  }
  if (intDigits + fracDigits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    // An exponent counts only with at least one digit, so "2e+" reads as 2.
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      i = j;
    }
  }
  long double v = ReadPlain(t.substr(start, i - start));
  // For "-0" this gives a negative zero, whose sign NumRoundText can still see.
  return neg ? -v : v;
}

// Collects digits wherever they stand, with the first point, and skips every other byte: "1
// 234.50" gives 1234.5 and "1e3" gives 13. A sign counts just as the very first byte.
long double TextToNumDigitWalk(std::string_view t) {
  if (t.empty()) return 0;
  bool neg = false;
  std::size_t i = 0;
  if (t[0] == '+' || t[0] == '-') neg = t[i++] == '-';
  std::string plain;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) plain += t[i];
    else if (t[i] == '.' && !point) {
      point = true;
      plain += '.';
    }
  }
  if (plain.find_first_of("0123456789") == std::string::npos) return 0;
  if (plain[0] == '.') plain.insert(plain.begin(), '0');
  long double v = ReadPlain(plain);
  return neg ? -v : v;
}

bool HasNonZeroDigit(std::string_view s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return true;
  return false;
}

// Digits of a non-negative integral value, exactly.
std::string IntegralDigits(long double v) {
  // The largest long double has 4933 digits before the point, so the buffer holds any finite
  // value.
  char buf[5000];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
  return std::string(buf, r.ptr);
}

// |x| with n decimals when it lies within a thousandth of the last decimal of
// such a number below 10^15 units: both roundings below then give exactly its
// digits, written here from the integer of units without formatting a long double.
bool FixedNear(long double a, int n, std::string& out) {
  // The bound keeps the units below 10^15, as NearestWhole requires; written with a negation it
  // also turns NaN away.
  if (n > 9 || !(a < kTen[15 - n])) return false;
  const long double scaled = a * kTen[n];
  const std::int64_t units = NearestWhole(scaled);
  // A value such as 1.005 at two decimals scales to 100.5, half a unit from a whole number, and is
  // left to the configured rounding.
  if (std::fabs(scaled - static_cast<long double>(units)) > 1e-3L) return false;
  char buf[24];
  char* end = std::to_chars(buf, buf + sizeof buf, units).ptr;
  const int len = int(end - buf);
  // Zeros in front guarantee a digit before the point: 0.05 at two decimals is 5 units, padded to
  // "005" and written "0.05".
  out.assign(std::size_t(std::max(0, n + 1 - len)), '0');
  out.append(buf, end);
  if (n > 0) out.insert(out.size() - std::size_t(n), 1, '.');
  return true;
}

// The 18 significant digits of a (nearest, halves to even) and the power of
// ten of the first, as a scientific form with 17 decimals gives them; worked
// out from the exact binary value for 10^-4 <= a < 10^15 (false otherwise),
// as the general formatting is slow.
bool Significant18(long double a, std::string& digits, int& exp10) {
  if (!(a >= 1e-4L && a < 1e15L)) return false;
  using u128 = unsigned __int128;
  int e = 0;
  // frexp gives a fraction in [0.5, 1) and a power e; scaled by 2^64 the fraction is a whole
  // number, so no bit of a is lost.
  const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(std::frexp(a, &e), 64));
  // a = m / 2^shift, 14 <= shift <= 77: the fraction times 10 fits in 128 bits
  const int shift = 64 - e;
  const u128 mask = (u128(1) << shift) - 1;
  const std::uint64_t whole = static_cast<std::uint64_t>(u128(m) >> shift);
  u128 fraction = u128(m) & mask;
  char d[24];
  int count = 0;
  auto next = [&] {
    fraction *= 10;
    const char c = char('0' + int(fraction >> shift));
    fraction &= mask;
    return c;
  };
  if (whole > 0) {
    count = int(std::to_chars(d, d + sizeof d, whole).ptr - d);
    exp10 = count - 1;
  } else {
    exp10 = 0;
    // Leading zeros are dropped while the exponent falls: 0.0625 yields 0, then 6, so exp10 ends
    // at -2.
    do {
      d[0] = next();
      --exp10;
    } while (d[0] == '0');
    count = 1;
  }
  for (; count < 18; ++count) d[count] = next();
  // What is left in fraction is the exact part below the 18th digit, so the tie test is true
  // equality.
  const u128 half = u128(1) << (shift - 1);
  if (fraction > half || (fraction == half && (d[17] - '0') % 2 == 1)) {
    int i = 17;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i >= 0) {
      ++d[i];
    } else {
      d[0] = '1';
      ++exp10;
    }
  }
  digits.assign(d, 18);
  return true;
}

// |x| with n decimals, halves away from zero on its 18-significant-digit form.
std::string FixedDecimal18(long double a, int n) {
  std::string digits;
  int exp10 = 0;
  if (!Significant18(a, digits, exp10)) {
    char buf[64];
    // Seventeen decimals after the first digit give the same 18 digits for values outside the fast
    // range.
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
    std::string_view s(buf, std::size_t(r.ptr - buf));
    std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
      if (IsDigit(c)) digits += c;
    // from_chars accepts a minus but no plus, so the plus is stepped over.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
  }
  // value = 0.digits * 10^(exp10 + 1): intLen digits before the point.
  int intLen = exp10 + 1;
  if (intLen <= 0) {
    // For 0.125 the first digit has exponent -1, so intLen is 0 and one zero goes in front:
    // "0125...". At two decimals keep is 3, the next digit 5 rounds up, and "013" is written as
    // "0.13".
    digits.insert(0, std::size_t(1 - intLen), '0');
    intLen = 1;
  }
  std::size_t keep = std::size_t(intLen + n);
  if (digits.size() < keep) digits.append(keep - digits.size(), '0');
  bool up = digits.size() > keep && digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    std::size_t i = keep;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) ++digits[i - 1];
    else {
      // A carry past the front adds a digit: 999.995 at two decimals turns "99999" into "100000",
      // written "1000.00".
      digits.insert(digits.begin(), '1');
      ++intLen;
    }
  }
  std::string out = digits.substr(0, std::size_t(intLen));
  std::size_t nz = out.find_first_not_of('0');
  out = nz == std::string::npos ? "0" : out.substr(nz);
  if (n > 0) out += '.' + digits.substr(std::size_t(intLen));
  return out;
}

// |x| with n decimals: the scaled fraction plus 0.50000000001, cut.
std::string FixedAddHalf(long double a, int n) {
  long double ip = std::floor(a);
  long double scale = std::pow(10.0L, n);
  // The small excess over one half lifts values stored just under a tie: 1.005 at two decimals
  // gives floor(1.00000000001) = 1, hence "1.01".
  long double fd = std::floor((a - ip) * scale + 0.50000000001L);
  // A fraction rounded up to a full unit moves into the whole part: 0.999 at two decimals gives
  // 100, so the result is "1.00".
  if (fd >= scale) {
    ip += 1;
    fd -= scale;
  }
  std::string out = IntegralDigits(ip);
  if (n > 0) out += '.' + StrPadLeft(IntegralDigits(fd), '0', n);
  return out;
}

}  // namespace

long double TextToNum(std::string_view t) {
  return QzBuildGet().sys.reading == TextToNumReading::DigitWalk ? TextToNumDigitWalk(t) : TextToNumRunTime(t);
}

TMoneyRead MoneyRead(std::string_view t, long double& value) {
  value = 0;
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i == t.size()) return TMoneyRead::Empty;
  if (t[i] == '+' || t[i] == '-') ++i;
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && IsDigit(t[i]); ++i) ++digits;
  bool number = digits > 0;
  if (number && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
    // Stricter than TextToNumRunTime: an "e" without digits after it makes the text no number.
    number = exponent > 0;
  }
  const std::size_t end = i;
  while (i < t.size() && t[i] == ' ') ++i;
  if (!number || i != t.size()) {
    // The caller still gets what TextToNum makes of the text: "1,5" is NotNumber with 1 or 15 in
    // value, depending on the reading in use.
    value = TextToNum(t);
    return TMoneyRead::NotNumber;
  }
  long double v = 0;
  // The check reads the unsigned part directly, since TextToNum turns an out-of-range text into 0
  // and would hide it.
  const auto r = std::from_chars(t.data() + start, t.data() + end, v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v) || std::fabs(v) > kMoneyMax) return TMoneyRead::Absurd;
  value = TextToNum(t);
  return TMoneyRead::Number;
}

std::string NumToText(int n, long double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (n < 0) n = 0;
  const QzSysBuild& b = QzBuildGet().sys;
  long double a = std::fabs(x);
  std::string out;
  if (!FixedNear(a, n, out)) out = b.rounding == NumToTextRounding::AddHalf ? FixedAddHalf(a, n) : FixedDecimal18(a, n);
  // At two decimals -0.001 has the digits "0.00"; only the AnyNegative setting then writes
  // "-0.00".
  bool minus = x < 0 && (b.minus == NumToTextMinus::AnyNegative || HasNonZeroDigit(out));
  return minus ? '-' + out : out;
}

std::string NumToText2(long double x) { return NumToText(2, x); }

// Gives the value that writing x with n decimals and reading it back would give, without making a
// text. False leaves v untouched and means that the text route has to decide, as for 1.005 at two
// decimals.
bool NumRoundUnits(int n, long double x, long double& v) {
  if (n < 0) n = 0;
  // where NumToText writes the digits of a whole number of units (FixedNear),
  // reading them back divides those units by the power of ten (ReadShort)
  const long double a = std::fabs(x);
  if (n > 9 || !(a < kTen[15 - n])) return false;
  const long double scaled = a * kTen[n];
  const std::int64_t units = NearestWhole(scaled);
  if (std::fabs(scaled - static_cast<long double>(units)) > 1e-3L) return false;
  v = n > 0 ? static_cast<long double>(units) / kTen[n] : static_cast<long double>(units);
  // Mirrors the minus rule of NumToText: under AnyNegative a tiny negative amount becomes negative
  // zero.
  if (x < 0 && (QzBuildGet().sys.minus == NumToTextMinus::AnyNegative || units != 0)) v = -v;
  return true;
}

std::string NumRoundText(int n, long double v) {
  // Negative zero is not below 0, so NumToText would drop its minus; it is added here.
  if (v == 0 && std::signbit(v)) return '-' + NumToText(n, 0.0L);
  return NumToText(n, v);
}

long double TextToNum2(std::string_view t) {
  std::size_t p = t.find('.');
  if (p == std::string_view::npos) return TextToNum(t);
  // Further decimals are cut, not rounded: "1.239" gives 1.23.
  return TextToNum(std::string(t.substr(0, p + 1)) + StrLeft(t.substr(p + 1), 2));
}

int NumStrDecimals(std::string_view t) {
  std::size_t p = t.find('.');
  return p == std::string_view::npos ? 0 : int(t.size() - p - 1);
}

namespace {

// A result keeps as many decimals as its most precise operand: "1.5" and "2.25" add to "3.75".
int MaxDecimals(std::initializer_list<std::string_view> texts) {
  int d = 0;
  for (auto t : texts) d = IntMax(d, NumStrDecimals(t));
  return d;
}

}  // namespace

std::string NumStrAdd(std::string_view a, std::string_view b) {
  return NumToText(MaxDecimals({a, b}), TextToNum(a) + TextToNum(b));
}

std::string NumStrSub(std::string_view a, std::string_view b) {
  return NumToText(MaxDecimals({a, b}), TextToNum(a) - TextToNum(b));
}

std::string NumStrAdd3(std::string_view a, std::string_view b, std::string_view c) {
  int d = MaxDecimals({a, b, c});
  // The partial sum is rounded to d decimals before the next step, so binary residue does not
  // carry over.
  std::string ab = NumToText(d, TextToNum(a) + TextToNum(b));
  return NumToText(d, TextToNum(ab) + TextToNum(c));
}

std::string NumStrSub3(std::string_view a, std::string_view b, std::string_view c) {
  int d = MaxDecimals({a, b, c});
  std::string ab = NumToText(d, TextToNum(a) - TextToNum(b));
  return NumToText(d, TextToNum(ab) - TextToNum(c));
}

std::string NumStrAdd4(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  int n = MaxDecimals({a, b, c, d});
  std::string ab = NumToText(n, TextToNum(a) + TextToNum(b));
  std::string cd = NumToText(n, TextToNum(c) + TextToNum(d));
  return NumToText(n, TextToNum(ab) + TextToNum(cd));
}

void NumStrAdd4(std::string_view a, std::string_view b, std::string_view c, std::string_view d, std::string& sum) {
  // The result is complete before it is assigned, so sum may be a string that one of the views
  // looks at.
  sum = NumStrAdd4(a, b, c, d);
}

std::string NumStrSub4(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  int n = MaxDecimals({a, b, c, d});
  std::string ab = NumToText(n, TextToNum(a) - TextToNum(b));
  std::string cd = NumToText(n, TextToNum(c) + TextToNum(d));
  return NumToText(n, TextToNum(ab) - TextToNum(cd));
}

int NumStrSign(std::string& t) {
  if (!t.empty() && t[0] == '+') {
    t.erase(0, 1);
    return 1;
  }
  if (!t.empty() && t[0] == '-') {
    t.erase(0, 1);
    return -1;
  }
  return 1;
}

namespace {

// The sign a text leads with (one '+' or '-', taken off), as NumStrSign.
int SignOff(std::string_view& t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    const int sign = t[0] == '-' ? -1 : 1;
    t.remove_prefix(1);
    return sign;
  }
  return 1;
}

// The first byte of a text padded with '0' to n bytes, on the left or the right.
unsigned char PaddedAt(std::string_view t, std::size_t n, std::size_t i, bool left) {
  if (left) return i < n - t.size() ? '0' : static_cast<unsigned char>(t[i - (n - t.size())]);
  return i < t.size() ? static_cast<unsigned char>(t[i]) : '0';
}

// The two texts padded alike with '0' and compared byte by byte.
int PaddedCompare(std::string_view x, std::string_view y, bool left) {
  const std::size_t n = std::max(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char cx = PaddedAt(x, n, i, left), cy = PaddedAt(y, n, i, left);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  return 0;
}

}  // namespace

// The whole parts padded on the left and the fractions on the right, then
// compared as texts: worked out in place, as numbers are compared often.
int NumStrCompare(std::string_view a, std::string_view b) {
  const int sx = SignOff(a), sy = SignOff(b);
  if (sx != sy) return sx;
  const std::size_t pa = a.find('.'), pb = b.find('.');
  const std::string_view xi = a.substr(0, pa), yi = b.substr(0, pb);
  const std::string_view xf = pa == std::string_view::npos ? std::string_view() : a.substr(pa + 1);
  const std::string_view yf = pb == std::string_view::npos ? std::string_view() : b.substr(pb + 1);
  // Padding makes text order equal numeric order: "9" against "10" compares "09" with "10", and
  // the fractions 5 and 45 compare as "50" and "45". No length limit or rounding applies.
  int r = PaddedCompare(xi, yi, true);
  if (r == 0) r = PaddedCompare(xf, yf, false);
  return sx < 0 ? -r : r;
}

bool NumStrIsZero(std::string_view t) { return NumStrCompare(t, "0") == 0; }
bool NumStrIsNonZero(std::string_view t) { return !NumStrIsZero(t); }

// ---- TD_Class ----

namespace {

// Replaces one bit field and leaves the others in the word. A value too wide for its field loses
// its high bits: month 17 would be stored as 1.
std::uint16_t Put(std::uint16_t w, int shift, int bits, int v) {
  std::uint16_t mask = std::uint16_t(((1u << bits) - 1u) << shift);
  return std::uint16_t((w & ~mask) | ((std::uint32_t(v) << shift) & mask));
}

int Get(std::uint16_t w, int shift, int bits) { return (w >> shift) & ((1 << bits) - 1); }

// Widening to the number's own length keeps StrPadLeft from cutting leading digits: the
// millisecond field can hold up to 1023.
std::string Pad(int v, int width) { return StrPadLeft(IntToText(v), '0', IntMax(width, int(IntToText(v).size()))); }

}  // namespace

void TD_Class::Clear() { w1_ = w2_ = w3_ = 0; }
// w1_ holds year and month, w2_ day, hour and minute, w3_ second and millisecond, the larger unit
// in the higher bits. Compare and the stamps depend on that order. Year 2024 with month 5 is
// 0x7E85.
void TD_Class::SetYear(int v) { w1_ = Put(w1_, 4, 12, v); }
void TD_Class::SetMonth(int v) { w1_ = Put(w1_, 0, 4, v); }
void TD_Class::SetDay(int v) { w2_ = Put(w2_, 11, 5, v); }
void TD_Class::SetHour(int v) { w2_ = Put(w2_, 6, 5, v); }
void TD_Class::SetMinute(int v) { w2_ = Put(w2_, 0, 6, v); }
void TD_Class::SetSecond(int v) { w3_ = Put(w3_, 10, 6, v); }
void TD_Class::SetMSec(int v) { w3_ = Put(w3_, 0, 10, v); }
int TD_Class::Year() const { return Get(w1_, 4, 12); }
int TD_Class::Month() const { return Get(w1_, 0, 4); }
int TD_Class::Day() const { return Get(w2_, 11, 5); }
int TD_Class::Hour() const { return Get(w2_, 6, 5); }
int TD_Class::Minute() const { return Get(w2_, 0, 6); }
int TD_Class::Second() const { return Get(w3_, 10, 6); }
int TD_Class::MSec() const { return Get(w3_, 0, 10); }

void TD_Class::SetDateTime(const plat::DateTime& dt) {
  SetYear(dt.year);
  SetMonth(dt.month);
  SetDay(dt.day);
  SetHour(dt.hour);
  SetMinute(dt.minute);
  SetSecond(dt.second);
  SetMSec(dt.millisecond);
}

void TD_Class::SetNow() { SetDateTime(plat::Now()); }

bool TD_Class::AddMSec(std::int64_t ms) {
  using namespace std::chrono;
  const year_month_day ymd{year{Year()}, month{unsigned(Month())}, day{unsigned(Day())}};
  // A cleared or impossible date, such as one with month 0, is refused and the object stays as it
  // is.
  if (!ymd.ok()) return false;
  // Within the second, on a time that needs no carrying over: only the
  // milliseconds change (a stamp made again within its millisecond).
  if (ms >= 0 && MSec() + ms <= 999 && Hour() < 24 && Minute() < 60 && Second() < 60) {
    SetMSec(MSec() + int(ms));
    return true;
  }
  // The full route carries through every unit: the last millisecond of a year plus 1 gives
  // midnight of 1 January of the next. A negative ms moves back.
  auto t = sys_days{ymd} + hours{Hour()} + minutes{Minute()} + seconds{Second()} + milliseconds{MSec()} +
           milliseconds{ms};
  // Rounding down, not toward zero, keeps the time of day non-negative for dates before 1970.
  const auto d = floor<days>(t);
  const year_month_day to{d};
  const hh_mm_ss<milliseconds> hms{t - d};
  if (int(to.year()) < 0 || int(to.year()) > 4095) return false;  // 12 bits of year
  SetYear(int(to.year()));
  SetMonth(int(unsigned(to.month())));
  SetDay(int(unsigned(to.day())));
  SetHour(int(hms.hours().count()));
  SetMinute(int(hms.minutes().count()));
  SetSecond(int(hms.seconds().count()));
  SetMSec(int(hms.subseconds().count()));
  return true;
}

// The first differing word decides, from the largest units down; the sign of the result matters,
// its size is just a difference.
int TD_Class::Compare(const TD_Class& o) const {
  if (w1_ != o.w1_) return int(w1_) - int(o.w1_);
  if (w2_ != o.w2_) return int(w2_) - int(o.w2_);
  return int(w3_) - int(o.w3_);
}

TD_Class& TD_Class::Assign(const TD_Class& o) {
  w1_ = o.w1_;
  w2_ = o.w2_;
  w3_ = o.w3_;
  return *this;
}

std::string TD_Class::GetStamp() const {
  // The high byte comes first, so stamps compared as unsigned bytes sort in time order. The text
  // may contain zero bytes and must be handled by length.
  std::string s(6, '\0');
  s[0] = char(w1_ >> 8);
  s[1] = char(w1_ & 0xFF);
  s[2] = char(w2_ >> 8);
  s[3] = char(w2_ & 0xFF);
  s[4] = char(w3_ >> 8);
  s[5] = char(w3_ & 0xFF);
  return s;
}

void TD_Class::SetStamp(std::string_view stamp) {
  unsigned char b[6] = {};
  // A short stamp is filled up with zeros, and bytes past the sixth are ignored.
  for (std::size_t i = 0; i < 6 && i < stamp.size(); ++i) b[i] = static_cast<unsigned char>(stamp[i]);
  w1_ = std::uint16_t(b[0] << 8 | b[1]);
  w2_ = std::uint16_t(b[2] << 8 | b[3]);
  w3_ = std::uint16_t(b[4] << 8 | b[5]);
}

std::string TD_Class::ToText(char dateSep, std::string_view dateTimeSep, char timeSep, char msec) const {
  auto sep = [](std::string& s, char c) {
    // A separator of 0 is left out, as adding it would put a zero byte into the text.
    if (c != 0) s += c;
  };
  std::string s = Pad(Year(), 4);
  sep(s, dateSep);
  s += Pad(Month(), 2);
  sep(s, dateSep);
  s += Pad(Day(), 2);
  s += dateTimeSep;
  s += Pad(Hour(), 2);
  sep(s, timeSep);
  s += Pad(Minute(), 2);
  sep(s, timeSep);
  s += Pad(Second(), 2);
  if (msec != 0) {
    // msec is the byte before the milliseconds; 0 leaves them out. The value 1 writes the digits
    // without a byte, unless the msecMode1 setting is CharToo.
    if (msec != 1 || QzBuildGet().sys.msecMode1 == StampMsecMode1::CharToo) s += msec;
    s += Pad(MSec(), 3);
  }
  return s;
}

// Gives, for example, "2024.05.12 07:08:09.010".
std::string TD_Class::ToTextStd() const { return ToText('.', " ", ':', '.'); }
