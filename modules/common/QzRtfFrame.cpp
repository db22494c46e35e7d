/*
 * Builds RTF text by joining fixed control words with a few values. RtfThreeFontsHead combines the
 * font, colour and style pieces into the start of a document; the others return pieces for a
 * caller to place. Braces need care: the head closes its tables but leaves the outermost group
 * open, so the caller adds the body and the last "}".
 */
#include "modules/common/QzRtfFrame.h"

#include "library/base/QzRtf.h"

std::string RtfHex(std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  // Unsigned, since a negative char would pass the test below and go out raw. Byte 0xC0 becomes
  // \'c0, while "\", "{" and "}" are under 0x80 and keep their RTF meaning.
  for (const unsigned char c : text) {
    if (c < 0x80) {
      s += char(c);
    } else {
      s += "\\'";
      s += digits[c >> 4];
      s += digits[c & 15];
    }
  }
  return s;
}

// The Western entry has to stay first: RtfThreeFontsHead starts at index 1 to leave it out.
const std::array<TRtfScript, 8> kRtfScripts = {{{0, ""},
                                                {238, " CE"},
                                                {161, " Greek"},
                                                {162, " Tur"},
                                                {177, " (Hebrew)"},
                                                {178, " (Arabic)"},
                                                {186, " Baltic"},
                                                {163, " (Vietnamese)"}}};

std::string RtfFontEntry(int number, std::string_view family, int charset, int pitch, std::string_view name,
                         std::string_view panose) {
  std::string s = "{\\f" + std::to_string(number) + "\\f" + std::string(family) + "\\fcharset" +
                  std::to_string(charset) + "\\fprq" + std::to_string(pitch);
  // The blank ends \fprq before the name, as in "{\f1\fswiss\fcharset204\fprq2 Arial;}". With a
  // panose its group does that, so no blank is added.
  if (panose.empty()) return s + " " + std::string(name) + ";}";
  return s + "{\\*\\panose " + std::string(panose) + "}" + std::string(name) + ";}";
}

std::string RtfColours() {
  // Text refers to a colour by its place in the table, so the order is fixed: after the automatic
  // entry 0, black is 1 and red is 6.
  constexpr int colours[16][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 255},   {0, 255, 0},
                                  {255, 0, 255}, {255, 0, 0},   {255, 255, 0},   {255, 255, 255},
                                  {0, 0, 128},   {0, 128, 128}, {0, 128, 0},     {128, 0, 128},
                                  {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};
  std::string s;
  for (const auto& c : colours)
    s += "\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" + std::to_string(c[2]) + ";";
  return s;
}

// Normal carries no style number, which makes it style 0, the one \sbasedon0 refers to. A
// normalSize of 24 means 12 pt.
std::string RtfStyles(int normalSize) {
  const std::string para = "\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 ";
  return "{" + para + "\\fs" + std::to_string(normalSize) +
         "\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 \\snext0 Normal;}"
         "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}"
         "{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
         "\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv " +
         para + "\\fs20\\lang1024\\langfe1024\\cgrid\\langnp1024\\langfenp1024 \\snext11 \\ssemihidden Normal Table;}";
}

std::string RtfPageWords() {
  // The grid measures are in twips, 567 to about a centimetre.
  return "\\widowctrl\\ftnbj\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\formshade"
         "\\horzdoc\\dgmargin\\dghspace180\\dgvspace180\\dghorigin1134\\dgvorigin567\\dghshow1\\dgvshow1"
         "\\jexpand\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine\\htmautsp"
         "\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule \\fet0";
}

std::string RtfSectionLevels() {
  struct TLevel {
    const char* format;
    const char* before;
    const char* after;
  };
  // A null before means no text ahead of the number: level 1 shows "I.", level 4 "a)" and level 5
  // "(1)".
  constexpr TLevel levels[9] = {{"\\pnucrm", nullptr, "."},  {"\\pnucltr", nullptr, "."}, {"\\pndec", nullptr, "."},
                                {"\\pnlcltr", nullptr, ")"}, {"\\pndec", "(", ")"},       {"\\pnlcltr", "(", ")"},
                                {"\\pnlcrm", "(", ")"},      {"\\pnlcltr", "(", ")"},     {"\\pnlcrm", "(", ")"}};
  std::string s;
  for (int i = 0; i < 9; ++i) {
    s += "{\\*\\pnseclvl" + std::to_string(i + 1) + levels[i].format + "\\pnstart1\\pnindent720\\pnhang";
    // The test is needed because a null pointer can't be appended to a std::string.
    if (levels[i].before) s += std::string("{\\pntxtb ") + levels[i].before + "}";
    s += std::string("{\\pntxta ") + levels[i].after + "}}\r\n";
  }
  return s;
}

std::string RtfThreeFontsHead() {
  std::string s = "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff1\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0"
                  "\\deflang1049\\deflangfe1049{\\fonttbl";
  struct Font {
    const char* family;
    const char* name;
    int pitch;
  };
  const Font fonts[] = {{"roman", "Times New Roman", 2}, {"swiss", "Arial", 2}, {"modern", "Courier New", 1}};
  int n = 0;
  // n runs on through both loops: the plain faces take 0 to 2 and their 21 variants 3 to 23, so
  // "Arial CE" is 10. \deff1 and the \f2 of Plain Text rely on this order of fonts.
  for (const Font& f : fonts) s += RtfFontEntry(n++, f.family, 204, f.pitch, f.name);
  // every script but the Western one
  for (const Font& f : fonts)
    for (std::size_t i = 1; i < kRtfScripts.size(); ++i)
      s += RtfFontEntry(n++, f.family, kRtfScripts[i].Charset, f.pitch,
                        std::string(f.name) + std::string(kRtfScripts[i].Suffix));
  // The ";" right after \colortbl is the automatic entry, which RtfColours leaves out.
  s += "}\r\n{\\colortbl;" + RtfColours();
  // The same words as para in RtfStyles; change both together to keep Plain Text's paragraphs like
  // Normal's.
  const std::string para = "\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 ";
  s += "}\r\n{\\stylesheet" + RtfStyles(24) + "{\\s15" + para +
       "\\f2\\fs20\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 \\sbasedon0 \\snext15 Plain Text;}}";
  return s;
}

std::string RtfPiecesPara(int alignment, int size, bool bold, const std::vector<TRtfPiece>& pieces) {
  std::string s = RtfParaDef(true, alignment, 0, 0, false) + RtfFontDef(true, bold, true, 0, true, size);
  // A marked piece gets its own group, so bold and underline end with its brace and the next piece
  // returns to the paragraph's font.
  for (const TRtfPiece& p : pieces) s += p.Marked ? "{\\b\\ul " + RtfEscape(p.Text) + "}" : RtfEscape(p.Text);
  // The brace after \par closes a group that the definitions in front have to open.
  return s + "\\par}\r\n";
}
