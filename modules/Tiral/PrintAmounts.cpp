#include "modules/Tiral/PrintAmounts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "library/base/QzSys.h"
#include "modules/Tiral/CardPrint.h"

namespace tiral {

TPrintAmount AmountOf(int decimals, long double x) {
  TPrintAmount a;
  if (NumRoundUnits(decimals, x, a.Value)) {
    a.Decimals = std::max(decimals, 0);
    return a;
  }
  // beyond what a number of units holds only the text is exact
  return AmountTextCell(NumToText(decimals, x));
}

namespace {

// Powers of ten, each exact in a long double, as the text reading divides by.
constexpr long double kTens[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};

// A text as NumToText writes an amount of at most 15 digits: an optional
// "-", the whole part without leading zeros, a point and the decimals (at
// most nine). Read back it gives its units over a power of ten, and such a
// number is written as exactly these digits again.
bool WrittenAmount(std::string_view t, TPrintAmount& a) {
  std::size_t i = 0;
  const bool minus = !t.empty() && t[0] == '-';
  if (minus) ++i;
  const std::size_t whole = i;
  std::int64_t units = 0;
  int digits = 0, decimals = -1;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.' && decimals < 0) {
      if (i == whole) return false;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++digits > 15) return false;
    units = units * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (decimals == 0 || decimals > 9 || digits == 0) return false;
  if (decimals < 0) decimals = 0;
  const std::size_t wholeDigits = std::size_t(digits - decimals);
  if (wholeDigits == 0 || (wholeDigits > 1 && t[whole] == '0')) return false;
  const long double v = decimals > 0 ? static_cast<long double>(units) / kTens[decimals]
                                     : static_cast<long double>(units);
  a.Value = minus ? -v : v;
  a.Decimals = decimals;
  return true;
}

}  // namespace

TPrintAmount AmountRead(std::string_view text) {
  TPrintAmount a;
  if (WrittenAmount(text, a)) return a;
  a.Value = TextToNum(text);
  a.Decimals = NumStrDecimals(text);
  if (text.empty() || NumRoundText(a.Decimals, a.Value) != text) return AmountTextCell(std::string(text));
  return a;
}

TPrintAmount AmountTextCell(std::string text) {
  TPrintAmount a;
  a.Value = TextToNum(text);
  a.Decimals = NumStrDecimals(text);
  a.IsText = true;
  a.Text = std::move(text);
  return a;
}

std::string AmountText(const TPrintAmount& a) { return a.IsText ? a.Text : NumRoundText(a.Decimals, a.Value); }

bool AmountIsZero2(const TPrintAmount& a) {
  if (a.IsText) return a.Text == "0.00";
  return a.Decimals == 2 && a.Value == 0 && !std::signbit(a.Value);
}

namespace {

// The bound below which NumRoundUnits rounds an amount of n decimals.
constexpr long double kUnitsBound[] = {1e15L, 1e14L, 1e13L, 1e12L, 1e11L, 1e10L, 1e9L, 1e8L, 1e7L, 1e6L};

// An amount that is not zero, added to or less a zero, rounded to n
// decimals (no fewer than its own): the sum is its own value, and that is
// already a number of units over a power of ten, the one the rounding
// would give again, so the rounding need not be made. Most cells of a
// card are zero.
bool KeptAt(int n, const TPrintAmount& a, const TPrintAmount& zero) {
  return !a.IsText && !zero.IsText && zero.Value == 0 && a.Value != 0 && n >= a.Decimals && n >= 0 && n <= 9 &&
         std::fabs(a.Value) < kUnitsBound[n];
}

TPrintAmount UnitsOf(int n, long double value) {
  TPrintAmount a;
  a.Value = value;
  a.Decimals = n;
  return a;
}

// AmountOf(n, a.Value + b.Value) and AmountOf(n, a.Value - b.Value).
TPrintAmount SumOf(int n, const TPrintAmount& a, const TPrintAmount& b) {
  if (KeptAt(n, a, b)) return UnitsOf(n, a.Value);
  if (KeptAt(n, b, a)) return UnitsOf(n, b.Value);
  return AmountOf(n, a.Value + b.Value);
}
TPrintAmount DifferenceOf(int n, const TPrintAmount& a, const TPrintAmount& b) {
  if (KeptAt(n, a, b)) return UnitsOf(n, a.Value);
  if (KeptAt(n, b, a)) return UnitsOf(n, -b.Value);
  return AmountOf(n, a.Value - b.Value);
}

}  // namespace

