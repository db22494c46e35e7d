#pragma once
// The person loops of the summary prints, once for every build's window:
// the sum table of the summary card, the statement's rows and total, the
// accident table's rows and total. A window hands its list through
// TPrintRows, and its progress area and commands through TPrintWindow to
// the frame every print runs in.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "modules/Tiral/Funds.h"
#include "modules/Tiral/PrintAmounts.h"

class TQzBase;
#include "modules/Tiral/print/PrnRtf.h"

class TQzFile;
namespace plat::ui {
class Form;
}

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
  // The same cells as amounts, for the prints that add them; by default
  // read from Gather's texts.
  virtual const CardAmountMatrix& GatherAmounts(std::int32_t row);
  // The row's accident rows; false for a card not read.
  virtual bool Travm(std::int32_t row, TTravmData& out, const CardPrintMatrix*& matrix) = 0;
  virtual std::string TabNumber(std::int32_t row) = 0;
  virtual std::string Name(std::int32_t row) = 0;
  // After each person: the window's messages; false once "Стоп" was pressed.
  virtual bool Next() = 0;

 private:
  CardAmountMatrix read_;
};

// What the frame of a print asks of its window.
struct TPrintWindow {
  // The list's search hidden and its timer locked, PanelMain off, the
  // commands updated.
  std::function<void()> Hold;
  // "Стоп" and the empty process label shown (true) or hidden.
  std::function<void(bool on)> Progress;
  // PanelMain on, the commands updated, the list's timer unlocked and one
  // tick run; with `refill` the list forgets its file's stamp first.
  std::function<void(bool refill)> Release;
  bool* StopRequested = nullptr;
  std::string Viewer;  // the local settings' viewer program
  // The cards the document reads, checked before it is written (none: no
  // check): false, told, leaves no document.
  std::function<bool()> CardsHeld;
  // The card bases' year folder: an import of it that did not finish is
  // dealt with before a print (none: not looked at).
  std::string PathYear;
  // The window, whose close waits while the print runs (it releases the
  // modules the print asks).
  plat::ui::Form* Window = nullptr;
};

// The cards of the rows first..last of a card list, each read by `card`
// (false: no card there): every amount read by the rule of CardAmountsHeld;
// false, told, at the first that stops the print.
bool PrintCardsHeld(const std::string& file, std::int32_t first, std::int32_t last,
                    const std::function<bool(std::int32_t row, TQzBase& card)>& card);

// How the document is shown once written: with the viewer, the path its one
// argument, or the desktop's opener when there is none (Document); or
// always with the viewer, so an empty one reports that it cannot start
// (Viewer).
enum class TPrintShow { Document, Viewer };

// One print: an unfinished import of the year dealt with first (a print of
// bases it left half-filled would pass for whole), the window held and
// "Стоп" shown, the file made anew (the stop
// flag cleared), `body` writing it, the window given back on every path;
// then "Ошибка создания файла:", "Формирование документа отменено!" or the
// document shown. Without a body nothing is made and nothing told.
void PrintDocumentRun(const TPrintWindow& w, const std::string& name, bool refill,
                      const std::function<void(TQzFile&)>& body, TPrintShow show = TPrintShow::Document);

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
