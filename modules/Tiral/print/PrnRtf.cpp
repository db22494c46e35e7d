/*
 * Writes three kinds of print as RTF text into an open file: the accrual statement, the
 * accident-insurance table and the individual or summary card. The first two are streamed: a Begin
 * call writes the document head and the column headings, one Row call follows per line, and an End
 * call closes the document. A card is composed of pieces in a fixed order: begin, title, head
 * table, month grid, footer, end. Small builders for paragraphs, cells and rows return strings
 * with open groups that their callers close, so braces have to balance across functions.
 */
#include "modules/Tiral/print/PrnRtf.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Settings.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace tiral {

// The result is filled by position, so this order must follow the member order of TPrnValues. The
// year comes from the caller and the other five texts from the year's parameters.
TPrnValues PrnValuesOf(const TYearParameters& parameters, std::string_view workingYear) {
  return {std::string(workingYear), parameters.OrgName,    parameters.OrgInn,
          parameters.OrgKpp,        parameters.Accountant, parameters.RateAccident};
}

// In these texts \~ is RTF's non-breaking space and \_ its non-breaking hyphen. The four texts in
// the inner braces become Exempt[0] to Exempt[3], which PrnCardMonths prints in that order under
// the group's text.
const TCardLabels kCardLabels212 = {
    "Выплаты в соответствии с ч.\\~1\\_2 ст.\\~7 212-ФЗ"_cp,
    "Из них суммы, не подлежащие обложению в соответствии с 212-ФЗ:"_cp,
    {"ч.\\~7 ст. 8 "_cp, "ч.\\~1,\\~2 ст. 9 "_cp, "п.\\~1 ч.\\~3 ст. 9 "_cp, "п.\\~2 ч.\\~3 ст. 9"_cp},
    "Сумма выплат, превышающая установленную ч.4 ст.\\~8\\~212\\_ФЗ"_cp,
};

const TCardLabels kCardLabelsNk = {
    "Выплаты в соответствии ст.420 НК РФ"_cp,
    "Из них суммы, не подлежащие обложению в соответствии со ст.422 НК РФ"_cp,
    {"п.8-9 ст. 421 НК РФ"_cp, "ч.\\~1,\\~2 ст. 422 НК РФ"_cp, "п.\\~1 ч.\\~3 ст. 422 НК РФ"_cp,
     "п.\\~2 ч.\\~3 ст. 422 НК РФ"_cp},
    "Сумма выплат, превышающая установленную ч.4 ст. 421 НК РФ"_cp,
};

namespace {

constexpr const char* kCrLf = "\r\n";

// Alignments of RtfParaDef.
constexpr int kLeft = 0, kRight = 1, kCentre = 2;
// Vertical alignments of RtfCellDef.
constexpr int kMiddle = 0, kTop = 4;

// Used for captions and labels. Values that come from data go through Raw or Cut, whose escaping
// keeps a brace or a backslash in them from acting as RTF.
std::string Hex(std::string_view text) { return RtfHex(text); }
// A data text as it goes in: escaped, and trimmed where the piece says so.
std::string Raw(std::string_view text) { return RtfEscape(text); }
// Trimmed before escaping, so that the blanks removed are those of the data itself.
std::string Cut(std::string_view text) { return RtfEscape(StrTrim(text)); }

std::string N(int n) { return std::to_string(n); }

// A paragraph in font `font` of `size` half-points; the caller ends it
// ("\par }" or "\cell }").
std::string Para(int alignment, bool inTable, int font, int size) {
  // a print writes a few kinds of paragraph for every row of every person
  static std::map<std::array<int, 4>, std::string> made;
  // One lookup either finds the finished text or inserts an empty one, and fresh tells which, so a
  // paragraph kind is built only once. The key must hold every argument that shapes the text; a
  // new parameter left out of it would return the wrong paragraph. The map is shared by all calls
  // and has no lock, so two threads must not print at once.
  auto [at, fresh] = made.try_emplace({alignment, inTable ? 1 : 0, font, size});
  if (fresh) at->second = RtfParaDef(true, alignment, 0, 0, inTable) + RtfFontDef(false, false, true, font, true, size);
  return at->second;
}
// A table cell holding one paragraph of RTF text.
std::string Cell(int alignment, int font, int size, std::string_view rtf) {
  // The text goes in as it is, so the caller must already have passed it through Hex, Raw or Cut.
  // The closing brace ends the group that Para opened.
  return Para(alignment, true, font, size) + std::string(rtf) + "\\cell }";
}
// The end of a row; `rowDef` repeats the row's properties before it.
std::string RowEnd(std::string_view rowDef = {}) {
  // Without rowDef the row relies on the properties written ahead of its cells.
  static const std::string para = RtfParaDef(true, kLeft, 0, 0, true);
  return para + std::string(rowDef) + "\\row }\r\n";
}
// A cell definition with single borders on every edge.
std::string CellDef(int merge, int valign, int width, int edge) {
  // A merge of 0 is a plain cell, 1 the top cell of a downward merge and 2 a cell continuing it
  // from the row above. The edge is the cell's right border in twips, counted from the same origin
  // for the whole row, so edges must grow from left to right.
  return RtfCellDefs({{.Edge = edge, .Width = width, .Merge = merge, .VAlign = valign}});
}

// The first argument is the number by which Para and Cell name the font: 0 here, 1 for Arial
// below. A document using font 1 has to list FontArial in its table; the accident table lists
// Times alone and keeps to 0.
std::string FontTimes() { return RtfFontEntry(0, "roman", 204, 2, "Times New Roman", "02020603050405020304"); }
std::string FontArial() { return RtfFontEntry(1, "swiss", 204, 2, "Arial", "020b0604020202020204"); }

// "{\rtf1" with the code page, the default font and Russian.
std::string RtfStart(int defaultFont) {
  // The brace opened here stays open until PrnAccrualEnd, PrnTravmEnd or PrnCardEnd writes the
  // last one, so a begun document needs its end call.
  return "{\\rtf1\\ansi\\ansicpg1251\\uc1 \\deff" + N(defaultFont) + "\\deflang1049\\deflangfe1049\r\n";
}

// ---- Accrual table ----

constexpr int kAccrualEdges[15] = {2099, 3153,  4145,  4996,  5846,  6697,  7547, 8398,
                                   9390, 10204, 11091, 11908, 12759, 13573, 14493};
// Widths and edges describe the same columns and must change together: 2099 + 1054 = 3153, then
// 3153 + 992 = 4145. The first cell, 2127 wide and ending at 2099, starts at -28. The group cells
// of header row 1 follow from them too: the year's seven columns take 8398 - 2099 = 6299 and the
// month's 14493 - 8398 = 6095.
constexpr int kAccrualWidths[15] = {2127, 1054, 992, 851, 850, 851, 850, 851, 992, 814, 887, 817, 851, 814, 920};

// \trhdr repeats a heading row at the top of every page the table reaches, and \trkeep keeps a row
// from being split between two pages.
std::string AccrualRowStart(bool header) { return RtfRowWords({.Trail = header ? "\\trkeep\\trhdr " : "\\trkeep "}); }
// Header row 2 and the data rows: fifteen cells; the first merged into the
// header's "Фамилия" when `merged`.
std::string AccrualCells(bool merged) {
  std::string s;
  for (int c = 0; c < 15; ++c) s += CellDef(c == 0 && merged ? 2 : 0, kMiddle, kAccrualWidths[c], kAccrualEdges[c]);
  return s + kCrLf;
}

}  // namespace

