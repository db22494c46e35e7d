/*
 * Writes the opening, the page break and the closing brace of two kinds of RTF document, one
 * portrait and one landscape. The portrait opening is put together from tables: base fonts and
 * their regional variants are merged into one font table, and the numbered lists are generated
 * level by level. The landscape opening is mostly literal text. Each header leaves the outermost
 * RTF group open for the body, and the matching footer closes it, so the calls must run header,
 * body with its page breaks, footer. No state is kept between calls except what is already in the
 * file.
 */
#include "modules/Karsen/print/RtfFrame.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzSys.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace karsen {

namespace {

void Line(TQzFile& f, std::string_view text) { f.WriteStr(std::string(text) + "\r\n"); }

}  // namespace

namespace {

std::string Hex(std::string_view text) { return RtfHex(text); }

// The escape of one byte value, as list texts hold their lengths and places.
std::string Byte(int n) {
  // Takes the high and the low four bits in turn, so 17 gives \'11; bits above the low eight are
  // masked away.
  static const char digits[] = "0123456789abcdef";
  return std::string("\\'") + digits[(n >> 4) & 15] + digits[n & 15];
}

// The parts of one font table entry. The number is what \f refers to in the text; charset and
// pitch are RTF's \fcharset and \fprq values, pitch 1 being fixed and 2 variable.
struct TFont {
  int number;
  const char* family;
  int charset, pitch;
  const char* panose;  // nullptr: twenty zeros
  const char* name;
};

// Each row's position equals its number, 0 to 60 without a gap. PortraitFonts indexes this table
// by a variant's base, so a row inserted or removed in the middle would give variants the wrong
// family and name.
constexpr TFont kBaseFonts[] = {
    {0, "roman", 0, 2, "02020603050405020304", "Times New Roman"},
    {1, "swiss", 0, 2, "020b0604020202020204", "Arial"},
    {2, "modern", 0, 1, "02070309020205020404", "Courier New"},
    {3, "roman", 2, 2, "05050102010706020507", "Symbol"},
    {4, "roman", 0, 2, nullptr, "Times"},
    {5, "swiss", 0, 2, nullptr, "Helvetica"},
    {6, "roman", 204, 1, nullptr, "Courier"},
    {7, "swiss", 0, 2, nullptr, "Geneva"},
    {8, "roman", 0, 2, nullptr, "Tms Rmn"},
    {9, "swiss", 0, 2, nullptr, "Helv"},
    {10, "roman", 0, 2, nullptr, "MS Serif"},
    {11, "swiss", 0, 2, nullptr, "MS Sans Serif"},
    {12, "roman", 0, 2, nullptr, "New York"},
    {13, "swiss", 0, 2, nullptr, "System"},
    {14, "nil", 2, 2, "05000000000000000000", "Wingdings"},
    {15, "swiss", 0, 2, "020b0604030504040204", "Tahoma"},
    {16, "swiss", 204, 1, nullptr, "Fixedsys"},
    {17, "swiss", 255, 1, nullptr, "Terminal"},
    {18, "swiss", 204, 2, nullptr, "Small Fonts"},
    {19, "swiss", 0, 2, nullptr, "VoyLCD"},
    {20, "nil", 2, 2, nullptr, "Marlett"},
    {21, "swiss", 0, 2, "020b0504020203020204", "News Gothic MT"},
    {22, "script", 0, 2, "03010101010101010101", "Lucida Handwriting"},
    {23, "swiss", 0, 2, "020b0602030504090204", "Lucida Sans"},
    {24, "swiss", 0, 2, "020b0602030504020204", "Lucida Sans Unicode"},
    {25, "roman", 0, 2, "02040602050305030304", "Book Antiqua"},
    {26, "swiss", 0, 2, "020b0502020202020204", "Century Gothic"},
    {27, "modern", 0, 1, "02010509020102010303", "OCR A Extended"},
    {28, "roman", 0, 2, "02040603050505030304", "Calisto MT"},
    {29, "swiss", 0, 2, "020b0306030101010103", "Abadi MT Condensed Light"},
    {30, "swiss", 0, 2, "020e0705020206020404", "Copperplate Gothic Bold"},
    {31, "swiss", 0, 2, "020e0507020206020404", "Copperplate Gothic Light"},
    {32, "decor", 0, 2, "04040403030d02020704", "Matisse ITC"},
    {33, "decor", 0, 2, "04020404030d07020202", "Tempus Sans ITC"},
    {34, "decor", 0, 2, "04040506030f02020702", "Westminster"},
    {35, "modern", 0, 1, "020b0609040504020204", "Lucida Console"},
    {36, "swiss", 0, 2, "020b0a04020102020204", "Arial Black"},
    {37, "script", 0, 2, "030f0702030302020204", "Comic Sans MS"},
    {38, "swiss", 0, 2, "020b0806030902050204", "Impact"},
    {39, "swiss", 0, 2, "020b0604030504040204", "Verdana"},
    {40, "roman", 2, 2, "05030102010509060703", "Webdings"},
    {41, "roman", 2, 2, "05050102010205020202", "MT Extra"},
    {42, "swiss", 0, 2, "020b0506020202030204", "Arial Narrow"},
    {43, "roman", 0, 2, "02050604050505020204", "Bookman Old Style"},
    {44, "nil", 2, 2, "01010601010101010101", "Monotype Sorts"},
    {45, "roman", 0, 2, "00050102010706020507", "Map Symbols"},
    {46, "roman", 0, 2, "02020404030301010803", "Garamond"},
    {47, "nil", 2, 2, "05000000000000000000", "MS Outlook"},
    {48, "decor", 0, 2, "04010502060101010303", "Creepy"},
    {49, "swiss", 0, 2, "020c0804040000000001", "EraserDust"},
    {50, "nil", 0, 2, "01010101010101010101", "Figaro MT"},
    {51, "roman", 0, 2, "02020302060204020203", "Footlight MT Light"},
    {52, "nil", 0, 2, "01010101010101010101", "KidTYPEPaint"},
    {53, "script", 0, 2, "03010101010101010101", "Mistral AV"},
    {54, "swiss", 0, 2, "020b0904020202020204", "Plump MT"},
    {55, "modern", 0, 1, "02000509000000000005", "Space Toaster"},
    {56, "nil", 0, 2, "02000800000000000004", "Team MT"},
    {57, "nil", 0, 2, "02000702030000020004", "Twentieth Century Poster1"},
    {58, "nil", 0, 2, nullptr, "VOY DOT LCD"},
    {59, "nil", 0, 2, nullptr, "Fusion"},
    {60, "nil", 0, 2, nullptr, "FC-Glamour"},
};

// The regional variants: a base font and the numbers of its CE, Cyr, Greek,
// Tur and Baltic entries (0: none).
struct TVariants {
  // Position in kBaseFonts, which is also the font's number.
  int base;
  // The columns run in the order of kRegions and kRegionCharsets; the three must change together.
  int numbers[5];
};
// The nonzero numbers follow 61 + 6 * base plus 0, 1, 3, 4 or 5 by column: base 8 in the Cyr
// column gives 61 + 48 + 1 = 110. That keeps them distinct and above the base fonts' 0 to 60.
constexpr TVariants kVariants[] = {
    {0, {61, 62, 64, 65, 66}},       {1, {67, 68, 70, 71, 72}},       {2, {73, 74, 76, 77, 78}},
    {8, {0, 110, 0, 0, 0}},          {9, {0, 116, 0, 0, 0}},          {10, {0, 122, 0, 0, 0}},
    {11, {0, 128, 0, 0, 0}},         {13, {0, 140, 0, 0, 0}},         {15, {151, 152, 154, 155, 156}},
    {24, {205, 206, 208, 209, 0}},   {35, {271, 272, 274, 275, 0}},   {36, {277, 278, 280, 281, 282}},
    {37, {283, 284, 286, 287, 288}}, {38, {289, 290, 292, 293, 294}}, {39, {295, 296, 298, 299, 300}},
    {42, {313, 314, 316, 317, 318}}, {43, {319, 320, 322, 323, 324}}, {46, {337, 338, 340, 341, 342}},
    {48, {349, 0, 0, 353, 0}},       {49, {355, 0, 0, 359, 0}},       {59, {415, 0, 0, 419, 0}},
};
// The leading space matters, as the suffix is joined straight to the base name.
constexpr const char* kRegions[5] = {" CE", " Cyr", " Greek", " Tur", " Baltic"};
constexpr int kRegionCharsets[5] = {238, 204, 161, 162, 186};

// Charset and name are passed apart from f because a regional variant replaces both while keeping
// the base's family and pitch. There are three outcomes for the panose: none when the flag is off,
// the font's own digits, or twenty zeros when the font has none.
std::string FontEntry(int number, const TFont& f, int charset, const std::string& name, bool panose) {
  return RtfFontEntry(number, f.family, charset, f.pitch, name,
                      !panose    ? ""
                      : f.panose ? f.panose
                                 : "00000000000000000000");
}

// Collects the base fonts with their own charset and a panose, then one entry per nonzero variant
// number without a panose, and writes them as one group in number order.
void PortraitFonts(TQzFile& f) {
  struct TEntry {
    int number;
    std::string text;
  };
  std::vector<TEntry> entries;
  for (const TFont& font : kBaseFonts)
    entries.push_back({font.number, FontEntry(font.number, font, font.charset, font.name, true)});
  for (const TVariants& v : kVariants)
    for (int r = 0; r < 5; ++r)
      if (v.numbers[r] != 0) {
        // For base 8 and r = 1 this makes font 110, "Tms Rmn Cyr", with charset 204.
        const TFont& base = kBaseFonts[v.base];
        entries.push_back({v.numbers[r], FontEntry(v.numbers[r], base, kRegionCharsets[r],
                                                   std::string(base.name) + kRegions[r], false)});
      }
  // As the tables stand the entries are already ascending; the sort keeps them so if a row is
  // added out of place.
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.number < b.number; });
  Line(f, "{\\fonttbl");
  for (const TEntry& e : entries) Line(f, e.text);
  Line(f, "}");
}

