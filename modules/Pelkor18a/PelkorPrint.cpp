/*
 * Writes the report as one RTF document: the ODV-1 form first, then the SZV-STAZH form in a
 * landscape section whose person table breaks into pages. Text reaches the file in the order of
 * the calls, so a table row takes three steps: RowDef gives the cells, Cell or CombText fills them
 * from left to right, and RowEnd closes the row. The number of cells defined and the number filled
 * must agree. The person table differs in that its rows share one RowDef. The page number is a
 * single counter, passed by reference from PelkorDocumentWrite through PrintSzvTitle to
 * TPersonPages.
 */
#include "modules/Pelkor18a/PelkorPrint.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "modules/Pelkor18a/PechLib.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/Periods.h"
#include "modules/common/QzPrint.h"
#include "platform/codepage.h"

namespace {

// Cell sides with a border.
constexpr unsigned kL = kRtfLeft, kR = kRtfRight, kT = kRtfTop, kB = kRtfBottom, kBox = kRtfBox;
// The numbers themselves go to the RTF helpers as the alignment, so their order must not change.
enum TAlign : int { kLeft = 0, kRight = 1, kCentre = 2, kJustify = 3 };

using TCell = TRtfEdgeCell;
using TCells = std::vector<TCell>;

// RTF readers skip bare line breaks in the source, so the CR LF separates the pieces in the file
// without showing in the document.
void Line(TQzFile& f, std::string_view text) { f.WriteStr(std::string(text) + "\r\n"); }

// The font piece of font 1: weight and size in points.
std::string Font(bool bold, int points) { return RtfFontDef(true, bold, true, 1, true, points * 2); }

// Each cell is given by its right edge, not its width, counted in twips (567 to the centimetre),
// so edges must rise along the row. The shift of -28 is applied to the row and to its cells alike.
void RowDef(TQzFile& f, int height, const TCells& cells) {
  Line(f, RtfRowDefinition({.Height = height, .Left = -28}, RtfCellsAt(cells, -28)));
}

// One cell's text; `rtf` is written as it stands (already escaped).
void CellRtf(TQzFile& f, TAlign align, bool bold, int points, std::string_view rtf) {
  // RTF counts font sizes in half-points, hence the doubling: 9 points are written as 18.
  Line(f,
       RtfCellText(
           {.Text = std::string(rtf), .Align = align, .Bold = bold, .SetFont = true, .Font = 1, .Size = points * 2}));
}
// For plain text. Text that already holds control words, such as a paragraph break, has to go
// through CellRtf, since escaping would print the backslashes.
void Cell(TQzFile& f, TAlign align, bool bold, int points, std::string_view text) {
  CellRtf(f, align, bold, points, RtfEscape(text));
}
void RowEnd(TQzFile& f) { Line(f, RtfParaDef(true, kLeft, 0, 0, true) + Font(false, 2) + "\\row }"); }

// A paragraph outside the tables.
void Para(TQzFile& f, TAlign align, bool bold, int points, std::string_view text, bool underline = false) {
  Line(f, RtfParaDef(true, align, 0, 0, false) + Font(bold, points) + (underline ? "\\ul " : "") + RtfEscape(text) +
              "\\par }");
}

// A row of empty cells 2 or 3 points high: the frames' top and bottom lines.
void FrameRow(TQzFile& f, const TCells& cells, int points) {
  RowDef(f, 57, cells);
  // Empty cells still need the small font: an empty cell is as high as its font, and a normal size
  // would stretch the thin row.
  for (std::size_t i = 0; i < cells.size(); ++i) Cell(f, kLeft, false, points, "");
  RowEnd(f);
}

// The cells of a comb of n boxes after `left`, widths alternating from `first`.
void CombCells(TCells& cells, int left, int n, int first) {
  // A box is half a centimetre, 283.5 twips, so widths take turns. From 3402 with first 284, four
  // boxes end at 3686, 3969, 4253 and 4536. The value of `first` must be 283 or 284, and the cell
  // defined after the comb must end to the right of its last box.
  int edge = left, width = first;
  for (int i = 0; i < n; ++i) {
    edge += width;
    cells.push_back({edge, kBox});
    width = width == 284 ? 283 : 284;
  }
}
// The comb's characters: the value padded with `filler` or cut to n.
void CombText(TQzFile& f, std::string_view value, int n, char filler) {
  // One cell is written for each character, so n must be the count given to CombCells. An empty
  // value still fills n cells with the filler, which keeps the row complete. Characters are taken
  // as single bytes, as in the program's code page.
  const std::string t = StrPadRight(value, filler, n);
  for (char c : t) Cell(f, kCentre, true, 10, std::string(1, c));
}

// The registration number's comb: its 4th and 8th cells stand open so that
// the number's dashes fall between the boxes.
void NumberCombCells(TCells& cells, int left, int first) {
  // The vector may already hold a caption cell, so the open cells are counted from where the comb
  // starts. In a number written 3-3-6 the dashes are characters 4 and 8, which are indexes 3 and
  // 7; all 14 characters, dashes included, come from the value.
  const std::size_t from = cells.size();
  CombCells(cells, left, 14, first);
  cells[from + 3].Sides = cells[from + 7].Sides = kL | kR;
}

// Trimmed because the result is compared with exact codes such as "0" or "1"; a stray space would
// leave the boxes unmarked.
std::string Code(const TPelkorModel& m, std::string_view field) { return StrTrim(m.Get(field)); }
std::string Mark(bool on) { return on ? "X" : ""; }
// For another Type the result is empty, and CombText then prints nine blank boxes, so the row
// keeps its cell count.
std::string Kpp(const TPelkorModel& m) { return Code(m, "Type") == "1" ? m.Get("KPP") : std::string(); }

// The INN's caption cell ending at innLeft and its comb of 12, the KPP's
// caption cell ending at kppLeft and its comb of 9 (widths from kppFirst).
void InnKppEdges(TCells& cells, int innLeft, int kppLeft, int kppFirst) {
  // Adds 23 cells in all (1 + 12 + 1 + 9), in the order InnKppCells fills them. The two are used
  // as a pair, and callers add their own trailing cells after both.
  cells.push_back({innLeft, kR});
  CombCells(cells, innLeft, 12, 284);
  cells.push_back({kppLeft, kL | kR});
  CombCells(cells, kppLeft, 9, kppFirst);
}
// Their texts: the INN padded with innFiller; the KPP of a legal entity only.
void InnKppCells(const TPelkorModel& m, TQzFile& f, TAlign caption, char innFiller) {
  Cell(f, caption, false, 9, "ИНН"_cp);
  CombText(f, m.Get("INN"), 12, innFiller);
  Cell(f, kRight, false, 9, "КПП"_cp);
  CombText(f, Kpp(m), 9, ' ');
}

// A spacer, then the insurer's short name on a line ending at `edge`.
void NameRow(const TPelkorModel& m, TQzFile& f, int edge) {
  RtfSpacer(f, 6);
  RowDef(f, 340, {{2835}, {edge, kB}});
  Cell(f, kLeft, false, 9, "Наименование (краткое)"_cp);
  Cell(f, kLeft, true, 10, m.Get("NameK"));
  RowEnd(f);
}

// The captions the window shows beside the ODV-1 values.
constexpr std::string_view kSection4Captions[4] = {"На страховую пенсию"_cp, "На накопительную пенсию"_cp,
                                                   "По тарифу страховых взносов"_cp, "Всего, в том числе:"_cp};
// Row r belongs to kSection4Captions[r], and the columns follow the header that PrintOdv1 writes.
// The fourth caption has no row here; it labels the total row of the breakdown table.
constexpr std::string_view kSection4Fields[3][4] = {{"НСТХ"_cp, "ПСТХ"_cp, "УСТХ"_cp, "КСТХ"_cp},
                                                    {"ННАК"_cp, "ПНАК"_cp, "УНАК"_cp, "КНАК"_cp},
                                                    {"НТРФ"_cp, "ПТРФ"_cp, "УТРФ"_cp, "КТРФ"_cp}};

// Draws the reporting period on the left and, within one frame from 5103 to 8222, three boxes for
// the kind of form. The frame is made of separate rows: the first has the top border, the last the
// bottom one, and those between only the sides. A kind other than "0", "1" or "2" leaves the three
// boxes empty.
void Odv1Frame(const TPelkorModel& m, TQzFile& f) {
  const std::string kind = Code(m, "TipForm");
  FrameRow(f, {{5103, kR}, {8222, kT | kL | kR}, {9639, kL}}, 2);
  TCells period = {{2835, kR}, {3119, kBox}, {3402, kL | kR}};
  CombCells(period, 3402, 4, 284);
  // These six cells complete a row of 13: three before the year, four for its digits and six
  // after. The year's comb ends at 4536, so the next edge, 5103, leaves room for the word after
  // it.
  period.insert(period.end(), {{5103, kL | kR}, {5387, kL}, {7655, kR}, {7938, kBox}, {8222, kL | kR}, {9639}});
  RowDef(f, 340, period);
  Cell(f, kLeft, false, 9, "2. Отчетный период (код):"_cp);
  Cell(f, kCentre, true, 10, Code(m, "Period"));
  Cell(f, kLeft, false, 9, "");
  CombText(f, m.Get("Year"), 4, ' ');
  Cell(f, kLeft, false, 9, "год"_cp);
  Cell(f, kLeft, false, 9, "");
  Cell(f, kLeft, false, 9, "Исходная"_cp);
  Cell(f, kCentre, true, 10, Mark(kind == "0"));
  Cell(f, kLeft, false, 9, "");
  Cell(f, kLeft, false, 9, "");
  RowEnd(f);
  const std::pair<std::string_view, const char*> others[2] = {{"Корректирующая"_cp, "1"}, {"Отменяющая"_cp, "2"}};
  for (const auto& [caption, code] : others) {
    FrameRow(f, {{5103, kR}, {8222, kL | kR}, {9639, kL}}, 2);
    RowDef(f, 340, {{5103, kR}, {5387, kL}, {7655, kR}, {7938, kBox}, {8222, kL | kR}, {9639}});
    Cell(f, kLeft, false, 9, "");
    Cell(f, kLeft, false, 9, "");
    Cell(f, kLeft, false, 9, caption);
    Cell(f, kCentre, true, 10, Mark(kind == code));
    Cell(f, kLeft, false, 9, "");
    Cell(f, kLeft, false, 9, "");
    RowEnd(f);
  }
  FrameRow(f, {{5103, kR}, {8222, kB | kL | kR}, {9639, kL}}, 2);
}

void Odv1Section5(const TPelkorModel& m, TQzFile& f) {
  TCells cells = {{567, kBox}};
  // Eight edges, 1701 to 9639 in steps of 1134, follow the narrow number column, which gives the
  // nine columns that the headings and the number row fill.
  for (int edge = 1701; edge <= 9639; edge += 1134) cells.push_back({edge, kBox});
  RowDef(f, 284, cells);
  for (std::string_view t :
       {"N п/п"_cp, "Наименование структурного подразделения по штатному расписанию"_cp,
        "Наименование профессии, должности по штатному расписанию"_cp, "Кол-во раб. мест по штат. расписанию"_cp,
        "Кол-во фактически работающих"_cp, "Характер фактически выполняемых работ и дополнительные условия труда"_cp,
        "Наименование первичных документов, подтверждающих занятость в особых условиях"_cp,
        "Код особых условий труда/выслуги лет по Классификатору"_cp,
        "Код позиции Списков N 1 и 2, \"малого\" списка"_cp})
    Cell(f, kCentre, false, 6, t);
  RowEnd(f);
  RowDef(f, 142, cells);
  for (int i = 1; i <= 9; ++i) Cell(f, kCentre, false, 6, IntToText(i));
  RowEnd(f);
  // Without lines the table still gets one blank row under its headings.
  if (m.Lines.empty()) {
    RowDef(f, 284, cells);
    for (int i = 0; i < 9; ++i) Cell(f, kLeft, true, 10, "");
    RowEnd(f);
  }
  constexpr TAlign aligns[7] = {kCentre, kLeft, kLeft, kCentre, kCentre, kLeft, kLeft};
  for (const TPelkorLine& line : m.Lines) {
    RowDef(f, 284, cells);
    // Only the first seven of the nine columns come straight from the line. Its eighth element
    // holds the codes text, which is split below into the last two columns.
    for (int i = 0; i < 7; ++i) Cell(f, aligns[i], true, 10, line[std::size_t(i)]);
    // one code a line, a paragraph break between two
    std::string out, kps;
    bool first = true;
    for (const TCodePair& p : CodesTextParse(line[7])) {
      // Both texts get the break even when one half of a pair is empty, so the two codes of a pair
      // stay level in their columns. The pieces are escaped one by one and the breaks added raw,
      // which is why CellRtf writes them.
      if (!first) out += "\\par ", kps += "\\par ";
      out += RtfEscape(p.Out);
      kps += RtfEscape(p.Kps);
      first = false;
    }
    CellRtf(f, kCentre, true, 10, out);
    CellRtf(f, kCentre, true, 10, kps);
    RowEnd(f);
  }
}

// ---- SZV-STAZH

// The right edges of the section 3 table's fourteen columns.
constexpr int kColumnEdges[14] = {283,  1984, 3402,  5103,  6379,  7371,  8363,
                                  9072, 9923, 10773, 12332, 13041, 14600, 15593};

TCells ColumnCells() {
  TCells cells;
  for (int e : kColumnEdges) cells.push_back({e, kBox});
  return cells;
}

// Writes two heading rows. A heading over both rows opens a vertical merge in the first and
// continues it in the second, where its text is empty. A heading over two columns is simply a
// wider cell: the one ending at 8363 covers those ending at 7371 and 8363. The second row's edges
// repeat kColumnEdges, so a changed width must be changed in both places. The row of column
// numbers is not written here but by PrintSzvColumnNumbers.
void Section3Header(TQzFile& f) {
  constexpr TRtfMerge kMergeFirst = TRtfMerge::First, kMerged = TRtfMerge::Continued;
  const std::pair<TCell, std::string_view> top[] = {
      {{283, kBox, kMergeFirst}, "N п/п"_cp},
      {{1984, kBox, kMergeFirst}, "Фамилия"_cp},
      {{3402, kBox, kMergeFirst}, "Имя"_cp},
      {{5103, kBox, kMergeFirst}, "Отчество"_cp},
      {{6379, kBox, kMergeFirst}, "СНИЛС"_cp},
      {{8363, kBox}, "Период работы"_cp},
      {{9072, kBox, kMergeFirst}, "Террито-риальные условия (код)"_cp},
      {{9923, kBox, kMergeFirst}, "Особые условия труда (код)"_cp},
      {{12332, kBox}, "Исчисление страхового стажа"_cp},
      {{14600, kBox}, "Условия досрочного назначения страховой пенсии"_cp},
      {{15593, kBox, kMergeFirst}, "Сведения об увольнении застрахован-ного лица <*>"_cp}};
  TCells cells;
  for (const auto& c : top) cells.push_back(c.first);
  RowDef(f, 142, cells);
  for (const auto& c : top) Cell(f, kCentre, false, 6, c.second);
  RowEnd(f);
  const std::pair<TCell, std::string_view> second[] = {{{283, kBox, kMerged}, ""},
                                                       {{1984, kBox, kMerged}, ""},
                                                       {{3402, kBox, kMerged}, ""},
                                                       {{5103, kBox, kMerged}, ""},
                                                       {{6379, kBox, kMerged}, ""},
                                                       {{7371, kBox}, "с дд.мм.гггг"_cp},
                                                       {{8363, kBox}, "по дд.мм.гггг"_cp},
                                                       {{9072, kBox, kMerged}, ""},
                                                       {{9923, kBox, kMerged}, ""},
                                                       {{10773, kBox}, "Основание (код)"_cp},
                                                       {{12332, kBox}, "Дополнительные сведения"_cp},
                                                       {{13041, kBox}, "Основание (код)"_cp},
                                                       {{14600, kBox}, "Дополнительные сведения"_cp},
                                                       {{15593, kBox, kMerged}, ""}};
  cells.clear();
  for (const auto& c : second) cells.push_back(c.first);
  RowDef(f, 142, cells);
  for (const auto& c : second) Cell(f, kCentre, false, 6, c.second);
  RowEnd(f);
}

// A block of sections 4 and 5: the leading text cells (right edge, text),
// then "да -" and "нет -" each with an empty box for a mark by hand,
// between 3-point frame rows.
void YesNoBlock(TQzFile& f, const std::vector<std::pair<int, std::string>>& lead) {
  // The frame rows have one cell for the whole yes/no part, while the middle row splits the same
  // width into five, the last being a margin up to 9639. The lead cells keep the same edges in all
  // three rows so that the side borders join.
  TCells top, middle, bottom;
  for (const auto& [edge, text] : lead) {
    top.push_back({edge, kT | kL | kR});
    middle.push_back({edge, kL | kR});
    bottom.push_back({edge, kB | kL | kR});
  }
  top.push_back({9639, kT | kL | kR});
  bottom.push_back({9639, kB | kL | kR});
  middle.insert(middle.end(), {{8221, kL | kR}, {8505, kBox}, {9072, kL | kR}, {9355, kBox}, {9639, kL | kR}});
  FrameRow(f, top, 3);
  RowDef(f, 340, middle);
  for (const auto& [edge, text] : lead) Cell(f, kLeft, false, 9, text);
  Cell(f, kRight, false, 9, "да -"_cp);
  Cell(f, kCentre, true, 10, "");
  Cell(f, kRight, false, 9, "нет -"_cp);
  Cell(f, kCentre, true, 10, "");
  Cell(f, kLeft, false, 9, "");
  RowEnd(f);
  FrameRow(f, bottom, 3);
}

// Section 4's answer and section 5's period.
void AnswerBlock(TQzFile& f, std::string_view text) { YesNoBlock(f, {{7654, S(text)}}); }
// The dates are printed as blanks to be filled in by hand. With empty text and tail it gives a
// further line for another period.
void PeriodBlock(TQzFile& f, std::string_view text, std::string_view tail) {
  YesNoBlock(f, {{3685, S(text)}, {7654, S("с "_cp) + "_______" + S(" по "_cp) + "_______" + S(tail)}});
}

std::string Dmy(const std::string& ymd) { return DateYMDToDMY(ymd, DateYMDToDMYRaw(ymd)); }

// The pages of the person table: the rows on the page and its limit.
class TPersonPages {
 public:
  TPersonPages(const TPelkorModel& m, TQzFile& f, int& page) : m_(m), f_(f), page_(page) {
    const int year = std::atoi(m.Get("Year").c_str());
    const std::string y = m.Get("Year");
    // The bounds are kept as yyyymmdd text, for 2018 as 20180101 and 20181231. In that form plain
    // string comparison follows the order of dates, which PeriodCells relies on.
    first_ = DateMonthFirstYMD(year, 1, y + "0101");
    last_ = DateMonthLastYMD(year, 12, y + "1231");
  }

