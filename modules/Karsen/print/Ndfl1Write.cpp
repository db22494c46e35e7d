/*
 * Prints the income-tax register card as RTF paragraphs and tables into an open file. The person's
 * query answers first become plain texts; the card writer then goes through the sections in
 * printed order. For each rate it sums the previous employer's rows, reads the register's rows,
 * has the table figures calculated and prints them. Every printed rate table leaves its result in
 * a shared map from which section 6 builds the year's rows, so sections 3, 4 and 5 must run before
 * it. Rows are lists of cells given by their right edges, and many rows reuse the row definition
 * written before them, so the order of rows matters too.
 */
#include "modules/Karsen/print/Ndfl1Write.h"

#include <map>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "platform/codepage.h"

namespace karsen {

// Gathers the values of section 2 through the query callbacks. The result holds plain text, not
// RTF; escaping is left to the printing side.
TNdfl1Person NDFL1PersonValues(const TNdfl1PersonQueries& q) {
  TNdfl1Person p;
  // Answers are trimmed here so that the tests for an empty text below and in the card also catch
  // answers made of spaces.
  auto field = [&](std::string_view code) { return StrTrim(q.Field(std::string(code))); };
  auto named = [&](std::string_view name, std::string_view abbr) {
    // Name and abbreviation are joined by one space when both are there; with one of them empty
    // the other stands alone, so no stray space reaches the underlined field.
    const std::string n = field(name), a = field(abbr);
    return n.empty() ? a : a.empty() ? n : n + " " + a;
  };
  p.Inn = StrTrim(q.Inn());
  p.Pfn = StrTrim(q.Pfn());
  p.Born = DateYMDToDMY(StrTrim(q.Born()));
  p.Document = field("ФМ"_cp);
  p.Series = field("ФМс"_cp);
  p.Number = field("ФМн"_cp);
  p.Country = field("РС"_cp);
  p.Index = field("РИ"_cp);
  p.Region = field("РР"_cp);
  p.District = named("РЙН"_cp, "РЙС"_cp);
  p.Town = named("РГН"_cp, "РГС"_cp);
  p.Place = named("РПН"_cp, "РПС"_cp);
  p.Street = named("РУН"_cp, "РУС"_cp);
  p.House = field("РД"_cp);
  p.Building = field("РО"_cp);
  p.Flat = field("РК"_cp);
  p.Status = q.Field(std::string("ФС"_cp));
  if (p.Status.empty()) p.Status = "1";
  p.StatusDocument = field("ФСм"_cp);
  p.Position = field("ДН"_cp);
  p.Appointed = DateYMDToDMY(field("ДД"_cp));
  return p;
}

namespace {

constexpr int kTop = 4, kBottom = 5, kCentre = 0;  // vertical alignment
constexpr int kLeft = 0, kRight = 1, kMid = 2;     // text alignment

// H makes RTF of the fixed labels, E of values that come from data. The result of either is ready
// RTF and must not go through them again, or its control words would be printed as text.
std::string H(std::string_view t) { return RtfHex(t); }
std::string E(std::string_view t) { return RtfEscape(t); }
// The braces form a group, so bold ends with the given text and does not run on into what follows
// in the cell.
std::string B(const std::string& rtf) { return "{\\b " + rtf + "}"; }
// Inside a cell this starts a new line of the same cell; the cell itself is ended elsewhere.
const std::string kBr = "\\par ";

// One table cell, placed by its right edge instead of a width. Rows are built with positional
// braces (edge, text, alignment, bold, size, vertical alignment, merge), so the order of the
// fields must stay as it is.
struct TCell {
  int Edge;
  std::string Text;  // ready RTF
  int Align = kMid;
  bool Bold = false;
  // In half-points, as RTF counts font sizes: 12 prints at 6 points.
  int Size = 12;
  int VAlign = kBottom;
  int Merge = 0;               // 1 first-merged, 2 merged
  unsigned Borders = kRtfBox;  // the sides with a border
  std::string Extra;           // paragraph words of the cell (tabs, indent)
};

// The geometry of a row apart from its cells. Left is the edge from which the first cell's width
// is counted; the row definition receives it moved by the gap of 39, so the default -39 gives 0
// there and a Left of 1 gives 40.
struct TRowLook {
  int Left = -39;
  int Height = 0;
  bool Keep = true;
};

// Turns paragraphs and cell rows into RTF lines of the file. It doesn't remember which row
// definition was written last; callers keep track of that through the define argument.
class TWriter {
 public:
  explicit TWriter(TQzFile& f) : f_(f) {}
  void Put(const std::string& s) { f_.WriteStr(s + "\r\n"); }

  // A paragraph outside the tables; tabs separator-led as RtfParaTabs reads them.
  void Para(int align, std::string_view tabs, int size, const std::string& body, bool bold = false) {
    // The closing brace ends the group that the font definition opens, so the braces within body
    // must balance.
    Put(RtfParaTabs(true, align, 0, 0, 0, tabs, false) + RtfFontDef(true, bold, true, 62, true, size) + body +
        "\\par }");
  }
  // A paragraph whose last field took the paragraph mark.
  void ParaOpen(int align, std::string_view tabs, int size, const std::string& body) {
    // No paragraph mark is added here: body must bring its own, through a field marked as last or
    // a trailing break, or the next paragraph would run on in the same line. A body with several
    // marks prints several lines that share one set of tab stops.
    Put(RtfParaTabs(true, align, 0, 0, 0, tabs, false) + RtfFontDef(true, false, true, 62, true, size) + body + "}");
  }
  void Empty(int size = 14) { Para(kLeft, "", size, ""); }
  // A heading of paragraph style 1.
  void Heading(const std::string& body, std::string_view tabs = "") {
    std::string words;
    // The stop is written straight after the control word, so unlike in Para it comes without a
    // leading separator. Its presence also picks the larger type: 8.5 points for the card's title
    // against 7 for a section heading.
    if (!tabs.empty()) words = "\\tx" + S(tabs);
    Put("\\pard\\plain \\s1\\qc \\keepn\\outlinelevel0" + words + " {\\b\\f62\\fs" + (tabs.empty() ? "14" : "17") +
        " " + body + "\\par }");
  }

