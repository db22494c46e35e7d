/*
 * Turns paragraphs, cells and rows into RTF text, all of it passing through Put to the file in
 * call order. A table row is made by Row, then one cell for each edge given, then RowEnd; text
 * needs a Para before it, which the cell methods and Line write themselves.
 */
#include "modules/Lumev10a/Rtf.h"

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "modules/common/QzRtfFrame.h"

namespace lumev10 {

std::vector<TCell> CellsAt(std::initializer_list<int> edges, unsigned borders) {
  std::vector<TCell> cells;
  for (int e : edges) cells.push_back({e, borders});
  return cells;
}

void TRtfOut::Put(std::string_view rtf) { file_.WriteStr(std::string(rtf)); }

void TRtfOut::Fixed(std::string_view text) { Put(RtfHex(text)); }

void TRtfOut::Value(std::string_view text) { Put(RtfEscape(text) + "\r\n"); }

namespace {

// "{" and the words ended by a blank; no blank without words, which would show.
std::string Open(std::string_view words) { return words.empty() ? "{" : "{" + std::string(words) + " "; }

}  // namespace

// The line end falls inside the group, so the character words stop at the brace and do not reach
// the next text.
void TRtfOut::Value(std::string_view words, std::string_view text) {
  Put(Open(words));
  Value(text);
  Put("}");
}

void TRtfOut::Fixed(std::string_view words, std::string_view text) { Put(Open(words) + RtfHex(text) + "}"); }

// The alignment words are indexed by TAlign, so both orders must match. \pard\plain clears earlier
// settings, hence \intbl, font and size every time; the final blank keeps a text starting with a
// digit from joining the number 1049.
void TRtfOut::Para(TAlign align, int halfPoints, bool inTable) {
  static constexpr std::string_view kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
  Put("\\pard\\plain" + std::string(inTable ? "\\intbl" : "") + std::string(kAlign[int(align)]) + "\\widctlpar\\f" +
      std::to_string(font_) + "\\fs" + std::to_string(halfPoints) + "\\cf1\\lang1049 ");
}

void TRtfOut::Line(TAlign align, int halfPoints, std::string_view words, std::string_view text) {
  Para(align, halfPoints);
  if (!text.empty()) Fixed(words, text);
  ParEnd();
}

void TRtfOut::FixedCell(TAlign align, int halfPoints, std::string_view words, std::string_view text) {
  Para(align, halfPoints, true);
  // An empty text drops only the group; the cell end is still written, or the later cells would
  // shift left.
  if (!text.empty()) Fixed(words, text);
  CellEnd();
}

void TRtfOut::ValueCell(TAlign align, int halfPoints, std::string_view words, std::string_view value) {
  Para(align, halfPoints, true);
  Value(words, value);
  CellEnd();
}

void TRtfOut::Row(int gap, const std::vector<TCell>& cells, bool keep) {
  // top-aligned, the merge after the alignment, only the sides with a border
  static constexpr TRtfCellSpelling kCells{"vmbx", false, false, false, false, "", "", ""};
  // The same -gap goes to the row's left edge and to the cells, so change both together: a gap of
  // 57 starts the row at -57.
  Put(RtfRowDefinition({.Short = true, .Left = -gap, .Gap = gap, .Keep = keep}, RtfCellsAt(cells, -gap, 4), kCells,
                       "\r\n"));
}

}  // namespace lumev10