  // Each usable period takes one row; the person's number and names stand in the first and are
  // blank in the rest. A row stays open until the next period or the end of the person, so the
  // break is tested only between whole rows. On the first page, with a limit of 7, a person with
  // nine periods gets seven rows there and two on the next page. Afterwards come sections 4 and 5
  // and the last page's signature.
  void Run() {
    PrintSzvColumnNumbers(f_);
    const std::size_t n = m_.Persons.size();
    for (std::size_t i = 0; i < n; ++i) {
      const TPelkorPerson& p = m_.Persons[i];
      ++rows_;
      PersonCells(IntToText(std::int64_t(i) + 1), p[0], p[1], p[2], p[3]);
      bool any = false;
      for (const std::string& row : LedRows(p[4])) {
        TPeriod period;
        // A row that does not parse is skipped and takes no table row. If none parses, the person
        // still gets one row with empty period cells.
        if (!PeriodRowParse(row, period)) continue;
        if (any) {
          RowEnd(f_);
          if (rows_ >= limit_) TableBreak();
          ++rows_;
          PersonCells("", "", "", "", "");
        }
        PeriodCells(period);
        any = true;
      }
      if (!any) PeriodCells(TPeriod{});
      RowEnd(f_);
      // No break follows the last person, as it would print column numbers over an empty table;
      // the test below decides where section 4 goes.
      if (rows_ >= limit_ && i + 1 < n) TableBreak();
    }
    // Section 4 needs at least three rows' room. On the first page, four rows used leave 3 and it
    // stays there; five leave 2 and a new page starts. NewPage is called rather than TableBreak
    // because no person rows follow.
    if (limit_ - rows_ > 2) RtfSpacer(f_, 6);
    else NewPage();
    Para(f_, kLeft, false, 9,
         S("4. Сведения о начисленных (уплаченных) страховых взносах"_cp) +
             S(" на обязательное пенсионное страхование"_cp));
    AnswerBlock(f_, "Страховые взносы на обязательное пенсионное страхование за период, указанный в графе "_cp
                    "\"Период работы\", начислены (уплачены):"_cp);
    AnswerBlock(f_, "Страховые взносы по дополнительному тарифу за период, указанный в графе \"Период работы\", "_cp
                    "начислены:"_cp);
    // Section 4 counts as three rows, wherever it was placed. With one row used on the first page
    // the count becomes 4, 3 remain and section 5 fits too; with two it becomes 5, 2 remain and
    // section 5 moves to a new page.
    rows_ += 3;
    if (limit_ - rows_ > 2) RtfSpacer(f_, 6);
    else NewPage();
    Para(f_, kLeft, false, 9,
         S("5. Сведения об уплаченных пенсионных взносах в"_cp) +
             S(" соответствии с пенсионными договорами досрочного"_cp) +
             S(" негосударственного пенсионного обеспечения:"_cp));
    PeriodBlock(f_, "пенсионные взносы за период"_cp, ", уплачены:"_cp);
    PeriodBlock(f_, "", "");
    PrintSignature(m_, f_);
  }

