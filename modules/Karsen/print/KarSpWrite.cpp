/*
 * Writes the certificate's pages as RTF text straight into a TQzFile. KarSpWrite sets the order:
 * Page1, then for each half the rows of KarSpHalf through HalfPage, with PageLabel starting the
 * next page, and Page4 last. Most tables are described as TCell lists, which Row turns into a row
 * definition and cell paragraphs by way of RowDef and Table. Fixed wording passes through H, card
 * texts and figures through RtfEscape, before they enter a cell, because a TCell holds ready RTF.
 */
#include "modules/Karsen/print/KarSpWrite.h"

#include <string_view>
#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "platform/codepage.h"

namespace karsen {

namespace {

// the sides with a border
constexpr unsigned kAll = kRtfBox, kT = kRtfTop, kB = kRtfBottom, kR = kRtfRight;

// Edge is the position of the cell's right side in twips, counted across the row, so the edges of
// a row must ascend. Borders is a mask of the side constants, 0 for a cell without lines.
struct TCell {
  int Edge;
  std::string Text;  // ready RTF: hex escapes or escaped data
  int Merge = 0;     // 1 starts a vertical merge, 2 continues it
  unsigned Borders = kAll;
  int Align = 2;  // 0 left, 2 centre
  bool Bold = false;
};

struct TRowLook {
  int Gap = 57, Width = 0;
  bool Keep = false, Header = false;
  int Height = 0;
  int Left = 0;  // where the first cell's text begins; the row starts a gap before
};

void Put(TQzFile& f, const std::string& text) { f.WriteStr(text + "\r\n"); }

std::string Num(int n) { return IntToText(n); }

std::vector<TRtfCell> Table(const std::vector<TCell>& cells) {
  std::vector<TRtfCell> out;
  for (const TCell& c : cells) {
    out.push_back({.Edge = c.Edge,
                   .Merge = c.Merge,
                   .VAlign = 4,
                   .Text = c.Text,
                   .Align = c.Align,
                   .SetBold = c.Bold,
                   .Bold = true});
    out.back().Sides(c.Borders);
  }
  // Widths come last, when the whole row is known: edges 770 and 1906 counted from 0 give widths
  // 770 and 1136.
  RtfWidthsFromEdges(out, 0);
  return out;
}

std::string RowDef(const TRowLook& look, const std::vector<TCell>& cells) {
  return RtfRowDefinition({.Height = look.Height,
                           .Left = look.Left,
                           .Gap = look.Gap,
                           .Lead = "\\trwWidth" + Num(look.Width) + " ",
                           .Header = look.Header,
                           .HeaderAfterBorders = true,
                           .Trail = look.Keep ? "\\trkeepfollow " : ""},
                          Table(cells));
}

// A row: its definition unless it reuses the one before, each cell's
// paragraph, the row's end.
void Row(TQzFile& f, const TRowLook& look, const std::vector<TCell>& cells, bool define = true) {
  // An RTF row without its own definition takes the last one written, so define = false fits just
  // where look, edges and borders equal those of the row before.
  if (define) Put(f, RowDef(look, cells));
  for (const TRtfCell& c : Table(cells)) Put(f, RtfCellText(c));
  Put(f, "\\pard \\intbl {\\row }");
}

// Makes one boxed, centred cell per edge. Missing texts leave empty cells, so an empty list gives
// a blank row; texts beyond the last edge are ignored.
std::vector<TCell> Cells(const std::vector<int>& edges, const std::vector<std::string>& texts, bool bold = false) {
  std::vector<TCell> out;
  for (std::size_t i = 0; i < edges.size(); ++i)
    out.push_back({edges[i], i < texts.size() ? texts[i] : std::string(), 0, kAll, 2, bold});
  return out;
}

std::string H(std::string_view text) { return RtfHex(text); }

// The closing brace ends the group that RtfParaDef opened. \fs counts half-points, so \fs20 is 10
// pt.
void Paragraph(TQzFile& f, int align, const std::string& body) {
  Put(f, RtfParaDef(true, align, 0, 0, false) + "\\fs20 " + body + "\\par }");
}

// A right-aligned page break and the 8-pt label of the next page, with
// empty paragraphs after it in the same group.
void PageLabel(TQzFile& f, std::string_view label, int empties = 0) {
  std::string pars;
  for (int i = 0; i < empties; ++i) pars += "\\par ";
  Put(f, RtfParaDef(true, 1, 0, 0, false) + "\\fs20 \\page }{\\fs16 " + H(label) + "\\par " + pars + "}");
}

void Page1(TQzFile& f, const TKarSpCard& card) {
  Put(f, RtfParaDef(true, 2, 0, 0, false) + "\\b\\fs24 " + H("КАРТОЧКА-СПРАВКА"_cp) + "}{\\fs20 \\par }");

  const TRowLook heading{57, 15132};
  // b2, b3 and b4 are the border masks of the second to fourth cell. The third has a right side
  // alone, next to the boxed code cell; the first has no lines at all.
  struct THead {
    std::string c1, c2, c3, c4;
    unsigned b2, b3, b4;
  } const rows[] = {
      {"", "", "", H("КОДЫ"_cp), 0, kR, kAll},
      {"", "", H("Форма по ОКУД"_cp), "0504417", 0, kR, kAll},
      {H("Учреждение"_cp), "", H("поОКПО"_cp), "", kB, kR, kAll},
      {H("Структурное подразделение"_cp), RtfEscape(card.Department), "", "", kT | kB, kR, kAll},
      {H("Фамилия, имя, отчество"_cp), RtfEscape(card.Name), H("Табельный номер"_cp), RtfEscape(card.TabNumber),
       kT | kB, kR, kAll},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const THead& r = rows[i];
    // From the institution row on, the second cell holds a value and is bold; in the fourth column
    // just the personnel number, at i == 4, is bold.
    const bool values = i >= 2;
    Row(f, heading,
        {{2931, r.c1, 0, 0, 0, false},
         {11571, r.c2, 0, r.b2, 2, values},
         {13455, r.c3, 0, r.b3, 2, false},
         {15075, r.c4, 0, r.b4, 2, i == 4}});
  }
  Paragraph(f, 2, "");
  Paragraph(f, 2, "\\b " + H("Отметки о приеме на работу и переводах"_cp));

  const TRowLook hire{57, 15182, true};
  const std::vector<int> hireEdges = {770, 1906, 3780, 4914, 6048, 7182, 8316, 9450, 10585, 11720, 12855, 13990, 15125};
  // Edges here must also occur in hireEdges, or the heads drift from their columns: the first cell
  // ends at 1906 and covers the columns ending at 770 and 1906, and the last spans the eight
  // columns after 6048.
  Row(f, hire,
      {{1906, H("Приказ"_cp)},
       {3780, H("Наменование подразделения"_cp), 1},
       {4914, H("Должность"_cp), 1},
       {6048, H("Заработная плата"_cp), 1},
       {15125, H("Виды и суммы постоянных начислений заработной платы, надбавок, доплат и т.д."_cp)}});
  std::vector<TCell> second = Cells(hireEdges, {H("дата"_cp), H("номер"_cp)});
  // Continues the vertical merges that cells 1 to 3 of the row above started; their text stands
  // there, so it stays empty here.
  for (int i = 2; i <= 4; ++i) second[std::size_t(i)].Merge = 2;
  Row(f, hire, second);
  std::vector<std::string> numbers;
  for (int i = 1; i <= 13; ++i) numbers.push_back(Num(i));
  Row(f, {57, 15182}, Cells(hireEdges, numbers));
  Row(f, {57, 15182}, Cells(hireEdges, {}, true));
  Paragraph(f, 2, "");
  Paragraph(f, 2, "");

  const TRowLook leave{57, 15041, true};
  Row(f, leave,
      {{5628, H("Сведения об использовании отпусков"_cp)}, {14984, H("Виды и суммы постоянных удержаний"_cp)}});
  const std::vector<std::pair<int, std::string_view>> heads = {{2217, "приказ"_cp},
                                                               {3354, "за период"_cp},
                                                               {4491, "начало и конец"_cp},
                                                               {5628, "количество дней"_cp},
                                                               {8157, "документ (основание)"_cp},
                                                               {9294, "вид удержания"_cp},
                                                               {10432, "дата первого удержания"_cp},
                                                               {11570, "дата последнего удержания"_cp},
                                                               {12708, "размер удержания"_cp},
                                                               {13846, "в пользу кого удержано"_cp},
                                                               {14984, "адрес (расчетный счет)"_cp}};
  std::vector<TCell> leave2;
  for (std::size_t i = 0; i < heads.size(); ++i)
    leave2.push_back({heads[i].first, H(heads[i].second), i == 0 || i == 4 ? 0 : 1});
  Row(f, leave, leave2);
  const std::vector<int> leaveEdges = {1080, 2217,  3354,  4491,  5628,  7020, 8157,
                                       9294, 10432, 11570, 12708, 13846, 14984};
  std::vector<TCell> leave3 = Cells(leaveEdges, {H("дата"_cp), H("номер"_cp)});
  for (std::size_t i : {2u, 3u, 4u, 7u, 8u, 9u, 10u, 11u, 12u}) leave3[i].Merge = 2;
  leave3[5].Text = H("наименование"_cp);
  leave3[6].Text = H("дата и номер"_cp);
  Row(f, leave, leave3);
  // The numbers 1 to 13 of the first table fit again because leaveEdges also has 13 columns.
  Row(f, {57, 15041}, Cells(leaveEdges, numbers));
  Row(f, {57, 15041}, Cells(leaveEdges, {}, true));
  Paragraph(f, 2, "");
  PageLabel(f, "Форма0504417 с.2"_cp);
}

void HalfPage(TQzFile& f, const std::vector<TKarSpRow>& rows, bool first) {
  // January's figure column on page 2 holds "20000.00" only with page 3's
  // gap of 57, not 108; the table keeps its edges, 51 twips of each gap left
  // of the first cell
  const int g = 57;
  // A row starts a gap before Left, so page 2 begins at -51 - 57 = -108 and page 3 at 0 - 57 =
  // -57. The edges move by the same 51, so the first column spans 1728 twips on both: -108 to 1620
  // and -57 to 1671.
  const int left = first ? -51 : 0;
  const int shift = first ? 0 : 51;
  const std::vector<int> base = {1620, 2292, 3192,  4248,  5304,  6360,  7416,
                                 8472, 9528, 10584, 11640, 12696, 13753, 14810};
  std::vector<int> edges;
  for (int e : base) edges.push_back(e + shift);
  static constexpr std::string_view months[12] = {"Январь"_cp,   "Февраль"_cp, "Март"_cp,   "Апрель"_cp,
                                                  "Май"_cp,      "Июнь"_cp,    "Июль"_cp,   "Август"_cp,
                                                  "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};
  std::vector<TCell> top = {{edges[0], H("Наименование показателя"_cp), 1}, {edges[1], H("Код стро-ки"_cp), 1}};
  // A month's head covers its value and total columns, so it ends at the total's edge: edges[3]
  // for m = 0, edges[13] for m = 5.
  for (int m = 0; m < 6; ++m) top.push_back({edges[std::size_t(3 + 2 * m)], H(months[(first ? 0 : 6) + m])});
  Row(f, {g, 14918, true, true, 352, left}, top);
  std::vector<TCell> second = Cells(edges, {});
  second[0].Merge = second[1].Merge = 2;
  for (std::size_t i = 3; i < edges.size(); i += 2) second[i].Text = H("итого"_cp);
  Row(f, {g, 14918, true, true, 0, left}, second);
  std::vector<std::string> numbers;
  for (int i = 1; i <= 14; ++i) numbers.push_back(Num(i));
  Row(f, {g, 14918, false, true, 0, left}, Cells(edges, numbers));
  // The value rows share look, edges and borders, so one definition serves them. The first must
  // still write it, because the number row above is marked as a header.
  bool defined = false;
  for (const TKarSpRow& r : rows) {
    // Name and line code fill the first two of the 14 columns, the twelve values of KarSpHalf the
    // rest.
    std::vector<std::string> texts = {RtfEscape(r.Name), r.LineCode};
    for (const std::string& v : r.Values) texts.push_back(RtfEscape(v));
    Row(f, {g, 14918, false, false, 0, left}, Cells(edges, texts, true), !defined);
    defined = true;
  }
  Paragraph(f, 3, "");
}

void Page4(TQzFile& f) {
  // The box is 12708 - 1800 = 10908 twips wide; Left adds the gap of 108 because the row starts a
  // gap before its text.
  Put(f, RtfRowDefinition({.Left = 1800 + 108, .Gap = 108}, {{.Edge = 12708, .Width = 10908, .VAlign = 4}}));
  Put(f, RtfParaDef(true, 2, 0, 0, true) + "\\fs40 " + H("МЕСТО ДЛЯ ПОДКЛЕЙКИ РАСЧЕТНЫХ ЛИСТОВ"_cp) + "\\cell }");
  Put(f, "\\pard \\intbl {\\row }");
  Put(f, RtfParaDef(true, 2, 0, 0, false) + "\\fs16 \\par }");
}

}  // namespace

void KarSpWrite(TQzFile& f, const TKarSpCard& card, const TKarSpCollect& figures,
                const std::function<std::string(const std::string& code)>& codeName) {
  Page1(f, card);
  auto names = [&](const std::vector<TKarSpCode>& table) {
    std::vector<std::string> out;
    // Without a codeName the names are empty, and a row's label ends with the hyphen after its
    // code.
    for (const TKarSpCode& c : table) out.push_back(codeName ? codeName(c.Code) : std::string());
    return out;
  };
  int line = 1;
  std::vector<std::string> carry;
  // January to June must go first: that pass advances line and fills carry, which the second pass
  // reads.
  for (const bool first : {true, false}) {
    const std::vector<std::string> accruals = names(figures.Accruals), deductions = names(figures.Deductions);
    HalfPage(f, KarSpHalf(figures, first, line, accruals, deductions, carry), first);
    if (first) PageLabel(f, "Форма0504417 с.3"_cp);
    else PageLabel(f, "Форма 0504417 с.4"_cp, 27);
  }
  Page4(f);
}

}  // namespace karsen
