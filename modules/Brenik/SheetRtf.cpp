/*
 * Turns the card's strings into an RTF document, written piece by piece to an open file. TSheetRtf
 * keeps nothing but the file reference, so the result rests on call order: Prolog opens the
 * document, paragraph and cell calls set the format for the groups after them, RowEnd closes a row
 * and SheetEnd closes the document. SheetDocument runs SheetTop for rows 0 to 3, writes rows 4 to
 * 12 itself and leaves row 13 to SheetEnd. A row must write as many \cell marks as its cell set
 * defines.
 */
#include "modules/Brenik/SheetRtf.h"

#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace brenik {

namespace {

using C = TRtfChars;
using A = TRtfAlign;

// Justified leaves the switch for the last return, which also catches a value outside the enum.
std::string_view AlignWord(TRtfAlign a) {
  switch (a) {
    case A::Left: return "\\ql";
    case A::Centre: return "\\qc";
    case A::Right: return "\\qr";
    case A::Justified: break;
  }
  return "\\qj";
}

constexpr std::string_view kParaWords =
    "\\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0";

// A words and B words of each character group.
struct TCharWords {
  // Open puts A after \rtlch\fcs1, the properties for right-to-left text, and B after \ltrch\fcs0,
  // those for left-to-right text such as Cyrillic.
  std::string_view A, B;
};
// RTF sizes are half points, so 9 point cells carry \fs18. Plain, Bold, BoldUnderlined and Value
// name no size and take the one in force: 12 points after TitlePara, 10 after HeadingPara.
TCharWords WordsOf(TRtfChars c) {
  switch (c) {
    case C::Plain: return {"\\af1", "\\f1"};
    case C::Bold: return {"\\af1", "\\b\\f1"};
    case C::BoldUnderlined: return {"\\af1", "\\b\\f1\\ul"};
    case C::Value: return {"\\ab\\af1", "\\b\\f1\\ul"};
    case C::Caption8: return {"\\af1\\afs16", "\\f1\\fs16"};
    case C::Cell9: return {"\\af1\\afs18", "\\f1\\fs18"};
    case C::Cell9Bold: return {"\\af1\\afs18", "\\b\\f1\\fs18"};
    case C::Total9Bold: return {"\\ab\\af1\\afs18", "\\b\\f1\\fs18"};
    case C::Text10: return {"\\af1\\afs20", "\\f1\\fs20"};
    case C::Small5: break;
  }
  return {"\\af1\\afs10", "\\f1\\fs10"};
}

std::string FontTable() {
  std::string s = "{\\fonttbl";
  s += RtfFontEntry(0, "roman", 204, 2, "Times New Roman", "02020603050405020304");
  s += RtfFontEntry(1, "swiss", 204, 2, "Arial", "020b0604020202020204");
  // the script variants: Western, CE, Greek, Tur, Hebrew, Arabic, Baltic, Vietnamese
  constexpr int kNumbers[8] = {183, 181, 184, 185, 186, 187, 188, 189};
  const std::pair<std::string_view, std::string_view> faces[] = {{"roman", "Times New Roman"}, {"swiss", "Arial"}};
  for (std::size_t f = 0; f < 2; ++f)
    for (std::size_t i = 0; i < kRtfScripts.size(); ++i) {
      // kNumbers runs parallel to kRtfScripts, which therefore may not hold more than its eight
      // entries. The second face adds 10: the first script is font 183 for Times New Roman and 193
      // for Arial.
      const TRtfScript& script = kRtfScripts[i];
      // Charsets 177 and 178 are Hebrew and Arabic; their family becomes, for example, "bidi
      // \froman" instead of "roman".
      const bool bidi = script.Charset == 177 || script.Charset == 178;
      const std::string family = (bidi ? "bidi \\f" : "") + std::string(faces[f].first);
      s += RtfFontEntry(kNumbers[i] + int(f) * 10, family, script.Charset, 2,
                        std::string(faces[f].second) + std::string(script.Suffix));
    }
  return s + "}";
}

// HeadingPara searches this text for "\fs24\lang" to change the size, so those two words must stay
// side by side.
constexpr std::string_view kNormalRun = "\\rtlch\\fcs1 \\af0\\afs24\\alang1025 \\ltrch\\fcs0 "
                                        "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 ";

// Defines the styles by number: the Normal paragraph, character style 10 and table style 11.
// RowDefinition refers to the last as \ts11, so the two numbers must change together.
std::string StyleSheet() {
  const std::string para = "\\ql " + std::string(kParaWords) + "\\itap0 ";
  return "{\\stylesheet{" + para + std::string(kNormalRun) + "\\snext0 Normal;}" +
         "{\\*\\cs10 \\additive Default Paragraph Font;}" +
         "{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
         "\\tblind0\\tblindtype3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr"
         "\\tsbrdrh\\tsbrdrv " +
         para +
         "\\rtlch\\fcs1 \\af0\\afs20\\alang1024 \\ltrch\\fcs0 \\fs20\\lang1024\\langfe1024\\cgrid\\langnp1024"
         "\\langfenp1024 \\snext11 \\ssemihidden Normal Table;}}";
}

constexpr std::string_view kDocumentWords =
    "\\deftab708\\widowctrl\\ftnbj\\aenddoc\\donotembedsysfont0\\donotembedlingdata1\\grfdocevents0\\validatexml0"
    "\\showplaceholdtext0\\ignoremixedcontent0\\saveinvalidxml0\\showxmlerrors0\\noxlattoyen\\expshrtn\\noultrlspc"
    "\\dntblnsbdb\\nospaceforul\\lytprtmet\\formshade\\horzdoc\\dgmargin\\dghspace180\\dgvspace180\\dghorigin1134"
    "\\dgvorigin567\\dghshow1\\dgvshow1\\jexpand\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\bdrrlswsix"
    "\\nolnhtadjtbl\\oldas\\fet0{\\*\\wgrffmtfilter 013f}\\ilfomacatclnup0";

// An index into the vectors of CellsOf: the gap must stay fourth in all the sets, or
// CellDefinitions takes the shading from the wrong cell.
constexpr int kGap = 3;  // the gap cell between the two blocks

// A cell of a set by its width and right edge; top-aligned when `top`.
TRtfCell At(int width, int edge, bool top = false) { return {.Edge = edge, .Width = width, .VAlign = top ? 4 : 0}; }
// The gap cell: bordered left and right, and at the bottom when `bottom`.
TRtfCell Gap(bool top, bool upper, bool bottom) {
  // The edge is the third cell's 4191 plus the width 695. The upper border is set in S0 and the
  // bottom one in S3, so the gap column is closed at the table's top and bottom and open between.
  return {.Edge = 4886, .Width = 695, .Top = upper ? 10 : 0, .Bottom = bottom ? 10 : 0, .VAlign = top ? 4 : 0};
}

// An edge is the edge before it plus the cell's width, counted from the row's left at -57: -57 +
// 1343 = 1286, then 1286 + 1645 = 2931. All sets end at 10187, which with the 57 makes the 10244
// of \trwWidth in RowDefinition. A changed width has to move the edges after it and keep that end.
std::vector<TRtfCell> CellsOf(TRtfCellSet set) {
  const TRtfCell first = At(1343, 1286), second = At(1645, 2931), third = At(1260, 4191);
  const TRtfCell gap = Gap(true, false, false);
  switch (set) {
    case TRtfCellSet::S0: return {first, second, third, Gap(false, true, false), At(3354, 8240), At(1947, 10187)};
    case TRtfCellSet::S1: return {first, second, third, gap, At(5301, 10187)};
    case TRtfCellSet::S2:
      return {first, second, third, gap, At(1611, 6497), At(1743, 8240), At(1711, 9951), At(236, 10187)};
    case TRtfCellSet::S3: break;
  }
  return {At(1343, 1286, true), second,         third,          Gap(true, false, true),
          At(1611, 6497),       At(1743, 8240), At(1711, 9951), At(236, 10187)};
}

}  // namespace