 private:
  // Fills the first five of the fourteen columns; PeriodCells must follow to fill the other nine
  // before the row ends.
  void PersonCells(const std::string& number, const std::string& surname, const std::string& name,
                   const std::string& patronymic, const std::string& snils) {
    Cell(f_, kCentre, true, 8, number);
    Cell(f_, kLeft, true, 8, surname);
    Cell(f_, kLeft, true, 8, name);
    Cell(f_, kLeft, true, 8, patronymic);
    Cell(f_, kCentre, true, 8, snils);
  }

  // Nine cells; an empty period (a person without any) gives nine empty cells.
  void PeriodCells(const TPeriod& p) {
    auto v = [&](TPeriodField field) -> const std::string& { return p[std::size_t(field)]; };
    std::vector<std::string> cells(9);
    if (p != TPeriod{}) {
      // The period is cut to the report year, and an empty side is taken as open. For 2018, a
      // period from 20170315 with no end prints as the first to the last day of 2018.
      const std::string start = v(kStart).empty() || v(kStart) < first_ ? first_ : v(kStart);
      const std::string finish = v(kFinish).empty() || v(kFinish) > last_ ? last_ : v(kFinish);
      cells = {Dmy(start),
               Dmy(finish),
               v(kTer),
               v(kWork),
               v(kStav),
               v(kStM) + " " + v(kStD) + " " + v(kStPr),
               v(kVys),
               v(kVysM) + " " + v(kVysD) + " " + v(kVysSt),
               v(kFinish) == last_ ? Dmy(v(kFinish)) : std::string()};
    }
    // The last column tests the end as entered, not the cut one: it is filled only when the period
    // ends exactly on the year's last day, and stays empty for a missing or later end.
    for (const std::string& c : cells) Cell(f_, kCentre, true, 8, c);
  }

