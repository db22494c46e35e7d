/*
 * Checks the small RTF builders one by one as exact strings, then puts them together into a
 * document that LibreOffice Writer reads back as text. The builders return fragments, not closed
 * units: a paragraph start ends with an open brace that the caller closes after the text. The
 * tests that need outside programs skip themselves where these are not installed.
 */
#include "library/base/QzRtf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/tests/print_readback.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"

namespace fs = std::filesystem;

namespace {

// Text from data must pass through here before it enters a document, or its braces would open and
// close groups. Cyrillic letters, № and line ends keep their bytes, which suits a document that
// declares code page 1251.
TEST(QzRtf, EscapeMarksBracesAndBackslashesOnly) {
  EXPECT_EQ(RtfEscape("a{b}\\c"), "a\\{b\\}\\\\c");
  EXPECT_EQ(RtfEscape(""), "");
  const std::string cyr(std::string("Иванов Пётр №5\r\n"_cp));
  EXPECT_EQ(RtfEscape(cyr), cyr);
  EXPECT_EQ(RtfEscape("\\par }{\\rtf1"), "\\\\par \\}\\{\\\\rtf1");
}

// The arguments go top, left, bottom, right. Only zero means no border; a negative width is
// written out as given.
TEST(QzRtf, CellBorders) {
  EXPECT_EQ(RtfCellBorders(0, 10, 0, 0),
            "\\clbrdrt\\brdrnone \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrnone \\clbrdrr\\brdrnone ");
  EXPECT_EQ(RtfCellBorders(-5, 0, 30, 1),
            "\\clbrdrt\\brdrs\\brdrw-5 \\clbrdrl\\brdrnone \\clbrdrb\\brdrs\\brdrw30 \\clbrdrr\\brdrs\\brdrw1 ");
}

// Alignment 4 is top, 5 is bottom and other values fall back to the centre. Merge 1 starts a
// vertical merge, 2 continues it, and 3 writes no merge word.
TEST(QzRtf, CellDefMergeAndAlignment) {
  const std::string none = "\\clbrdrt\\brdrnone \\clbrdrl\\brdrnone \\clbrdrb\\brdrnone \\clbrdrr\\brdrnone ";
  const std::string tail = "\\cltxlrtb\\clwWidth1500\\cellx3000 ";
  struct Case {
    int merge, valign;
    std::string head;
  };
  const Case cases[] = {
      {0, 4, "\\clvertalt "},          {0, 5, "\\clvertalb "},          {0, 2, "\\clvertalc "}, {0, 0, "\\clvertalc "},
      {1, 4, "\\clvmgf \\clvertalt "}, {2, 9, "\\clvmrg \\clvertalc "}, {3, 5, "\\clvertalb "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RtfCellDef(c.merge, c.valign, 0, 0, 0, 0, 1500, 3000), c.head + none + tail)
        << "merge " << c.merge << " valign " << c.valign;
}

// The written left edge is the given one less the gap, 28 by default: -28 - 28 = -56 and 100 - 28
// = 72.
TEST(QzRtf, RowDefAndBorders) {
  EXPECT_EQ(RtfRowDef(567, -28),
            "\\trowd \\trgaph28\\trrh567\\trleft-56\\trftsWidth3\\trpaddl28\\trpaddr28\\trpaddfl3\\trpaddfr3 ");
  EXPECT_NE(RtfRowDef(0, 100).find("\\trrh0\\trleft72\\"), std::string::npos);
  // the card certificate's gaps: the left edge and both paddings follow the gap
  EXPECT_EQ(RtfRowDef(0, 0, 57),
            "\\trowd \\trgaph57\\trrh0\\trleft-57\\trftsWidth3\\trpaddl57\\trpaddr57\\trpaddfl3\\trpaddfr3 ");
  EXPECT_EQ(RtfRowBorders(), "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
                             "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ");
}

// The first flag adds \plain, the last one \intbl. Each indent is written twice, as \li with \lin
// and as \ri with \rin, so both must follow the same value.
TEST(QzRtf, ParaDef) {
  EXPECT_EQ(RtfParaDef(true, 2, 0, 0, true),
            "\\pard \\plain \\qc \\li0\\ri0\\intbl\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0{");
  EXPECT_EQ(RtfParaDef(false, 0, 100, -20, false),
            "\\pard \\ql \\li100\\ri-20\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin-20\\lin100{");
  struct Case {
    int alignment;
    const char* word;
  };
  // "\pard " takes six characters and \plain is switched off, so the four characters from position
  // 6 are the alignment word with its blank.
  for (Case c : {Case{1, "\\qr "}, Case{2, "\\qc "}, Case{3, "\\qj "}, Case{4, "\\ql "}, Case{-1, "\\ql "}})
    EXPECT_EQ(RtfParaDef(false, c.alignment, 0, 0, false).substr(6, 4), c.word) << c.alignment;
}

// Stops are parted by ";" or "|", and empty items are skipped. A leading C, R or d picks the kind
// of stop; without a letter it is a plain one. An unknown letter stays in the number, so "x7"
// gives \txx7.
TEST(QzRtf, ParaTabs) {
  const std::string fixed = "\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright";
  EXPECT_EQ(RtfParaTabs(false, 0, 10, 20, 0, ";C4000;R9000;1500", false),
            "\\pard \\ql \\li10\\ri20\\tqc\\tx4000\\tqr\\tx9000\\tx1500" + fixed + "\\rin20\\lin10{");
  EXPECT_EQ(RtfParaTabs(true, 3, 0, 0, -300, "|d500||r600|x7", true),
            "\\pard \\plain \\qj \\li0\\ri0\\fi-300\\tqdec\\tx500\\tqr\\tx600\\txx7\\intbl" + fixed + "\\rin0\\lin0{");
  // Without a first-line indent or tab stops it is the plain paragraph start.
  EXPECT_EQ(RtfParaTabs(true, 2, 5, 6, 0, "", true), RtfParaDef(true, 2, 5, 6, true));
  EXPECT_EQ(RtfParaTabs(true, 2, 5, 6, 0, ";", true), RtfParaDef(true, 2, 5, 6, true));
}

// Bold, font and size each have a flag in front that says whether to write them. With bold's flag
// off its value is ignored; with it on, false is written as \b0. With no flag set the result is
// empty, without even the closing blank.
TEST(QzRtf, FontDef) {
  EXPECT_EQ(RtfFontDef(false, true, true, 1, true, 14), "\\f1\\fs14 ");
  EXPECT_EQ(RtfFontDef(true, true, false, 0, false, 0), "\\b ");
  EXPECT_EQ(RtfFontDef(true, false, true, 0, true, 20), "\\b0\\f0\\fs20 ");
  EXPECT_EQ(RtfFontDef(false, false, false, 3, false, 24), "");
}

// ---- a whole document read by an independent word processor ----

// The fonts the word processor is given: the three names the documents use
// resolve to the metric-compatible faces, whatever else the machine has.
TEST(QzRtf, TheWordProcessorsFontsAreMetricCompatible) {
  const std::string match = "/usr/bin/fc-match";
  if (!fs::exists(match)) GTEST_SKIP() << "fc-match (fontconfig) is not installed";
  qztest::TempDir dir;
  // Points fontconfig at the suite's own configuration, so the fonts of the machine do not change
  // the answers.
  const std::vector<std::string> env = {"FONTCONFIG_FILE=" + qztest::FontConfig()};
  const struct {
    const char* asked;
    const char* family;
  } cases[] = {{"Times New Roman", "Liberation Serif"},
               {"Times New Roman:bold", "Liberation Serif"},
               {"Arial", "Liberation Sans"},
               {"Arial:italic", "Liberation Sans"},
               {"Courier New", "Liberation Mono"},
               {"Calibri", "Carlito"},
               {"Calibri:bold", "Carlito"},
               {"a name no font has", "Liberation Sans"}};
  for (const auto& c : cases) {
    const qztest::ProgramRun run = qztest::RunProgram(dir, match, {"--format=%{family[0]}", c.asked}, env);
    EXPECT_EQ(run.exitCode, 0) << c.asked << ": " << run.err;
    EXPECT_EQ(run.out, c.family) << c.asked;
  }
  // no other face is offered than those (Carlito Calibri's) and the word processor's symbols
  const qztest::ProgramRun list = qztest::RunProgram(dir, "/usr/bin/fc-list", {"--format=%{family[0]}\n"}, env);
  ASSERT_EQ(list.exitCode, 0) << list.err;
  std::istringstream lines(list.out);
  int faces = 0;
  for (std::string family; std::getline(lines, family); ++faces)
    EXPECT_TRUE(family.starts_with("Liberation ") || family == "Carlito" || family == "OpenSymbol") << family;
  // Keeps the loop above from passing on a list without families.
  EXPECT_GE(faces, 12);
}

// The name holds braces and backslashes, so finding it whole in the converted text shows that
// RtfEscape and the reader agree.
TEST(QzRtf, DocumentOpensInWordProcessorWithCyrillicIntact) {
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice Writer) is not installed: RTF reading check skipped";
  qztest::TempDir dir;

  // Data texts with every character RTF gives a meaning to.
  const std::string name = std::string("Иванов {Пётр} \\Ёжик\\"_cp);
  const std::string sum = "1234.50";
  std::string doc;
  // \f0 in the font words refers to this table's only font, and its charset 204 together with
  // \ansicpg1251 makes the bytes read as Cyrillic.
  doc += "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\r\n";
  doc += RtfParaDef(true, 2, 0, 0, false) + RtfFontDef(true, true, true, 0, true, 28) +
         RtfEscape(std::string("Расчетный листок"_cp)) + "\\par }\r\n";
  // The "}" after \par closes the group that RtfParaTabs opened. \tab comes back as a tab
  // character in the text, which the search below relies on.
  doc += RtfParaTabs(true, 0, 0, 0, 0, ";R9000", false) + RtfEscape(name) + "\\tab " + sum + "\\par }\r\n";
  // The last argument is the right edge of the cell, not its width: 3000, then 3000 + 2000 = 5000.
  doc += RtfRowDef(300, 0) + RtfRowBorders() + RtfCellDef(0, 4, 10, 10, 10, 10, 3000, 3000) +
         RtfCellDef(0, 5, 10, 10, 10, 10, 2000, 5000) + "\r\n";
  doc += RtfParaDef(true, 0, 0, 0, true) + RtfEscape(std::string("Начислено"_cp)) + "\\cell }" +
         RtfParaDef(true, 1, 0, 0, true) + sum + "\\cell }\\row\r\n";
  doc += "}\r\n";
  dir.Write("Doc.rtf", doc);

  const qztest::ProgramRun run = qztest::ConvertDocument(dir, soffice, "txt:Text (encoded):UTF8", "out",
                                                         dir / "Doc.rtf");
  // The checks that follow read the converted file, so the test stops here if the conversion
  // failed.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir / "out/Doc.txt")) << "no text written by the word processor";
  std::string text = dir.Read("out/Doc.txt");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

  // The word processor's text is UTF-8.
  auto utf8 = [](std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); };
  EXPECT_NE(text.find(utf8("Расчетный листок"_cp)), std::string::npos) << text;
  EXPECT_NE(text.find(utf8(name) + "\t" + sum), std::string::npos) << text;
  EXPECT_NE(text.find(utf8("Начислено"_cp)), std::string::npos) << text;
}

}  // namespace
