// The document frames of the card module: the bytes the page-break lines
// are quoted with, the header's fonts and page, and both frames read back by
// LibreOffice headless (an empty document is one page; two bodies, one break).
#include <gtest/gtest.h>

#include <functional>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/print/PrintName.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace karsen;
using Writer = std::function<void(TQzFile&)>;

// One document frame as its three writers, with the paper size expected somewhere in the header
// and the exact bytes expected from the page break.
struct Frame {
  const char* name;
  Writer header, pageBreak, footer;
  const char* paper;
  const char* breakLines;
};

// Paper sizes are in twips, 1440 to the inch, so 11907 by 16840 is A4 upright and the landscape
// pair is A4 on its side. In the break lines \fs2 means one point, which keeps the added
// paragraphs very low. The two breaks differ in alignment and in where their lines end, so neither
// can stand in for the other.
const Frame kFrames[] = {
    {"portrait", RtfPortraitHeader, RtfPortraitPageBreak, RtfPortraitFooter, "\\paperw11907\\paperh16840",
     "\\pard \\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0{\r\n"
     "\\f1\\fs2 \\par\\page\\par }\r\n"},
    {"landscape", RtfLandscapeHeader, RtfLandscapePageBreak, RtfLandscapeFooter, "\\paperw16838\\paperh11906",
     "\\pard \\qc \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\r\n"
     "\\faauto\\adjustright\\rin0\\lin0\\itap0 {\\fs2\\par \\page \\par }\r\n"},
};

// What the writers leave in a file.
std::string Written(const qztest::TempDir& dir, const std::string& name, const std::vector<Writer>& writers) {
  TQzFile f;
  f.Assign(dir / name);
  // The name may exist already: break.rtf is written once per frame in the same directory, and the
  // exact comparison needs the second one to start empty.
  f.CreateNew();
  f.OpenReadWrite();
  for (const Writer& w : writers) w(f);
  EXPECT_TRUE(f.Error.Ok());
  // Closed before the directory reads it back, so that the whole content is on disk.
  f.Close();
  return dir.Read(name);
}

// Braces outside escapes balance and never close more than was opened.
bool Balanced(const std::string& rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    // A backslash takes the next character with it, so \{ and \} are not counted. In a control
    // word such as \par this merely skips a letter.
    if (rtf[i] == '\\') ++i;
    else if (rtf[i] == '{') ++depth;
    else if (rtf[i] == '}' && --depth < 0) return false;
  }
  // A group left open ends above zero. A brace closed too early, as in "}{", has already returned
  // false although its total would be zero.
  return depth == 0;
}

TEST(RtfFrame, BytesAndStructure) {
  qztest::TempDir dir;
  for (const Frame& fr : kFrames) {
    SCOPED_TRACE(fr.name);
    // The header and footer are written with nothing between them, so the balance check covers the
    // group that one opens and the other closes.
    const std::string empty = Written(dir, std::string(fr.name) + ".rtf", {fr.header, fr.footer});
    EXPECT_TRUE(empty.starts_with("{\\rtf1\\ansi\\ansicpg1251\\uc1 \\deff0"));
    EXPECT_TRUE(empty.ends_with("}\r\n"));
    EXPECT_NE(empty.find(fr.paper), std::string::npos);
    EXPECT_TRUE(Balanced(empty));
    // Every line ends CR LF; no bare LF or CR.
    for (std::size_t i = 0; i < empty.size(); ++i) {
      if (empty[i] == '\n') {
        ASSERT_TRUE(i > 0 && empty[i - 1] == '\r') << i;
      }
      if (empty[i] == '\r') {
        ASSERT_TRUE(i + 1 < empty.size() && empty[i + 1] == '\n') << i;
      }
    }
    // The break is written alone, which lets the whole file be compared byte for byte.
    EXPECT_EQ(Written(dir, "break.rtf", {fr.pageBreak}), fr.breakLines);
  }
}