  void TableBreak() {
    // The footnote belongs under the table on page 1, so it is written before NewPage adds the
    // signature and raises the page number.
    if (page_ == 1)
      Para(f_, kLeft, false, 6,
           S("<*>Сведения об увольнении застрахованного лица / "_cp) +
               S("сведения о периодах, засчитываемых в страховой стаж безработным"_cp));
    NewPage();
    // The headers on the new page have their own row definitions, so the table's must be set again
    // before the next person row; this call does so after the column numbers.
    PrintSzvColumnNumbers(f_);
  }

  // The order matters: the signature still belongs to the page being left, and the number must be
  // raised before the header prints it. Later pages hold 16 rows against 7 on the first, where the
  // title and the headings take up room.
  void NewPage() {
    PrintSignature(m_, f_);
    RtfPageBreak(f_);
    rows_ = 0;
    limit_ = 16;
    ++page_;
    PrintPageHeader(m_, f_, page_);
    RtfSpacer(f_, 6);
    PrintInnKpp(m_, f_);
    RtfSpacer(f_, 6);
  }

  const TPelkorModel& m_;
  TQzFile& f_;
  // Refers to the caller's counter, which PrintSzvTitle has already set to the first page.
  int& page_;
  int rows_ = 0, limit_ = 7;
  std::string first_, last_;
};

}  // namespace

