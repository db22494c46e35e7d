/*
 * Builds Russian tax certificates and their accompanying lists as RTF text, written line by line
 * into an open file. Prolog opens the document group and writes fonts, colours, styles and page
 * setup; a lone closing brace written at the end of the document matches it. A table row is a Row
 * call, then one cell text for each defined cell from left to right, then RowEnd; the two counts
 * must agree or the text lands in the wrong columns. Certificates are written one by one as the
 * walk reads them, while the lists first collect rows, because their heads print the number of
 * rows before the table.
 */
#include "modules/Gorva218a/P050Print.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/system/QzExec.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

// Escapes plain text for RTF. Para and Cell write their text unescaped so that control words can
// be mixed in; callers therefore wrap data and literals in E before passing them on, and must not
// do so twice.
std::string E(std::string_view s) { return RtfEscape(s); }
void Line(TQzFile& f, std::string_view text) { f.WriteStr(std::string(text) + "\r\n"); }
// RTF counts font sizes in half-points, hence the doubling: 9 points are written as 18. Cell does
// the same for its own size.
std::string Font(bool bold, int points) { return RtfFontDef(true, bold, true, 1, true, points * 2); }

enum TAlign : int { kLeft = 0, kRight = 1, kCentre = 2 };
// These numbers go unchanged into TRtfCell::VAlign through Row, so they are part of the interface
// with the RTF library and can't be renumbered.
enum TVAlign : int { kMiddle = 0, kTop = 4, kBottom = 5 };

// Cells by their right edge: without borders, a line under or over, a box
// (its left and right lines of the widths given).
TRtfCell Bare(int edge) { return TRtfCell{.Edge = edge}.Sides(0); }
TRtfCell Under(int edge) { return TRtfCell{.Edge = edge}.Sides(kRtfBottom); }
TRtfCell Over(int edge) { return TRtfCell{.Edge = edge}.Sides(kRtfTop); }
TRtfCell Box(int edge, int left = 10, int right = 10) { return {.Edge = edge, .Left = left, .Right = right}; }

// The rows' two ways: the certificate's own rows start 56 left of the
// margin with the first cell 28 wider; the framed tables start at -57 with
// cell gaps of 57.
struct TRowFrame {
  // `From` is the position from which the first cell's width is measured, the others being
  // measured from the edge before them. With kBody an edge of 1701 makes a first cell 1729 wide.
  int Left, Gap, From;
};
constexpr TRowFrame kBody = {-28, 28, -28};
constexpr TRowFrame kGrid = {0, 57, -57};

// Writes just the row's definition; the caller adds the cell texts and RowEnd. The cells are taken
// by value because alignment and widths are filled in here, so a list shared between rows stays as
// it was. A height of 0 lets the row grow with its text.
void Row(TQzFile& f, int height, int valign, std::vector<TRtfCell> cells, TRowFrame frame = kBody,
         bool header = false) {
  for (TRtfCell& c : cells) c.VAlign = valign;
  RtfWidthsFromEdges(cells, frame.From);
  Line(f, RtfRowDefinition({.Height = height, .Left = frame.Left, .Gap = frame.Gap, .Header = header}, cells));
}
// One cell's paragraph; `rtf` written as it stands.
void Cell(TQzFile& f, TAlign align, bool bold, int points, std::string_view rtf, int rightIndent = 0) {
  // Font 1 is the number Prolog gives Arial in the font table, so the two must be changed
  // together.
  Line(f, RtfCellText({.Text = std::string(rtf),
                       .Align = align,
                       .RightIndent = rightIndent,
                       .Bold = bold,
                       .SetFont = true,
                       .Font = 1,
                       .Size = points * 2}));
}
void Label(TQzFile& f, std::string_view text, TAlign align = kLeft) { Cell(f, align, false, 9, E(text)); }
void Value(TQzFile& f, std::string_view text, TAlign align = kCentre) { Cell(f, align, true, 9, E(text)); }
// A cell that shows nothing still needs its paragraph, otherwise the next text would move one
// column to the left.
void Empty(TQzFile& f) { Cell(f, kLeft, false, 9, ""); }
// The last argument of RtfParaDef marks the paragraph as inside a table, as opposed to Para, which
// passes false. The brace closes the group opened by the definition.
void RowEnd(TQzFile& f) { Line(f, RtfParaDef(true, kLeft, 0, 0, true) + "\\row }"); }

// A paragraph outside the tables.
void Para(TQzFile& f, TAlign align, bool bold, int points, std::string_view rtf) {
  // The final brace ends the paragraph's group, so its font and alignment don't carry over to what
  // follows.
  Line(f, RtfParaDef(true, align, 0, 0, false) + Font(bold, points) + std::string(rtf) + "\\par }");
}
// A section's heading: bold 9 pt, after an empty line unless first.
void Heading(TQzFile& f, std::string_view text, bool emptyBefore = true) {
  Para(f, kLeft, true, 9, (emptyBefore ? "\\par " : "") + E(text));
}