// RTF readers skip a bare CR LF, so a group may open in one piece and close in a later one, as
// Grouped and RowEnd do.
void TSheetRtf::Piece(std::string_view text) {
  std::string s(text);
  s += "\r\n";
  file_.WriteStr(s);
}

void TSheetRtf::Value(std::string_view text) { Piece(RtfEscape(text)); }

void TSheetRtf::Prolog() {
  // The outermost brace opened here is closed by the last piece of SheetEnd; the pieces between
  // must balance their own braces.
  Piece("{\\rtf1\\adeflang1025\\ansi\\ansicpg1251\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0"
        "\\deflang1049\\deflangfe1049");
  Piece(FontTable());
  Piece("{\\colortbl;" + RtfColours() + "}");
  Piece(StyleSheet());
  Piece("{\\*\\latentstyles\\lsdstimax156\\lsdlockeddef0}");
  Piece("{\\*\\revtbl {Unknown;}}");
  Piece("{\\info{\\vern24613}}");
  // Measures are twips, 1440 to the inch: an A4 page with margins of 1134, about 2 cm, and 567 at
  // the top, about 1 cm.
  Piece("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb1134\\gutter0\\ltrsect ");
  Piece(kDocumentWords);
  Piece("\\ltrpar \\sectd \\ltrsect\\linex0\\headery709\\footery709\\colsx708\\endnhere\\sectlinegrid360"
        "\\sectdefaultcl\\sftnbj ");
  // the nine levels, each a piece ending with CR LF
  file_.WriteStr(RtfSectionLevels());
}