// A name of two or more characters becomes its first letter and a dot; a single character is kept
// without a dot, and an empty one stays empty. So "Anna" gives "A." and "A" gives "A". The outer
// trim removes the spaces left when both initials are missing. Taking one byte as a letter relies
// on the single-byte code page.
std::string PelkorShortName(std::string_view surname, std::string_view name, std::string_view patronymic) {
  auto initial = [](std::string_view t) {
    const std::string s = StrTrim(t);
    return s.size() >= 2 ? s.substr(0, 1) + "." : s;
  };
  return StrTrim(StrTrim(surname) + " " + initial(name) + " " + initial(patronymic));
}

void PrintSignature(const TPelkorModel& m, TQzFile& f) {
  RtfSpacer(f, 18);
  // Used twice with the same edges: first with bottom borders under the values, then with top
  // borders over the captions, so that both rows draw the same three signature lines. The cells
  // without borders are the gaps between them.
  const auto lineRow = [&](int side) { RowDef(f, 284, {{3969, side}, {4536}, {6237, side}, {6804}, {9639, side}}); };
  lineRow(kB);
  Cell(f, kCentre, true, 10, StrTrim(m.EditPodpisant1Job));
  for (int i = 0; i < 3; ++i) Cell(f, kLeft, false, 10, "");
  Cell(f, kCentre, true, 10, PelkorShortName(m.EditPodpisant1Name0, m.EditPodpisant1Name1, m.EditPodpisant1Name2));
  RowEnd(f);
  lineRow(kT);
  for (std::string_view t :
       {"Наименование должности руководителя"_cp, ""_cp, "Подпись"_cp, ""_cp, "Расшифровка подписи"_cp})
    Cell(f, kCentre, false, 7, t);
  RowEnd(f);
  RtfSpacer(f, 6);
  RowDef(f, 284, {{1134}, {2835, kB}, {4536}, {9639}});
  Cell(f, kCentre, false, 9, "Дата"_cp);
  Cell(f, kCentre, true, 10, StrTrim(m.Get("Date")));
  Cell(f, kCentre, false, 9, "М.П."_cp);
  Cell(f, kCentre, false, 9, "");
  RowEnd(f);
  RowDef(f, 284, {{1134}, {2835, kT}, {4536}, {9639}});
  for (std::string_view t : {""_cp, "(ДД.ММ.ГГГГ)"_cp, "(при наличии)"_cp, ""_cp}) Cell(f, kCentre, false, 7, t);
  RowEnd(f);
}