// A row of labels each followed by its value on a line (bottom-aligned,
// 284 high; labels after the first right-aligned), then empty cells.
struct TPair {
  // Both edges are right edges and must grow from pair to pair along the row. Label is a view and
  // must outlive the call, as the literals do; Value owns its text because some values are put
  // together on the spot.
  int LabelEdge;
  std::string_view Label;
  int ValueEdge;
  std::string Value;
};
// Runs over the pairs twice, first for the cell definitions and then for the texts, in the same
// order. One pair with two empty edges gives four cells: label, value and two blanks.
void PairsRow(TQzFile& f, const std::vector<TPair>& pairs, const std::vector<int>& empty = {}) {
  std::vector<TRtfCell> cells;
  for (const TPair& p : pairs) cells.insert(cells.end(), {Bare(p.LabelEdge), Under(p.ValueEdge)});
  for (int edge : empty) cells.push_back(Bare(edge));
  Row(f, 284, kBottom, cells);
  for (const TPair& p : pairs) {
    // The first pair is recognised by its address, so `pairs` has to be walked by reference here.
    Label(f, p.Label, &p == &pairs.front() ? kLeft : kRight);
    Value(f, p.Value);
  }
  for (std::size_t i = 0; i < empty.size(); ++i) Empty(f);
  RowEnd(f);
}

std::string Joined(const std::array<std::string, 3>& parts) {
  return StrTrim(parts[0] + " " + parts[1] + " " + parts[2]);
}
// Goes through a number and back, so amounts print in one form however their text was stored.
std::string Money(std::string_view text) { return NumToText2(TextToNum(text)); }
// Compares the number and not the text, so a zero written with decimals counts as zero too.
bool Zero(std::string_view text) { return TextToNum(text) == 0; }

// ---- The prologs ----

struct TProlog {
  // Margins in twips, in the order right, bottom, left. They fit the tables' last edges on paper
  // 11906 wide: 11906 - 709 - 992 = 10205 for the certificate, whose rows end at 10206, and 11906
  // - 1134 - 1134 = 9638 for the check list, whose rows end at 9640. A change of margins needs new
  // edges.
  int Right, Bottom, Left;
  bool Barcodes;    // the certificate's: the barcode fonts and a plain page
  bool PageNumber;  // the lists': header and footer styles, the page number on top
};

// Leaves the outermost group open for the body. The order of the parts matters to RTF readers:
// fonts and colours come before the styles that use them, and page settings come before the first
// text.
void Prolog(TQzFile& f, const TProlog& p) {
  // The code page named here has to match the bytes of the texts converted with _cp, or Cyrillic
  // would be read wrongly.
  Line(f, "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff1\\deflang1049\\deflangfe1049");
  struct TFace {
    int Number;
    const char* Family;
    const char* Panose;
    const char* Name;
    int Variants;  // the first number of its script variants
  };
  // Script variants are numbered upwards from 40 and from 48, so kRtfScripts may hold at most
  // eight entries before the two ranges collide.
  constexpr TFace faces[2] = {{0, "roman", "02020603050405020304", "Times New Roman", 40},
                              {1, "swiss", "020b0604020202020204", "Arial", 48}};
  // The font table's group opened here stays open across the next lines and is closed after the
  // script variants.
  std::string fonts = "{\\fonttbl";
  for (const TFace& face : faces) fonts += RtfFontEntry(face.Number, face.Family, 204, 2, face.Name, face.Panose);
  if (p.Barcodes) fonts += RtfFontEntry(36, "nil", 2, 2, "Code EAN13") + RtfFontEntry(37, "nil", 2, 2, "EanGnivc");
  Line(f, fonts);
  std::string variants;
  for (const TFace& face : faces)
    for (std::size_t i = 0; i < kRtfScripts.size(); ++i)
      variants += RtfFontEntry(face.Variants + int(i), face.Family, kRtfScripts[i].Charset, 2,
                               std::string(face.Name) + std::string(kRtfScripts[i].Suffix));
  Line(f, variants + "}");
  Line(f, "{\\colortbl;" + RtfColours() + "}");
  // From here the flag picks one of two sets of styles: a heading for the certificate, or header,
  // footer and page number for the lists. The header written below refers to s15 and cs17 of the
  // second set, so PageNumber must not be combined with Barcodes.
  std::string styles = "{\\stylesheet" + RtfStyles(20);
  if (p.Barcodes)
    styles += "{\\s1\\ql \\li0\\ri0\\keepn\\widctlpar\\outlinelevel0\\adjustright\\rin0\\lin0\\itap0 \\b\\fs24"
              "\\lang1049\\langfe1049 \\sbasedon0 \\snext0 heading 1;}";
  else
    styles += "{\\s15\\ql \\li0\\ri0\\widctlpar\\tqc\\tx4677\\tqr\\tx9355\\adjustright\\rin0\\lin0\\itap0 \\fs20"
              "\\lang1049\\langfe1049 \\sbasedon0 \\snext15 header;}"
              "{\\s16\\ql \\li0\\ri0\\widctlpar\\tqc\\tx4677\\tqr\\tx9355\\adjustright\\rin0\\lin0\\itap0 \\fs20"
              "\\lang1049\\langfe1049 \\sbasedon0 \\snext16 footer;}"
              "{\\*\\cs17 \\additive \\sbasedon10 page number;}";
  // Of the two closing braces at the end, the first ends this table style and the second the whole
  // stylesheet.
  styles += "{\\*\\ts18\\tsrowd\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
            "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 \\trftsWidthB3"
            "\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3 \\ql \\li0\\ri0\\widctlpar"
            "\\adjustright\\rin0\\lin0\\itap0 \\fs20\\lang1024\\langfe1024 \\sbasedon11 \\snext18 Table Grid;}}";
  Line(f, styles);
  Line(f, "\\paperw11906\\paperh16838\\margl" + std::to_string(p.Left) + "\\margr" + std::to_string(p.Right) +
              "\\margt567\\margb" + std::to_string(p.Bottom) + " " + RtfPageWords());
  Line(f, "\\sectd \\linex0\\headery397\\footery397\\endnhere\\sectlinegrid360\\sectdefaultcl ");
  // A PAGE field with "1" as its stored result; the program that shows the document puts in the
  // real number on each page.
  if (p.PageNumber)
    Line(f, "{\\header \\pard\\plain \\s15\\qc \\li0\\ri0\\widctlpar\\adjustright\\rin0\\lin0\\itap0 "
            "{\\field{\\*\\fldinst {\\cs17\\f1\\fs16 PAGE }}{\\fldrslt {\\cs17\\f1\\fs16 1}}}{\\f1\\fs16 \\par }}");
}