void TSheetRtf::TitlePara() {
  Piece("\\pard\\plain \\ltrpar\\qc " + std::string(kParaWords) + "\\itap0 " + std::string(kNormalRun));
}

void TSheetRtf::HeadingPara() {
  std::string run(kNormalRun);
  // Replaces the five characters of "\fs24" and leaves \afs24 as it is. If the words were not
  // found, replace would throw std::out_of_range.
  run.replace(run.find("\\fs24\\lang"), 5, "\\fs20");
  Piece("\\pard\\plain \\ltrpar\\qc " + std::string(kParaWords) + "\\itap0 " + run);
}

// There is no \plain here: \pard resets the paragraph alone, so the 10 point size set by
// HeadingPara stays in force for groups without a size.
void TSheetRtf::BodyPara(TRtfAlign align) {
  Piece("\\pard \\ltrpar" + std::string(AlignWord(align)) + " " + std::string(kParaWords) + "\\itap0 ");
}

// \intbl puts the paragraph inside the table and \itap0 is left out, which is why kParaWords can't
// be used here.
void TSheetRtf::CellPara(TRtfAlign align) {
  Piece("\\pard \\ltrpar" + std::string(AlignWord(align)) +
        " \\li0\\ri0\\widctlpar\\intbl\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 ");
}

// The caller must close the group. The blank at the end delimits the last control word; without
// it, text starting with a letter or digit would be read as part of that word.
std::string TSheetRtf::Open(TRtfChars chars) {
  const TCharWords w = WordsOf(chars);
  return "{\\rtlch\\fcs1 " + std::string(w.A) + " \\ltrch\\fcs0 " + std::string(w.B) +
         "\\lang1024\\langfe1024\\noproof ";
}

// The tail is written as raw RTF, so control words belong there; in the text they would be hex
// escaped and printed.
void TSheetRtf::Fixed(TRtfChars chars, std::string_view text, std::string_view tail) {
  Piece(Open(chars) + RtfHex(text) + std::string(tail) + "}");
}

void TSheetRtf::Grouped(TRtfChars chars, std::string_view value, std::string_view tail) {
  Piece(Open(chars));
  Value(value);
  Piece(std::string(tail) + "}");
}

// The gap cell is unshaded in rows 0 to 11 and shaded in rows 12 and 13; the other cells are
// shaded in all rows.
std::string TSheetRtf::CellDefinitions(int row, TRtfCellSet set) const {
  std::vector<TRtfCell> cells = CellsOf(set);
  // the gap cell of the upper rows has no shading word
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i].Shade = !(i == kGap && row <= 11);
  return RtfCellDefs(cells, kRtfCellWordsTyped);
}

// RowEnd states the definition again before \row, so a row that also calls this before its cells
// must pass both the same row, set and last.
void TSheetRtf::RowDefinition(int row, TRtfCellSet set, bool last) {
  const std::string n = std::to_string(row);
  std::string s = "\\trowd \\irow" + n + "\\irowband" + n + (last ? "\\lastrow" : "") +
                  " \\ltrrow\\ts11\\trgaph57\\trleft-57\\trkeep";
  s += RtfRowBorders();
  s += "\\trftsWidth3\\trwWidth10244\\trftsWidthB3\\trftsWidthA3\\trpaddl57\\trpaddr57\\trpaddfl3\\trpaddfr3"
       "\\tblind0\\tblindtype3 ";
  Piece(s);
  Piece(CellDefinitions(row, set));
}

