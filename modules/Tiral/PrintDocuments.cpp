#include "modules/Tiral/PrintDocuments.h"

#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "library/system/QzExec.h"
#include "modules/Tiral/CardPrint.h"
#include "modules/Tiral/Frame.h"
#include "modules/common/QzPrint.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace tiral {

namespace {

std::string Add2(std::string_view a, std::string_view b) { return Amount2(NumStrAdd(a, b)); }
bool Positive(std::string_view t) { return TextToNum(t) > 0; }

}  // namespace

void PrintDocumentRun(const TPrintWindow& w, const std::string& name, bool refill,
                      const std::function<void(TQzFile&)>& body, TPrintShow show) {
  bool written = false;
  {
    w.Hold();
    plat::Finally thaw([&] {
      w.Progress(false);
      w.Release(refill);
    });
    w.Progress(true);
    if (!body) return;
    *w.StopRequested = false;
    const TRateTablesKept kept;
    written = QzDocumentWrite(name, body);
  }
  if (!written) {
    QzDocumentFailure(name, std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
    return;
  }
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

bool SummarySum(TPrintRows& rows, CardPrintMatrix& sum) {
  // a card base whose damage a read met (and told) sums nothing: its card is
  // not "a card not read" but one whose money is unknown
  const std::uint64_t damage = TQzBase::DamageCount();
  sum.fill(std::string());
  for (std::int32_t row = 0; row < rows.Count(); ++row) {
    if (rows.Passes(row)) MatrixSumAdd(sum, rows.Gather(row));
    if (TQzBase::DamageCount() != damage || !rows.Next()) return false;
  }
  return true;
}

void AccrualRows(TQzFile& f, TPrintRows& rows, std::int32_t n, bool totalFromEmpty) {
  // the statement's columns 2 to 15 in the matrix: cumulative, then the month's
  static constexpr int kRows[kAccrualValues] = {1, 13, 25, 27, 29, 19, 21, 0, 12, 24, 26, 28, 18, 20};
  TAccrualValues sums;
  sums.fill(totalFromEmpty ? "" : "0");
  for (std::int32_t row = 0; row < rows.Count(); ++row) {
    if (rows.Passes(row)) {
      const CardPrintMatrix& m = rows.Gather(row);
      if (n >= 1 && Positive(m[PrintCell(1, n)])) {
        TAccrualValues columns;
        for (int i = 0; i < kAccrualValues; ++i) {
          columns[std::size_t(i)] = m[PrintCell(kRows[i], n)];
          sums[std::size_t(i)] = Add2(sums[std::size_t(i)], columns[std::size_t(i)]);
        }
        PrnAccrualRow(f, rows.Name(row), columns);
      }
    }
    if (!rows.Next()) break;
  }
  // the total also after a stop
  PrnAccrualRow(f, "ИТОГО"_cp, sums);
}

void TravmRows(TQzFile& f, TPrintRows& rows, std::int32_t n) {
  const std::array<std::int32_t, 3> quarter = QuarterMonths(n < 1 ? 1 : n);
  TTravmAmounts sums;
  for (std::int32_t row = 0; row < rows.Count(); ++row) {
    TTravmData data;
    const CardPrintMatrix* m = nullptr;
    // a card that cannot be read is left out
    if (n >= 1 && rows.Travm(row, data, m) && m && Positive((*m)[PrintCell(1, n)])) {
      TTravmAmounts amounts;
      for (int g = 0; g < 4; ++g) {
        amounts[std::size_t(4 * g)] = (*m)[PrintCell(2 * g + 1, n)];
        for (int i = 0; i < 3; ++i)
          amounts[std::size_t(4 * g + 1 + i)] =
              quarter[std::size_t(i)] ? (*m)[PrintCell(2 * g, quarter[std::size_t(i)])] : std::string();
      }
      for (int i = 0; i < kTravmAmounts; ++i) sums[std::size_t(i)] = Add2(sums[std::size_t(i)], amounts[std::size_t(i)]);
      PrnTravmRow(f, rows.TabNumber(row), data.Rate, data.Percent, rows.Name(row), amounts);
    }
    if (!rows.Next()) break;
  }
  PrnTravmRow(f, "", "", "", "ИТОГО"_cp, sums);
}

}  // namespace tiral
