#pragma once
// The printed card lists, apart from their window: the free list's twelve
// columns and the rules of its dialog, the bank list's seventeen fixed
// columns, and the one writer of both documents ("PrnList.rtf" of the
// clone's print folder: the header rows, then a row per card the card list
// shows, group rows skipped).

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TDllKimsa08a;
class TDllPemba08a;
class TQzBFieldList;
class TQzFile;
class TVantorUse;

namespace vantor {

// ---- Columns ----

// One column of a document: its number as printed (leading zeros to the
// digits of the greatest), width in centimetres, font size in points, the key
// that says how a cell is filled, the caption and its size in half-points
// when not the captions' 6 points.
struct TPrnColumn {
  std::string N;
  long double Width = 0;
  long double FontSize = 0;
  std::string Key, Caption;
  int CaptionSize = 0;
};

// A free-list row of the dialog, top to bottom.
struct TPrnListRow {
  std::string_view Key, CheckCaption, CheckHint, Caption;
  int Width, FontSize;  // the defaults of a ticked row
};
inline constexpr int kPrnListRows = 12;
const std::array<TPrnListRow, kPrnListRows>& PrnListRows();

// The bank list's columns, numbered from 01, all in 7 pt.
std::vector<TPrnColumn> MirColumns();

// The columns of the ticked rows, given as their N, width and font-size
// texts: each read as a number rounded to a whole one (N not below 0), N
// written with leading zeros to the digits of the greatest, sorted as texts
// (equal numbers by width, font size and key).
struct TPrnListPick {
  int Row;  // into PrnListRows()
  std::string N, Width, FontSize;
};
std::vector<TPrnColumn> PrnListColumns(const std::vector<TPrnListPick>& picks);

// ---- The dialog's rules ----

struct TPrnListRowState {
  bool Ticked = false;
  std::string N, Width, FontSize;  // empty and disabled while unticked
};

class TPrnListModel {
 public:
  std::array<TPrnListRowState, kPrnListRows> Rows{};

  // A row set up after a click of its box (or on activation): a ticked row
  // gets the first free number, the default width and font size.
  void RowSetUp(int row);
  // The dialog became active: the total computed and every row set up.
  void Activate();
  // The smallest number 1..99 whose text no N field holds; 0 when none is free.
  int FirstFreeN() const;
  // The sum of the whole numbers at the start of the width fields.
  int TotalWidth() const;
  bool TotalRed() const { return TotalWidth() >= 18; }
  // The page turns when the total is more than 17 cm.
  bool Landscape() const { return TotalWidth() > 17; }
  bool PrintEnabled() const;
  std::vector<TPrnListPick> Picks() const;
};

// ---- The documents ----

// Where the cells come from: the card file, and the category and address
// modules (none: the code, and an empty citizenship).
struct TPrnSources {
  TVantorUse& Use;
  TDllPemba08a* Pemba = nullptr;
  TDllKimsa08a* Kimsa = nullptr;
};

// "РД" and "Корп. " + "РО", and the like: the trimmed non-empty parts joined by ", ".
std::string MirJoin(const std::vector<std::string>& parts);
// A pair of address fields, name and kind, each trimmed, the whole trimmed.
std::string MirFieldPairText(TQzBFieldList& card, std::string_view name, std::string_view kind);

// The text of a column's cell for the card; number is the running number.
std::string PrnCellText(TPrnSources& s, const std::string& column, TQzBFieldList& card, int number);

// The rows of the list: the count, a row's kind and key by position, and a
// step after each position (the progress label).
struct TPrnRows {
  int Count = 0;
  std::function<int(int position, std::string& key)> Row;
  std::function<void(int position, int count)> Step;
};

// The frame (fonts, styles, A4 portrait or landscape), the two header rows
// and one row per card (the cards read in one walk through the file).
void DocumentWrite(TQzFile& f, TPrnSources& s, const std::vector<TPrnColumn>& columns, bool landscape,
                   const TPrnRows& rows);
void HeaderWrite(TQzFile& f, const std::vector<TPrnColumn>& columns);
void RowWrite(TQzFile& f, TPrnSources& s, const std::vector<TPrnColumn>& columns, TQzBFieldList& card, int number);

// The document into "PrnList.rtf" of the print folder and opened with the
// print program (none: the desktop's opener); false when the file could not
// be written (told).
bool PrnListPrint(const std::string& printFolder, const std::string& program, TPrnSources& s,
                  const std::vector<TPrnColumn>& columns, bool landscape, const TPrnRows& rows);
inline constexpr std::string_view kPrnListFile = "PrnList.rtf";

}  // namespace vantor