namespace {

// The statement's document up to its data rows; `labelled`: the department
// and budget lines carry their captions.
void AccrualBegin(TQzFile& f, const TPrnValues& values, std::string_view month, std::string_view budget,
                  std::string_view department, bool labelled) {
  // The font, colour and style tables belong to the RTF header and have to stand before the page
  // settings and the text. The page is landscape, 16840 twips wide; less two margins of 1134 it
  // leaves 14572, which holds the table's last edge at 14493.
  std::string s = RtfStart(1);
  s += "{\\fonttbl" + FontTimes() + FontArial() + "}\r\n";
  s += "{\\colortbl;" + RtfColours() + "}\r\n";
  s += "{\\stylesheet" + RtfStyles(20) + "}\r\n";
  s += "\\paperw16840\\paperh11907\\margl1134\\margr1134\\margt1134\\margb567 \\deftab708\\widowctrl\r\n";
  s += "\\sectd \\lndscpsxn\\psz9\\headery397\\footery397\r\n";
  // title and head block
  s += RtfParaDef(true, kCentre, 0, 0, false) + RtfFontDef(true, true, true, 1, true, 20) +
       Hex("Начисление взносов во внебюджетные фонды"_cp) + "\\par }\r\n";
  // The value is inserted as ready RTF, hence the Cut or Raw at each call below. With an empty
  // label the line is still written and holds the bold value alone.
  const auto head = [&](std::string_view label, const std::string& value) {
    s += Para(kLeft, false, 1, 20) + Hex(label) + "{\\b " + value + "}\\par }\r\n";
  };
  head("Предприятие (организация) "_cp, Cut(values.OrgName));
  head(labelled ? "Отдел "_cp : std::string_view(), Raw(department));
  head(labelled ? "Бюджет "_cp : std::string_view(), Cut(budget));
  // header row 1
  s += AccrualRowStart(true) + CellDef(1, kMiddle, 2127, 2099) + CellDef(0, kMiddle, 6299, 8398) +
       CellDef(0, kMiddle, 6095, 14493) + kCrLf;
  s += Cell(kCentre, 1, 10, Hex("Фамилия"_cp)) + Cell(kCentre, 1, 10, Hex("С начала  года"_cp)) +
       Cell(kCentre, 1, 10, Hex("За "_cp) + "{\\b " + Raw(month) + "}") + RowEnd();
  // header row 2: the year's seven cells, then the month's
  s += AccrualRowStart(true) + AccrualCells(true) + Cell(kCentre, 1, 10, "");
  // The first pass heads columns 1 to 7 for the year, the second columns 8 to 14 for the month.
  // With the empty cell written before the loop that makes 1 + 2 * 7 = 15, the number of cells
  // AccrualCells defines; another caption would need another edge and width.
  for (int half = 0; half < 2; ++half) {
    const std::string_view texts[7] = {"Всего"_cp,
                                       half == 0 ? " Налоговая база"_cp : "Налоговая база"_cp,
                                       "ФФОМС"_cp,
                                       "ТФОМС"_cp,
                                       "ФСС   РФ"_cp,
                                       "Страховая   часть  трудовой  пенсии"_cp,
                                       "Накопительная  часть  трудовой  пенсии"_cp};
    for (int c = 0; c < 7; ++c)
      // the year's last cell ends with an empty second paragraph
      s += Cell(kCentre, 1, 10, Hex(texts[c]) + (half == 0 && c == 6 ? "\\par " : ""));
  }
  s += RowEnd();
  // the data rows' properties; the rows bring none of their own
  s += AccrualRowStart(false) + AccrualCells(false);
  f.WriteStr(s);
}

}  // namespace

void PrnAccrualBegin(TQzFile& f, const TPrnValues& values, std::string_view month, std::string_view budget,
                     std::string_view department) {
  AccrualBegin(f, values, month, budget, department, true);
}