// ---- The certificate ----

void TitleRow(TQzFile& f, const TI050Use& p, const std::string& dateYMD) {
  // Written by HeadBlock on a certificate's first page and again by P050PrintBody on the page of
  // each further section, so it must not depend on anything set up by HeadBlock.
  Row(f, 567, kTop, {Bare(10206)});
  Cell(f, kCentre, true, 9,
       E("СПРАВКА О ДОХОДАХ И СУММАХ НАЛОГА ФИЗИЧЕСКОГО ЛИЦА"_cp) + "\\par " + E("за "_cp) + "{\\ul " +
           std::to_string(p.Year) + "}" + E(" год от "_cp) + "{\\ul " + DateYMDToDMYRaw(dateYMD) + " }");
  RowEnd(f);
}

void HeadBlock(TQzFile& f, const TI050Use& p, const std::string& dateYMD) {
  Line(f, RtfParaDef(true, kRight, 0, 0, false) + Font(false, 7) +
              E("Приложение N 5 к приказу ФНС России от 02.10.2018 №ММВ-7-11/566@"_cp) + "\\par \\par }");
  TitleRow(f, p, dateYMD);
  Para(f, kLeft, false, 8, "");
}

void AgentBlock(TQzFile& f, const TI050Use& p) {
  // A non-zero PayerType means a person as agent: the KPP stays blank and the name comes from
  // Person instead of FirmName. SignatureWrite, AgentName and AgentInn make the same choice and
  // should stay in step.
  const bool entrepreneur = p.PayerType != 0;
  Heading(f, "1. Данные о налоговом агенте"_cp, false);
  PairsRow(f, {{1276, "Код по ОКТМО"_cp, 2835, p.Oktmo},
               {3969, "Телефон"_cp, 5670, p.Tel},
               {6237, "ИНН"_cp, 7938, p.Inn},
               {8505, "КПП"_cp, 10206, entrepreneur ? std::string() : p.Kpp}});
  Row(f, 284, kBottom, {Bare(1701), Under(10206)});
  Label(f, "Налоговый агент"_cp);
  Value(f, entrepreneur ? Joined(p.Person) : p.FirmName, kLeft);
  RowEnd(f);
  Row(f, 284, kMiddle, {Bare(3686), Under(4253), Bare(10206)});
  // Goes through Cell because Label would escape the control word in front of the text.
  Cell(f, kLeft, false, 9, "\\b0 " + E("Форма реорганизации (ликвидации) (код)"_cp));
  Value(f, p.Reorg);
  Empty(f);
  RowEnd(f);
  Row(f, 284, kMiddle, {Bare(3686), Under(6521), Bare(10206)});
  Label(f, "ИНН/КПП реорганизованной организации"_cp);
  // Without a reorganisation code the value is blank; otherwise the bare " / " would be printed
  // between two empty numbers.
  Value(f, TextToInt(p.Reorg) != 0 ? p.ReorgInn + " / " + p.ReorgKpp : std::string());
  Empty(f);
  RowEnd(f);
}