  // Translates the cells for the library. Widths are worked out after all cells are in, since each
  // follows from its own edge and the one before; edges must therefore rise from left to right.
  static std::vector<TRtfCell> Table(const std::vector<TCell>& cells, int left) {
    std::vector<TRtfCell> out;
    for (const TCell& c : cells) {
      out.push_back({.Edge = c.Edge,
                     .Merge = c.Merge,
                     .VAlign = c.VAlign,
                     .Text = c.Text,
                     .Align = c.Align,
                     .Words = c.Extra,
                     .Bold = c.Bold,
                     .SetFont = true,
                     .Font = 62,
                     .Size = c.Size});
      out.back().Sides(c.Borders);
    }
    RtfWidthsFromEdges(out, left);
    return out;
  }
  std::string Def(const TRowLook& look, const std::vector<TCell>& cells) const {
    // The left edge is used twice: shifted by the gap for the row itself, unshifted for the widths
    // of the cells.
    return RtfRowDefinition(
        {.Height = look.Height, .Left = look.Left + 39, .Gap = 39, .Trail = look.Keep ? "\\trkeep " : ""},
        Table(cells, look.Left));
  }
  // With define false the row takes over the last definition written, as RTF allows. Its cells
  // must then have the same edges, merges, borders and vertical alignment as that row; texts,
  // fonts and text alignment may differ.
  void Row(const TRowLook& look, const std::vector<TCell>& cells, bool define = true) {
    if (define) Put(Def(look, cells));
    Cells(cells);
  }
  void Cells(const std::vector<TCell>& cells) {
    // Geometry belongs to the definition already written, so the left edge given here does not
    // matter and is 0.
    for (const TRtfCell& c : Table(cells, 0)) Put(RtfCellText(c));
    Put("\\pard \\intbl {\\row }");
  }

