#pragma once
// The documents' tables: a row's definition (its row words and one
// definition per cell) and its cells' paragraphs, as text for the caller
// to write. The documents grew their tables apart and their bytes must stay
// as they are, so where they spell a word differently the difference is a
// setting of the row or of the cell spelling, never a copy of the writer.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// How a document spells its cell definitions.
struct TRtfCellSpelling {
  // The words in order: m merge, v vertical alignment, b borders, f text
  // flow, w width, s shading, x right edge.
  std::string_view Order = "mvbfwx";
  bool Blank = true;        // a blank after the merge and the alignment words
  bool NoneWord = true;     // a side without a border says "\brdrnone" (else nothing)
  bool BorderBlank = true;  // a blank after each side's border
  bool FlowAlways = true;   // "\cltxlrtb" for the usual flow (else only the upward flow is named)
  std::string_view WidthWords = "\\clwWidth";
  std::string_view WidthEnd = "";  // after the width's number
  std::string_view EdgeEnd = " ";  // after "\cellxN"
};

// Spelled as RtfCellDef.
inline constexpr TRtfCellSpelling kRtfCellWords{};
// The typed spelling: no blanks after the merge and alignment words, the
// width with its type, nothing after the edge.
inline constexpr TRtfCellSpelling kRtfCellWordsTyped{"mvbfwsx", false, true, true, true, "\\clftsWidth3\\clwWidth",
                                                     " ",       ""};
// The short spelling: only the borders there are, none of them ended by a blank.
inline constexpr TRtfCellSpelling kRtfCellWordsShort{"mbvfx", false, false, false, false, "", "", ""};

// One cell: its definition (edge, width, borders, merge, vertical
// alignment) and its paragraph (RtfParaDef in the table, Words, the font
// words of RtfFontDef, the ready text, End).
struct TRtfCell {
  int Edge = 0;                                      // right edge in twips
  int Width = 0;                                     // the width written
  int Top = 10, Left = 10, Bottom = 10, Right = 10;  // border widths, 0 none
  int Merge = 0;                                     // 1 first of a vertical merge, 2 continued
  int VAlign = 0;                                    // 4 top, 5 bottom, else centre
  bool Upward = false;                               // the text runs from the bottom up
  bool Shade = false;                                // "\clshdrawnil"
  // each side's line style, top, left, bottom, right
  std::array<std::string_view, 4> Lines{"\\brdrs", "\\brdrs", "\\brdrs", "\\brdrs"};

  std::string Text;  // ready RTF (escaped data or fixed words)
  int Align = 0;     // as RtfParaDef
  int RightIndent = 0;
  std::string Words;  // paragraph words ahead of the font (tab stops, indents)
  bool SetBold = true, Bold = false;
  bool SetFont = false;
  int Font = 0;
  bool SetSize = true;
  int Size = 20;  // half-points
  std::string_view End = "\\cell }";

  // Every side's border the same width.
  TRtfCell& Box(int width) {
    Top = Left = Bottom = Right = width;
    return *this;
  }
  // Borders of `width` on the sides named (TRtfSides), none on the others.
  TRtfCell& Sides(unsigned sides, int width = 10);
};

// The sides of a cell, as bits.
enum TRtfSides : unsigned { kRtfTop = 1, kRtfLeft = 2, kRtfBottom = 4, kRtfRight = 8, kRtfBox = 15 };
// A cell's part in a vertical merge.
enum class TRtfMerge { None, First, Continued };

// The short form of a cell in the documents drawn as boxes of one line: its
// right edge, the sides with a border of 10 twips and its vertical merge.
struct TRtfEdgeCell {
  int Edge;
  unsigned Sides = 0;
  TRtfMerge Merge = TRtfMerge::None;
};

// The cell of a short one, aligned `valign` (as TRtfCell::VAlign); its width
// is left for the caller.
TRtfCell RtfCellAt(const TRtfEdgeCell& cell, int valign = 0);
// The cells of short ones, aligned `valign` (as TRtfCell::VAlign), their
// widths from the edges (the first cell's from `from`).
std::vector<TRtfCell> RtfCellsAt(const std::vector<TRtfEdgeCell>& cells, int from, int valign = 0);

// The cells' definitions, `between` after each.
std::string RtfCellDefs(const std::vector<TRtfCell>& cells, const TRtfCellSpelling& spelling = kRtfCellWords,
                        std::string_view between = {});
// Widths from the edges: the first cell's from `from`.
void RtfWidthsFromEdges(std::vector<TRtfCell>& cells, int from);
// Edges from the widths: the first cell's edge `from` plus its width.
void RtfEdgesFromWidths(std::vector<TRtfCell>& cells, int from);

// A row's own words ahead of its cells.
struct TRtfRow {
  // The spaced start of RtfRowDef ("\trowd \trgaph..."), or the short one
  // ("\trowd\trgaphG\trleftL", then keep, header and height words).
  bool Short = false;
  int Height = 0, Left = 0, Gap = 28;  // the short start writes Left as it stands
  std::string Lead;                    // words before the borders (spaced start)
  bool Header = false;                 // the row repeats at the top of every page ("\trhdr")
  bool HeaderAfterBorders = false;     // the spaced start's header word after the borders
  bool Borders = true;                 // RtfRowBorders (spaced start)
  bool Keep = false;                   // "\trkeep" (short start)
  std::string Trail;                   // words after the borders and the header
};

// The row's words: for the spaced start RtfRowDef, Lead, the header word
// ("\trhdr " before or after the borders), RtfRowBorders, Trail; for the
// short start "\trowd\trgaphG\trleftL", "\trkeep", "\trhdr", "\trrhH" (a
// height above 0) and Trail.
std::string RtfRowWords(const TRtfRow& row);

// A row's definition: its words, `between`, then the cells' definitions.
std::string RtfRowDefinition(const TRtfRow& row, const std::vector<TRtfCell>& cells,
                             const TRtfCellSpelling& spelling = kRtfCellWords, std::string_view between = {});

// One cell's paragraph.
std::string RtfCellText(const TRtfCell& cell);

// A whole row: its definition, each cell's paragraph and the row's end,
// each followed by `lineEnd`.
std::string RtfTableRow(const TRtfRow& row, const std::vector<TRtfCell>& cells, std::string_view rowEnd,
                        const TRtfCellSpelling& spelling = kRtfCellWords, std::string_view lineEnd = "\r\n");