void PersonBlock(TQzFile& f, const TP050Card& c) {
  Heading(f, "2. Данные о физическом лице - получателе дохода"_cp);
  // The two empty cells carry the row on to the common right edge of 10206.
  PairsRow(f, {{2693, "ИНН в Российской федерации"_cp, 5103, c.Inn}}, {7938, 10206});
  PairsRow(f, {{992, "Фамилия"_cp, 3402, c.Surname},
               {3969, "Имя"_cp, 6237, c.Name},
               {7371, "Отчество<*>"_cp, 10206, c.Patronymic}});
  PairsRow(f, {{2552, "Статус налогоплательщика"_cp, 3119, c.Status},
               {5103, "Дата рождения"_cp, 6521, c.Born},
               {9639, "Гражданство (код страны)"_cp, 10206, c.Citizen}});
  PairsRow(f, {{3827, "Код документа, удостоверяющего личность"_cp, 4536, c.DocCode},
               {7371, "Серия и номер документа"_cp, 10206, c.DocNumber}});
}

// One entry of the monthly table: a line's first deduction with the line,
// each further one alone.
struct TEntry {
  std::string Month, Code, Sum, DeductionCode, Deduction;
  bool Further = false;
};

// Turns the section's lines into table entries sorted by month and income code. A line with codes
// "126\127" and deductions "1400\500" gives two entries: the first with month, code and income,
// the second with just the deduction 127 / 500 and Further set.
std::vector<TEntry> Entries(const TP050Section& s) {
  struct TKeyed {
    int Month;
    std::string Code;
    std::size_t Line;
    TEntry Entry;
  };
  std::vector<TKeyed> keyed;
  for (std::size_t i = 0; i < s.Lines.size(); ++i) {
    const TP050Line& line = s.Lines[i];
    // Month 13 marks deductions of the whole year, which belong to YearDeductionsBlock.
    if (TextToInt(line.Month) == 13) continue;
    // pairs are taken while both lists last, at least one entry a line
    const auto pieces = [](const std::string& t) { return std::count(t.begin(), t.end(), '\\') + 1; };
    auto pairs = P050Deductions(line);
    // The number of pieces is the number of backslashes plus one, so even empty text counts as one
    // piece and each line keeps at least one entry. Two codes with a single amount give min(2, 1)
    // = 1 entry. If P050Deductions returned fewer pairs, the resize adds empty ones.
    pairs.resize(std::size_t(std::min(pieces(line.DeductionCode), pieces(line.Deduction))));
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      TEntry e{k == 0 ? line.Month : "",  k == 0 ? line.IncomeCode : "",
               k == 0 ? line.Income : "", pairs[k].first,
               pairs[k].second,           k != 0};
      // The code is padded in the sort key so that comparing text orders codes like numbers:
      // "0012" goes before "2000". The entry itself keeps the code as entered.
      keyed.push_back({TextToInt(line.Month), StrPadLeft(line.IncomeCode, '0', 4), i, std::move(e)});
    }
  }
  // by month and income code; a line's further deductions stay under it
  std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
    // Entries split from one line have equal keys, and the stable sort keeps them in the order
    // they were added. The line's index separates lines of the same month and code.
    return std::tie(a.Month, a.Code, a.Line) < std::tie(b.Month, b.Code, b.Line);
  });
  std::vector<TEntry> out;
  out.reserve(keyed.size());
  for (TKeyed& k : keyed) out.push_back(std::move(k.Entry));
  return out;
}

// Ten cells, five for each half of the table. The thicker line between the halves is given twice,
// as the right side of the fifth cell and the left side of the sixth, since both cells describe
// that shared border.
const std::vector<TRtfCell>& MonthCells() {
  static const std::vector<TRtfCell> cells = {Box(567),      Box(1247), Box(2835), Box(3515), Box(5103, 10, 30),
                                              Box(5670, 30), Box(6350), Box(7938), Box(8618), Box(10206)};
  return cells;
}

// Writes exactly five cells in either case; a null entry fills the right half of a row when the
// left half is longer.
void MonthHalfWrite(TQzFile& f, const TEntry* e) {
  if (!e) {
    for (int i = 0; i < 5; ++i) Empty(f);
    return;
  }
  Value(f, e->Month);
  Value(f, e->Code);
  // A zero income is left blank. The further deductions of a line have no income of their own and
  // rely on this.
  Value(f, Zero(e->Sum) ? std::string() : Money(e->Sum), kRight);
  // A deduction is shown if it has a code or a non-zero amount. With a code and a zero amount the
  // zero is printed; with neither, both cells stay blank.
  const bool deduction = !e->DeductionCode.empty() || !Zero(e->Deduction);
  Value(f, deduction ? e->DeductionCode : std::string());
  Value(f, deduction ? Money(e->Deduction) : std::string(), kRight);
}