void TSheetRtf::RowEnd(TRtfChars words, int row, TRtfCellSet set, bool last) {
  CellPara(A::Left);
  Piece(Open(words));
  RowDefinition(row, set, last);
  Piece(last ? "\\row }" : "\\row \\ltrrow}");
}

// Writes four \cell marks; RightBlock writes the other four of the eight cells that S2 and S3
// define.
void TSheetRtf::LeftBlock(std::string_view caption, std::string_view earnings, std::string_view days) {
  CellPara(A::Centre);
  Grouped(C::Cell9Bold, caption, "\\cell ");
  CellPara(A::Right);
  Grouped(C::Cell9Bold, earnings, "\\cell ");
  CellPara(A::Centre);
  Grouped(C::Cell9Bold, days, "\\cell ");
  CellPara(A::Justified);
  Piece(Open(C::Text10) + "\\cell }");
}

// A null pointer gives a cell without a value piece, while a pointer to an empty string still
// writes an empty piece between the group's braces. Rows 5 and 6 of SheetDocument use both forms.
void TSheetRtf::RightBlock(const std::string* name, const std::string* days, const std::string* sum, bool fixedName) {
  auto cell = [&](TRtfAlign align, const std::string* value, bool fixed) {
    CellPara(align);
    if (value && fixed) Fixed(C::Cell9Bold, *value, "\\cell ");
    else if (value) Grouped(C::Cell9Bold, *value, "\\cell ");
    else Piece(Open(C::Cell9Bold) + "\\cell }");
  };
  cell(A::Left, name, fixedName);
  cell(A::Centre, days, false);
  cell(A::Right, sum, false);
  CellPara(A::Centre);
  Piece(Open(C::Cell9) + "\\cell }");
}

namespace {

// The blank stays even when both parts are empty, so an unused deduction prints as " ".
std::string CodeName(const std::string& code, const std::string& name) { return code + " " + name; }

}  // namespace

TSheetLeft SheetLeftOf(const TSheetPrint& v) {
  TSheetLeft left;
  // The card has four captions and earnings, filling indexes 0 to 3, which print in rows 1 to 4.
  // Indexes 4 to 11 stay empty, and rows 5 to 12 keep their left cells without text.
  for (std::size_t i = 0; i < v.ButtonK.size(); ++i) {
    left.ButtonK[i] = v.ButtonK[i];
    left.Edit[i] = v.Edit[i];
  }
  left.EditT[0] = v.EditT1;
  return left;
}

void SheetTop(TSheetRtf& r, const TSheetPrint& v) { SheetTop(r, v, SheetLeftOf(v)); }

