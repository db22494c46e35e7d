/*
 * Turns cell and row records into RTF text. A whole row is its row words, then one definition for
 * each cell, then one paragraph for each cell in the same order, then the row end; RtfTableRow
 * joins them. CellDef walks the letters of the spelling's Order and writes the words for each, so
 * the order and choice of words come from data. Edges must be filled in before RtfWidthsFromEdges
 * runs, and widths before RtfEdgesFromWidths, since each derives one from the other.
 */
#include "library/base/QzRtfTable.h"

#include "library/base/QzRtf.h"

namespace {

std::string Num(int n) { return std::to_string(n); }

void Side(std::string& s, const TRtfCellSpelling& sp, char side, int width, std::string_view line) {
  // Returning before the side word is added keeps a bare "\clbrdrt" without a style out of the
  // text.
  if (width == 0 && !sp.NoneWord) return;
  s += "\\clbrdr";
  s += side;
  if (width == 0) s += "\\brdrnone";
  else s += std::string(line) + "\\brdrw" + Num(width);
  if (sp.BorderBlank) s += ' ';
}

std::string CellDef(const TRtfCell& c, const TRtfCellSpelling& sp) {
  const std::string_view blank = sp.Blank ? " " : "";
  std::string s;
  for (char word : sp.Order) switch (word) {
      case 'm':
        if (c.Merge == 1) s += "\\clvmgf" + std::string(blank);
        else if (c.Merge == 2) s += "\\clvmrg" + std::string(blank);
        break;
      case 'v':
        s += c.VAlign == 4 ? "\\clvertalt" : c.VAlign == 5 ? "\\clvertalb" : "\\clvertalc";
        s += blank;
        break;
      case 'b':
        Side(s, sp, 't', c.Top, c.Lines[0]);
        Side(s, sp, 'l', c.Left, c.Lines[1]);
        Side(s, sp, 'b', c.Bottom, c.Lines[2]);
        Side(s, sp, 'r', c.Right, c.Lines[3]);
        break;
      case 'f':
        if (c.Upward) s += "\\cltxbtlr";
        else if (sp.FlowAlways) s += "\\cltxlrtb";
        break;
      case 'w': s += std::string(sp.WidthWords) + Num(c.Width) + std::string(sp.WidthEnd); break;
      case 's':
        if (c.Shade) s += "\\clshdrawnil ";
        break;
      case 'x': s += "\\cellx" + Num(c.Edge) + std::string(sp.EdgeEnd); break;
      default: break;
    }
  return s;
}

}  // namespace

std::string RtfCellDefs(const std::vector<TRtfCell>& cells, const TRtfCellSpelling& spelling,
                        std::string_view between) {
  std::string s;
  for (const TRtfCell& c : cells) s += CellDef(c, spelling) + std::string(between);
  return s;
}

void RtfWidthsFromEdges(std::vector<TRtfCell>& cells, int from) {
  for (TRtfCell& c : cells) {
    // Edges 1000 and 2500 from 0 give widths 1000 and 1500; the cells must stand in left-to-right
    // order or a width turns negative.
    c.Width = c.Edge - from;
    from = c.Edge;
  }
}

TRtfCell& TRtfCell::Sides(unsigned sides, int width) {
  Top = sides & kRtfTop ? width : 0;
  Left = sides & kRtfLeft ? width : 0;
  Bottom = sides & kRtfBottom ? width : 0;
  Right = sides & kRtfRight ? width : 0;
  return *this;
}

TRtfCell RtfCellAt(const TRtfEdgeCell& c, int valign) {
  TRtfCell cell{.Edge = c.Edge,
                .Merge = c.Merge == TRtfMerge::First       ? 1
                         : c.Merge == TRtfMerge::Continued ? 2
                                                           : 0,
                .VAlign = valign};
  // Sides replaces the default border on all four sides, so a short cell that names no side has no
  // border.
  cell.Sides(c.Sides);
  return cell;
}

std::vector<TRtfCell> RtfCellsAt(const std::vector<TRtfEdgeCell>& cells, int from, int valign) {
  std::vector<TRtfCell> out;
  out.reserve(cells.size());
  for (const TRtfEdgeCell& c : cells) out.push_back(RtfCellAt(c, valign));
  // RtfCellAt leaves Width at 0, so the widths are filled here once all edges are in place.
  RtfWidthsFromEdges(out, from);
  return out;
}

void RtfEdgesFromWidths(std::vector<TRtfCell>& cells, int from) {
  // The running edge is kept in from: widths 1000 and 1500 from 0 give edges 1000 and 2500.
  for (TRtfCell& c : cells) c.Edge = from += c.Width;
}

std::string RtfRowWords(const TRtfRow& row) {
  std::string s;
  // The short start returns from this branch and ignores Lead, Borders and HeaderAfterBorders; the
  // spaced start ignores Keep and writes the height even at 0.
  if (row.Short) {
    s = "\\trowd\\trgaph" + Num(row.Gap) + "\\trleft" + Num(row.Left);
    if (row.Keep) s += "\\trkeep";
    if (row.Header) s += "\\trhdr";
    if (row.Height > 0) s += "\\trrh" + Num(row.Height);
    return s + row.Trail;
  }
  s = RtfRowDef(row.Height, row.Left, row.Gap) + row.Lead;
  if (row.Header && !row.HeaderAfterBorders) s += "\\trhdr ";
  if (row.Borders) s += RtfRowBorders();
  if (row.Header && row.HeaderAfterBorders) s += "\\trhdr ";
  return s + row.Trail;
}

std::string RtfRowDefinition(const TRtfRow& row, const std::vector<TRtfCell>& cells, const TRtfCellSpelling& spelling,
                             std::string_view between) {
  return RtfRowWords(row) + std::string(between) + RtfCellDefs(cells, spelling, between);
}

std::string RtfCellText(const TRtfCell& c) {
  // The paragraph start opens a group with "{", so End has to close it, as the default "\cell }"
  // does; Text goes in without escaping.
  return RtfParaDef(true, c.Align, 0, c.RightIndent, true) + c.Words +
         RtfFontDef(c.SetBold, c.Bold, c.SetFont, c.Font, c.SetSize, c.Size) + c.Text + std::string(c.End);
}

std::string RtfTableRow(const TRtfRow& row, const std::vector<TRtfCell>& cells, std::string_view rowEnd,
                        const TRtfCellSpelling& spelling, std::string_view lineEnd) {
  std::string s = RtfRowDefinition(row, cells, spelling) + std::string(lineEnd);
  for (const TRtfCell& c : cells) s += RtfCellText(c) + std::string(lineEnd);
  return s + std::string(rowEnd) + std::string(lineEnd);
}