void IncomeBlock(TQzFile& f, const TP050Section& s) {
  Line(f, RtfParaTabs(true, kLeft, 0, 0, 0, "|3969", false) + Font(true, 9) + "\\par " +
              E("3. Доходы, облагаемые по ставке "_cp) + "{\\b\\ul  " + E(s.RateText) + " %\\tab }\\par }");
  Row(f, 0, kMiddle, MonthCells(), kGrid);
  for (int half = 0; half < 2; ++half) {
    Cell(f, kCentre, false, 7, E("Месяц"_cp));
    Cell(f, kCentre, false, 7, E("Код"_cp) + "\\par " + E("дохода"_cp));
    Cell(f, kCentre, false, 7, E("Сумма дохода"_cp));
    Cell(f, kCentre, false, 7, E("Код"_cp) + "\\par " + E("вычета"_cp));
    Cell(f, kCentre, false, 7, E("Сумма вычета"_cp));
  }
  RowEnd(f);
  const std::vector<TEntry> entries = Entries(s);
  const std::size_t n = entries.size();
  // Without monthly entries the table consists of its heading row alone. The return also keeps n -
  // 1 below from wrapping round at zero.
  if (n == 0) return;
  // the left half takes the first half and a line's further deductions with it
  std::size_t left = (n - 1) / 2 + 1;
  while (left < n && entries[left].Further) ++left;
  // Entries read down the left half and then down the right. Five entries give left = (5 - 1) / 2
  // + 1 = 3, so three rows with the right side of the last one blank; if the fourth is a further
  // deduction, left becomes 4 and one entry goes right. The left half is at least as long as the
  // right, so counting its rows covers all entries.
  for (std::size_t r = 0; r < left; ++r) {
    Row(f, 0, kMiddle, MonthCells(), kGrid);
    MonthHalfWrite(f, &entries[r]);
    MonthHalfWrite(f, left + r < n ? &entries[left + r] : nullptr);
    RowEnd(f);
  }
}

void YearDeductionsBlock(TQzFile& f, const TP050Section& s) {
  Heading(f, "4. Стандартные, социальные и имущественные налоговые вычеты"_cp);
  const std::vector<TRtfCell> cells = {Box(851),      Box(2552, 10, 30), Box(3402, 30), Box(5103, 10, 30),
                                       Box(5954, 30), Box(7655, 10, 30), Box(8505, 30), Box(10206)};
  Row(f, 0, kMiddle, cells, kGrid);
  for (int i = 0; i < 4; ++i) {
    Cell(f, kCentre, false, 7, E("Код"_cp) + "\\par " + E("вычета"_cp));
    Cell(f, kCentre, false, 7, E("Сумма вычета"_cp));
  }
  RowEnd(f);
  // Pointers into s.Lines, valid because the section isn't changed while it is printed.
  std::vector<const TP050Line*> year;
  for (const TP050Line& line : s.Lines)
    if (TextToInt(line.Month) == 13) year.push_back(&line);
  // whole rows of four pairs; none gives one empty row
  const std::size_t rows = std::max<std::size_t>(1, (year.size() + 3) / 4);
  for (std::size_t r = 0; r < rows; ++r) {
    Row(f, 0, kMiddle, cells, kGrid);
    for (std::size_t i = r * 4; i < r * 4 + 4; ++i) {
      Value(f, i < year.size() ? year[i]->DeductionCode : std::string());
      Value(f, i < year.size() ? Money(year[i]->Deduction) : std::string(), kRight);
    }
    RowEnd(f);
  }
}

void TotalsBlock(TQzFile& f, const TP050Section& s) {
  Heading(f, "5. Общие суммы дохода и налога"_cp);
  // The amounts are taken as the section stores them, without passing through Money. Each row
  // holds two label and value pairs, matching the four boxes defined below.
  const std::pair<std::string_view, std::string> rows[4][2] = {
      {{"Общая сумма дохода"_cp, s.Sums[kP050SumFull]}, {"Сумма налога удержанная"_cp, s.Taxes[kP050TaxWithheld]}},
      {{"Налоговая база"_cp, s.Sums[kP050SumTaxable]}, {"Сумма налога перечисленная"_cp, s.Taxes[kP050TaxTransferred]}},
      {{"Сумма налога исчисленная"_cp, s.Taxes[kP050TaxCount]},
       {"Сумма налога, излишне удержанная налоговым агентом"_cp, s.Taxes[kP050TaxExcess]}},
      {{"Сумма фиксированных авансовых платежей"_cp, s.Taxes[kP050TaxAdvance]},
       {"Сумма налога, не удержанная налоговым агентом"_cp, s.Taxes[kP050TaxDebt]}}};
  for (const auto& row : rows) {
    Row(f, 425, kMiddle, {Box(3402), Box(5103), Box(8505), Box(10206)});
    for (const auto& [label, value] : row) {
      Label(f, label);
      Cell(f, kRight, true, 9, E(value), 142);
    }
    RowEnd(f);
  }
}

void SignatureWrite(TQzFile& f, const TI050Use& p) {
  Para(f, kLeft, true, 9, "");
  // This row and the next caption row share their edges, so each caption stands under its signing
  // line. The middle cell is the gap between the two lines.
  Row(f, 567, kBottom, {Under(6804), Bare(7371), Under(10206)});
  Value(f, p.PayerType != 0 ? Joined(p.Person) : Joined(p.Head));
  Empty(f);
  Empty(f);
  RowEnd(f);
  Row(f, 0, kTop, {Over(6804), Bare(7371), Over(10206)});
  Cell(f, kCentre, false, 7, E("Налоговый агент (Ф.И.О.<*>)"_cp));
  Empty(f);
  Cell(f, kCentre, false, 7, E("(подпись)"_cp));
  RowEnd(f);
  Para(f, kLeft, true, 9, "");
  Row(f, 0, kMiddle, {Over(2835), Bare(10206)});
  Cell(f, kLeft, false, 7, E("<*> Отчество указывается при наличии."_cp));
  Empty(f);
  RowEnd(f);
}