void PrnAccrualBegin2018(TQzFile& f, const TPrnValues& values, std::string_view month, std::string_view budget,
                         std::string_view department) {
  // Both lines remain in the head block, but they hold only what the caller passes.
  AccrualBegin(f, values, month, budget, department, false);
}

void PrnAccrualRow(TQzFile& f, std::string_view caption, const TAccrualValues& columns) {
  // The caption and the columns together must fill the fifteen cells defined by PrnAccrualBegin,
  // so fourteen values are expected. They are escaped but not trimmed, and an empty one still
  // produces its cell, which keeps the later values in their columns.
  std::string s = Cell(kLeft, 1, 16, Raw(caption));
  for (const std::string& v : columns) s += Cell(kRight, 1, 16, Raw(v));
  f.WriteStr(s + RowEnd());
}

// A 4-point empty paragraph outside the table follows the last row, and the final brace closes the
// document.
void PrnAccrualEnd(TQzFile& f) { f.WriteStr(Para(kLeft, false, 1, 8) + "\\par }\r\n}\r\n"); }

// ---- Accident-insurance table ----

namespace {

constexpr int kTravmEdges[18] = {208,  2211, 3032,  3853,  4674,  5495,  6316,  7137,  7958,
                                 8779, 9601, 10423, 11245, 12067, 12889, 13711, 14533, 15355};
constexpr int kTravmAmountSize = 14;  // half points
// These widths agree with the edges above: 2211 - 208 = 2003, then steps of 821 up to 8779 and of
// 822 after it. A group spans four columns, so the first two groups are 4 * 821 = 3284 wide and
// the last two 4 * 822 = 3288, as header row 1 states.
int TravmWidth(int column) { return column == 0 ? 517 : column == 1 ? 2003 : column < 10 ? 821 : 822; }

// The table width follows from the edges: from -309 to 15355 is 15664. Only heading rows repeat on
// a new page and are kept whole; a data row may be split between pages.
std::string TravmRowStart(bool header) {
  // the left edge -309 with the gap 57 on its left
  return RtfRowWords(
      {.Left = -252, .Gap = 57, .Trail = header ? "\\trwWidth15664\\trkeep\\trhdr " : "\\trwWidth15664 "});
}
// Header row 2 (the first two merged) and the data rows: eighteen cells.
std::string TravmRowDef(bool header) {
  std::string s = TravmRowStart(header);
  for (int c = 0; c < 18; ++c) s += CellDef(header && c < 2 ? 2 : 0, kTop, TravmWidth(c), kTravmEdges[c]);
  return s + kCrLf;
}

}  // namespace

namespace {

// The accident table up to its data rows around its line of the chosen base.
void TravmBegin(TQzFile& f, const TPrnValues& values, std::string_view month1, std::string_view month2,
                std::string_view month3, const std::string& baseLine) {
  const std::string rate = Cut(values.RateAccident);
  std::string s = RtfStart(0);
  s += "{\\fonttbl" + FontTimes() + "}\r\n";
  s += "{\\colortbl;" + RtfColours() + "}\r\n";
  s += "{\\stylesheet" + RtfStyles(24) + "}\r\n";
  // The document's title property, which is not part of the printed text; the visible heading with
  // the same words follows below.
  s += "{\\info{\\title " + Hex("Таблица расчета отчислений в ФСС по травматизму: (ставка "_cp) + rate + ")}}\r\n";
  s += "\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt540\\margb851 \\deftab708\\widowctrl\r\n";
  s += "\\sectd \\lndscpsxn\\psz9\\headery709\\footery709\\sectlinegrid360\r\n";
  // title block
  s += Para(kCentre, false, 0, 24) + Hex("Таблица расчета отчислений в ФСС по травматизму: "_cp) + "\\par {\\b\\ul " +
       Cut(values.OrgName) + " }\\par }\r\n";
  // Inserted unescaped as one whole paragraph, so the caller has to escape its data and close the
  // paragraph with \par and a brace.
  s += baseLine;
  s += Para(kRight, false, 0, 24) + Hex("(ставка "_cp) + "{\\b\\ul " + rate + "})\\par }\r\n";
  // header row 1: two cells merged down, four groups
  s += TravmRowStart(true) + CellDef(1, kTop, 517, 208) + CellDef(1, kTop, 2003, 2211) + CellDef(0, kTop, 3284, 5495) +
       CellDef(0, kTop, 3284, 8779) + CellDef(0, kTop, 3288, 12067) + CellDef(0, kTop, 3288, 15355) + kCrLf;
  // One caption for each of the six cells just defined. The first two begin the downward merges
  // that header row 2 continues.
  for (std::string_view text : {"Т. ном"_cp, "Ф.И.О."_cp, "Сумма выплат"_cp, "Сумма льгот"_cp, "Выплаты инвалидам"_cp,
                                "Страховые отчисления"_cp})
    s += Cell(kCentre, 0, 18, Hex(text));
  s += RowEnd();
  // header row 2: the total and the quarter's three months under each group
  s += TravmRowDef(true) + Cell(kCentre, 0, 18, "") + Cell(kCentre, 0, 18, "");
  const std::string months[3] = {Cut(month1), Cut(month2), Cut(month3)};
  // Two empty cells and four groups of four, the total and three months, give the eighteen cells
  // of TravmRowDef.
  for (int group = 0; group < 4; ++group) {
    s += Cell(kCentre, 0, 18, Hex("всего"_cp));
    for (const std::string& m : months) s += Cell(kCentre, 0, 18, m);
  }
  s += RowEnd();
  // The first data row needs its cell definitions ahead of its cells. PrnTravmRow writes the same
  // definitions again before the end of each row.
  s += TravmRowDef(false);
  f.WriteStr(s);
}

}  // namespace

