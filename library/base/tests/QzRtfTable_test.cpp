/*
 * Checks the table layer that turns TRtfCell and TRtfRow values into RTF words. Cell definitions,
 * row words and cell texts are tested alone first, then joined into a whole row by RtfTableRow.
 * Many expected strings are built from the lower helpers of QzRtf.h, so a change in those helpers
 * moves both sides of the comparison.
 */
#include "library/base/QzRtfTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/base/QzRtf.h"

namespace {

TEST(QzRtfTable, Spellings) {
  // Top, left and bottom are not set here and come out with width 10, the default; Right is zeroed
  // below to get \brdrnone.
  TRtfCell first{.Edge = 1286, .Width = 1343, .Merge = 1, .Shade = true};
  first.Right = 0;
  EXPECT_EQ(RtfCellDefs({first}, kRtfCellWordsTyped),
            "\\clvmgf\\clvertalc\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
            "\\clbrdrr\\brdrnone \\cltxlrtb\\clftsWidth3\\clwWidth1343 \\clshdrawnil \\cellx1286");
  // the short spelling names only the sides with a border and the upward flow
  TRtfCell upward{.Edge = 900, .Merge = 2, .Upward = true};
  // Zero sides vanish from the short spelling instead of being written as \brdrnone. Box(0) takes
  // the border off all four sides of the second cell.
  upward.Top = upward.Bottom = 0;
  EXPECT_EQ(RtfCellDefs({upward, TRtfCell{.Edge = 1800}.Box(0)}, kRtfCellWordsShort, "|"),
            "\\clvmrg\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clvertalc\\cltxbtlr\\cellx900|"
            "\\clvertalc\\cellx1800|");
  // an order of the document's own, with other line styles
  TRtfCell lines{.Edge = 500, .VAlign = 4};
  // The styles go top, left, bottom, right, as in the output. VAlign 4 leaves no word there, since
  // this spelling writes only borders and the edge.
  lines.Lines = {"\\brdrthtnsg", "\\brdrdb", "\\brdrs", "\\brdrtriple"};
  constexpr TRtfCellSpelling kLines{"bx", true, true, true, true, "", "", "\r\n"};
  EXPECT_EQ(RtfCellDefs({lines}, kLines), "\\clbrdrt\\brdrthtnsg\\brdrw10 \\clbrdrl\\brdrdb\\brdrw10 "
                                          "\\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrtriple\\brdrw10 \\cellx500\r\n");
}

TEST(QzRtfTable, EdgesAndWidths) {
  std::vector<TRtfCell> cells(3);
  cells[0].Width = 100, cells[1].Width = 250, cells[2].Width = 50;
  // Edges are running sums from the left start: -28 + 100 = 72, then 322, then 372.
  RtfEdgesFromWidths(cells, -28);
  EXPECT_EQ(cells[0].Edge, 72);
  EXPECT_EQ(cells[2].Edge, 372);
  for (TRtfCell& c : cells) c.Width = 0;
  // Measured from 0 instead of -28, the first width comes back as 72 and not 100; the others are
  // differences of neighbouring edges.
  RtfWidthsFromEdges(cells, 0);
  EXPECT_EQ(cells[0].Width, 72);
  EXPECT_EQ(cells[1].Width, 250);
  EXPECT_EQ(cells[2].Width, 50);
}

TEST(QzRtfTable, RowWords) {
  // The long form subtracts the gap from the left edge inside RtfRowDef, while the short rows
  // below write Left as given: -28 stays \trleft-28.
  const std::string start = RtfRowDef(284, -28, 28);
  struct Case {
    TRtfRow row;
    std::string words;
  };
  const Case cases[] = {
      {{.Height = 284, .Left = -28}, start + RtfRowBorders()},
      {{.Height = 284, .Left = -28, .Header = true}, start + "\\trhdr " + RtfRowBorders()},
      {{.Height = 284,
        .Left = -28,
        .Lead = "\\trwWidth15132 ",
        .Header = true,
        .HeaderAfterBorders = true,
        .Trail = "\\trkeepfollow "},
       start + "\\trwWidth15132 " + RtfRowBorders() + "\\trhdr \\trkeepfollow "},
      {{.Height = 284, .Left = -28, .Borders = false, .Trail = "\\trqc"}, start + "\\trqc"},
      {{.Short = true, .Left = -28}, "\\trowd\\trgaph28\\trleft-28"},
      {{.Short = true, .Height = 400, .Left = 1080, .Gap = 108, .Header = true, .Keep = true},
       "\\trowd\\trgaph108\\trleft1080\\trkeep\\trhdr\\trrh400"},
  };
  for (const Case& c : cases) EXPECT_EQ(RtfRowWords(c.row), c.words);
}

TEST(QzRtfTable, RowAndCells) {
  std::vector<TRtfCell> cells(2);
  cells[0].Edge = 1000, cells[1].Edge = 2500;
  // The long spelling writes \clwWidth, so widths must be worked out from the edges before the
  // definition is built: 1000 and 1500.
  RtfWidthsFromEdges(cells, 0);
  const std::string definition = RtfRowDefinition({}, cells);
  EXPECT_EQ(definition, RtfRowDef(0, 0) + RtfRowBorders() + RtfCellDef(0, 0, 10, 10, 10, 10, 1000, 1000) +
                            RtfCellDef(0, 0, 10, 10, 10, 10, 1500, 2500));
  EXPECT_EQ(RtfRowDefinition({.Short = true, .Left = -57, .Gap = 57}, {cells[0]}, kRtfCellWordsShort, "\r\n"),
            "\\trowd\\trgaph57\\trleft-57\r\n\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
            "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clvertalc\\cellx1000\r\n");

  TRtfCell bold = cells[0];
  // The text is already escaped; RtfCellText passes it on as it is.
  bold.Text = "a\\{b", bold.Align = 2, bold.Bold = true, bold.Size = 18;
  EXPECT_EQ(RtfCellText(bold), RtfParaDef(true, 2, 0, 0, true) + "\\b\\fs18 a\\{b\\cell }");
  TRtfCell words = cells[1];
  // Words goes in front of the font words, and End replaces the usual "\cell }", so it has to
  // bring the brace that closes the paragraph's group.
  words.Text = "x", words.RightIndent = 20, words.Words = "\\tx500", words.SetBold = false, words.SetFont = true;
  words.Font = 62, words.SetSize = false, words.End = "\\cell}";
  EXPECT_EQ(RtfCellText(words), RtfParaDef(true, 0, 0, 20, true) + "\\tx500\\f62 x\\cell}");

  EXPECT_EQ(RtfTableRow({}, {bold, words}, "\\pard\\intbl{\\row}"),
            definition + "\r\n" + RtfCellText(bold) + "\r\n" + RtfCellText(words) + "\r\n\\pard\\intbl{\\row}\r\n");
  // the short spelling's row, its definitions on lines of their own, and the document's own row end
  EXPECT_EQ(RtfTableRow({.Short = true, .Left = -57, .Gap = 57}, {cells[0]}, "\\row", kRtfCellWordsShort, ""),
            RtfRowDefinition({.Short = true, .Left = -57, .Gap = 57}, {cells[0]}, kRtfCellWordsShort) +
                RtfCellText(cells[0]) + "\\row");
}

}  // namespace