// Leaves the colour group open: the caller adds the closing brace, after further colours if it
// wants them. The empty entry before the first semicolon is the automatic colour, index 0.
std::string Colours() { return "{\\colortbl;" + RtfColours(); }

// Writes the list definitions and then the overrides through which paragraphs reach them by \ls
// number. Each listid in the override table must match one defined above it.
void ListTables(TQzFile& f) {
  // A one-level decimal list showing "1.", "2." and so on. In the level text \'02 is the length,
  // \'00 the place of the level's number and the point the second character; \'01 then says that
  // the number stands at position 1. The calls share a template id, so the list id is what tells
  // them apart.
  const auto simple = [](const char* id, const char* tmpl) {
    return std::string("{\\list\\listtemplateid") + tmpl +
           "\\listsimple{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1"
           "\\levelspace0\\levelindent0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li360\\jclisttab"
           "\\tx360 }{\\listname ;}\\listid" +
           id + "}";
  };
  Line(f, "{\\*\\listtable");
  Line(f, simple("239369255", "67698703"));
  Line(f, simple("477919307", "67698703"));
  // A bullet list. The character is written as a signed 16-bit value, -3913 for 61623, and is
  // drawn in \f3, which must therefore stay Symbol in kBaseFonts. No number is inserted, so
  // \levelnumbers is empty.
  Line(f, "{\\list\\listtemplateid67698703\\listsimple{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0"
          "\\levelfollow0\\levelstartat4\\levelspace0\\levelindent0{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f3"
          "\\fi-360\\li360\\jclisttab\\tx360 }{\\listname ;}\\listid543446871}");
  // Nine levels numbered 1, 1.1, 1.1.1 ...; the first without a final point.
  constexpr int indents[9] = {360, 360, 360, 720, 720, 1080, 1080, 1080, 1440};
  // The group opened here stays open across the nine levels and is closed after the loop together
  // with the list id.
  Line(f, "{\\list\\listtemplateid67698719");
  for (int level = 0; level < 9; ++level) {
    std::string text, numbers;
    // Level 2 gives the text \'00.\'01.\'02 and the places \'01\'03\'05: the numbers sit at odd
    // positions, counted from 1, with a point between each two.
    for (int k = 0; k <= level; ++k) {
      text += (k ? "." : "") + Byte(k);
      numbers += Byte(2 * k + 1);
    }
    // The length counts level + 1 numbers and level points, so 5 for level 2 and 17, written \'11,
    // for the last.
    const std::string len = Byte(2 * level + 1);
    // Used as the left indent, the negative first-line indent and the tab stop, which makes the
    // number hang to the left of its text.
    const std::string indent = IntToText(indents[level]);
    Line(f, "{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\levelspace0"
            "\\levelindent0{\\leveltext" +
                len + text + ";}{\\levelnumbers" + numbers + ";}\\fi-" + indent + "\\li" + indent + "\\jclisttab\\tx" +
                indent + " }");
  }
  Line(f, "{\\listname ;}\\listid917522295}");
  Line(f, simple("1616522189", "67698703"));
  Line(f, "}");
  // The \ls numbers don't follow the order of the definitions: \ls1 points to the second list
  // above. Text using \ls depends on this mapping.
  Line(f, "{\\*\\listoverridetable{\\listoverride\\listid477919307\\listoverridecount0\\ls1}"
          "{\\listoverride\\listid917522295\\listoverridecount0\\ls2}"
          "{\\listoverride\\listid239369255\\listoverridecount0\\ls3}"
          "{\\listoverride\\listid543446871\\listoverridecount0\\ls4}"
          "{\\listoverride\\listid1616522189\\listoverridecount0\\ls5}}");
}

}  // namespace