void PrnTravmBegin(TQzFile& f, const TPrnValues& values, std::string_view month1, std::string_view month2,
                   std::string_view month3, std::string_view budget) {
  TravmBegin(f, values, month1, month2, month3,
             Para(kLeft, false, 0, 20) + Hex("Бюджет финансирования: "_cp) + "{\\b\\ul\\fs24 " + Cut(budget) +
                 "}\\par }\r\n");
}

void PrnTravmBegin2018(TQzFile& f, const TPrnValues& values, std::string_view month1, std::string_view month2,
                       std::string_view month3, std::string_view budget, std::string_view department) {
  // Trimming the joined text removes the blank that is left over when one of the two is empty: an
  // empty department with the budget "X" gives " X" and prints as "X".
  const std::string base = std::string(department) + " " + std::string(budget);
  TravmBegin(f, values, month1, month2, month3, Para(kLeft, false, 0, 24) + "{\\b\\ul " + Cut(base) + "}\\par }\r\n");
}

void PrnTravmRow(TQzFile& f, std::string_view tabNumber, std::string_view rate, std::string_view percent,
                 std::string_view name, const TTravmAmounts& amounts) {
  const std::string r = Cut(rate), p = Cut(percent);
  const bool small = !r.empty() || !p.empty();
  // column 1: the number, under it the rate and the percentage in small print
  std::string first = Cut(tabNumber);
  // The \par starts a new paragraph within the same cell, and the size of 7 points holds until the
  // cell's group ends. An empty rate or percentage adds no line.
  if (!r.empty()) first += "\\par \\fs14 " + r + "%";
  if (!p.empty()) first += "\\par \\fs14 " + p + "%";
  std::string s = Cell(kCentre, 0, 18, first) + Cell(kCentre, 0, 18, Cut(name));
  // amounts in 7 points: at 9 a sum of nine characters (135000.00), at 8 one
  // of ten (1100000.00) is wider than its cell of 821 twips less the gaps and
  // wraps inside the figure
  for (int c = 0; c < 12; ++c) s += Cell(kRight, 0, kTravmAmountSize, Cut(amounts[std::size_t(c)]));
  // the contributions, each under a small line of how it was reckoned
  std::string line;
  // A rate of 0.2 and a percentage of 60 give "0.2% *60%"; the percentage alone gives "*60%".
  if (!r.empty()) line += r + "% ";
  if (!p.empty()) line += "*" + p + "%";
  // The last four amounts are the contributions group. The small line is a paragraph ended with
  // \par and not with \cell, so it shares the cell that the amount after it closes, and the row
  // keeps its 2 + 12 + 4 = 18 cells.
  for (int c = 12; c < 16; ++c) {
    if (small) s += Para(kLeft, true, 0, 14) + line + "\\par }";
    s += Cell(kRight, 0, kTravmAmountSize, Cut(amounts[std::size_t(c)]));
  }
  // Built on the first call and reused, since the definition is the same for every data row.
  static const std::string rowDef = TravmRowDef(false);
  f.WriteStr(s + RowEnd(rowDef));
}

void PrnTravmEnd(TQzFile& f) { f.WriteStr(Para(kCentre, false, 0, 24) + "\\par }\r\n}\r\n"); }

// ---- Card pieces ----

void PrnCardBegin(TQzFile& f) {
  std::string s = RtfStart(0);
  s += "{\\fonttbl" + FontTimes() + FontArial() + RtfFontEntry(35, "swiss", 204, 2, "Tahoma", "020b0604030504040204") +
       "}\r\n";
  // White is added behind the shared colours, so their numbers stay the same as in the other
  // documents.
  s += "{\\colortbl;" + RtfColours() + "\\red255\\green255\\blue255;}\r\n";
  s += "{\\stylesheet" + RtfStyles(24) + "}\r\n";
  s += "\\paperw16838\\paperh11906\\margl540\\margr567\\margt340\\margb397 \\deftab709\\widowctrl\r\n";
  s += "\\sectd \\lndscpsxn\\headery709\\footery709\\sectlinegrid360\r\n";
  f.WriteStr(s);
}

void PrnCardTitle(TQzFile& f, const TPrnValues& values) {
  // The asterisk after "Стр." refers to the note marked (*) that PrnCardFooter prints. The last
  // \par, in 6 points, leaves a narrow gap before the head table.
  f.WriteStr(Para(kCentre, false, 1, 20) + "{\\b " + Hex("КАРТОЧКА"_cp) + "}\\par " +
             Hex("индивидуального учета сумм начисленных выплат и иных вознаграждений и сумм начисленных "_cp
                 "страховых взносов за "_cp) +
             "{\\b\\ul " + Cut(values.Year) + "}" + Hex(" год. Стр.* ____"_cp) + "\\par \\fs12 \\par }\r\n");
}

namespace {

// Twelve columns of 1021 twips starting at 3600, where the label area ends: 3600 + 1021 = 4621 and
// 3600 + 12 * 1021 = 15852.
constexpr int kMonthEdges[12] = {4621, 5642, 6663, 7684, 8705, 9726, 10747, 11768, 12789, 13810, 14831, 15852};

// The first cell starts at -28, so the width is 15852 + 28 = 15880. The grid's final row alone
// carries \lastrow, which marks the end of the table.
std::string GridRowStart(bool last) {
  return RtfRowWords({.Trail = last ? "\\trwWidth15880\\trkeep\\lastrow " : "\\trwWidth15880\\trkeep "});
}
std::string MonthCellDefs() {
  std::string s;
  for (int edge : kMonthEdges) s += CellDef(0, kTop, 1021, edge);
  return s + kCrLf;
}

// How a data row's label area is cut.
enum TLayout { kSingle, kExempt, kContribution };
// One entry serves two printed rows, the month's amounts and those since the start of the year.
// The texts are views, so what they point to must outlive the entry.
struct TGridRow {
  TLayout layout;
  std::string_view group;  // the group's text on its first row
  std::string_view label;  // the pair's label on its even row
};

}  // namespace