void SheetTop(TSheetRtf& r, const TSheetPrint& v, const TSheetLeft& left) {
  r.Prolog();
  r.TitlePara();
  r.Fixed(C::Bold, "РАСЧЕТ БОЛЬНИЧНОГО ЛИСТА"_cp);
  r.Piece(TSheetRtf::Open(C::BoldUnderlined) + "\\par }");
  r.HeadingPara();
  r.Fixed(C::Plain, "Таб.номер "_cp);
  r.Grouped(C::Value, v.EditTn);
  r.Fixed(C::Plain, " Фамилия И.О."_cp);
  r.Grouped(C::Value, v.EditFio);
  r.Piece(TSheetRtf::Open(C::Plain) + "\\par }");
  r.BodyPara(A::Justified);
  r.Fixed(C::Plain, "Период болезни с "_cp);
  r.Grouped(C::Value, v.EditSt);
  r.Fixed(C::Plain, " по "_cp);
  r.Grouped(C::Value, v.EditFn);
  r.Fixed(C::Plain, " Размер пособия "_cp);
  r.Grouped(C::Value, v.EditPr);
  r.Piece(TSheetRtf::Open(C::Plain) + "\\par " + RtfHex("Причина больничного "_cp) + "}");
  r.Grouped(C::Value, v.ComboBox1);
  r.Piece(TSheetRtf::Open(C::Value) + "\\par }");
  // The \ltrrow here introduces the table's first row; later rows get theirs from the end of the
  // row before.
  r.Piece(TSheetRtf::Open(C::Small5) + "\\par \\ltrrow}");

  // row 0: the headings and the average
  r.RowDefinition(0, TRtfCellSet::S0);
  r.CellPara(A::Centre);
  // One group fills four cells: three headings and the empty gap.
  r.Piece(TSheetRtf::Open(C::Caption8) + RtfHex("Месяц Год"_cp) + "\\cell " + RtfHex("Сумма для расчета"_cp) +
          "\\cell " + RtfHex("Дни"_cp) + "\\cell \\cell }");
  r.CellPara(A::Right);
  r.Fixed(C::Caption8, "Средний заработок"_cp, "\\cell ");
  r.CellPara(A::Centre);
  r.Grouped(C::Cell9Bold, v.EditSped);
  r.Piece(TSheetRtf::Open(C::Cell9) + "\\cell }");
  r.RowEnd(C::Caption8, 0, TRtfCellSet::S0);

  // row 1: the first year with the divisor
  r.RowDefinition(1, TRtfCellSet::S1);
  r.CellPara(A::Centre);
  r.Grouped(C::Cell9Bold, left.ButtonK[0]);
  r.Piece(TSheetRtf::Open(C::Cell9Bold) + "\\cell }");
  r.CellPara(A::Right);
  r.Grouped(C::Cell9Bold, left.Edit[0], "\\cell ");
  r.CellPara(A::Centre);
  r.Grouped(C::Cell9Bold, left.EditT[0], "\\cell ");
  // Two empty cells end the row: the gap, then the single wide cell of S1, whose 5301 equals the
  // four right cells of S2, 1611 + 1743 + 1711 + 236.
  r.CellPara(A::Justified);
  r.Piece(TSheetRtf::Open(C::Cell9) + "\\cell }");
  r.CellPara(A::Centre);
  r.Piece(TSheetRtf::Open(C::Cell9) + "\\cell }");
  r.RowEnd(C::Cell9, 1, TRtfCellSet::S1);

  // row 2: the second year and the accruals' headings
  r.RowDefinition(2, TRtfCellSet::S2);
  r.LeftBlock(left.ButtonK[1], left.Edit[1], left.EditT[1]);
  r.CellPara(A::Centre);
  r.Piece(TSheetRtf::Open(C::Caption8) + RtfHex("Начисление"_cp) + "\\cell " + RtfHex("Дни"_cp) + "\\cell " +
          RtfHex("Сумма"_cp) + "\\cell \\cell }");
  r.RowEnd(C::Text10, 2, TRtfCellSet::S2);

  // row 3: a second employer's first year beside the employer's accrual
  const std::string employer = CodeName(v.EditC_Or, v.EditNch_Or);
  r.LeftBlock(left.ButtonK[2], left.Edit[2], left.EditT[2]);
  r.RightBlock(&employer, &v.EditD_Or, &v.EditSym_Or);
  r.RowEnd(C::Text10, 3, TRtfCellSet::S2);
}

void SheetDocument(TQzFile& file, const TSheetPrint& v) { SheetDocument(file, v, SheetLeftOf(v)); }