void PrintOdv1(const TPelkorModel& m, TQzFile& f) {
  // Written with Line because the group holds two paragraphs: Para would escape the \par between
  // them.
  Line(f, RtfParaDef(true, kRight, 0, 0, false) + Font(false, 7) +
              RtfEscape("Утверждена постановлением Правления ПФР"_cp) + "\\par " +
              RtfEscape("от 6 декабря 2018 г. N 507п"_cp) + "\\par }");
  Para(f, kLeft, false, 10, "Форма ОДВ-1"_cp, true);
  Para(f, kCentre, true, 10,
       "Сведения по страхователю, передаваемые в ПФР для ведения индивидуального (персонифицированного) учета"_cp);
  RtfSpacer(f, 10);
  Para(f, kLeft, false, 9, "1. Реквизиты страхователя, передающего документы:"_cp);

  TCells cells = {{3402, kR}};
  NumberCombCells(cells, 3402, 284);
  // The comb ends at 7371 whichever width it starts with, as 14 boxes take 7 × 567 = 3969 twips.
  // This cell fills the rest of the line.
  cells.push_back({9639, kL});
  RowDef(f, 340, cells);
  Cell(f, kLeft, false, 9, "Регистрационный номер в ПФР"_cp);
  CombText(f, m.Get("NumPFR"), 14, ' ');
  Cell(f, kLeft, false, 9, "");
  RowEnd(f);

  RtfSpacer(f, 6);
  cells.clear();
  InnKppEdges(cells, 567, 5103, 284);
  cells.push_back({9639, kL});
  RowDef(f, 340, cells);
  InnKppCells(m, f, kLeft, ' ');
  Cell(f, kLeft, false, 9, "");
  RowEnd(f);

  NameRow(m, f, 9639);

  RtfSpacer(f, 6);
  Odv1Frame(m, f);

  RtfSpacer(f, 6);
  Para(f, kLeft, false, 9, "3. Перечень входящих документов"_cp);
  RowDef(f, 284, {{6804, kBox}, {9639, kBox}});
  Cell(f, kCentre, false, 7, "Наименование входящего документа"_cp);
  Cell(f, kCentre, false, 7, "Количество застрахованных лиц, на которых представлены сведения, чел."_cp);
  RowEnd(f);
  // The order must match kPelkorSection3Captions, since the loop pairs the two by index.
  const std::string_view section3[3] = {"СТЖД"_cp, "ИСХД"_cp, "КОРД"_cp};
  for (int i = 0; i < 3; ++i) {
    RowDef(f, 284, {{6804, kBox}, {9639, kBox}});
    Cell(f, kLeft, false, 9, StrTrim(kPelkorSection3Captions[std::size_t(i)]));
    Cell(f, kCentre, true, 10, StrTrim(m.Get(section3[i])));
    RowEnd(f);
  }

  RtfSpacer(f, 10);
  Para(f, kLeft, false, 9, "4. Данные по страхователю:"_cp);
  const TCells five = {{2835, kBox}, {4536, kBox}, {6237, kBox}, {7938, kBox}, {9639, kBox}};
  RowDef(f, 284, five);
  for (std::string_view t :
       {""_cp, "Задолженность на начало отчетного периода, руб. коп."_cp, "Начислено страховых взносов, руб. коп."_cp,
        "Уплачено страховых взносов, руб. коп."_cp, "Задолженность на конец отчетного периода, руб. коп."_cp})
    Cell(f, kCentre, false, 7, t);
  RowEnd(f);
  for (int r = 0; r < 3; ++r) {
    RowDef(f, 284, five);
    Cell(f, kLeft, false, 9, StrTrim(kSection4Captions[r]));
    for (std::string_view field : kSection4Fields[r]) Cell(f, kRight, true, 10, StrTrim(m.Get(field)));
    RowEnd(f);
  }

  RtfSpacer(f, 8);
  Para(f, kLeft, false, 9,
       "Расшифровка графы \"Уплачено\" по периодам, за которые была произведена уплата страховых взносов"_cp);
  const TCells four = {{2835, kBox}, {5103, kBox}, {7371, kBox}, {9639, kBox}};
  RowDef(f, 284, four);
  for (std::string_view t : {"Уплачено в календарном году"_cp, "На страховую пенсию"_cp, "На накопительную пенсию"_cp,
                             "По тарифу страховых взносов"_cp})
    Cell(f, kCentre, false, 7, t);
  RowEnd(f);
  RowDef(f, 284, four);
  Cell(f, kLeft, false, 9, StrTrim(kSection4Captions[3]));
  for (std::string_view field : {"ВСТХ"_cp, "ВНАК"_cp, "ВТРФ"_cp}) Cell(f, kRight, true, 10, StrTrim(m.Get(field)));
  RowEnd(f);
  // Two blank rows for the split by year, to be completed by hand; the model's values go into the
  // total row above.
  for (int r = 0; r < 2; ++r) {
    RowDef(f, 284, four);
    Cell(f, kLeft, false, 9, "за ____ год"_cp);
    for (int i = 0; i < 3; ++i) Cell(f, kRight, true, 10, "");
    RowEnd(f);
  }

  RtfSpacer(f, 10);
  Para(f, kJustify, false, 9,
       "5. Основание для отражения данных о периодах работы застрахованного лица в условиях, дающих право на "_cp
       "досрочное назначение пенсии в соответствии со статьей 30 Федерального закона от 28.12.2013 N 400-ФЗ "_cp
       "\"О страховых пенсиях\" <*>"_cp);
  Odv1Section5(m, f);

  RtfSpacer(f, 10);
  const std::pair<std::string_view, std::string_view> totals[2] = {
      {"Общее количество рабочих мест в особых условиях труда по штату"_cp, "ODV1R5M"},
      {"Количество фактически работающих в особых условиях труда"_cp, "ODV1R5F"}};
  for (const auto& [caption, field] : totals) {
    RowDef(f, 284, {{5954}, {7371, kB}, {9639}});
    Cell(f, kLeft, false, 9, caption);
    Cell(f, kCentre, true, 10, m.Get(field));
    Cell(f, kLeft, false, 9, "");
    RowEnd(f);
  }

  PrintSignature(m, f);
  RtfSpacer(f, 10);
  Line(f, RtfParaDef(true, kLeft, 0, 0, false) + Font(false, 7) + "_______\\par " +
              RtfEscape(" <*> Собрание законодательства Российской Федерации, 2013, N 52, ст. 6965; 2016, N 27, "_cp
                        "ст. 4183."_cp) +
              "\\par }");
}