void PrnCardMonths(TQzFile& f, const TCardLabels& labels, CardPrintMatrix matrix) {
  // Entry p labels the matrix rows 2p and 2p + 1, so the order here must follow the order of the
  // matrix: OverLimit is entry 5 and labels rows 10 and 11. The sixteen entries cover 32 rows, and
  // kPrintRows must not go beyond that.
  const TGridRow pairs[16] = {
      {kSingle, {}, labels.Payments},
      {kExempt, labels.ExemptGroup, labels.Exempt[0]},
      {kExempt, {}, labels.Exempt[1]},
      {kExempt, {}, labels.Exempt[2]},
      {kExempt, {}, labels.Exempt[3]},
      {kSingle, {}, labels.OverLimit},
      {kSingle, {}, "База для начисления страховых взносов на ОПС"_cp},
      {kSingle, {}, "База для начисления страховых взносов на ОМС"_cp},
      {kSingle, {}, "База для начисления страховых взносов в ФСС"_cp},
      {kContribution, "Начислено страховых взносов на ОПС"_cp, "страховая часть"_cp},
      {kContribution, {}, "накопительная часть"_cp},
      {kContribution, {}, "дополнительный тариф"_cp},
      {kContribution, "Начислено страховых взносов на ОМС"_cp, "ФФОМС"_cp},
      {kContribution, {}, "ТФОМС"_cp},
      {kSingle, {}, "Начислено страховых взносов в ФСС"_cp},
      {kSingle, {}, "Начислено пособий за счет средств ФСС"_cp},
  };
  std::string s;
  // header rows
  s += GridRowStart(false) + CellDef(1, kTop, 3628, 3600) + CellDef(0, kTop, 12252, 15852) + kCrLf;
  s += Cell(kCentre, 1, 12, "") + Cell(kCentre, 1, 12, Hex("Суммы (в рублях и копейках)"_cp)) + RowEnd();
  s += GridRowStart(false) + CellDef(2, kTop, 3628, 3600) + MonthCellDefs() + Cell(kCentre, 1, 12, "");
  for (std::string_view m : {"январь"_cp, "февраль"_cp, "март"_cp, "апрель"_cp, "май"_cp, "июнь"_cp, "июль"_cp,
                             "август"_cp, "сентябрь"_cp, "октябрь"_cp, "ноябрь"_cp, "декабрь "_cp})
    s += Cell(kCentre, 1, 12, Hex(m));
  s += RowEnd();
  // data rows
  for (int r = 0; r < kPrintRows; ++r) {
    const TGridRow& row = pairs[r / 2];
    const bool even = r % 2 == 0;
    const bool groupStart = even && !row.group.empty();
    // A pair's label cell starts a merge on the even row and continues it on the odd one. A group
    // cell starts a merge only where a group text stands and continues it on all later rows of the
    // group: the exempt group starts at row 2 and runs through row 9, the next group at row 18 and
    // runs through row 23.
    const int pairMerge = even ? 1 : 2, groupMerge = groupStart ? 1 : 2;
    s += GridRowStart(r == kPrintRows - 1);
    // RTF wants the definitions of all cells before the first cell's content, so contents gather
    // here while the definitions go straight into s.
    std::string cells;
    // A cell that continues a merge shows no text but still has to be written, or the amounts
    // would move one column to the left.
    const std::string label = even ? Hex(row.label) : std::string();
    const std::string group = groupStart ? "\\sb120 " + Hex(row.group) : std::string();
    // The three layouts divide the same area: 2728 undivided, 1828 + 900 or 1288 + 1440, in each
    // case ending at 2700. The row caption of 900 then reaches 3600, so the month columns line up
    // in every row.
    switch (row.layout) {
      case kSingle:
        s += CellDef(pairMerge, kTop, 2728, 2700);
        cells += Cell(kLeft, 1, 12, label);
        break;
      case kExempt:
        s += CellDef(groupMerge, kTop, 1828, 1800) + CellDef(pairMerge, kTop, 900, 2700);
        cells += Cell(kLeft, 1, 12, group) + Cell(kLeft, 1, 12, label);
        break;
      case kContribution:
        s += CellDef(groupMerge, kTop, 1288, 1260) + CellDef(pairMerge, kTop, 1440, 2700);
        cells += Cell(kLeft, 1, 12, group) + Cell(kLeft, 1, 12, label);
        break;
    }
    s += CellDef(0, kTop, 900, 3600) + MonthCellDefs();
    cells += Cell(kCentre, 1, 12, Hex(even ? "за месяц"_cp : "с начала года"_cp));
    // Months count from 1 here, as PrintCell is asked for them. The loop has to write as many
    // cells as MonthCellDefs defines, which is twelve.
    for (int m = 1; m <= kMonths; ++m) {
      // a comparison of the funds ("ПФРФ=1000.00") in 6 points: at 8 it is
      // wider than its month's column and breaks inside the amount
      const std::string& value = matrix[PrintCell(r, m)];
      cells += Cell(kRight, 1, value.find('=') == std::string::npos ? 16 : 12, Cut(value));
    }
    s += cells + RowEnd();
  }
  f.WriteStr(s);
}