// ---- The lists ----

std::string AgentName(const TI050Use& p) { return p.PayerType != 0 ? Joined(p.Person) : p.FirmName; }
std::string AgentInn(const TI050Use& p) { return p.PayerType != 0 ? p.Inn : p.Inn + " / " + p.Kpp; }

// A label and its bold value on a line of their own; the label as it stands.
void LabelLine(TQzFile& f, std::string_view label, std::string_view value) {
  // The label must arrive as finished RTF, from E or RtfHex, while the value is plain text and is
  // escaped here.
  Para(f, kLeft, false, 9, std::string(label) + "{\\b " + E(value) + "}");
}

void RegisterWrite(const TI050Use& p, const std::string& dateYMD, const std::string& fileName,
                   const std::vector<TP050ListRow>& rows, TQzFile& f) {
  Prolog(f, {567, 1134, 1134, false, true});
  for (std::string_view t :
       {"Приложение № 1"_cp, "к Порядку предоставления в налоговые органы"_cp, "сведений о доходах физических лиц и"_cp,
        "суммах налога на доходы физических лиц и"_cp, "сообщения о невозможности удержания налога,"_cp,
        "о суммах дохода, с которого не удержан налог,"_cp, "и сумме неудержанного налога на доходы"_cp,
        "физических лиц, утвержденному Приказом ФНС России от 02.10.2018 №ММВ-7-11/566@"_cp})
    Para(f, kRight, false, 6, E(t));
  Para(f, kLeft, false, 10, E("Форма по КНД 1110306"_cp));
  const std::string year = std::to_string(p.Year);
  Para(f, kCentre, true, 10, E("РЕЕСТР"_cp));
  Para(f, kCentre, true, 10, E(S("справок о доходах и суммах налога физических лиц за "_cp) + year + S(" год"_cp)));
  Para(f, kCentre, true, 10, "");
  LabelLine(f, E("Реестр № "_cp), p.Reestr + S(" от "_cp) + DateYMDToDMYRaw(dateYMD) + S(" в "_cp) + p.FnsK);
  LabelLine(f, E("к файлу "_cp), fileName);
  Para(f, kLeft, false, 9,
       E("(реестр справок о доходах и суммах налога физических лиц за "_cp) + "{\\b " + year + "}" + E(" год)"_cp));
  Para(f, kLeft, false, 9, "");
  LabelLine(f, E("Наименование налогового агента: "_cp), AgentName(p));
  LabelLine(f, E("ИНН налогового агента: "_cp), AgentInn(p));
  LabelLine(f, E("ИНН/КПП реорганизованной организации: "_cp),
            TextToInt(p.Reorg) != 0 ? p.ReorgInn + " / " + p.ReorgKpp : std::string());
  LabelLine(f, E("Признак представленных сведений: "_cp), std::to_string(p.Sign));
  LabelLine(
      f, E("Количество представленных Справок (Справок о доходах и суммах налога физических лиц по форме 2-НДФЛ): "_cp),
      std::to_string(rows.size()));
  Para(f, kLeft, false, 9, E("представленные Справки:"_cp));
  const std::vector<TRtfCell> cells = {Box(850), Box(8788), Box(10206)};
  // The last argument marks this as a heading row, unlike the data rows written with the same
  // cells.
  Row(f, 0, kMiddle, cells, kGrid, true);
  Cell(f, kCentre, false, 6, RtfHex("№"_cp) + E(" справки"_cp));
  Cell(f, kCentre, false, 6, E("Ф. И. О."_cp));
  Cell(f, kCentre, false, 6, E("дата рождения"_cp));
  RowEnd(f);
  for (const TP050ListRow& r : rows) {
    Row(f, 0, kMiddle, cells, kGrid);
    Cell(f, kRight, false, 9, E(r.Number));
    Cell(f, kLeft, false, 9, E(r.Name));
    Cell(f, kCentre, false, 9, E(r.Born));
    RowEnd(f);
  }
  for (int i = 0; i < 3; ++i) Para(f, kLeft, false, 9, "");
  for (std::string_view t : {"Подпись налогового агента"_cp, "Дата представления в налоговый орган"_cp,
                             "Дата принятия в налоговом органе"_cp, "Должностное лицо налогового органа "_cp}) {
    // The label is followed by a tab to 3969 and an underlined tab to 6804; the second one draws
    // the blank line to be filled in by hand.
    Line(f,
         RtfParaTabs(true, kLeft, 0, 0, 0, "|3969|6804", false) + Font(false, 9) + E(t) + "\\tab {\\ul \\tab }\\par }");
    Para(f, kLeft, false, 9, "");
  }
  Line(f, "}");
}

