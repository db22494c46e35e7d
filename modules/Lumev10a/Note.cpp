// The calculation note: one A4 portrait page in Times New Roman, 10 points
// unless a block says otherwise; the three tables start 57 twips left of the
// margin with a gap of 57, every cell ruled.
#include "library/base/QzDate.h"
#include "library/base/QzMoney.h"
#include "library/base/QzSys.h"
#include "modules/Lumev10a/Documents.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/Lumev10a/Rtf.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace lumev10 {

namespace {

using A = TAlign;
using M = TMerge;

// The number is an index into the font table Prolog writes, where entry 0 is the Times New Roman
// that \deff0 also names; renumbering that table means changing this too.
constexpr int kFont = 0;
constexpr std::string_view kBold = "\\b", kBoldUnderlined = "\\b\\ul";

// `n` empty body paragraphs.
void Blank(TRtfOut& r, int n) {
  // With an empty text Line writes no character group, so each pass leaves a bare 10-point
  // paragraph (20 half-points) as vertical space.
  for (int i = 0; i < n; ++i) r.Line(A::Left, 20, "", "");
}

// Opens the document's outer group and leaves it open: NoteDocument's last Put writes the matching
// brace, so nothing may be written before this call or after that one.
void Prolog(TRtfOut& r) {
  r.Put("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\r\n{\\fonttbl");
  r.Put(RtfFontEntry(0, "roman", 204, 2, "Times New Roman"));
  int n = 1;
  // The same face is entered again under seven more character sets as fonts 1 to 7; the note's
  // paragraphs all use font 0.
  for (int charset : {0, 238, 161, 162, 177, 178, 186})
    r.Put(RtfFontEntry(n++, "roman", charset, 2, "Times New Roman"));
  // The first brace closes the font table. The lone semicolon is colour 0, the automatic one, so
  // the \cf1 that Para writes means the first colour of RtfColours.
  r.Put("}\r\n{\\colortbl;" + RtfColours() + "}\r\n");
  r.Put("{\\stylesheet{\\ql\\widctlpar\\f0\\fs20\\lang1049 \\snext0 Normal;}"
        "{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n");
  // Sizes are in twips: 11906 - 1080 - 850 leaves 9976 for text. Row edges count from the left
  // margin and go up to 10260, so the tables end inside the right margin's 850.
  r.Put("\\paperw11906\\paperh16838\\margl1080\\margr850\\margt539\\margb1134\\deftab708\\widowctrl\r\n"
        "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1080\\margrsxn850\\margtsxn539\\margbsxn1134"
        "\\headery708\\footery708\r\n");
}

// A row's definition fixes how many cells must follow: each edge needs one cell call before
// RowEnd, in the same order. The heading takes two rows, where First in the upper and Continued in
// the lower join a cell downwards.
void Earnings(TRtfOut& r, const TCalcModel& m) {
  // heading rows
  r.Row(57,
        {{2220, kBox},
         {4020, kBox, M::First},
         {5159, kBox, M::First},
         {5699, kLeft | kBottom | kRight, M::First},
         {8611, kBox},
         {10067, kBox, M::First}},
        true);
  r.FixedCell(A::Centre, 16, "", "Расчетный  период"_cp);
  r.FixedCell(A::Centre, 16, "", "Выплаты, учитываемые при исчислении среднего заработка, руб"_cp);
  r.FixedCell(A::Centre, 16, "", "Коэффициент"_cp);
  r.EmptyCell(16);
  r.FixedCell(A::Centre, 16, "", "Количество"_cp);
  r.FixedCell(A::Centre, 16, "", "Средний (дневной) (часовой) заработок, руб"_cp);
  r.RowEnd();
  // The upper cell ending at 2220 splits here at 887 into year and month, and the one ending at
  // 8611 splits at 7155 into days and hours. The cells marked Continued show nothing of their own
  // but still need an EmptyCell each.
  r.Row(57,
        {{887, kBox},
         {2220, kBox},
         {4020, kBox, M::Continued},
         {5159, kBox, M::Continued},
         {5699, kLeft | kBottom | kRight, M::Continued},
         {7155, kBox},
         {8611, kBox},
         {10067, kBox, M::Continued}},
        true);
  r.FixedCell(A::Centre, 16, "", "год"_cp);
  r.FixedCell(A::Centre, 16, "", "Месяц"_cp);
  r.EmptyCell(16);
  r.EmptyCell(16);
  r.EmptyCell(16);
  r.FixedCell(A::Centre, 16, "", "Календарных дней расчетного периода"_cp);
  r.FixedCell(A::Centre, 16, "", "Часов расчетного периода"_cp);
  r.EmptyCell(16);
  r.RowEnd();
  // the twelve months; the average stands in row 1, its cell merged with row 2's
  for (std::size_t i = 0; i < m.Rows.size(); ++i) {
    const TMonthRow& row = m.Rows[i];
    std::vector<TCell> cells = CellsAt({887, 2220, 4020, 5159, 5699, 7155, 8611, 10067}, kBox);
    if (i == 0) cells.back().Merge = M::First;
    if (i == 1) cells.back().Merge = M::Continued;
    r.Row(57, cells, true);
    // The row's button caption holds month and year, so "02.2016" gives "2016" here and the name
    // of month 2 in the next cell.
    r.ValueCell(A::Left, 20, kBold, YearOf(row.ButtonK));
    r.ValueCell(A::Left, 20, kBold, MonthNameOf(row.ButtonK));
    r.ValueCell(A::Right, 20, kBold, row.EditCorr);
    r.ValueCell(A::Right, 20, kBold, row.EditK);
    r.EmptyCell(20);
    r.ValueCell(A::Right, 20, kBold, row.EditT);
    r.EmptyCell(20);
    // The average goes only into the row whose last cell is First. Row 2 continues that cell, and
    // from row 3 on the cell is separate and blank.
    if (i == 0) r.ValueCell(A::Centre, 20, kBold, m.EditSped);
    else r.EmptyCell(20);
    r.RowEnd();
  }
  // Seven edges against the months' eight: the total's title spans the year and month columns,
  // which keeps the two sums under EditCorr and EditT.
  r.Row(57, CellsAt({2220, 4020, 5159, 5699, 7155, 8611, 10067}, kBox), true);
  r.FixedCell(A::Right, 20, kBold, "ИТОГО"_cp);
  r.ValueCell(A::Right, 20, kBold, m.LabelCorrSum);
  r.EmptyCell(20);
  r.EmptyCell(20);
  r.ValueCell(A::Right, 20, kBold, m.Label22);
  r.EmptyCell(20);
  r.EmptyCell(20);
  r.RowEnd();
}

// Three heading rows stand over the pay lines. The last column starts as First in the second of
// them and is Continued in the next two, so the title of the total spans all three.
void Accruals(TRtfOut& r, const TCalcModel& m) {
  r.Row(57, CellsAt({10087}, kBox));
  r.FixedCell(A::Centre, 16, kBold, "НАЧИСЛЕНО"_cp);
  r.RowEnd();
  r.Row(57, {{4423, kBox}, {8954, kBox}, {10087, kBox, M::First}});
  r.FixedCell(A::Centre, 16, "", "за     месяц (текущий)"_cp);
  r.FixedCell(A::Centre, 16, "", "за     месяц (будущий)"_cp);
  r.FixedCell(A::Centre, 16, kBold, "всего, руб"_cp);
  r.RowEnd();
  const std::string_view days = "количество календарных дней отпуска"_cp, sum = "сумма за отпуск, руб"_cp,
                         other = "другие начисления"_cp, fund = "из фонда оплаты труда"_cp;
  r.Row(57, {{1075, kBox, M::First},
             {3291, kBox},
             {4423, kBox, M::First},
             {5555, kBox, M::First},
             {7821, kBox},
             {8954, kBox, M::First},
             {10087, kBox, M::Continued}});
  // Both halves carry the same three headings; with the continued last cell that makes 3 + 3 + 1 =
  // 7, the number of edges above.
  for (int half = 0; half < 2; ++half) {
    r.FixedCell(A::Centre, 16, "", days);
    r.FixedCell(A::Centre, 16, "", sum);
    r.FixedCell(A::Centre, 16, "", other);
  }
  r.EmptyCell(16);
  r.RowEnd();
  // Only the sum column is divided here, at 2391 and 6688, so each half has four cells, of which
  // just the second has a text: 4 + 4 + 1 = 9.
  r.Row(57, {{1075, kBox, M::Continued},
             {2391, kBox},
             {3291, kBox},
             {4423, kBox, M::Continued},
             {5555, kBox, M::Continued},
             {6688, kBox},
             {7821, kBox},
             {8954, kBox, M::Continued},
             {10087, kBox, M::Continued}});
  for (int half = 0; half < 2; ++half) {
    r.EmptyCell(16);
    r.FixedCell(A::Centre, 16, "", fund);
    r.EmptyCell(16);
    r.EmptyCell(16);
  }
  r.EmptyCell(16);
  r.RowEnd();
  for (std::size_t j = 0; j < m.Lines.size(); ++j) {
    const TPayLine& l = m.Lines[j];
    r.Row(57, CellsAt({1075, 2391, 3291, 4423, 5555, 6688, 7821, 8954, 10087}, kBox));
    r.ValueCell(A::Right, 20, kBold, l.EditD);
    r.ValueCell(A::Right, 20, kBold, l.EditSym);
    r.ValueCell(A::Left, 20, kBold, l.EditC);
    // 9 points: "Отпускные" in bold 10 is wider than its cell less the gaps
    r.ValueCell(A::Left, 18, kBold, l.EditNch);
    // The four cells of the second half, the coming month, stay blank for every line.
    for (int e = 0; e < 4; ++e) r.EmptyCell(20);
    // The total is printed once, beside the last line. Comparing j + 1 with the size avoids
    // subtracting from an unsigned size; with no lines there is no row and no total.
    if (j + 1 == m.Lines.size()) r.ValueCell(A::Right, 20, kBold, m.EditItN);
    else r.EmptyCell(20);
    r.RowEnd();
  }
}

void Deductions(TRtfOut& r, const TCalcModel& m) {
  // Eight columns, each 1274 twips after the one before. The rows below fill them with one cell
  // per deduction row plus five more, so they fit exactly three deduction rows.
  const std::initializer_list<int> edges = {1217, 2491, 3765, 5039, 6313, 7587, 8861, 10135};
  r.Row(57, {{8861, kBox}, {10135, kBox, M::First}});
  r.FixedCell(A::Centre, 16, kBold, "УДЕРЖАНО, руб."_cp);
  r.FixedCell(A::Centre, 16, "", "Причитается к выплате, руб"_cp);
  r.RowEnd();
  std::vector<TCell> names = CellsAt(edges, kBox);
  names.back().Merge = M::Continued;
  r.Row(57, names);
  for (const TDeductionRow& d : m.Deductions) r.ValueCell(A::Centre, 20, kBold, d.EditNud);
  // Built by hand because ValueCell takes a single value and this cell holds two, the tax code and
  // its name. The line end after a value does not show in RTF, so the blank between them is
  // written explicitly.
  r.Para(A::Centre, 20, true);
  r.Value(kBold, m.EditKNDFL);
  r.Fixed(kBold, " ");
  r.Value(kBold, m.EditNNDFL);
  r.CellEnd();
  r.ValueCell(A::Centre, 20, kBold, "");
  r.EmptyCell(20);
  r.FixedCell(A::Centre, 16, "", "всего"_cp);
  r.EmptyCell(20);
  r.RowEnd();
  r.Row(57, CellsAt(edges, kBox));
  // The amounts follow the order of the names above: the deductions, the tax, two blank columns,
  // then EditItU under the total's heading and EditItR under the amount due.
  for (const TDeductionRow& d : m.Deductions) r.ValueCell(A::Centre, 20, kBold, d.EditUS);
  r.ValueCell(A::Centre, 20, kBold, m.EditSNDFL);
  r.ValueCell(A::Centre, 20, kBold, " ");
  r.FixedCell(A::Centre, 20, kBold, "");
  r.ValueCell(A::Left, 20, kBold, m.EditItU);
  r.ValueCell(A::Left, 20, kBold, m.EditItR);
  r.RowEnd();
  // Three ruled rows without text; the inner loop runs over the edges, so the cell count follows
  // the column list.
  for (int e = 0; e < 3; ++e) {
    r.Row(57, CellsAt(edges, kBox));
    for (std::size_t c = 0; c < edges.size(); ++c) r.EmptyCell(20);
    r.RowEnd();
  }
}

void Signature(TRtfOut& r) {
  // Only the middle cell has a border, its bottom one, which draws the line to sign on. The next
  // row repeats the edges to put the 7-point captions beneath it.
  r.Row(108, {{3289}, {5940, kBottom}, {10260}});
  r.FixedCell(A::Right, 20, kBold, "Бухгалтер"_cp);
  r.EmptyCell(20);
  r.EmptyCell(20);
  r.RowEnd();
  r.Row(108, {{3289}, {5940}, {10260}});
  r.EmptyCell(14);
  r.FixedCell(A::Centre, 14, "", "(личная подпись)"_cp);
  r.FixedCell(A::Centre, 14, "", "(расшифровка подписи)"_cp);
  r.RowEnd();
}

}  // namespace

