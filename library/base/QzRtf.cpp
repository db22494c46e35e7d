/*
 * Builds RTF control words by joining strings. Both paragraph builders end in ParaStart, which
 * fixes the order of the words and opens a group; RtfParaTabs first turns its indent and tab list
 * into the extra words that ParaStart places after the indents. The cell functions hold no
 * spelling of their own: they fill one TRtfCell and hand it to RtfCellDefs, while the table code
 * in turn uses the row, paragraph and font functions here. No state is kept between calls.
 */
#include "library/base/QzRtf.h"

#include "library/base/QzRtfTable.h"

namespace {

std::string Num(int n) { return std::to_string(n); }

// The paragraph words shared by RtfParaDef and RtfParaTabs; `extra` follows the indents.
std::string ParaStart(bool plain, int alignment, int leftIndent, int rightIndent, const std::string& extra,
                      bool inTable) {
  std::string s = "\\pard ";
  if (plain) s += "\\plain ";
  switch (alignment) {
    case 1: s += "\\qr "; break;
    case 2: s += "\\qc "; break;
    case 3: s += "\\qj "; break;
    default: s += "\\ql "; break;
  }
  s += "\\li" + Num(leftIndent) + "\\ri" + Num(rightIndent);
  s += extra;
  if (inTable) s += "\\intbl";
  s += "\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright";
  s += "\\rin" + Num(rightIndent) + "\\lin" + Num(leftIndent);
  s += "{";
  return s;
}

}  // namespace

std::string RtfEscape(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    // These three bytes are RTF syntax; unescaped, a brace in the data would open or close a
    // group: "a{b" becomes "a\{b".
    if (c == '\\' || c == '{' || c == '}') s += '\\';
    s += c;
  }
  return s;
}

std::string RtfCellBorders(int top, int left, int bottom, int right) {
  // With the order "b" the writer reads the four border widths and skips the edge, width and
  // alignment fields, so their defaults do not matter.
  static constexpr TRtfCellSpelling kBorders{.Order = "b"};
  return RtfCellDefs({TRtfCell{.Top = top, .Left = left, .Bottom = bottom, .Right = right}}, kBorders);
}

std::string RtfCellDef(int merge, int valign, int top, int left, int bottom, int right, int width, int rightEdge) {
  return RtfCellDefs({TRtfCell{.Edge = rightEdge,
                               .Width = width,
                               .Top = top,
                               .Left = left,
                               .Bottom = bottom,
                               .Right = right,
                               .Merge = merge,
                               .VAlign = valign}});
}

std::string RtfRowDef(int height, int left, int gap) {
  // With left 100 and gap 28 the row starts at 72, and the left padding of 28 brings the cell text
  // back to 100.
  return "\\trowd \\trgaph" + Num(gap) + "\\trrh" + Num(height) + "\\trleft" + Num(left - gap) +
         "\\trftsWidth3\\trpaddl" + Num(gap) + "\\trpaddr" + Num(gap) + "\\trpaddfl3\\trpaddfr3 ";
}

std::string RtfRowBorders() {
  return "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
         "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ";
}

std::string RtfParaDef(bool plain, int alignment, int leftIndent, int rightIndent, bool inTable) {
  return ParaStart(plain, alignment, leftIndent, rightIndent, std::string(), inTable);
}

std::string RtfParaTabs(bool plain, int alignment, int leftIndent, int rightIndent, int firstIndent,
                        std::string_view tabs, bool inTable) {
  std::string extra;
  if (firstIndent != 0) extra += "\\fi" + Num(firstIndent);
  if (!tabs.empty()) {
    // The first byte names the separator: ";C100;200" gives "\tqc\tx100\tx200".
    const char sep = tabs.front();
    std::string_view rest = tabs.substr(1);
    while (true) {
      const std::size_t at = rest.find(sep);
      const std::string_view item = rest.substr(0, at);
      // Empty items, as from a doubled or trailing separator, add no stop.
      if (!item.empty()) {
        switch (item.front()) {
          case 'C':
          case 'c':
            extra += "\\tqc\\tx";
            extra += item.substr(1);
            break;
          case 'D':
          case 'd':
            extra += "\\tqdec\\tx";
            extra += item.substr(1);
            break;
          case 'R':
          case 'r':
            extra += "\\tqr\\tx";
            extra += item.substr(1);
            break;
          default:
            extra += "\\tx";
            extra += item;
            break;
        }
      }
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at + 1);
    }
  }
  return ParaStart(plain, alignment, leftIndent, rightIndent, extra, inTable);
}

std::string RtfFontDef(bool setBold, bool bold, bool setFont, int font, bool setSize, int size) {
  std::string s;
  if (setBold) s += bold ? "\\b" : "\\b0";
  if (setFont) s += "\\f" + Num(font);
  if (setSize) s += "\\fs" + Num(size);
  // The blank ends the last control word; with no word written it would count as text of the
  // paragraph.
  if (!s.empty()) s += " ";
  return s;
}