// The order is that of an RTF header: fonts, colours, styles, lists and document information come
// before the page settings and the section, since later parts refer to earlier ones by number.
void RtfPortraitHeader(TQzFile& f) {
  Line(f, "{\\rtf1\\ansi\\ansicpg1251\\uc1 \\deff0\\deflang1033\\deflangfe1049");
  PortraitFonts(f);
  Line(f, Colours() + "}");
  Line(f, "{\\stylesheet{\\widctlpar\\adjustright \\fs14\\lang1049\\cgrid \\snext0 Normal;}");
  Line(f, "{\\s1\\qc \\keepn\\widctlpar\\outlinelevel0\\adjustright \\b\\fs14\\lang1049\\cgrid \\sbasedon0 \\snext0 "
          "heading 1;}");
  // The second closing brace ends the stylesheet group opened two writes earlier.
  Line(f, "{\\*\\cs10 \\additive Default Paragraph Font;}}");
  ListTables(f);
  Line(f, "{\\info{\\title }{\\author }{\\operator }{\\creatim}{\\revtim}{\\version}{\\edmins}{\\nofpages}"
          "{\\nofwords}{\\nofchars}{\\*\\company }{\\nofcharsws}{\\vern89}}");
  // Sizes are in twips, 1440 to the inch: A4 upright, with margins of 794, about 14 mm, on three
  // sides.
  Line(f, "\\paperw11907\\paperh16840\\margl794\\margr794\\margt794\\margb993 \\deftab496");
  Line(f, "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz298\\hyphcaps0\\formshade");
  Line(f, "\\viewzk2\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot \\fet0");
  Line(f, "\\sectd \\psz8\\linex0\\headery709\\footery709\\colsx709\\endnhere");
  Line(f, "\\sectdefaultcl ");
  // Goes out as it comes, without the CR LF that Line would add.
  f.WriteStr(RtfSectionLevels());
}