TPrintAmount AmountAdd(const TPrintAmount& a, const TPrintAmount& b) {
  return SumOf(std::max(a.Decimals, b.Decimals), a, b);
}

TPrintAmount AmountSub(const TPrintAmount& a, const TPrintAmount& b) {
  return DifferenceOf(std::max(a.Decimals, b.Decimals), a, b);
}

TPrintAmount AmountAdd4(const TPrintAmount& a, const TPrintAmount& b, const TPrintAmount& c, const TPrintAmount& d) {
  const int n = std::max({a.Decimals, b.Decimals, c.Decimals, d.Decimals});
  const TPrintAmount ab = SumOf(n, a, b), cd = SumOf(n, c, d);
  // the halves' values added, as the texts of the halves read back
  TPrintAmount x = ab, y = cd;
  x.IsText = y.IsText = false;
  return SumOf(n, x, y);
}

TPrintAmount AmountRound2(const TPrintAmount& a) { return AmountOf(2, a.Value); }

int AmountCompare(const TPrintAmount& a, const TPrintAmount& b) {
  if (a.IsText || b.IsText) return NumStrCompare(AmountText(a), AmountText(b));
  // the texts' signs first: "-0.00" is below "0.00"
  if (std::signbit(a.Value) != std::signbit(b.Value)) return std::signbit(a.Value) ? -1 : 1;
  return a.Value < b.Value ? -1 : a.Value > b.Value ? 1 : 0;
}

TPrintAmount AmountCellSumAdd(const TPrintAmount& sum, const TPrintAmount& cell) {
  // an amount is its own text's amount, with no blanks around it
  if (!cell.IsText) return AmountAdd(sum, cell);
  const std::string t = StrTrim(cell.Text);
  const std::string amount = CellAmount(t);
  if (t.empty() || amount == t) return AmountAdd(sum, AmountTextCell(t));
  return AmountRound2(AmountAdd(sum, AmountTextCell(amount)));
}

void AmountMatrixSumAdd(CardAmountMatrix& sum, const CardAmountMatrix& card) {
  for (std::size_t i = 0; i < sum.size(); ++i) {
    // most cells are the months after the working month: a sum of two
    // decimals stays what it is
    const TPrintAmount& cell = card[i];
    TPrintAmount& to = sum[i];
    if (AmountIsZero2(cell) && to.Decimals == 2) continue;
    // two amounts: the sum rounded in place, as AmountAdd rounds it
    const int decimals = std::max(to.Decimals, cell.Decimals);
    long double rounded = 0;
    if (!cell.IsText && !to.IsText && NumRoundUnits(decimals, to.Value + cell.Value, rounded)) {
      to.Value = rounded;
      to.Decimals = std::max(decimals, 0);
      continue;
    }
    to = AmountCellSumAdd(to, cell);
  }
}

void AmountMatrixWrite(const CardAmountMatrix& amounts, CardPrintMatrix& texts) {
  for (std::size_t i = 0; i < amounts.size(); ++i) texts[i] = AmountText(amounts[i]);
}

void AmountMatrixRead(const CardPrintMatrix& texts, CardAmountMatrix& amounts) {
  for (std::size_t i = 0; i < texts.size(); ++i) amounts[i] = AmountRead(texts[i]);
}

}  // namespace tiral
