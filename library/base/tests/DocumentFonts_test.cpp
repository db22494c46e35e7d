// The font families the documents set their text in: how they are read from
// an RTF document, and that each resolves, under the fonts the tests lay
// documents out with, to its installed face (metric-compatible, or the
// fallback named for a family Debian has no such face for). Every document
// read back (print_readback.h) is held to this table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "library/tests/document_fonts.h"
#include "library/tests/print_readback.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace {

using Families = std::set<std::string>;

TEST(DocumentFonts, TheFamiliesTheTextSelects) {
  struct Case {
    const char* what;
    const char* rtf;
    Families families;
  };
  const Case cases[] = {
      {"the default font",
       "{\\rtf1\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}text}",
       {"Times New Roman"}},
      {"entries no text uses",
       "{\\rtf1\\deff1{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fswiss Arial;}{\\f2 Symbol;}{\\f3 Wingdings;}}"
       "{\\f1 a}}",
       {"Arial"}},
      {"a group's font ends with it",
       "{\\rtf1\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f37\\fswiss Calibri;}}{\\f37\\fs20 \\'c4}\\par x}",
       {"Times New Roman", "Calibri"}},
      {"\\plain goes back to the default",
       "{\\rtf1\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f2 Courier New;}}\\f2\\plain y}",
       {"Times New Roman"}},
      {"a font without text, blanks and paragraphs",
       "{\\rtf1\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\f1  \\par }\\f0 z}",
       {"Times New Roman"}},
      {"styles, information and ignorable groups",
       "{\\rtf1\\deff0{\\fonttbl{\\f0 Times New Roman;{\\*\\panose 02020603050405020304}}{\\f1 Arial;}}"
       "{\\stylesheet{\\f1 Normal;}}{\\info{\\title\\f1 T}}{\\*\\generator\\f1 G;}{\\f0 w}}",
       {"Times New Roman"}},
      {"an entry with its alternative name",
       "{\\rtf1\\deff0{\\fonttbl{\\f36\\fnil\\fcharset2\\fprq2 Code EAN13;}{\\f0 Arial;}}{\\f36 123}}",
       {"Code EAN13"}},
      {"a font with no entry", "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}\\f5 q}", {"(no entry 5)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(qztest::DocumentFamilies(c.rtf), c.families) << c.what;
}

// Each family of the table resolves to its face, and the face is a file of
// the fonts the tests use.
TEST(DocumentFonts, EveryFamilyResolvesToItsInstalledFace) {
  const qztest::TempDir dir;
  for (const qztest::TDocumentFace& f : qztest::kDocumentFaces) {
    const std::string family(f.Family);
    EXPECT_EQ(qztest::ResolvedFace(qztest::FontConfig(), family), f.Face) << family;
    const qztest::ProgramRun file = qztest::RunProgram(dir, "/usr/bin/fc-match", {"-f", "%{file}", family},
                                                       {"FONTCONFIG_FILE=" + qztest::FontConfig()});
    EXPECT_TRUE(std::filesystem::is_regular_file(file.out)) << family << ": " << file.out;
  }
}

}  // namespace