void RtfPortraitPageBreak(TQzFile& f) {
  Line(f, RtfParaDef(false, 0, 0, 0, false));
  // The text ends in a closing brace that it doesn't open itself, so the group has to come open
  // out of RtfFontDef.
  Line(f, RtfFontDef(false, false, true, 1, true, 2) + "\\par\\page\\par }");
}

// Closes the group opened by {\rtf1 in the header, so it must be the last write.
void RtfPortraitFooter(TQzFile& f) { Line(f, "}"); }

void RtfLandscapeHeader(TQzFile& f) {
  Line(f, "{\\rtf1\\ansi\\ansicpg1251\\uc1 \\deff0\\deflang1049");
  Line(f, "\\deflangfe1049");
  // Here \f0 carries the Cyrillic charset 204, while the portrait table gives \f0 charset 0 and a
  // separate Cyr entry; font numbers can't be carried over from one frame to the other.
  Line(f, "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}");
  Line(f, "{\\f65\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f63\\froman\\fcharset238\\fprq2 Times New Roman CE;}");
  Line(f, "{\\f66\\froman\\fcharset161\\fprq2 Times New Roman Greek;}{\\f67\\froman\\fcharset162\\fprq2 Times New "
          "Roman Tur;}");
  Line(f, "{\\f68\\froman\\fcharset177\\fprq2 Times New Roman (Hebrew);}{\\f69\\froman\\fcharset178\\fprq2 Times "
          "New Roman (Arabic);}");
  Line(f, "{\\f70\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}}");
  // Adds white after the shared colours, so their indexes stay the same as in the portrait frame.
  Line(f, Colours() + "\\red255\\green255\\blue255;}");
  Line(f, "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
          "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 \\snext0 Normal;}");
  Line(f, "{\\*\\cs10 \\additive Default Paragraph Font;}}");
  // The stamps and counts are constants, so the output doesn't depend on the clock or on the
  // body's real length.
  Line(f, "{\\info{\\title " + Hex("КАРТОЧКА-СПРАВКА"_cp) +
              "}{\\author test}{\\operator test}{\\creatim\\yr2013\\mo1\\dy11\\hr16\\min7}"
              "{\\revtim\\yr2013\\mo1\\dy14\\hr17\\min14}{\\version3}{\\edmins50}{\\nofpages4}{\\nofwords175}"
              "{\\nofchars1002}{\\*\\company }{\\nofcharsws0}{\\vern8269}}");
  // A4 with width and height exchanged; \lndscpsxn in the section line below marks the section
  // itself as landscape.
  Line(f, "\\paperw16838\\paperh11906\\margl1134\\margr1134");
  Line(f, "\\margt360\\margb851 \\deftab708");
  Line(f, "\\widowctrl\\ftnbj\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\lytprtmet"
          "\\hyphcaps0\\formshade\\horzdoc\\dgmargin\\dghspace180\\dgvspace180\\dghorigin1134\\dgvorigin360\\dghshow1"
          "\\dgvshow1\\jexpand\\viewkind1\\viewscale75\\pgbrdrhead\\pgbrdrfoot\\bdrrlswsix\\nolnhtadjtbl\\oldas "
          "\\fet0");
  Line(f, "\\sectd \\lndscpsxn\\psz9\\linex0\\headery709\\footery709\\colsx708\\endnhere\\sectlinegrid360"
          "\\sectdefaultcl ");
  f.WriteStr(RtfSectionLevels());
}

void RtfLandscapePageBreak(TQzFile& f) {
  Line(f, "\\pard \\qc \\li0\\ri0\\widctlpar\\aspalpha\\aspnum");
  // \fs2 is a size of one point, which keeps the paragraphs around the break from taking visible
  // height.
  Line(f, "\\faauto\\adjustright\\rin0\\lin0\\itap0 {\\fs2\\par \\page \\par }");
}

void RtfLandscapeFooter(TQzFile& f) { Line(f, "}"); }

}  // namespace karsen