TEST(RtfFrame, PortraitFonts) {
  qztest::TempDir dir;
  const std::string rtf = Written(dir, "p.rtf", {RtfPortraitHeader});
  EXPECT_NE(rtf.find("{\\f62\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}"), std::string::npos);
  EXPECT_NE(rtf.find("{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"),
            std::string::npos);
  EXPECT_NE(rtf.find("{\\f4\\froman\\fcharset0\\fprq2{\\*\\panose 00000000000000000000}Times;}"), std::string::npos);
  EXPECT_NE(rtf.find("{\\f419\\fnil\\fcharset162\\fprq2 Fusion Tur;}"), std::string::npos);
  // Entries in ascending number order, the panose group on 0 to 60 only.
  int last = -1;
  // The search also hits the opening of the font table, which has no number and is skipped. For an
  // entry such as {\f62\froman, stoi starts behind the f and stops at the next backslash, giving
  // 62.
  for (std::size_t at = rtf.find("{\\f"); at != std::string::npos; at = rtf.find("{\\f", at + 1)) {
    if (rtf.compare(at, 9, "{\\fonttbl") == 0) continue;
    const int n = std::stoi(rtf.substr(at + 3));
    EXPECT_GT(n, last);
    last = n;
    // The entry is cut at ";}" and not at the first brace, because the nested panose group closes
    // with a plain brace before the font name.
    const std::string entry = rtf.substr(at, rtf.find(";}", at) - at);
    EXPECT_EQ(entry.find("\\panose") != std::string::npos, n <= 60) << entry;
  }
  EXPECT_EQ(last, 419);
  EXPECT_NE(rtf.find("{\\s1\\qc \\keepn"), std::string::npos);
  EXPECT_NE(rtf.find("\\listid917522295"), std::string::npos);
  EXPECT_NE(rtf.find("\\listid1616522189\\listoverridecount0\\ls5}"), std::string::npos);
}

// Whether some page layout of the read-back document is wider than high.
bool AnyWide(const std::string& xml) {
  // Returns 0 for an attribute that is not found. stod stops at the unit, so width and height
  // compare correctly only when both are in the same unit.
  const auto length = [&](std::size_t from, const std::string& attribute) {
    const std::size_t at = xml.find(attribute + "=\"", from);
    return at == std::string::npos ? 0.0 : std::stod(xml.substr(at + attribute.size() + 2));
  };
  for (std::size_t at = xml.find("<style:page-layout-properties"); at != std::string::npos;
       at = xml.find("<style:page-layout-properties", at + 1))
    if (length(at, "fo:page-width") > length(at, "fo:page-height")) return true;
  return false;
}

TEST(RtfFrame, ReadBackByAWordProcessor) {
  // Without LibreOffice the test is skipped, not failed; the byte tests above do not depend on it.
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "no LibreOffice";
  qztest::TempDir dir;
  for (const Frame& fr : kFrames) {
    SCOPED_TRACE(fr.name);
    const std::string stem = fr.name;
    Written(dir, stem + "0.rtf", {fr.header, fr.footer});
    const std::string empty = qztest::FlatOdf(dir, soffice, dir / (stem + "0.rtf"));
    ASSERT_FALSE(empty.empty());
    // The frame alone must bring no break, so that the one found in the two-body document can be
    // put down to the page-break lines.
    EXPECT_EQ(empty.find("fo:break-before=\"page\""), std::string::npos);

    // Each body is a closed group with its own paragraph, and its word serves as a marker for the
    // order after conversion.
    const Writer one = [](TQzFile& f) { f.WriteStr("{BodyOne\\par }\r\n"); };
    const Writer two = [](TQzFile& f) { f.WriteStr("{BodyTwo\\par }\r\n"); };
    Written(dir, stem + "2.rtf", {fr.header, one, fr.pageBreak, two, fr.footer});
    const std::string both = qztest::FlatOdf(dir, soffice, dir / (stem + "2.rtf"));
    ASSERT_FALSE(both.empty());
    const std::size_t a = both.find("BodyOne"), b = both.find("BodyTwo");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, b);
    // The reader takes the page from a document that holds a paragraph.
    EXPECT_EQ(AnyWide(both), stem == "landscape");
    EXPECT_NE(both.find("fo:break-before=\"page\""), std::string::npos);
  }
}

}  // namespace

namespace {

// The number is padded on the left with underscores, 7 becoming ___7, and a longer one keeps its
// last four digits, 12345 becoming 2345. An empty number counts as 0, and the letter in 12a is
// dropped before padding.
TEST(CardDocumentName, NumberBroughtToFourCharacters) {
  struct Case {
    const char *number, *name;
  };
  for (const Case& c : {Case{"7", "/p/KarSp___7.rtf"}, Case{"12345", "/p/KarSp2345.rtf"}, Case{"", "/p/KarSp___0.rtf"},
                        Case{"12a", "/p/KarSp__12.rtf"}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(karsen::CardDocumentName("/p/", karsen::kKarSpStem, c.number), c.name);
  }
}

}  // namespace
