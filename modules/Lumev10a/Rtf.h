#pragma once
// The writer both printed documents of a calculation are made with: fixed
// texts as \'xx escapes of their 1251 bytes, every value of the form through
// RtfEscape and followed by CR LF (which RTF ignores), tables as rows of
// cells given by their right edges. Each call appends to the file with
// WriteStr, so a failed write leaves the rest unwritten and the file's error
// set for the caller.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzRtfTable.h"

class TQzFile;

namespace lumev10 {

enum class TAlign { Left, Centre, Right, Justified };

// Cell borders: single lines of 10 twips on the sides named.
constexpr unsigned kTop = kRtfTop, kLeft = kRtfLeft, kBottom = kRtfBottom, kRight = kRtfRight, kBox = kRtfBox;
using TMerge = TRtfMerge;
// A cell by its right edge in twips from the margin.
using TCell = TRtfEdgeCell;

// Cells at these right edges, all with the same borders.
std::vector<TCell> CellsAt(std::initializer_list<int> edges, unsigned borders = 0);

class TRtfOut {
 public:
  // Every paragraph in font number `font` of the document's font table.
  TRtfOut(TQzFile& file, int font) : file_(file), font_(font) {}

  // RTF as it stands.
  void Put(std::string_view rtf);
  // A fixed text of the document, escaped.
  void Fixed(std::string_view text);
  // A value: escaped, then CR LF.
  void Value(std::string_view text);
  // The value in a group of its own character words ("\b\ul").
  void Value(std::string_view words, std::string_view text);
  void Fixed(std::string_view words, std::string_view text);

  // A paragraph's start: its alignment and size in half-points; in a table
  // cell or in the body.
  void Para(TAlign align, int halfPoints, bool inTable = false);
  void ParEnd() { Put("\\par\r\n"); }
  void CellEnd() { Put("\\cell\r\n"); }
  // A body paragraph of one fixed text (none: an empty paragraph).
  void Line(TAlign align, int halfPoints, std::string_view words, std::string_view text);
  // A cell of one fixed text or one value; an empty cell.
  void FixedCell(TAlign align, int halfPoints, std::string_view words, std::string_view text);
  void ValueCell(TAlign align, int halfPoints, std::string_view words, std::string_view value);
  void EmptyCell(int halfPoints) { FixedCell(TAlign::Left, halfPoints, "", ""); }
  // A row's start: `gap` twips of cell gap, starting `gap` twips left of
  // the margin; the cells top-aligned; rows kept whole when `keep`.
  void Row(int gap, const std::vector<TCell>& cells, bool keep = false);
  void RowEnd() { Put("\\row\r\n"); }
  // A page break before the next paragraph.
  void PageBreak() { Put("\\page\r\n"); }

 private:
  TQzFile& file_;
  int font_;
};

}  // namespace lumev10