void SheetDocument(TQzFile& file, const TSheetPrint& v, const TSheetLeft& left) {
  TSheetRtf r(file);
  SheetTop(r, v, left);
  // Index i belongs to row i + 1. SheetTop has used 0 to 2, so the rows here start at month(3).
  auto month = [&](std::size_t i) { r.LeftBlock(left.ButtonK[i], left.Edit[i], left.EditT[i]); };
  // row 4: the second year of a second employer beside the fund's accrual
  const std::string fund = CodeName(v.EditC_Fss, v.EditNch_Fss);
  month(3);
  r.RightBlock(&fund, &v.EditD_Fss, &v.EditSym_Fss);
  r.CellPara(A::Left);
  // Ends row 4 without a definition of its own; RTF then applies the previous row's, and row 3 has
  // the same S2 cells.
  r.Piece("{\\rtlch\\fcs1 \\af1\\afs20 \\ltrch\\fcs0 \\row \\ltrrow}");

  // row 5: the total accrued; row 6 empty
  const std::string blank = " ", empty;
  month(4);
  r.RightBlock(&blank, &empty, &v.EditItN);
  r.RowEnd(C::Text10, 5, TRtfCellSet::S2);
  month(5);
  r.RightBlock(nullptr, nullptr, nullptr);
  r.RowEnd(C::Text10, 6, TRtfCellSet::S2);

  // rows 7 to 11: the income tax of both parts and the three deductions
  const std::string tax = CodeName(v.EditKNDFL, v.EditNNDFL), fundTax = CodeName(v.EditKFssNDFL, v.EditNFssNDFL);
  // The last three pairs start null and are filled below. The array holds addresses, so tax,
  // fundTax and names must outlive the printing loop.
  const std::string* deductions[5][2] = {{&tax, &v.EditSNDFL}, {&fundTax, &v.EditSFssNDFL}};
  std::array<std::string, 3> names;
  for (std::size_t i = 0; i < 3; ++i) {
    names[i] = CodeName(v.EditKF[i], v.EditNF[i]);
    deductions[2 + i][0] = &names[i];
    deductions[2 + i][1] = &v.EditSF[i];
  }
  for (int i = 0; i < 5; ++i) {
    // i = 0 prints month 6 in row 7, and i = 4 prints month 10 in row 11.
    month(6 + std::size_t(i));
    r.RightBlock(deductions[i][0], nullptr, deductions[i][1]);
    r.RowEnd(C::Text10, 7 + i, TRtfCellSet::S2);
  }

  // row 12: the total withheld
  const std::string withheld("Итого удержано"_cp), paid("Итого на руки"_cp);
  // The gap cell becomes shaded at this row, so row 11's definition no longer fits and a new one
  // comes before the cells.
  r.RowDefinition(12, TRtfCellSet::S2);
  month(11);
  r.RightBlock(&withheld, nullptr, &v.EditItU);
  r.RowEnd(C::Text10, 12, TRtfCellSet::S2);

  SheetEnd(r, v, &paid, nullptr, false, left.TotalDays);
}

void SheetEnd(TSheetRtf& r, const TSheetPrint& v, const std::string* paid, const std::string* paidDays, bool fixed,
              std::string_view totalDays) {
  // row 13: the earnings' total and the amount paid
  r.RowDefinition(13, TRtfCellSet::S3, true);
  r.CellPara(A::Right);
  r.Fixed(C::Total9Bold, "ИТОГО"_cp, "\\cell ");
  r.CellPara(A::Right);
  r.Grouped(C::Cell9Bold, v.Label20, "\\cell ");
  r.CellPara(A::Centre);
  r.Grouped(C::Cell9Bold, totalDays, "\\cell ");
  r.CellPara(A::Justified);
  r.Piece(TSheetRtf::Open(C::Text10) + "\\cell }");
  r.RightBlock(paid, paidDays, &v.EditItR, fixed);
  r.RowEnd(C::Text10, 13, TRtfCellSet::S3, true);

  // \pard takes the text out of the table for one closing paragraph. The brace after it ends the
  // document, so nothing may be written to it afterwards.
  r.BodyPara(A::Justified);
  r.Piece(TSheetRtf::Open(C::Plain) + "\\par }");
  r.Piece("}");
}

void BenefitSheetWrite(TQzFile& file, const TSheetPrint& v, const TSheetLeft& months) {
  SheetDocument(file, v, months);
}

bool BenefitSheetPrint(const TQzHeadVarItem& c, const std::function<void(TQzFile&)>& write) {
  const std::string name = SheetFileName(c.PathData, c.Year, c.Month);
  // "Start" names no program: the desktop opens the document
  const std::string program = c.PrnApp == "Start" ? std::string() : c.PrnApp;
  return QzDocumentPrint(name, program, write, std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

// Year 2011 and month 3 give "Brenik1103.rtf", so the same month a century apart shares a name. No
// separator is added: dataFolder must end with one.
std::string SheetFileName(const std::string& dataFolder, int year, int month) {
  return dataFolder + "Brenik" + StrRight(StrPadLeft(IntToText(year), '0', 4), 2) +
         StrPadLeft(IntToText(month), '0', 2) + ".rtf";
}

}  // namespace brenik
