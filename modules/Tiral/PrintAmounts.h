#pragma once
// The print matrix while it is worked out: each cell an amount kept as a
// number, or a text that is no amount (an empty cell, the funds' combined
// texts). The arithmetic is the money texts' (NumStrAdd, NumStrSub,
// NumStrAdd4, Amount2, NumStrCompare, TextToNum), rounded at every step to
// the same decimals, so a cell written once at the end (AmountText) is the
// text the text arithmetic would have made, byte for byte. A print adds
// thousands of cards: the texts would be written and read again at every
// step.
#include <array>
#include <string>
#include <string_view>

#include "modules/Tiral/print/PrnRtf.h"

namespace tiral {

struct TPrintAmount {
  long double Value = 0;  // as TextToNum reads the text
  int Decimals = 2;       // as NumStrDecimals counts them
  bool IsText = false;    // no amount: Text is the cell
  std::string Text;
};
using CardAmountMatrix = std::array<TPrintAmount, kPrintCells>;

// The amount NumToText(decimals, x) writes.
TPrintAmount AmountOf(int decimals, long double x);
// A text as a cell: an amount when it is one as NumToText writes it, else the text.
TPrintAmount AmountRead(std::string_view text);
// A text that stays one ("" included).
TPrintAmount AmountTextCell(std::string text);
// The cell's text.
std::string AmountText(const TPrintAmount& a);
// "0.00" exactly.
bool AmountIsZero2(const TPrintAmount& a);
// Every cell "0.00", as a fill with TPrintAmount() leaves it; a print
// clears its two matrices for every card, so only what differs is written.
inline void AmountsZero2(TPrintAmount* cells, std::size_t count) {
  for (TPrintAmount* a = cells; a != cells + count; ++a) {
    a->Value = 0;
    a->Decimals = 2;
    if (a->IsText) {
      a->IsText = false;
      a->Text.clear();
    }
  }
}
template <std::size_t N>
void AmountsZero2(std::array<TPrintAmount, N>& cells) {
  AmountsZero2(cells.data(), N);
}

TPrintAmount AmountAdd(const TPrintAmount& a, const TPrintAmount& b);  // NumStrAdd
TPrintAmount AmountSub(const TPrintAmount& a, const TPrintAmount& b);  // NumStrSub
// NumStrAdd4: (a + b) + (c + d)
TPrintAmount AmountAdd4(const TPrintAmount& a, const TPrintAmount& b, const TPrintAmount& c, const TPrintAmount& d);
TPrintAmount AmountRound2(const TPrintAmount& a);  // Amount2
// NumStrCompare of the two texts.
int AmountCompare(const TPrintAmount& a, const TPrintAmount& b);

// CellSumAdd on cells: a plain amount added, any other text by the amount it
// begins with and the sum given two decimals.
TPrintAmount AmountCellSumAdd(const TPrintAmount& sum, const TPrintAmount& cell);
// MatrixSumAdd: every cell of `card` added to the same cell of `sum`.
void AmountMatrixSumAdd(CardAmountMatrix& sum, const CardAmountMatrix& card);
// Every cell's text.
void AmountMatrixWrite(const CardAmountMatrix& amounts, CardPrintMatrix& texts);
// Every text as a cell.
void AmountMatrixRead(const CardPrintMatrix& texts, CardAmountMatrix& amounts);

}  // namespace tiral
