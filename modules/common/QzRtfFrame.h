#pragma once
// The fixed pieces the suite's RTF prologs share: font entries and the
// script variants of a face, the sixteen-colour table, the style sheet's
// common styles, the page words of a Word 2003 document and the nine
// section-numbering levels. Each returns text (code page 1251, no line
// ends unless said); the prologs add their own order and values.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Fixed Cyrillic text as \'xx escapes of its 1251 bytes (a document's own
// words, where its layout asks for them so; data goes raw through RtfEscape).
std::string RtfHex(std::string_view text);

// A variant of a face for another character set: its charset and the
// suffix of its name.
struct TRtfScript {
  int Charset;
  std::string_view Suffix;
};
// Western, CE, Greek, Tur, Hebrew, Arabic, Baltic, Vietnamese, the order
// the prologs list them in.
extern const std::array<TRtfScript, 8> kRtfScripts;

// One font table entry, "{\fN\f<family>\fcharsetC\fprqP" then the panose
// group and the name, or without a panose a blank and the name, then ";}".
std::string RtfFontEntry(int number, std::string_view family, int charset, int pitch, std::string_view name,
                         std::string_view panose = {});

// The sixteen colours after the automatic entry (black, blue, cyan, green,
// magenta, red, yellow, white, navy, teal, dark green, purple, maroon,
// olive, grey, silver), each "\redR\greenG\blueB;".
std::string RtfColours();

// The styles "Normal" (left, widow control, the size in half-points,
// Russian), "Default Paragraph Font" and "Normal Table", without the
// style sheet's own braces.
std::string RtfStyles(int normalSize);

// The document words after the paper and margins: widow control, notes
// at the page's and the document's end, the drawing grid (origin 1134 /
// 567), page view at 100 % and the compatibility options, ending "\fet0".
std::string RtfPageWords();

// The head of a document in Times New Roman, Arial (the default) and Courier
// New: code page 1251, Russian, the three faces with their variants for the
// other scripts, the colours, and the styles with "Plain Text" (Courier New
// 10 pt); the paper and margins follow.
std::string RtfThreeFontsHead();

// The nine section-numbering level groups, each followed by CR LF.
std::string RtfSectionLevels();

// A piece of a paragraph's text: plain, or marked (bold and underlined, as
// the documents show a value).
struct TRtfPiece {
  TRtfPiece(std::string_view text, bool marked = false) : Text(text), Marked(marked) {}
  std::string Text;
  bool Marked;
};
// One paragraph of the pieces, each escaped: alignment as RtfParaDef, font
// 0 at `size` half-points, bold or not, then CR LF.
std::string RtfPiecesPara(int alignment, int size, bool bold, const std::vector<TRtfPiece>& pieces);