 private:
  TQzFile& f_;
};

// Bold underlined fill-in field up to the next tab stop; last: the line's
// paragraph mark goes into the run.
std::string Field(const std::string& value, bool last = false) {
  // The underlined tab draws the line up to the next stop, so an empty value leaves a blank to
  // fill in by hand. Each field uses up one tab stop of its line: a line with two fields needs
  // two, as in ",4763,10121".
  return "{\\b\\ul " + E(value) + "\\tab " + (last ? "\\par " : "") + "}";
}
const std::string kBox = "[{\\b }]";

// Right edges of section 3: the label column, twelve months, the total. That makes 14 entries,
// with January at index 1.
const std::vector<int> kEdges3 = {1687, 2335, 2984, 3633, 4282, 4931, 5580, 6229, 6878, 7526, 8175, 8824, 9473, 10122};
// Here a number column comes before the label, so there are 15 entries and January stands at index
// 2. The edges of section 5 have the same layout.
const std::vector<int> kEdges4 = {136,  1985, 2613, 3242, 3871, 4500, 5129, 5758,
                                  6387, 7016, 7645, 8274, 8903, 9532, 10161};
const std::vector<int> kEdges5 = {235,  1985, 2610, 3236, 3862, 4488, 5114, 5739,
                                  6366, 6992, 7617, 8243, 8869, 9495, 10121};
const std::vector<int> kEdges6 = {1235, 2510, 3784, 5059, 6334, 7608, 8883, 10121};
// Laid out like the edges of section 3: one leading column, twelve months and the total.
const std::vector<int> kEdges7 = {1985, 2610, 3236, 3862, 4488, 5114, 5739, 6366, 6992, 7617, 8243, 8869, 9495, 10121};
const std::vector<int> kEdges8 = {1886, 2915, 3945, 4974, 5954, 6847, 7988, 9129, 10121};

const std::string_view kMonthNames[12] = {"Январь"_cp,   "Февраль"_cp, "Март"_cp,   "Апрель"_cp,
                                          "Май"_cp,      "Июнь"_cp,    "Июль"_cp,   "Август"_cp,
                                          "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};

// An empty text counts as not negative and is kept away from the numeric comparison.
bool Negative(const std::string& x) { return !x.empty() && NumStrCompare(x, "0") < 0; }
// Works on the text alone: "-120" gives "120", and a text without a leading minus comes back
// unchanged.
std::string Unsigned(const std::string& x) { return !x.empty() && x.front() == '-' ? x.substr(1) : x; }

// Cells at edges from index `from` on, with the given texts.
std::vector<TCell> Amounts(const std::vector<int>& edges, std::size_t from, const TMonths& texts,
                           const std::string& total, int size, bool bold = false) {
  // Needs 13 edges from index from on: twelve months and the total. So from is 1 in the 14-edge
  // tables and 2 in the 15-edge ones. The texts must be ready RTF.
  std::vector<TCell> cells;
  for (int m = 0; m < 12; ++m) cells.push_back({edges[from + m], texts[m], kRight, bold, size});
  // The total is bold whatever the bold argument says; a caller that wants it plain resets the
  // last cell afterwards, as the deductions' sum row does.
  cells.push_back({edges[from + 12], total, kRight, true, size});
  return cells;
}

TMonths Escaped(const TMonths& a, bool money = false) {
  TMonths out;
  // Without money the amounts are printed just as the figures hold them, which the debt rows and
  // sections 4, 5 and 7 use; with it they get two decimals.
  for (int m = 0; m < 12; ++m) out[m] = E(money ? MoneyText(a[m]) : a[m]);
  return out;
}

TMonths Column(const std::array<StrList, 12>& months, std::size_t row) {
  TMonths a;
  // A month's list may be shorter than the list of codes; the missing amount becomes an empty text
  // and the cell stays blank.
  for (int m = 0; m < 12; ++m) a[m] = row < months[m].size() ? months[m][row] : std::string();
  return a;
}

// "=" + value, from February on after the signed change and a line break.
TMonths Running(const TMonths& v) {
  TMonths out;
  for (int m = 0; m < 12; ++m) {
    out[m] = "=" + E(v[m]);
    // The input is a running total, so the change is this month less the one before. With 100 in
    // January and 250 in February the cells read "=100" and then "+150" above "=250". The change
    // is printed whole, the running value as it stands.
    if (m > 0) out[m] = E(SignedWholeText(NumStrSub(v[m], v[m - 1]))) + kBr + out[m];
  }
  return out;
}

bool CreditedBelow(const std::string& credited, const std::string& advance) {
  // Under the older rules the credited amount is empty and the answer is false, so no bracket is
  // printed there.
  return !credited.empty() && NumStrCompare(credited, advance) < 0;
}

// Cells of the fixed advance, whose months are running totals. The credited part is added in
// brackets for a month in which it is smaller than the advance.
TMonths AdvanceCells(const TNdflTable& t) {
  TMonths out;
  for (int m = 0; m < 12; ++m) {
    const bool below = CreditedBelow(t.Credited[m], t.Advance[m]);
    out[m] = "=" + E(t.Advance[m]) + (below ? " (" + E(t.Credited[m]) + ")" : "");
    if (m > 0) {
      // Example: an advance of 1000 in January and 2000 in February, credited 1000 and 1500.
      // January has nothing to bracket and prints "=1000"; February prints "+1000 (+500)" above
      // "=2000 (1500)".
      std::string change = SignedWholeText(NumStrSub(t.Advance[m], t.Advance[m - 1]));
      if (below) change += " (" + SignedWholeText(NumStrSub(t.Credited[m], t.Credited[m - 1])) + ")";
      out[m] = E(change) + kBr + out[m];
    }
  }
  return out;
}

std::string AdvanceTotal(const TNdflTable& t) {
  // The months are running totals, so December's value is the year's; adding the twelve up would
  // count earlier months again.
  return E(t.Advance[11]) + (CreditedBelow(t.Credited[11], t.Advance[11]) ? " (" + E(t.Credited[11]) + ")" : "");
}

// Prints one card. It keeps references to the card, person and register, which must outlive it,
// and collects the results of the rate tables on the way.
class TCardWriter {
 public:
  TCardWriter(TQzFile& f, const TNdfl1Card& card, const TNdfl1Person& person, const TNdfl1Register& reg,
              TNdflRules rules)
      : w_(f), card_(card), person_(person), reg_(reg), rules_(rules), older_(rules == TNdflRules::Older) {}

  void Write() {
    Agent();
    bool any = Section3("13");
    // The call stands before the "or" on purpose: with the operands swapped, a printed table for
    // 13 would cut the evaluation short and the table for 30 would never be printed.
    any = Section3("30") || any;
    // With nothing for either rate the newer form still shows one blank section 3; the older one
    // leaves the section out.
    if (!any && !older_) Section3("");
    Rights();
    if (older_) {
      Section4("9");
    } else {
      bool four = false;
      // As in section 3, the call comes first so that every rate is tried even after one has been
      // printed.
      for (const char* rate : {"9", "13d", "15"}) four = Section4(rate) || four;
      if (!four) Section4("");
    }
    Section5("35");
    w_.Empty();
    // Must stay after the rate sections, because it reads the results they stored.
    Section6();
    Section7();
    Section8();
    Signature();
  }

 private:
  TWriter w_;
  const TNdfl1Card& card_;
  const TNdfl1Person& person_;
  const TNdfl1Register& reg_;
  TNdflRules rules_;
  bool older_;
  // Results by rate key, stored once a table is certain to be printed. The blank tables store
  // theirs under the empty key.
  std::map<std::string, NDFL1RateResult> results_;

  // Sums the card's previous-employer rows for the rate. The log lines are written at once, so a
  // second call for the same rate would log them twice. Under the older rules only section 3 asks
  // for these sums.
  NDFL1PrevEmployer Previous(const std::string& rate) {
    std::vector<TNdflLogLine> log;
    NDFL1PrevEmployer prev = NDFL1PrevEmployerSums(rate, card_.Previous, rules_, log);
    NDFL1WriteLog(log);
    return prev;
  }
  bool Read(const std::string& rate, Ndfl116Data& data) {
    // Clearing first keeps the rows of an earlier read out of this one; a register without a read
    // callback counts as having no data.
    data.Clear();
    return reg_.Read && reg_.Read(rate, data);
  }

  // ---- A: the form mark, title, sections 1 and 2 ----
  void Agent() {
    const TNdfl1Person& p = person_;
    w_.Para(kRight, ",10121", 14, H("Форма 1-НДФЛ"_cp));
    w_.Heading(H("НАЛОГОВАЯ КАРТОЧКА ПО УЧЕТУ ДОХОДОВ И НАЛОГА"_cp) + kBr + H("НА ДОХОДЫ ФИЗИЧЕСКИХ ЛИЦ ЗА "_cp) +
                   "{\\ul " + E(card_.Year) + "}" + H(" ГОД № "_cp) + "{\\ul " + E(StrTrim(card_.Number)) + "}",
               "10121");
    w_.Para(kLeft, ",10121", 14, "");
    w_.Para(kMid, "", 14, H("Раздел 1. Сведения о налоговом агенте (источнике доходов)"_cp) + kBr, true);
    w_.ParaOpen(
        kLeft, ",10121", 14,
        H("1.1. ИНН / КПП (для организации или ИНН для налогового агента – индивидуального предпринимателя) "_cp) +
            Field("", true));
    w_.ParaOpen(kLeft, ",4763,10121", 14, H("1.2. "_cp) + Field("", true));
    // One call prints two lines: the first field takes a paragraph mark, and the second line goes
    // on with the same tab stop at 10121.
    w_.ParaOpen(kLeft, ",10121", 14,
                H("1.4. "_cp) + Field("", true) +
                    H("1.5. Сведения о лице, ответственном за ведение налоговой карточки "_cp) + Field("", true));
    w_.Para(kMid, "", 14, kBr + H("Раздел 2. Сведения о налогоплательщике (получателе доходов)"_cp) + kBr, true);
    w_.ParaOpen(kLeft, ",4763,10121", 14,
                H("2.1. ИНН "_cp) + Field(p.Inn) + H("2.2. Номер страхового свидетельства ПФ РФ "_cp) +
                    Field(p.Pfn, true));
    w_.ParaOpen(kLeft, ",10121", 14,
                H("2.3. Код налогового органа, где налогоплательщик состоит на налоговом учете "_cp) + Field("", true) +
                    H("2.4. Фамилия, Имя, Отчество "_cp) + Field(StrTrim(card_.Name), true));
    w_.ParaOpen(kLeft, ",7144,10121", 14,
                H("2.5. Вид документа, удостоверяющего личность "_cp) + Field(p.Document + " ") + H("Код  "_cp) +
                    Field(" " + p.Document, true));
    // A space goes between series and number only when both are present.
    const std::string series = p.Series.empty() ? p.Number : p.Number.empty() ? p.Series : p.Series + " " + p.Number;
    w_.ParaOpen(kLeft, ",4763,10121", 14,
                H("2.6. Серия, номер, документа "_cp) + Field(series) +
                    H("2.7. Дата рождения (число, месяц, год) "_cp) + Field(p.Born, true));
    w_.ParaOpen(kLeft, ",4763,7541,10121", 14,
                H("2.8. Адрес постоянного места жительства: Код страны "_cp) + Field(p.Country) + H("Индекс "_cp) +
                    Field(p.Index) + H("Код региона "_cp) + " " + Field(p.Region, true));
    w_.ParaOpen(kLeft, ",4763,10121", 14, H("Район "_cp) + Field(p.District) + H("Город "_cp) + Field(p.Town, true));
    w_.ParaOpen(kLeft, ",3175,6350,7541,8732,10121", 14,
                H("Населенный пункт "_cp) + Field(p.Place) + H("Улица "_cp) + Field(p.Street) + H("Дом "_cp) +
                    Field(p.House) + H("Корпус "_cp) + Field(p.Building) + H("Квартира "_cp) + Field(p.Flat, true));
    w_.ParaOpen(kLeft, ",3175,10121", 14,
                H("2.9. Статус (1-резидент, 2-нерезидент) "_cp) + Field(p.Status) +
                    H("реквизиты документа, подтверждающего статус "_cp) + Field(p.StatusDocument, true));
    w_.ParaOpen(kLeft, ",10121", 14, H("2.10. Стандартные вычеты заявлены (1), не заявлены (2) "_cp) + Field("", true));
    w_.ParaOpen(kLeft, ",6747,10121", 14,
                H("2.11. Занимаемая должность "_cp) + Field(p.Position) + H("Дата назначения "_cp) +
                    Field(p.Appointed, true));
    w_.Empty();
  }

  // ---- C: the previous employer's table ----
  void PreviousTable(const std::string& rate, const NDFL1PrevEmployer& prev) {
    const TRowLook look{.Left = 1};
    std::string first;
    // With a discount the cell shows the whole sum, for example "50000.00 - 4000.00 = 46000.00";
    // without one just the base, and nothing when the base is zero or empty.
    if (NumStrIsNonZero(prev.Discount)) first = MoneyText(prev.Income) + " - " + MoneyText(prev.Discount) + " = ";
    const std::string income = NumStrIsNonZero(prev.Base) || !first.empty() ? first + MoneyText(prev.Base) : "";
    auto cell = [](int edge, std::string text, bool bold, int merge) {
      return TCell{edge, std::move(text), kMid, bold, 12, kCentre, merge};
    };
    w_.Row(look, {cell(1687, H("На начало налогового периода"_cp), false, 1),
                  cell(3374, H("Долг по налогу за налогоплательщиком"_cp), false, 0),
                  cell(5061, Negative(prev.Tax) ? E(Unsigned(prev.Tax)) : "", true, 0),
                  cell(8435,
                       H("Сумма дохода, облагаемого по ставке "_cp) + IntToText(TextToInt(rate)) +
                           H("% с предыдущего места работы"_cp),
                       false, 1),
                  cell(10122, E(income), true, 1)});
    // The cells marked 2 continue those marked 1 in the row above, so their texts are empty and
    // their edges must match that row.
    w_.Row(look, {cell(1687, "", false, 2), cell(3374, H("Долг по налогу за налоговым агентом"_cp), false, 0),
                  cell(5061, !prev.Tax.empty() && !Negative(prev.Tax) ? E(prev.Tax) : "", true, 0),
                  cell(8435, "", false, 2), cell(10122, "", true, 2)});
  }

  // ---- D: section 3 ----
  std::vector<TCell> Row3(const std::string& label, int labelAlign, const TMonths& cells, const std::string& total,
                          bool bold, int merge = -1) {
    // Without a merge value the label fills the whole first column up to 1687. With one, that
    // column is split at 1092 into a group label and a code cell, so the row has one cell more and
    // needs a definition of its own.
    std::vector<TCell> row;
    if (merge >= 0) row.push_back({1092, merge == 0 || merge == 1 ? label : "", kLeft, false, 12, kTop, merge});
    row.push_back({1687, merge >= 0 ? "" : label, labelAlign, false, 12, kTop});
    for (TCell& c : Amounts(kEdges3, 1, cells, total, 12, bold)) row.push_back(std::move(c));
    return row;
  }
  // The grouped rows: the label cell at 1092, then the code cell.
  std::vector<TCell> Group3(int merge, const std::string& label, const std::string& code, bool codeBold,
                            const TMonths& cells, const std::string& total, bool bold) {
    // The row is built with blank leading cells, which are then filled by index: 0 is the group
    // label, 1 the code. A merge of 0 stands alone, 1 opens a group and 2 continues it.
    std::vector<TCell> row = Row3("", kMid, cells, total, bold, merge);
    row[0].Text = label;
    row[1].Text = code;
    row[1].Bold = codeBold;
    return row;
  }

  // Prints the table of one rate and tells whether it did; the caller uses the answer to decide on
  // a blank table.
  bool Section3(const std::string& rate) {
    const NDFL1PrevEmployer prev = Previous(rate);
    Ndfl116Data data;
    const bool got = Read(rate, data);
    // Previous-employer figures alone are enough to print the table. The blank rate is let through
    // under the newer rules, as it exists to print an empty form.
    if (!got && prev.Tax.empty() && prev.Base.empty() && !(rate.empty() && !older_)) return false;
    const TNdflTable t = NDFL1TableFigures(TNdflSection::Rate13, rate, data, prev, rules_);
    // Stored after the early return, so a rate that is not printed leaves no entry.
    results_[rate] = t.Result;

    w_.Para(kMid, "", 14, H("Раздел 3. Расчет налоговой базы и налога на доходы физического лица."_cp), true);
    w_.Para(kLeft, "", 14, H("(для доходов, облагаемых по ставке "_cp) + E(rate) + "%)");
    PreviousTable(rate, prev);

    const TRowLook head{.Left = 1};
    std::vector<TCell> header{{1687, H("Наименование (код)"_cp) + kBr + H("дохода"_cp), kMid, false, 12, kCentre}};
    header[0].Extra = "\\tx893\\tx993 ";
    for (int m = 0; m < 12; ++m) header.push_back({kEdges3[m + 1], H(kMonthNames[m]), kMid, false, 12, kCentre});
    header.push_back({10122, H("Итого"_cp), kMid, false, 12, kCentre});
    w_.Row(head, header);

    const TRowLook income{.Left = 1, .Height = 63};
    for (std::size_t r = 0; r < data.incomeCodes.size(); ++r) {
      std::vector<TCell> row = Row3(E(data.incomeCodes[r]), kMid, Escaped(Column(data.income, r), true),
                                    E(MoneyText(NDFL1RowTotal(data.income, r))), false);
      row[0].Bold = true;
      w_.Row(income, row);
    }

    const TRowLook grouped{.Left = 1};
    auto groupRows = [&](const StrList& codes, const std::string& label,
                         const std::function<std::vector<TCell>(std::size_t, int, const std::string&)>& make) {
      // Counts printed rows, not positions in the list: blank codes are skipped, and the first row
      // actually printed must be the one that opens the merged label cell.
      int n = 0;
      for (std::size_t r = 0; r < codes.size(); ++r) {
        if (StrTrim(codes[r]).empty()) continue;
        const int merge = n == 0 ? 1 : 2;
        std::vector<TCell> row = make(r, merge, n == 0 ? label : "");
        // The first row opens the merge and the second continues it, so each needs its own
        // definition; from the third on rows look like the second and reuse it.
        w_.Row(grouped, row, n < 2);
        ++n;
      }
    };
    groupRows(data.discountCodes, H("Вычеты, за исключением стандартных"_cp),
              [&](std::size_t r, int merge, const std::string& label) {
                return Group3(merge, label, E(StrTrim(data.discountCodes[r])), true,
                              Escaped(Column(data.discounts, r), true), E(MoneyText(NDFL1RowTotal(data.discounts, r))),
                              false);
              });

    w_.Row(grouped, Group3(1, H("Общая сумма доходов за минусом вычетов"_cp), H("за месяц"_cp), false,
                           Escaped(t.Net, true), E(MoneyText(NDFL1RowTotal(t.Net))), true));
    // The second row holds running figures, so its total is the year's net figure and not a sum of
    // the twelve cells.
    w_.Row(grouped,
           Group3(2, "", H("с начала года"_cp), false, Escaped(t.NetRun, true), E(MoneyText(t.NetYear)), true));

    groupRows(data.deductionCodes, H("Стандартные, социальные, имущественные вычеты (ст.218 НК РФ)"_cp),
              [&](std::size_t r, int merge, const std::string& label) {
                TMonths cells;
                const TMonths claimed = Column(data.deductions, r), taken = Column(data.deductionsTaken, r);
                // Each cell has two lines, the claimed amount above and the amount taken in bold
                // below, matching the two lines of the code cell.
                for (int m = 0; m < 12; ++m) cells[m] = E(MoneyText(claimed[m])) + kBr + B(E(MoneyText(taken[m])));
                return Group3(merge, label, E(StrTrim(data.deductionCodes[r])) + kBr + H("учтено"_cp), true, cells,
                              E(MoneyText(NDFL1RowTotal(claimed))) + kBr + B(E(MoneyText(NDFL1RowTotal(taken)))),
                              false);
              });
    TMonths runs;
    for (int m = 0; m < 12; ++m) runs[m] = E(MoneyText(t.ClaimedRun[m])) + kBr + B(E(MoneyText(t.TakenRun[m])));
    // The figures run from the start of the year, so December's cell serves as the total as well.
    std::vector<TCell> sum = Group3(0, H("Общая сумма"_cp), H("с начала года"_cp) + kBr + B(H("учтено"_cp)), false,
                                    runs, runs[11], false);
    // The total's text already has its lower line in bold; the cell's own bold would cover the
    // upper line too.
    sum.back().Bold = false;
    w_.Row(grouped, sum);

    const TRowLook tax{.Left = 1};
    // The first call must define the row, because the rows before it have the split label column.
    // The later ones reuse that definition, and leaving out the advance row does not disturb it.
    auto taxRow = [&](std::string_view label, const TMonths& cells, const std::string& total, bool bold,
                      bool define = false) {
      std::vector<TCell> row = Row3(H(label), kMid, cells, total, bold);
      w_.Row(tax, row, define);
    };
    TMonths base;
    for (int m = 0; m < 12; ++m) base[m] = B(E(MoneyText(t.Base[m])));
    taxRow("Налоговая база с начала года"_cp, base, E(t.Base[11]), false, true);
    taxRow("Налог исчисленный"_cp, Running(t.Tax), E(t.Tax[11]), false);
    if (t.HasAdvance) taxRow("Фиксированный авансовый платеж"_cp, AdvanceCells(t), AdvanceTotal(t), false);
    taxRow("Налог удержанный"_cp, Running(t.Withheld), E(t.Withheld[11]), true);
    taxRow("Долг по налогу за налогоплательщиком"_cp, Escaped(t.TaxpayerDebt), E(t.TaxpayerDebt[11]), false);
    taxRow("Долг по налогу за налоговым агентом"_cp, Escaped(t.AgentDebt), E(t.AgentDebt[11]), false);
    // This row and the next are left without amounts, with empty cells to be filled in by hand.
    taxRow("Сумма налога, преданная на взыскание в налоговый орган"_cp, {}, "", false);
    taxRow("Возвращена налоговым агентом излишне удержанная сумма налога"_cp, {}, "", false);
    w_.Empty();
    return true;
  }

  // ---- B: the deduction rights ----
  void Rights() {
    w_.Para(kLeft, "", 14, H("3. Право на стандартные налоговые вычеты:"_cp), true);
    w_.Para(kLeft, "", 14,
            H("3.1.Необлагаемый минимум дохода в размере: 3000 рублей - "_cp) + kBox + H(", 500 рублей - "_cp) + kBox +
                H(", 400 рублей - "_cp) + kBox + H(" - (в нужном поле проставить любой знак);"_cp));
    w_.ParaOpen(kLeft, ",10121", 14,
                H("основание для предоставления налогового вычета "_cp) + Field("", true) +
                    H("3.2.Расходы на содержание 1 ребенка в размере: 300 рублей - "_cp) + kBox +
                    H(" в размере 600 рублей - "_cp) + kBox + H(" - (в нужном поле проставить любой знак);"_cp) + kBr +
                    H("количество детей "_cp) + Field("", true));
    w_.ParaOpen(kLeft, ",3969,10121", 14,
                H("период действие вычета "_cp) + Field("") + H("основание для предоставления налогового вычета "_cp) +
                    Field("", true));
    w_.ParaOpen(kLeft, ",10121", 14,
                H("документы, подтверждающие статус вдовы (вдовца), одинокого родителя, опекуна или попечителя "_cp) +
                    Field("", true) + kBr);
    w_.Para(kLeft, "", 14, H("4. Право на налоговые вычеты, предусмотренные пп. 2, 3 ст. 221 НК РФ"_cp), true);
    w_.ParaOpen(kLeft, ",3969,10121", 14,
                H("вид вычета "_cp) + Field("") + H("основание для предоставления вычета "_cp) + Field("", true) + kBr);
  }

  // ---- E, E': sections 4 and 5 ----
  std::vector<TCell> Row45(const std::vector<int>& edges, const std::string& number, const std::string& label,
                           const TMonths& cells, const std::string& total, bool bold) {
    // The number and label are set at 5.5 points and the amounts at 6.5. The edges must be a
    // 15-entry list, as the months start at index 2.
    std::vector<TCell> row{{edges[0], number, kMid, false, 11, kTop}, {edges[1], label, kLeft, false, 11, kTop}};
    for (TCell& c : Amounts(edges, 2, cells, total, 13, bold)) row.push_back(std::move(c));
    return row;
  }
  void Header45(const std::vector<int>& edges, const TRowLook& look, std::string_view second) {
    std::vector<TCell> header{{edges[0], H("№"_cp), kMid, false, 11, kCentre},
                              {edges[1], H(second), kMid, false, 11, kCentre}};
    for (int m = 0; m < 12; ++m) header.push_back({edges[m + 2], H(kMonthNames[m]), kMid, false, 11, kCentre});
    header.push_back({edges[14], H("Итого"_cp), kMid, false, 11, kCentre});
    // The test compares addresses, not contents: it holds for the section 5 list itself, and
    // passing a copy of that list would lose the indent.
    if (&edges == &kEdges5) header[2].Extra = "\\fi-13 ";
    w_.Row(look, header);
  }
  // The rows from the base on; numbers from `first`: base, tax, (advance), withheld, debts, two empty rows.
  void TaxRows45(const std::vector<int>& edges, const TRowLook& look, int first, std::string_view baseLabel,
                 const TNdflTable& t) {
    // Section 4 starts at 2 and runs to 8, section 5 at 3 and runs to 9. The advance row shares
    // its number with the withheld row, so the numbers below stay the same whether it is printed
    // or not.
    auto n = [&](int k) { return IntToText(first + k); };
    TMonths base;
    for (int m = 0; m < 12; ++m) base[m] = E(t.Base[m]);
    // None of these rows writes a definition; the caller must have put one for the same edges
    // beforehand.
    w_.Row(look, Row45(edges, n(0), H(baseLabel), base, E(t.Base[11]), true), false);
    w_.Row(look, Row45(edges, n(1), H("Сумма налога исчисленная"_cp), Running(t.Tax), E(t.Tax[11]), false), false);
    if (t.HasAdvance)
      w_.Row(look, Row45(edges, n(2), H("Фиксированный авансовый платеж"_cp), AdvanceCells(t), AdvanceTotal(t), false),
             false);
    w_.Row(look, Row45(edges, n(2), H("Сумма налога удержанная"_cp), Running(t.Withheld), E(t.Withheld[11]), true),
           false);
    w_.Row(look,
           Row45(edges, n(3), H("Долг по налогу за налогоплательщиком"_cp), Escaped(t.TaxpayerDebt),
                 E(t.TaxpayerDebt[11]), false),
           false);
    w_.Row(look,
           Row45(edges, n(4), H("Долг по налогу за налоговым агентом"_cp), Escaped(t.AgentDebt), E(t.AgentDebt[11]),
                 false),
           false);
    w_.Row(look, Row45(edges, n(5), H("Сумма налога, переданная на взыскание в налоговый орган"_cp), {}, "", false),
           false);
    w_.Row(look,
           Row45(edges, n(6), H("Возвращена налоговым агентом излишне удержанная сумма налога"_cp), {}, "", false),
           false);
  }

  bool Section4(const std::string& rate) {
    const NDFL1PrevEmployer prev = older_ ? NDFL1PrevEmployer{} : Previous(rate);
    Ndfl116Data data;
    const bool got = Read(rate, data);
    const bool hasPrev = !prev.Tax.empty() || !prev.Base.empty();
    // Under the newer rules a named rate without register rows and without a previous tax or base
    // is skipped. The blank rate and the older rules go on to print an empty table.
    if (!got && !rate.empty() && !hasPrev && !older_) return false;
    const TNdflTable t = NDFL1TableFigures(TNdflSection::Dividends, rate, data, prev, rules_);
    results_[rate] = t.Result;

    std::string heading = H(
        "Раздел 4. Расчет налоговой базы и налога на доходы физического лица от долевого участия в деятельности организации (дивиденды)"_cp);
    if (!older_) {
      // Going through a number keeps the letter of the key "13d" out of the heading.
      if (!rate.empty()) heading += H(" Ставка "_cp) + IntToText(TextToInt(rate)) + "%";
      heading += ".";
    }
    w_.Heading(heading);
    if (hasPrev) PreviousTable(rate, prev);
    const TRowLook look;
    Header45(kEdges4, look, "Показатели"_cp);
    // Writes a definition without cells, since the heading row's cells are centred vertically and
    // these are not. All rows below rely on it.
    w_.Put(w_.Def(look, Row45(kEdges4, "", "", {}, "", false)));
    const std::string dividends = H("Сумма дивидендов, распределенная в пользу физического лица"_cp);
    if (data.incomeCodes.empty()) w_.Cells(Row45(kEdges4, "1", dividends, {}, "", false));
    // The income code gets a paragraph of its own inside the label cell, centred and at 13 points.
    // The paragraph reset also drops the table membership, so it is stated again there; without it
    // the text would fall out of the cell.
    for (std::size_t r = 0; r < data.incomeCodes.size(); ++r)
      w_.Cells(Row45(kEdges4, "1",
                     dividends + " " + kBr + "\\pard\\plain \\qc\\intbl " + "{\\b\\f62\\fs26 " +
                         E(data.incomeCodes[r]) + "}",
                     Escaped(Column(data.income, r)), E(NDFL1RowTotal(data.income, r)), false));
    for (std::size_t r = 0; r < data.discountCodes.size(); ++r)
      if (!StrTrim(data.discountCodes[r]).empty())
        w_.Cells(Row45(kEdges4, "", H("Вычет "_cp) + E(StrTrim(data.discountCodes[r])),
                       Escaped(Column(data.discounts, r)), E(NDFL1RowTotal(data.discounts, r)), false));
    TaxRows45(kEdges4, look, 2, "Облагаемая сумма дивидендов"_cp, t);
    w_.Empty();
    return true;
  }

  // Printed for every card, with or without data, so there is no answer to return.
  void Section5(const std::string& rate) {
    const NDFL1PrevEmployer prev = older_ ? NDFL1PrevEmployer{} : Previous(rate);
    Ndfl116Data data;
    Read(rate, data);
    const TNdflTable t = NDFL1TableFigures(TNdflSection::Rate35, rate, data, prev, rules_);
    results_[rate] = t.Result;

    w_.Para(kMid, "", 14, H("Раздел 5. Расчет налога с доходов, облагаемых по ставке "_cp) + E(rate) + "%.", true);
    if (!prev.Tax.empty() || !prev.Base.empty()) PreviousTable(rate, prev);
    const TRowLook look{.Height = 63, .Keep = false};
    Header45(kEdges5, look, "Наименование (код) дохода"_cp);
    const TRowLook rows{.Keep = false};
    // The heading row has a minimum height that the rows below do not want, hence a second
    // definition for them.
    w_.Put(w_.Def(rows, Row45(kEdges5, "", "", {}, "", false)));
    if (data.incomeCodes.empty()) w_.Cells(Row45(kEdges5, "1", H("Код дохода ______"_cp), {}, "", false));
    for (std::size_t r = 0; r < data.incomeCodes.size(); ++r)
      w_.Cells(Row45(kEdges5, "1", H("Код дохода "_cp) + B(E(data.incomeCodes[r])), Escaped(Column(data.income, r)),
                     E(NDFL1RowTotal(data.income, r)), false));
    const std::string prize = H(
        "Налоговый вычет, предусмотренный п.28 ст.217 НК РФ по выигрышам и призам в целях рекламы"_cp);
    int discounts = 0;
    for (std::size_t r = 0; r < data.discountCodes.size(); ++r)
      if (!StrTrim(data.discountCodes[r]).empty()) {
        ++discounts;
        w_.Cells(Row45(kEdges5, "2", prize + " " + B(E(StrTrim(data.discountCodes[r]))),
                       Escaped(Column(data.discounts, r)), E(NDFL1RowTotal(data.discounts, r)), false));
      }
    if (discounts == 0) w_.Cells(Row45(kEdges5, "2", prize, {}, "", false));
    TaxRows45(kEdges5, rows, 3, "Налоговая база (стр.1-стр.2)"_cp, t);
  }

  // ---- F: section 6 ----
  void Section6() {
    w_.Para(kMid, "", 14, H("Раздел 6. Общая сумма налога по итогам налогового периода."_cp), true);
    const TRowLook look;
    // open below, open at top and bottom, open above
    constexpr unsigned kOpenBelow = kRtfTop | kRtfLeft | kRtfRight, kSidesOnly = kRtfLeft | kRtfRight,
                       kOpenAbove = kRtfLeft | kRtfBottom | kRtfRight;
    auto h = [](int edge, std::string text, unsigned borders = kRtfBox) {
      TCell c{edge, std::move(text), kMid, false, 11, kCentre};
      c.Borders = borders;
      return c;
    };
    w_.Row({.Height = 212}, {h(1235, H("Показатели"_cp), kOpenBelow), h(10121, H("Общая сумма налога"_cp))});
    w_.Row(look,
           {h(1235, "", kSidesOnly), h(2510, H("Исчисленная"_cp), kOpenBelow), h(3784, H("Удержанная"_cp), kOpenBelow),
            h(6334, H("Долг по налогу"_cp)), h(7608, H("Передано на взыскание в налоговый орган"_cp), kOpenBelow),
            h(10121, H("По перерасчету за предшествующий налоговый период"_cp))});
    w_.Row(look,
           {h(1235, "", kOpenAbove), h(2510, "", kOpenAbove), h(3784, "", kOpenAbove),
            h(5059, H("За налогоплательщиком"_cp)), h(6334, H("За налоговым агентом"_cp)), h(7608, "", kOpenAbove),
            h(8883, H("Возвращено"_cp)), h(10121, H("Зачтено в счет налоговых обязательств отчетного года"_cp))});

    const std::vector<std::string> rates = NDFL1YearRates(rules_);
    std::vector<NDFL1RateResult> results;
    // The order must follow the list of rates, as the year's rows come back by position. A rate
    // without a printed table gets an empty result from the map here.
    for (const std::string& rate : rates) results.push_back(results_[rate]);
    const TNdflYear year = NDFL1YearFigures(results, rules_);
    auto cells = [&](std::string label, std::string c2, std::string c3, std::string c4, std::string c5, bool bold2,
                     bool bold4, bool bold5) {
      // The last three columns have no figures and stay empty in every row. The withheld amount is
      // bold throughout; the caller decides for the others.
      return std::vector<TCell>{{1235, std::move(label), kMid, false, 11, kTop},
                                {2510, std::move(c2), kRight, bold2, 14},
                                {3784, std::move(c3), kRight, true, 14},
                                {5059, std::move(c4), kRight, bold4, 14},
                                {6334, std::move(c5), kRight, bold5, 14},
                                {7608, "", kRight, false, 14},
                                {8883, "", kRight, false, 14},
                                {10121, "", kRight, false, 14}};
    };
    bool define = true;
    for (std::size_t i = 0; i < rates.size(); ++i) {
      const TNdflYearRow& row = year.Rows[i];
      const std::string label = rates[i] == "13d" ? S("13(дивиденды)"_cp) : rates[i];
      // the debt bold after an explanation, plain alone; the older build prints it plain
      const bool explained = !row.Explanation.empty();
      // The explanation belongs to one of the two debts; mine tells whether this cell is that one.
      // The other cell prints its amount alone.
      auto debt = [&](const std::string& value, bool mine) {
        if (!mine || !explained) return E(value);
        return E(row.Explanation) + (older_ ? E(value) : B(E(value)));
      };
      std::vector<TCell> line = cells(H("По ставке "_cp) + E(label) + "%", E(row.Computed), E(row.Withheld),
                                      debt(row.TaxpayerDebt, !row.ExplainsAgent),
                                      debt(row.AgentDebt, row.ExplainsAgent), false, false, false);
      // the dividends' label in 5 points: at 5.5 the line is wider than its
      // cell and breaks between ")" and "%"
      if (rates[i] == "13d") line[0].Size = 10;
      // One definition serves all rows including the totals; they differ in text and font, not in
      // geometry.
      w_.Row(look, line, define);
      define = false;
    }
    w_.Row(look,
           cells(H("Итого"_cp), E(year.Computed), E(year.Withheld), E(year.TaxpayerDebt), E(year.AgentDebt), !older_,
                 !older_, !older_),
           false);
  }

  // ---- G: section 7 ----
  void Section7() {
    w_.Para(kMid, "", 14,
            kBr + H("Раздел 7. Сведения о доходах, налогообложение которых осуществляется налоговыми органами"_cp),
            true);
    const TRowLook look{.Keep = false};
    std::vector<TCell> header{{1985, H("Код дохода"_cp), kMid, false, 11, kCentre}};
    header[0].Extra = "\\li34 ";
    for (int m = 0; m < 12; ++m) header.push_back({kEdges7[m + 1], H(kMonthNames[m]), kMid, false, 11, kCentre});
    header.push_back({10121, H("Итого"_cp), kRight, false, 11, kCentre});
    w_.Row(look, header);
    // A register without this callback gives an empty answer.
    const std::string answer = reg_.Rates ? reg_.Rates() : std::string();
    bool define = true;
    // Lists the income of the rates that have no table of their own, one row for each income code
    // with the rate beside it: code 1010 at rate 5 reads "1010 (5%)". Rates without register data
    // are passed over.
    for (const std::string& rate : NDFL1OtherRates(answer, rules_)) {
      Ndfl116Data data;
      if (!Read(rate, data)) continue;
      for (std::size_t r = 0; r < data.incomeCodes.size(); ++r) {
        std::vector<TCell> row{{1985, E(data.incomeCodes[r] + " (" + rate + "%)"), kMid, true, 13}};
        for (TCell& c : Amounts(kEdges7, 1, Escaped(Column(data.income, r)), E(NDFL1RowTotal(data.income, r)), 13))
          row.push_back(std::move(c));
        w_.Row(look, row, define);
        // Kept across the rates, so the definition is written once, by the first row that is
        // really printed.
        define = false;
      }
    }
  }

  // ---- H: section 8 ----
  void Section8() {
    w_.Para(kMid, "", 14, kBr + H("Раздел 8. Результаты перерасчета налога за предшествующие налоговые периоды"_cp),
            true);
    // The first title is empty because that column holds the row labels.
    const std::string_view titles[9] = {
        "",
        "Общая сумма доходов, включаемых в налоговую базу."_cp,
        "Общая сумма налоговых вычетов, исключаемых из налоговой базы"_cp,
        "Общая сумма доходов, включаемых в налоговую базу и уменьшенных на налоговые вычеты"_cp,
        "Сумма исчисленного налога"_cp,
        "Сумма удержанного налога"_cp,
        "Долг по налогу за налоговым агентом перед налогоплательщиком"_cp,
        "Долг по налогу за налогоплательщиком"_cp,
        "Сумма налога, переданная на взыскание в налоговый орган"_cp};
    const TRowLook look;
    std::vector<TCell> header;
    for (int i = 0; i < 9; ++i) header.push_back({kEdges8[i], H(titles[i]), kMid, false, 11, kTop});
    w_.Row(look, header);
    // Three pairs of lines, the figures as entered on an even row and as recalculated on the odd
    // one after it. Years and amounts are left open for filling in by hand.
    for (int r = 0; r < 6; ++r) {
      std::vector<TCell> row;
      for (int i = 0; i < 9; ++i) row.push_back({kEdges8[i], "", kMid, false, 11, i == 0 ? kTop : kCentre});
      row[0].Text = H(r % 2 == 0 ? "Отражено в налоговой карточке за ____ год"_cp
                                 : "Результаты перерасчета налога за ____ год"_cp);
      w_.Row(look, row, r == 0);
    }
  }

  // ---- I: the signature block ----
  void Signature() {
    w_.Para(kRight, "", 14, "", true);
    w_.Para(kLeft, "", 14, H("Сведения о предоставлении справок:"_cp));
    // The two stops serve both printed lines, since tabs start over after the line break.
    w_.ParaOpen(kLeft, ",3969,5160", 14,
                H("А) Налоговому органу о доходах: № справки "_cp) + Field("") + H("дата "_cp) + Field("") + kBr +
                    H("Б) Налогоплательщику о доходах: № справки "_cp) + Field("") + H("дата "_cp) + Field("", true));
    w_.ParaOpen(kLeft, ",6350,7640", 14,
                H("В) Налоговому органу о сумме задолженности, переданной на взыскание: № справки "_cp) + Field("") +
                    H("дата "_cp) + Field("", true));
    w_.Empty();
    w_.Para(kLeft, "", 14, H("Правильность заполнения налоговой карточки проверена:"_cp));
    w_.Empty();
    // Four underlined tabs draw the lines to sign on; the spaces between them are not underlined
    // and keep the lines apart.
    w_.Para(kLeft, ",1191,3175,6747,8732", 14,
            "{\\b\\ul \\tab }{\\b  }{\\b\\ul \\tab }{\\b  }{\\b\\ul \\tab }{\\b  }{\\b\\ul \\tab }");
    // The captions hang on centre stops below those lines: 2183, for example, is midway between
    // 1191 and 3175.
    w_.Para(kLeft, ",c596,c2183,c5160,c7740", 11,
            "\\tab " + H("(Дата)"_cp) + "\\tab " + H(" (Должность)"_cp) + "\\tab " + H(" (Фамилия, Имя, Отчество)"_cp) +
                "\\tab " + H(" (Подпись)"_cp));
    w_.Empty(11);
  }
};

}  // namespace

void NDFL1Write(TQzFile& f, const TNdfl1Card& card, const TNdfl1Person& person, const TNdfl1Register& reg,
                TNdflRules rules) {
  // A new writer for each card, so results of an earlier card cannot reach section 6 of this one.
  TCardWriter(f, card, person, reg, rules).Write();
}

}  // namespace karsen