void PrnCardFooter(TQzFile& f, const TPrnValues& values) {
  // The signature line is followed by a paragraph of small captions, which two tabs carry to the
  // stops at 2520 and 4680, and then by the note that the asterisk in the title refers to.
  f.WriteStr(Para(kLeft, false, 1, 18) + "\\par " + Hex("Главный бухгалтер _______________________ / "_cp) +
             "{\\b\\ul " + Cut(values.Accountant) + "}/\\par }\r\n" +
             RtfParaTabs(true, kLeft, 0, 0, 0, ";2520;4680", false) + RtfFontDef(false, false, true, 1, true, 12) +
             "\\tab " + Hex("Подпись"_cp) + "\\tab " + Hex("ФИО"_cp) + "\\par }\r\n" + Para(kLeft, false, 1, 12) +
             Hex("(*) Дополнительные страницы заполняются в случае использования тарифов, отличных от основного. "_cp
                 "Нумерация страниц сквозная."_cp) +
             "\\par }\r\n");
}

// Closes the brace from PrnCardBegin, so nothing may be written to the document after it.
void PrnCardEnd(TQzFile& f) { f.WriteStr("}\r\n"); }

// Returns the head as seven table rows with column A at the left and the rate box at the right.
// Column A and the rates must be ready RTF. The paragraph for column A is opened and closed here,
// so its text has to start without a paragraph definition and leave its last paragraph open.
std::string CardHeadTable(std::string_view columnA, const TCardRates& rates, int minHeight) {
  const std::string rowStart = RtfRowWords({.Height = minHeight, .Gap = 57, .Lead = "\\trqc", .Trail = "\\trkeep "});
  // column A: one merge over the seven rows, a border on its right edge only
  const auto columnDef = [](int row) {
    return RtfCellDefs(
        {{.Edge = 12202, .Width = 12259, .Top = 0, .Left = 0, .Bottom = 0, .Merge = row == 0 ? 1 : 2, .VAlign = kTop}});
  };
  const auto text = [](std::string_view caption) { return Cell(kCentre, 1, 18, Hex(caption)); };
  // bold on the paragraph, so an empty rate still leaves a bold cell
  const auto rate = [](const std::string& rtf) {
    return RtfParaDef(true, kCentre, 0, 0, true) + RtfFontDef(true, true, true, 1, true, 18) + rtf + "\\cell }";
  };
  std::string s;
  // row 1: "Код тарифа", an empty cell, "%", top-aligned
  s += rowStart + columnDef(0) + CellDef(0, kTop, 1210, 13412) + CellDef(0, kTop, 720, 14132) +
       CellDef(0, kTop, 1530, 15662) + kCrLf;
  s += Para(kLeft, true, 1, 18) + std::string(columnA) + "\\cell }" + text("Код тарифа"_cp) + text({}) + text("%"_cp) +
       RowEnd();
  // rows 2 to 6: a fund merged over its rows, the part, its rate
  const auto fundRow = [&](int row, int merge) {
    // The caption area between 12202 and 14132 is 1930 wide however it is split: 1210 + 720 in row
    // 1, 670 + 1260 here, and one cell of 1930 in row 7. This keeps the rate column at the same
    // place throughout.
    return rowStart + columnDef(row) + CellDef(merge, kMiddle, 670, 12872) + CellDef(0, kMiddle, 1260, 14132) +
           CellDef(0, kMiddle, 1530, 15662) + kCrLf;
  };
  // Column A's text stands in row 1 alone; the rows under it need this empty cell because the
  // merge continues through them.
  const std::string empty = Cell(kLeft, 1, 18, "");
  s += fundRow(1, 1) + empty + text("ОПС"_cp) + text("СЧ"_cp) + rate(rates.Insurance) + RowEnd();
  s += fundRow(2, 2) + empty + text({}) + text("НЧ"_cp) + rate(rates.Funded) + RowEnd();
  // row 4 takes row 3's properties
  s += empty + text({}) + text("Доп."_cp) + rate({}) + RowEnd();
  // Index 3 is passed over because it belongs to row 4, which defines nothing itself. The merge
  // value 1 ends the cell of the fund above and starts that of the next fund.
  s += fundRow(4, 1) + empty + text("ОМС"_cp) + text("ФФОМС"_cp) + rate(rates.Medical) + RowEnd();
  s += fundRow(5, 2) + empty + text({}) + text("ТФОМС"_cp) + rate(rates.Territorial) + RowEnd();
  // row 7: "ФСС" over both caption cells
  s += rowStart + columnDef(6) + CellDef(0, kMiddle, 1930, 14132) + CellDef(0, kMiddle, 1530, 15662) + kCrLf;
  s += empty + text("ФСС"_cp) + rate(rates.Social) + RowEnd();
  return s;
}

namespace {

// A value of column A: trimmed, bold and underlined.
std::string Marked(std::string_view text) { return "{\\b\\ul " + Cut(text) + "}"; }

// Column A's first paragraph, in the paragraph the head table opens: the
// payer, its taxpayer number and, after a blank inside the underlining,
// its reason code.
std::string PayerLine(const TPrnValues& values) {
  return "\\sb120 " + Hex("Плательщик "_cp) + Marked(values.OrgName) + Hex(" ИНН/КПП "_cp) + Marked(values.OrgInn) +
         "/{\\b\\ul  " + Cut(values.OrgKpp) + "}\\par }";
}

// A card head: its table, then an empty 6 pt paragraph.
void WriteCardHead(TQzFile& f, std::string_view columnA, const TCardRates& rates, int minHeight) {
  f.WriteStr(CardHeadTable(columnA, rates, minHeight) + Para(kLeft, false, 1, 12) + "\\par }\r\n");
}

}  // namespace