// The part before the point is read as a number: "02.2016" gives "02", then 2, then that month's
// name.
std::string MonthNameOf(std::string_view caption) { return MonthName(TextToInt(StrBeforeChar(caption, '.'))); }

std::string YearOf(std::string_view caption) { return StrAfterChar(caption, '.'); }

// March 2016 with stem "X" gives "X1603.rtf": the year padded to four digits and cut to its last
// two, then the month in two. Nothing is put between PathData and the stem, so PathData must end
// in a separator.
std::string DocumentName(const TLumevItem& c, std::string_view stem) {
  return c.PathData + std::string(stem) + StrRight(StrPadLeft(IntToText(c.Year), '0', 4), 2) +
         StrPadLeft(IntToText(c.Month), '0', 2) + ".rtf";
}

// Returns nothing about failure; the caller has to look at the file's error afterwards.
void NoteDocument(TQzFile& file, const TCalcModel& m) {
  TRtfOut r(file, kFont);
  Prolog(r);
  r.Para(A::Left, 20);
  r.Fixed("Таб.номер "_cp);
  r.Value(kBoldUnderlined, m.EditTn);
  r.Fixed(kBoldUnderlined, " ");
  r.Fixed("Фамилия И.О."_cp);
  r.Fixed(kBoldUnderlined, " ");
  r.Value(kBoldUnderlined, m.EditFio);
  r.ParEnd();
  Blank(r, 2);
  r.Para(A::Left, 20);
  r.Fixed(kBold, "Расчет оплаты отпуска"_cp);
  r.ParEnd();
  Earnings(r, m);
  Blank(r, 2);
  Accruals(r, m);
  Blank(r, 1);
  Deductions(r, m);
  Blank(r, 2);
  r.Para(A::Left, 20);
  r.Fixed("К выплате сумма "_cp);
  // The words come from the same EditItR that the deductions table prints in figures, so the two
  // agree.
  r.Value(kBoldUnderlined, AmountInWords(TextToNum(m.EditItR)));
  r.ParEnd();
  r.Para(A::Centre, 16);
  r.Fixed("(прописью)"_cp);
  r.ParEnd();
  r.Para(A::Justified, 20);
  r.Fixed("по платежной ведомости(расходному ордеру) № ___________от \"___\"                       года"_cp);
  r.ParEnd();
  Blank(r, 1);
  Signature(r);
  // Para without the table flag resets the paragraph, so the text after the signature row is
  // outside the table; the brace then ends the group Prolog opened.
  r.Para(A::Left, 20);
  r.Put("\\par\r\n}");
}

}  // namespace lumev10
