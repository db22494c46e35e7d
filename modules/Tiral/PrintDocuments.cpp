/*
 * Takes one print from the held window to the shown document, and walks the card list to add up
 * and write the summary prints. PrintDocumentRun puts the window's callbacks around a body; such a
 * body calls SummarySum, AccrualRows or TravmRows, which ask TPrintRows for the selection, the
 * figures and whether to go on. The stop flag ties the two halves together: it is cleared before
 * the body and read after it. Checks that can refuse a print come before the file is made.
 */
#include "modules/Tiral/PrintDocuments.h"

#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "library/system/QzExec.h"
#include "modules/Tiral/CardPrint.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/common/QzAmounts.h"
#include "modules/common/QzPrint.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/closehold.h"

namespace tiral {

namespace {

std::string Add2(std::string_view a, std::string_view b) { return Amount2(NumStrAdd(a, b)); }
bool Positive(std::string_view t) { return TextToNum(t) > 0; }

}  // namespace

// The amounts are kept in read_, so the reference returned is overwritten by the next row.
const CardAmountMatrix& TPrintRows::GatherAmounts(std::int32_t row) {
  AmountMatrixRead(Gather(row), read_);
  return read_;
}

void PrintDocumentRun(const TPrintWindow& w, const std::string& name, bool refill,
                      const std::function<void(TQzFile&)>& body, TPrintShow show) {
  // Without a body no card is read, so the import is not looked at either.
  if (body && !w.PathYear.empty() && !ImportBasesWhole(w.PathYear)) return;
  // Declared outside the block below, so the close is still held while the messages are shown and
  // the viewer is started.
  const plat::ui::CloseHold hold(w.Window);
  bool written = false;
  {
    w.Hold();
    // Runs on every way out of the block, exceptions included, and before any message about the
    // result. It is set up after Hold, so Release follows only a hold that was completed.
    plat::Finally thaw([&] {
      w.Progress(false);
      w.Release(refill);
    });
    w.Progress(true);
    if (!body) return;
    // an amount no document may print stops it before anything is written
    if (w.CardsHeld && !w.CardsHeld()) return;
    *w.StopRequested = false;
    // Lives as long as the body runs, and ends before the window is released because it was
    // declared after thaw.
    const TRateTablesKept kept;
    written = QzDocumentWrite(name, body);
  }
  if (!written) {
    QzDocumentFailure(name, std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
    return;
  }
  // The file has been written by now; after a stop it is just not opened.
  if (*w.StopRequested) {
    MsgOK("Сообщение"_cp, "OK", std::string("\rФормирование документа отменено!\r"_cp) + name + "\r");
    return;
  }
  if (show == TPrintShow::Viewer && w.Viewer.empty()) {
    ExecCommand(w.Viewer, std::vector<std::string>{name}, true);
    return;
  }
  // the viewer gets the name whole as its one argument
  DocumentShow(name, w.Viewer);
}

// Rows without a card are passed over, and an empty range returns true. One amounts object serves
// the whole walk.
bool PrintCardsHeld(const std::string& file, std::int32_t first, std::int32_t last,
                    const std::function<bool(std::int32_t row, TQzBase& card)>& card) {
  TQzFileAmounts amounts;
  for (std::int32_t row = first; row <= last; ++row) {
    TQzBase record;
    if (!card(row, record)) continue;
    // The row is counted from 1 for the record name, so row 0 is given as 1.
    if (!CardAmountsHeld(record, file, QzRecordName(record.FieldGet(kCardKey, ""), row + 1), amounts)) return false;
  }
  return true;
}

bool SummarySum(TPrintRows& rows, CardPrintMatrix& sum) {
  // added as amounts, written once; a card base whose damage a read met (and
  // told) sums nothing: its card is not "a card not read" but one whose money
  // is unknown
  const std::uint64_t damage = TQzBase::DamageCount();
  CardAmountMatrix sums;
  sums.fill(AmountTextCell(""));
  bool walked = true;
  for (std::int32_t row = 0; walked && row < rows.Count(); ++row) {
    if (rows.Passes(row)) AmountMatrixSumAdd(sums, rows.GatherAmounts(row));
    // Damage is tested first, so once the count has moved the walk ends with false and Next is not
    // asked. Rows outside the selection still reach Next, which keeps "Стоп" working through a
    // long run of them.
    walked = TQzBase::DamageCount() == damage && rows.Next();
  }
  AmountMatrixWrite(sums, sum);
  return walked;
}

void AccrualRows(TQzFile& f, TPrintRows& rows, std::int32_t n, bool totalFromEmpty) {
  // the statement's columns 2 to 15 in the matrix: cumulative, then the month's
  static constexpr int kRows[kAccrualValues] = {1, 13, 25, 27, 29, 19, 21, 0, 12, 24, 26, 28, 18, 20};
  std::array<TPrintAmount, kAccrualValues> sums;
  sums.fill(AmountTextCell(totalFromEmpty ? "" : "0"));
  for (std::int32_t row = 0; row < rows.Count(); ++row) {
    if (rows.Passes(row)) {
      const CardAmountMatrix& m = rows.GatherAmounts(row);
      // Row 1 is the cumulative amount that decides whether a person is listed; one with nothing
      // so far is neither printed nor added.
      if (n >= 1 && m[PrintCell(1, n)].Value > 0) {
        TAccrualValues columns;
        // The second half of kRows is the first half less one: i = 1 takes row 13, cumulative, and
        // i = 8 takes row 12, the month's own.
        for (int i = 0; i < kAccrualValues; ++i) {
          const TPrintAmount& value = m[PrintCell(kRows[i], n)];
          columns[std::size_t(i)] = AmountText(value);
          // Rounded after each person and not once at the end; moving the rounding could change
          // the last digit of the total.
          sums[std::size_t(i)] = AmountRound2(AmountAdd(sums[std::size_t(i)], value));
        }
        PrnAccrualRow(f, rows.Name(row), columns);
      }
    }
    if (!rows.Next()) break;
  }
  // the total also after a stop
  TAccrualValues total;
  for (int i = 0; i < kAccrualValues; ++i) total[std::size_t(i)] = AmountText(sums[std::size_t(i)]);
  PrnAccrualRow(f, "ИТОГО"_cp, total);
}

void TravmRows(TQzFile& f, TPrintRows& rows, std::int32_t n) {
  const std::array<std::int32_t, 3> quarter = QuarterMonths(n < 1 ? 1 : n);
  TTravmAmounts sums;
  for (std::int32_t row = 0; row < rows.Count(); ++row) {
    TTravmData data;
    // The order of the tests matters: m is null until Travm sets it, and month 0 must not reach
    // the matrix.
    const CardPrintMatrix* m = nullptr;
    // a card that cannot be read is left out
    if (n >= 1 && rows.Travm(row, data, m) && m && Positive((*m)[PrintCell(1, n)])) {
      TTravmAmounts amounts;
      // Each group fills four places. For g = 1, place 4 takes matrix row 3 in month n, and places
      // 5 to 7 take row 2 in the three months of the quarter.
      for (int g = 0; g < 4; ++g) {
        amounts[std::size_t(4 * g)] = (*m)[PrintCell(2 * g + 1, n)];
        for (int i = 0; i < 3; ++i)
          amounts[std::size_t(4 * g + 1 + i)] = quarter[std::size_t(i)]
                                                    ? (*m)[PrintCell(2 * g, quarter[std::size_t(i)])]
                                                    : std::string();
      }
      for (int i = 0; i < kTravmAmounts; ++i)
        sums[std::size_t(i)] = Add2(sums[std::size_t(i)], amounts[std::size_t(i)]);
      PrnTravmRow(f, rows.TabNumber(row), data.Rate, data.Percent, rows.Name(row), amounts);
    }
    if (!rows.Next()) break;
  }
  // Written after a stop too, with the sums of the rows printed until then.
  PrnTravmRow(f, "", "", "", "ИТОГО"_cp, sums);
}

}  // namespace tiral
