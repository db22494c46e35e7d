#include "modules/Tiral/PrintAmounts.h"

#include <algorithm>
#include <cmath>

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

TPrintAmount AmountRead(std::string_view text) {
  TPrintAmount a;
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

TPrintAmount AmountAdd(const TPrintAmount& a, const TPrintAmount& b) {
  return AmountOf(std::max(a.Decimals, b.Decimals), a.Value + b.Value);
}

TPrintAmount AmountSub(const TPrintAmount& a, const TPrintAmount& b) {
  return AmountOf(std::max(a.Decimals, b.Decimals), a.Value - b.Value);
}

TPrintAmount AmountAdd4(const TPrintAmount& a, const TPrintAmount& b, const TPrintAmount& c, const TPrintAmount& d) {
  const int n = std::max({a.Decimals, b.Decimals, c.Decimals, d.Decimals});
  return AmountOf(n, AmountOf(n, a.Value + b.Value).Value + AmountOf(n, c.Value + d.Value).Value);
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
    if (AmountIsZero2(card[i]) && sum[i].Decimals == 2) continue;
    sum[i] = AmountCellSumAdd(sum[i], card[i]);
  }
}

void AmountMatrixWrite(const CardAmountMatrix& amounts, CardPrintMatrix& texts) {
  for (std::size_t i = 0; i < amounts.size(); ++i) texts[i] = AmountText(amounts[i]);
}

void AmountMatrixRead(const CardPrintMatrix& texts, CardAmountMatrix& amounts) {
  for (std::size_t i = 0; i < texts.size(); ++i) amounts[i] = AmountRead(texts[i]);
}

}  // namespace tiral