namespace {

// The summary head around its department line (RTF), the rate box from
// `rates`.
void SummaryHead(TQzFile& f, const TPrnValues& values, const std::string& departmentLine, std::string_view budget,
                 const TCardRates& rates) {
  // Column A gets three paragraphs: payer, department and budget. The last is left open because
  // CardHeadTable closes it with the cell. The department line is inserted as ready RTF, so its
  // callers escape it.
  std::string a = PayerLine(values);
  a += Para(kLeft, true, 1, 18) + departmentLine + "\\par }";
  // bold on the paragraph, so an empty budget still leaves a bold line
  a += RtfParaDef(true, kLeft, 0, 0, true) + RtfFontDef(true, true, true, 1, true, 18) + Cut(budget);
  // The rates are filled by position, and this order is not the printed one: social stands before
  // territorial here, but below it in the box.
  WriteCardHead(
      f, a, {Cut(rates.Insurance), Cut(rates.Funded), Cut(rates.Medical), Cut(rates.Social), Cut(rates.Territorial)},
      0);
}

void SummaryCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                 const std::function<void()>& head) {
  // The head is written by the callback exactly once, between title and grid, which is all that
  // differs between the summary cards.
  PrnCardBegin(f);
  PrnCardTitle(f, values);
  head();
  PrnCardMonths(f, labels, std::move(matrix));
  PrnCardFooter(f, values);
  PrnCardEnd(f);
}

}  // namespace

void PrnCardSummaryHead(TQzFile& f, const TPrnValues& values, std::string_view department, std::string_view budget,
                        const TCardRates& rates) {
  const std::string dept = Cut(department);
  // The department is tested after trimming, so one made of blanks also counts as the whole
  // organisation.
  SummaryHead(f, values,
              dept.empty() ? "{\\b " + Hex("Вся организация"_cp) + "}" : Hex("Отдел "_cp) + "{\\b " + dept + "}",
              budget, rates);
}

void PrnCardSummaryHead2018(TQzFile& f, const TPrnValues& values, std::string_view department,
                            std::string_view budget) {
  // The empty rates keep the rate box with its captions and leave its cells blank. The department
  // is printed without a caption, and an empty one leaves an empty line.
  SummaryHead(f, values, "{\\b " + Cut(department) + "}", budget, {});
}

void PrnSummaryCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                    std::string_view department, std::string_view budget, const TCardRates& headRates) {
  // Capturing by reference works here because SummaryCard calls the function before it returns and
  // does not keep it.
  SummaryCard(f, values, labels, std::move(matrix),
              [&] { PrnCardSummaryHead(f, values, department, budget, headRates); });
}

void PrnSummaryCard2018(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix, bool,
                        std::string_view department, std::string_view budget, std::int32_t) {
  SummaryCard(f, values, labels, std::move(matrix), [&] { PrnCardSummaryHead2018(f, values, department, budget); });
}

// ---- Person block ----

TCardRateSource CardRatesOfTables(const TTiralItem& c) {
  // The clone is captured by reference, so the returned function must not be used after the clone
  // is gone. Insurance, medical and social rates are looked up for the tariff and date; the funded
  // and territorial rates stay empty and print as blank cells. The year of birth is not used by
  // this source.
  return [&c](std::string_view tariff, std::string_view date, std::string_view) {
    TCardRates r;
    // FindRate fills these two as well, but the card has no place for them.
    std::string fixed, lower;
    FindRate(c, "1000", "TaxPFRF", date, tariff, r.Insurance, fixed, lower);
    FindRate(c, "1000", "TaxFOMS", date, tariff, r.Medical, fixed, lower);
    FindRate(c, "1000", "TaxFSS", date, tariff, r.Social, fixed, lower);
    return r;
  };
}

namespace {

// A value followed by a blank, both underlined.
std::string MarkedSpaced(std::string_view text) { return "{\\b\\ul " + Cut(text) + " }"; }

// The disability paragraphs: their tab stops, Arial 9 pt.
std::string DisabilityPara(bool first) {
  return RtfParaTabs(true, kLeft, 0, 0, 0, ";C2835;4122;7371", true) + RtfFontDef(false, false, true, 1, true, 18) +
         (first ? "\\sb120 " : "");
}

}  // namespace