// Writes one table row for each rate section, so a certificate with two rates appears twice with
// the same number and name, while the count in the head is that of certificates.
void CheckWrite(const TI050Use& p, const std::string& fileName, const std::vector<TP050ListRow>& rows, TQzFile& f) {
  const auto H = [](std::string_view t) { return RtfHex(t); };
  Prolog(f, {1134, 1134, 1134, false, true});
  const std::string rule = "======================================";
  Para(f, kCentre, false, 10, rule);
  Para(f, kCentre, false, 10, E("НЕ ДЛЯ ПРЕДСТАВЛЕНИЯ В НАЛОГОВЫЙ ОРГАН"_cp));
  Para(f, kCentre, false, 10, rule);
  Para(f, kCentre, false, 10, E("Сведения за "_cp) + std::to_string(p.Year) + H(" год в ИФНС "_cp) + E(p.FnsK));
  LabelLine(f, H("Файл: "_cp), fileName);
  LabelLine(f, H("Налоговый агент: "_cp), AgentName(p));
  LabelLine(f, H("ИНН налогового агента: "_cp), AgentInn(p));
  LabelLine(f, H("Количество представленных документов (Справок о доходах): "_cp), std::to_string(rows.size()));
  // A heading in two rows. Merge = 1 starts a cell that goes on downwards and Merge = 2 in the
  // next row continues it, so four captions span both rows while the tax column splits at 8222
  // into two.
  Row(f, 0, kMiddle,
      {TRtfCell{.Edge = 850, .Merge = 1}, TRtfCell{.Edge = 4819, .Merge = 1}, TRtfCell{.Edge = 5386, .Merge = 1},
       TRtfCell{.Edge = 6804, .Merge = 1}, Box(9640)},
      kGrid, true);
  for (std::string_view t :
       {"№ справки"_cp, "ФИО"_cp, "Ставка налога"_cp, "Общая сумма дохода"_cp, "Общая сумма налога"_cp})
    Cell(f, kCentre, false, 6, H(t));
  RowEnd(f);
  Row(f, 0, kMiddle,
      {TRtfCell{.Edge = 850, .Merge = 2}, TRtfCell{.Edge = 4819, .Merge = 2}, TRtfCell{.Edge = 5386, .Merge = 2},
       TRtfCell{.Edge = 6804, .Merge = 2}, Box(8222), Box(9640)},
      kGrid, true);
  // The continued cells still need their texts, empty here, before the two sub-captions.
  for (int i = 0; i < 4; ++i) Cell(f, kCentre, false, 6, "");
  Cell(f, kCentre, false, 6, H("исчисленная"_cp));
  Cell(f, kCentre, false, 6, H("удержанная"_cp));
  RowEnd(f);
  const std::vector<TRtfCell> cells = {Box(850), Box(4819), Box(5386), Box(6804), Box(8222), Box(9640)};
  // Running totals kept as text and added by NumStrAdd over all sections of all certificates. If
  // there are no sections they print as empty cells.
  std::string income, count, withheld;
  for (const TP050ListRow& r : rows)
    for (const TP050ListRow::Section& s : r.Sections) {
      Row(f, 0, kMiddle, cells, kGrid);
      Cell(f, kRight, false, 9, E(r.Number));
      Cell(f, kLeft, false, 9, E(r.Name));
      Cell(f, kCentre, false, 9, E(s.Rate));
      Cell(f, kRight, false, 9, E(s.Income));
      Cell(f, kRight, false, 9, E(s.TaxCount));
      Cell(f, kRight, false, 9, E(s.TaxWithheld));
      RowEnd(f);
      income = NumStrAdd(income, s.Income);
      count = NumStrAdd(count, s.TaxCount);
      withheld = NumStrAdd(withheld, s.TaxWithheld);
    }
  // The total's first cell reaches to 5386 and so covers number, name and rate; the three sums
  // then stand under their own columns and must keep that order.
  Row(f, 0, kMiddle, {Box(5386), Box(6804), Box(8222), Box(9640)}, kGrid);
  Cell(f, kRight, false, 9, H("Итого"_cp));
  for (const std::string* total : {&income, &count, &withheld}) Cell(f, kRight, true, 9, E(*total));
  RowEnd(f);
  Para(f, kLeft, false, 9, "");
  Line(f, "}");
}

}  // namespace

void P050RtfHeader(TQzFile& f) { Prolog(f, {709, 851, 992, true, false}); }

// The font size of 2 half-points makes the paragraphs around the break one point high, so they
// take hardly any room on either page.
void P050RtfPageBreak(TQzFile& f) { Line(f, RtfParaDef(true, kLeft, 0, 0, false) + "\\f1\\fs2 \\par\\page\\par }"); }

void P050RtfTrailer(TQzFile& f) { Line(f, "}"); }

