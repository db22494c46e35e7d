#pragma once
// Table rows and paragraphs of the statement module's documents (the printed
// forms and the bank registers): cells of given widths, each text escaped once.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesto::rtf {

enum TAlign { kLeft, kCentre, kRight };

struct TCell {
  std::string Text;
  int Width = 0;
  TAlign Align = kLeft;
  int Size = 12;  // half-points
  bool Bold = false, Underline = false, Border = true;
  int Merge = 0;        // 1 first of a vertical merge, 2 continued
  bool Upward = false;  // the text runs from the bottom up
};

// One table row; every row is kept on one page, heading rows repeat; a
// height above 0 is the row's least.
std::string Row(const std::vector<TCell>& cells, bool heading = false, int height = 0);
// A row of border-less cells of the given widths; the cell at boldFrom bold.
std::string Plain(const std::vector<std::pair<std::string, int>>& cells, int size, int boldFrom = -1);
// A paragraph of one text.
std::string Paragraph(std::string_view text, int size, int indent = 0);

}  // namespace vesto::rtf
