#pragma once
// The person loops of the summary prints, once for every build's window:
// the sum table of the summary card, the statement's rows and total, the
// accident table's rows and total. A window hands its list through
// TPrintRows; the frame around a run (freezing, the file, the messages)
// stays the window's.
#include <array>
#include <cstdint>
#include <string>

#include "modules/Tiral/Funds.h"
#include "modules/Tiral/print/PrnRtf.h"

class TQzFile;

namespace tiral {

// The card list of a print run.
class TPrintRows {
 public:
  virtual ~TPrintRows() = default;
  virtual std::int32_t Count() = 0;
  // Whether the row's person is in the selection.
  virtual bool Passes(std::int32_t row) = 0;
  // The row's card into the print matrix (zeros for a card not read).
  virtual const CardPrintMatrix& Gather(std::int32_t row) = 0;
  // The row's accident rows; false for a card not read.
  virtual bool Travm(std::int32_t row, TTravmData& out, const CardPrintMatrix*& matrix) = 0;
  virtual std::string TabNumber(std::int32_t row) = 0;
  virtual std::string Name(std::int32_t row) = 0;
  // After each person: the window's messages; false once "Стоп" was pressed.
  virtual bool Next() = 0;
};

// Every passing card's matrix added up (cells empty with no one counted).
// False when stopped.
bool SummarySum(TPrintRows& rows, CardPrintMatrix& sum);

// The statement's rows of month n for the persons paid so far, then the
// total (also after a stop); no head and no end. The total starts at "0",
// or empty (`totalFromEmpty`, the 2018 build: empty while no row prints).
void AccrualRows(TQzFile& f, TPrintRows& rows, std::int32_t n, bool totalFromEmpty = false);

// The accident table's rows of month n over every card, then the total.
void TravmRows(TQzFile& f, TPrintRows& rows, std::int32_t n);

}  // namespace tiral