void PrintPageHeader(const TPelkorModel& m, TQzFile& f, int page) {
  TCells cells = {{3402, kR}};
  NumberCombCells(cells, 3402, 283);
  cells.push_back({8222, kL | kR});
  CombCells(cells, 8222, 5, 283);
  RowDef(f, 340, cells);
  Cell(f, kRight, false, 9, "Регистрационный номер ПФР"_cp);
  CombText(f, m.Get("NumPFR"), 14, ' ');
  Cell(f, kRight, false, 9, "Стр."_cp);
  char number[16];
  // Five digits with leading zeros, one for each box: page 1 prints as 00001.
  std::snprintf(number, sizeof number, "%05d", page);
  CombText(f, number, 5, ' ');
  RowEnd(f);
}

void PrintInnKpp(const TPelkorModel& m, TQzFile& f) {
  TCells cells;
  InnKppEdges(cells, 1984, 6237, 284);
  RowDef(f, 340, cells);
  // Dashes fill the boxes an INN leaves free: a ten-digit one gets two after it. The title's
  // section 1 fills them with spaces instead.
  InnKppCells(m, f, kRight, '-');
  RowEnd(f);
}

void PrintSzvColumnNumbers(TQzFile& f) {
  const TCells cells = ColumnCells();
  RowDef(f, 142, cells);
  for (int i = 1; i <= 14; ++i) Cell(f, kCentre, false, 6, IntToText(i));
  RowEnd(f);
  // Opens the person rows and writes no cells itself. RTF keeps a row definition until the next
  // one, so TPersonPages writes row after row without repeating it. Nothing that defines a row of
  // its own may come between this call and those rows.
  RowDef(f, 426, cells);
}

