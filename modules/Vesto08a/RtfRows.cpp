/*
 * Builds RTF text for table rows and paragraphs as plain strings, keeping no state between calls.
 * Row writes all cell definitions first and the cell contents after them in the same order,
 * because RTF matches the two by position. Plain turns pairs of text and width into border-less
 * cells and hands them to Row.
 */
#include "modules/Vesto08a/RtfRows.h"

#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"

namespace vesto::rtf {

namespace {
constexpr std::string_view kCrLf = "\r\n";
}

std::string Row(const std::vector<TCell>& cells, bool heading, int height) {
  std::vector<TRtfCell> defs;
  for (const TCell& c : cells)
    defs.push_back(TRtfCell{.Width = c.Width, .Merge = c.Merge, .Upward = c.Upward}.Box(c.Border ? 10 : 0));
  RtfEdgesFromWidths(defs, 0);
  std::string r = RtfRowDefinition({.Short = true, .Height = height, .Left = -28, .Header = heading, .Keep = true},
                                   defs, kRtfCellWordsShort);
  r += kCrLf;
  for (const TCell& c : cells) {
    // The braces end the cell's size, bold and underline with its text, so they do not run on into
    // the next cell.
    r += c.Align == kCentre ? "\\pard\\intbl\\qc{" : c.Align == kRight ? "\\pard\\intbl\\qr{" : "\\pard\\intbl\\ql{";
    // The closing space ends the last control word; without it a text starting with a digit would
    // change the font size.
    r += "\\fs" + std::to_string(c.Size) + (c.Bold ? "\\b" : "") + (c.Underline ? "\\ul" : "") + " ";
    r += RtfEscape(c.Text);
    r += "}\\cell";
    r += kCrLf;
  }
  r += "\\row";
  r += kCrLf;
  return r;
}

std::string Plain(const std::vector<std::pair<std::string, int>>& cells, int size, int boldFrom) {
  std::vector<TCell> row;
  // The default boldFrom of -1 equals no index, so no cell is bold.
  for (std::size_t i = 0; i < cells.size(); ++i)
    row.push_back({.Text = cells[i].first,
                   .Width = cells[i].second,
                   .Size = size,
                   .Bold = static_cast<int>(i) == boldFrom,
                   .Border = false});
  return Row(row);
}

std::string Paragraph(std::string_view text, int size, int indent) {
  return "\\pard\\li" + std::to_string(indent) + "\\fs" + std::to_string(size) + " " + RtfEscape(text) + "\\par" +
         std::string(kCrLf);
}

}  // namespace vesto::rtf
