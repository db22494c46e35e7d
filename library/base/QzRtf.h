#pragma once
// Pieces of RTF for the documents: escaping of data texts and the control words
// of rows, cells, paragraphs and fonts. Every routine is pure: it returns one
// text (code page 1251 bytes, no hexadecimal or Unicode escapes) for the caller
// to concatenate with its own fixed RTF. A document built with them declares
// \ansi\ansicpg1251 in its header. Control words keep their trailing blanks:
// callers rely on them to end a word before the next literal text.

#include <string>
#include <string_view>

// The text with a backslash before every "\", "{" and "}"; every other byte unchanged.
// Every text that comes from data passes through it.
std::string RtfEscape(std::string_view text);

// Cell borders top, left, bottom, right: width 0 gives none, any other a single line.
std::string RtfCellBorders(int top, int left, int bottom, int right);

// One cell definition. merge: 1 first of a vertical merge, 2 continued, else none;
// vertical alignment: 4 top, 5 bottom, else centre.
std::string RtfCellDef(int merge, int valign, int top, int left, int bottom, int right, int width, int rightEdge);

// Start of a table row: cell gap and left and right cell padding `gap` twips,
// left edge written `gap` twips left of `left`.
std::string RtfRowDef(int height, int left, int gap = 28);

// Single borders of width 10 on the outer edges and the inner lines of a row.
std::string RtfRowBorders();

// Start of a paragraph, ending with "{" (the caller closes the group).
// alignment: 1 right, 2 centre, 3 justified, else left.
std::string RtfParaDef(bool plain, int alignment, int leftIndent, int rightIndent, bool inTable);

// RtfParaDef with a first-line indent and tab stops. The tab-stop text is
// separator-led; an item beginning with C, D or R (either case) is a centre,
// decimal or right stop at the rest of the item, any other item a left stop.
std::string RtfParaTabs(bool plain, int alignment, int leftIndent, int rightIndent, int firstIndent,
                        std::string_view tabs, bool inTable);

// Font words, each only when its flag is set, then one blank when anything was written.
std::string RtfFontDef(bool setBold, bool bold, bool setFont, int font, bool setSize, int size);