void PrnCardPerson(TQzFile& f, const TPrnValues& values, TCardPersonnel& personnel, const TCardRateSource& rates,
                   std::string_view personKey, std::string_view tariff, const TPersonLayout& layout) {
  const std::string k(personKey), year = StrTrim(values.Year);
  // the year of birth first: the older scales band by it
  const std::string born = StrTrim(personnel.FindBornYMDOfK(k, {}));
  TCardRates found;
  // The rates are asked for 1 January of the card's year: "2012" gives "20120101". The third
  // argument is the year of birth, the first four characters of a year-month-day date, so
  // "19800517" gives "1980". Without a rate source the box stays empty.
  if (rates) found = rates(tariff, StrPadRight(year, '0', 4) + "0101", StrLeft(born, 4));
  // the names one after the other, in the order the module is asked
  const std::string surname = personnel.FindNameOfK(k, {});
  const std::string first = personnel.FindName1OfK(k, {});
  const std::string patronymic = personnel.FindName2OfK(k, {});
  // Trimming from the inside out removes the blanks that missing parts would leave: surname "A",
  // first name "B" and no patronymic give "A B" without a trailing blank.
  const std::string name = StrTrim(surname + " " + StrTrim(first + " " + StrTrim(patronymic)));
  const std::string insurance = personnel.FindPFNOfK(k, {});
  const std::string inn = personnel.FindINNOfK(k, {});
  const std::string country = personnel.FindValueOfKField(k, std::string("ФГ"_cp), {});

  std::string a = PayerLine(values);
  a += Para(kLeft, true, 1, 18) + Hex("Фамилия Имя Отчество "_cp) + Marked(name) + "\\par }";
  // The two layouts differ in where the blank between a value and the next caption belongs: here
  // to the caption, outside the underlining, and in the other branch to the value, underlined with
  // it.
  if (layout.LabelBlanks)
    a += Para(kLeft, true, 1, 18) + Hex("Страховой номер "_cp) + Marked(insurance) + Hex(" ИНН "_cp) + Marked(inn) +
         Hex(" Гражданство (страна) "_cp) + Marked(country) + Hex(" Дата рождения "_cp) + Marked(DateYMDToDMY(born)) +
         "\\par }";
  else
    a += Para(kLeft, true, 1, 18) + Hex("Страховой номер "_cp) + MarkedSpaced(insurance) + Hex("ИНН "_cp) +
         MarkedSpaced(inn) + Hex("Гражданство (страна) "_cp) + MarkedSpaced(country) + Hex("Дата рождения "_cp) +
         MarkedSpaced(DateYMDToDMY(born)) + "\\par }";
  // disability: a failed answer counts as none
  StrList numbers, issued, groups, firstDays, lastDays;
  if (!personnel.FindInvalidDataset1OfKYear(k, year, numbers, issued, groups, firstDays, lastDays)) issued.clear();
  const std::string label = Hex("Наличие инвалидности: "_cp) + "\\tab ";
  const std::string yes = Hex("ДА"_cp), no = Hex("НЕТ"_cp);
  // Without a certificate the line is still printed, with "НЕТ" underlined as the answer and both
  // dates left blank.
  if (issued.empty()) {
    a += DisabilityPara(true) + label + "{\\b " + yes + "}/{\\b\\ul " + no + "}\\tab " +
         Hex("Дата выдачи справки "_cp) + "\\tab " + Hex("Дата окончания действия справки "_cp) + "{\\b\\ul }\\par }";
  }
  for (std::size_t i = 0; i < issued.size(); ++i) {
    // The issue dates decide how many paragraphs there are, one for each certificate. The list of
    // end dates may be shorter, and a missing one is treated as an empty date.
    const std::string last = i < lastDays.size() ? lastDays[i] : std::string();
    a += DisabilityPara(i == 0) + label + "{\\b\\ul " + yes + "}/{\\b " + no + "}\\tab " +
         Hex("Дата выдачи справки "_cp) + Marked(DateYMDToDMY(StrTrim(issued[i]))) + "\\tab " +
         Hex("Дата окончания действия справки "_cp) + Marked(DateYMDToDMY(StrTrim(last))) + "\\par }";
  }
  const std::string note = RtfParaTabs(true, kLeft, 0, 0, 0, ";2277", true) +
                           RtfFontDef(false, false, true, 1, true, 12) + "\\tab " + Hex("(нужное подчеркнуть)"_cp);
  // The head table closes column A's last paragraph, so exactly one has to remain open. With the
  // tariff shown, the note is ended here and the tariff's paragraph stays open; without it, the
  // note itself does.
  if (layout.TariffShown) {
    // the tariff code closes the cell
    a += note + "\\par }";
    a += RtfParaDef(true, kLeft, 0, 0, true) + RtfFontDef(true, true, true, 1, true, 18) + Cut(tariff);
  } else {
    a += note;
  }
  WriteCardHead(
      f, a, {Cut(found.Insurance), Cut(found.Funded), Cut(found.Medical), Cut(found.Social), Cut(found.Territorial)},
      layout.MinHeight);
}

void PrnCardPerson2018(TQzFile& f, const TPrnValues& values, TCardPersonnel& personnel, const TCardRateSource& rates,
                       std::string_view personKey, std::string_view tariff, std::string_view, std::string_view) {
  PrnCardPerson(f, values, personnel, rates, personKey, tariff, kPersonLayout2018);
}

TPersonBlock CardPersonBlock(const TPrnValues& values, TCardPersonnel& personnel, TCardRateSource rates,
                             TPersonLayout layout) {
  // The block keeps its own copies of the values, the rate source and the layout, but only a
  // reference to the personnel module, which must therefore outlive it.
  return [values, &personnel, rates = std::move(rates), layout](TQzFile& f, std::string_view personKey,
                                                                std::string_view tariff) {
    PrnCardPerson(f, values, personnel, rates, personKey, tariff, layout);
  };
}

TPersonBlock CardPersonBlock2018(const TPrnValues& values, TCardPersonnel& personnel, TCardRateSource rates) {
  return CardPersonBlock(values, personnel, std::move(rates), kPersonLayout2018);
}

void PrnPersonCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                   bool hasData, const TPersonBlock& person, std::string_view personKey, std::string_view tariff) {
  PrnCardBegin(f);
  // Without data the file still gets its beginning and end, which makes a complete document with
  // nothing in it. An empty person block only leaves out the head table, and the grid then follows
  // the title directly.
  if (hasData) {
    PrnCardTitle(f, values);
    if (person) person(f, personKey, tariff);
    PrnCardMonths(f, labels, std::move(matrix));
    PrnCardFooter(f, values);
  }
  PrnCardEnd(f);
}

void PrnPersonCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                   bool hasData, const TPersonBlock& person, std::string_view personKey, std::string_view,
                   std::string_view, std::string_view tariff, std::string_view) {
  // Only the first and the fourth of the five texts, the person's key and the tariff, reach the
  // card.
  PrnPersonCard(f, values, labels, std::move(matrix), hasData, person, personKey, tariff);
}

}  // namespace tiral