// Raises the caller's counter before the header prints it, so a count starting from 0 gives page
// 1. The heading rows at the end are left for PrintSzvPersons to continue, which must therefore be
// the next call.
void PrintSzvTitle(const TPelkorModel& m, TQzFile& f, int& page) {
  ++page;
  const std::string kind = Code(m, "R2TipForm");
  Para(f, kRight, false, 7, "Утверждена постановлением Правления ПФР от 6 декабря 2018 г. N 507п"_cp);
  PrintPageHeader(m, f, page);
  RtfSpacer(f, 6);
  PrintInnKpp(m, f);
  RtfSpacer(f, 6);
  Para(f, kLeft, false, 10, "Форма СЗВ-СТАЖ"_cp, true);
  Para(f, kLeft, true, 10, "Сведения о страховом стаже застрахованных лиц"_cp);
  RtfSpacer(f, 6);
  // The right-hand cell starts a frame for the kind of information that runs through the rows
  // below. Each of them repeats the edges 10206 and 14175, and the thin row before the short name
  // closes it with a bottom border.
  RowDef(f, 284, {{10206, kR}, {14175, kT | kL | kR}});
  Cell(f, kLeft, false, 9, "1. Сведения о страхователе"_cp);
  Cell(f, kLeft, false, 9, "Тип сведений:"_cp);
  RowEnd(f);

  TCells cells = {{3402, kR}};
  NumberCombCells(cells, 3402, 283);
  cells.insert(cells.end(),
               {{10206, kL | kR}, {11623, kL | kR}, {11907, kBox}, {13608, kL | kR}, {13892, kBox}, {14175, kL | kR}});
  RowDef(f, 340, cells);
  Cell(f, kRight, false, 9, "Регистрационный номер в ПФР"_cp);
  CombText(f, m.Get("NumPFR"), 14, ' ');
  Cell(f, kLeft, false, 9, "");
  Cell(f, kRight, false, 9, "Исходная - "_cp);
  Cell(f, kCentre, true, 10, Mark(kind == "0"));
  Cell(f, kRight, false, 9, "Дополняющая - "_cp);
  Cell(f, kCentre, true, 10, Mark(kind == "1"));
  Cell(f, kLeft, false, 9, "");
  RowEnd(f);
  FrameRow(f, {{10206, kR}, {14175, kL | kR}}, 2);

  cells.clear();
  InnKppEdges(cells, 1984, 6237, 283);
  // Together with the 23 cells of the INN and KPP these make 27; the third marking box, for kind
  // "2", shares this row.
  cells.insert(cells.end(), {{10206, kL | kR}, {12474, kL | kR}, {12758, kBox}, {14175, kL | kR}});
  RowDef(f, 340, cells);
  InnKppCells(m, f, kRight, ' ');
  Cell(f, kLeft, false, 9, "");
  Cell(f, kRight, false, 9, "Назначение пенсии -"_cp);
  Cell(f, kCentre, true, 10, Mark(kind == "2"));
  Cell(f, kLeft, false, 9, "");
  RowEnd(f);
  FrameRow(f, {{10206, kR}, {14175, kL | kR | kB}}, 2);

  NameRow(m, f, 14175);

  RtfSpacer(f, 6);
  Para(f, kLeft, false, 9, "2. Отчетный период"_cp);
  cells = {{2268, kR}};
  CombCells(cells, 2268, 4, 284);
  RowDef(f, 340, cells);
  Cell(f, kLeft, false, 9, "Календарный год"_cp);
  CombText(f, m.Get("Year"), 4, ' ');
  RowEnd(f);

  RtfSpacer(f, 6);
  Para(f, kLeft, false, 9, "3. Сведения о периодах работы застрахованных лиц"_cp);
  Section3Header(f);
}

void PrintSzvPersons(const TPelkorModel& m, TQzFile& f, int& page) { TPersonPages(m, f, page).Run(); }

void PelkorDocumentWrite(const TPelkorModel& m, TQzFile& f) {
  RtfDocBegin(f);
  PrintOdv1(m, f);
  RtfLandscapeSection(f);
  // Counts the pages of the SZV-STAZH form alone; the ODV-1 before it carries no page number.
  int page = 0;
  PrintSzvTitle(m, f, page);
  PrintSzvPersons(m, f, page);
  RtfSpacer(f, 6);
  RtfDocEnd(f);
}

bool PelkorPrint(TPelkorModel& m) {
  // A failed check ends the run before anything is logged or written. If no check is set, printing
  // goes ahead.
  if (m.DocumentCheck && !m.DocumentCheck()) return false;
  if (m.Log) m.Log(0, S("Печать..."_cp));
  const std::string& name = m.Var.FilePrint;
  // The callback writes the document into the file it is handed. The result of this call is what
  // the caller gets back.
  const bool done = QzDocumentPrint(
      name, m.Var.Print, [&](TQzFile& f) { PelkorDocumentWrite(m, f); },
      S("\rОшибка создания файла:\r"_cp) + name + "\r");
  if (m.Log) m.Log(0, S("Печать завершена"_cp));
  return done;
}