// Needs P050RtfHeader before it and leaves the document open, so several certificates can follow
// one another before P050RtfTrailer.
void P050PrintBody(const TP050Card& card, const TI050Use& p, const std::string& dateYMD, TQzFile& f) {
  HeadBlock(f, p, dateYMD);
  AgentBlock(f, p);
  PersonBlock(f, card);
  for (std::size_t i = 0; i < card.Sections.size(); ++i) {
    const TP050Section& s = *card.Sections[i];
    if (i > 0) {
      // the next section on a page of its own, under the title again
      P050RtfPageBreak(f);
      // The number is that of the section within this certificate, starting at 2 for the second
      // one; it doesn't count the printed pages of the whole document.
      Para(f, kRight, false, 9, E("Страница "_cp) + std::to_string(i + 1));
      TitleRow(f, p, dateYMD);
    }
    IncomeBlock(f, s);
    // Tests the rate's code in Rate, not the RateText shown in the heading.
    if (s.Rate == S("П"_cp)) YearDeductionsBlock(f, s);
    TotalsBlock(f, s);
    SignatureWrite(f, p);
  }
}

TP050ListRow P050ListRowOf(const TP050Card& card) {
  TP050ListRow r;
  r.Number = card.Number;
  // Trimmed from the inside outwards, so a missing name or patronymic leaves no stray spaces in
  // the list.
  r.Name = StrTrim(card.Surname + " " + StrTrim(card.Name + " " + StrTrim(card.Patronymic)));
  r.Born = card.Born;
  // Copies the texts out of the card, because TP050PrintWalk::Run destroys the card as soon as its
  // callback returns.
  for (const auto& s : card.Sections)
    r.Sections.push_back({s->RateText, s->Sums[kP050SumFull], s->Taxes[kP050TaxCount], s->Taxes[kP050TaxWithheld]});
  return r;
}

// The check list has no date of its own, so dateYMD matters for the register alone.
void P050ListWrite(TP050ListKind kind, const TI050Use& p, const std::string& dateYMD, const std::string& fileName,
                   const std::vector<TP050ListRow>& rows, TQzFile& f) {
  if (kind == TP050ListKind::Register) RegisterWrite(p, dateYMD, fileName, rows, f);
  else CheckWrite(p, fileName, rows, f);
}

void TP050PrintWalk::Run(const std::vector<std::string>& rowKeys,
                         const std::function<void(const TP050Card&)>& each) const {
  std::unordered_set<std::string> seen;
  const std::string count = std::to_string(rowKeys.size());
  for (std::size_t i = 0; i < rowKeys.size(); ++i) {
    // Reported before the row is examined, so the count runs to the end even when rows are
    // skipped: keys A, A, B report three steps but yield at most two certificates.
    if (Progress) Progress(std::to_string(i + 1) + " / " + count);
    const std::string& key = rowKeys[i];
    // A key is recorded before it is read, so one that can't be read isn't tried again at a later
    // row.
    if (key.empty() || !seen.insert(key).second) continue;
    // The card lives for this one step; a callback that needs its data later must copy it.
    const std::unique_ptr<TP050Card> card = Read ? Read(key) : nullptr;
    if (card) each(*card);
  }
}

void P050PrintAll(const TP050PrintWalk& walk, const std::vector<std::string>& rowKeys, const TI050Use& p,
                  const std::string& dateYMD, TQzFile& f) {
  P050RtfHeader(f);
  // Cleared inside the callback and not by row number, so unreadable or repeated rows at the start
  // cause no blank first page.
  bool first = true;
  walk.Run(rowKeys, [&](const TP050Card& card) {
    if (!first) P050RtfPageBreak(f);
    first = false;
    P050PrintBody(card, p, dateYMD, f);
  });
  P050RtfTrailer(f);
}

void P050PrintList(TP050ListKind kind, const TP050PrintWalk& walk, const std::vector<std::string>& rowKeys,
                   const TI050Use& p, const std::string& dateYMD, const std::string& fileName, TQzFile& f) {
  std::vector<TP050ListRow> rows;
  walk.Run(rowKeys, [&](const TP050Card& card) { rows.push_back(P050ListRowOf(card)); });
  P050ListWrite(kind, p, dateYMD, fileName, rows, f);
}

std::string P050PrintFile(const std::string& pathJob, std::string_view name) {
  // Plain joining, so pathJob has to end with its own separator. Quotes go from the joined path: a
  // quoted folder "C:\Job\" and the name a.rtf give C:\Job\a.rtf.
  std::string file = pathJob + std::string(name);
  std::erase(file, '"');
  return file;
}

bool P050PrintDocument(const std::string& file, const std::string& program,
                       const std::function<void(TQzFile&)>& write) {
  if (!QzDocumentWrite(file, write)) {
    // Removed before the message is shown, so no half-written document is lying there while the
    // user reads it.
    plat::DeleteFile(file);
    QzDocumentFailure(file);
    return false;
  }
  // True reports that the file was written; the outcome of showing it isn't passed on.
  DocumentShow(file, program);
  return true;
}
