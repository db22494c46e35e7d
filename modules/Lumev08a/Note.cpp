/*
 * Writes the calculation sheet as RTF text straight into a file. WriteDocument fixes the order:
 * prolog, heading, months table, accruals, deductions, the amount's line and the signature, and a
 * last brace closing the one Prolog opened. The tables describe their cells with Cap, Val and
 * Empty and pass them to TWriter::Row, which turns them into definitions and contents. Values are
 * held by pointer until their row is written, so the model must stay unchanged meanwhile.
 */
#include "modules/Lumev08a/Documents.h"

#include <array>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace lumev08 {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// Shared by the body paragraphs and the stylesheet. CellPara spells out its own copy because
// \intbl stands in the middle of it.
constexpr std::string_view kParaWords = "\\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0";
// Font sizes count half points, so \fs24 is 12 points; 1049 is Russian. The closing space ends the
// last control word and is not printed.
constexpr std::string_view kLangRu = "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 ";
// Has no closing space, so each user adds one; otherwise the text after it would run into the
// control word.
constexpr std::string_view kValueLang = "\\lang1033\\langfe1049\\langnp1033";

enum class A { Left, Centre, Right, Justified };
std::string_view AlignWord(A a) {
  // Justified leaves the switch for the last return, so the function yields a word on every path.
  switch (a) {
    case A::Left: return "\\ql";
    case A::Centre: return "\\qc";
    case A::Right: return "\\qr";
    case A::Justified: break;
  }
  return "\\qj";
}

// \plain resets the character format, which is why size and language follow here. BodyPara has no
// \plain and leaves them as they are.
std::string FirstPara(A a) {
  return "\\pard\\plain " + std::string(AlignWord(a)) + std::string(kParaWords) + "\\itap0 " + std::string(kLangRu);
}
std::string BodyPara(A a) { return "\\pard " + std::string(AlignWord(a)) + std::string(kParaWords) + "\\itap0 "; }
std::string CellPara(A a) {
  // \intbl makes the paragraph part of a table row; without it the cell's text would fall outside
  // the table.
  return "\\pard " + std::string(AlignWord(a)) +
         "\\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 ";
}

// The character groups' opening words.
enum class G { Caption8, Caption8Bold, Caption7, Text10, Text10Bold, Heading, Value };
// Sizes are half points: \fs16 is 8 points, \fs14 is 7 and \fs20 is 10. The brace opened here must
// be closed by the caller, as Fixed, Held and Row do.
std::string Open(G g) {
  switch (g) {
    case G::Caption8: return "{\\fs16 ";
    case G::Caption8Bold: return "{\\b\\fs16 ";
    case G::Caption7: return "{\\fs14 ";
    case G::Text10: return "{\\fs20 ";
    case G::Text10Bold: return "{\\b\\fs20 ";
    case G::Heading: return "{\\b\\fs20\\ul ";
    case G::Value: break;
  }
  return "{\\b\\fs20" + std::string(kValueLang) + " ";
}

enum class RowFormat { A, B, C, D, E };
constexpr std::string_view kRowBorders =
    "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
    "\\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ";
// A and B keep a row on one page; B and C have a fixed width, A and D an automatic one; E is the
// signature table with wider cell gaps. The left offset plus the width gives the last cell's right
// edge: -57 + 10144 = 10087 for B and C, -108 + 10368 = 10260 for E.
std::string RowWords(RowFormat f) {
  if (f == RowFormat::E)
    return "\\trowd \\trgaph108\\trleft-108" + std::string(kRowBorders) +
           "\\trftsWidth3\\trwWidth10368\\trautofit1\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3 ";
  const bool keep = f == RowFormat::A || f == RowFormat::B;
  const bool wide = f == RowFormat::B || f == RowFormat::C;
  return std::string("\\trowd \\trgaph57\\trleft-57") + (keep ? "\\trkeep" : "") + std::string(kRowBorders) +
         (wide ? "\\trftsWidth3\\trwWidth10144" : "\\trftsWidth1") + "\\trpaddl57\\trpaddr57\\trpaddfl3\\trpaddfr3 ";
}

using M = TRtfMerge;
// Borders of a cell, top, left, bottom, right.
constexpr unsigned T = kRtfTop, L = kRtfLeft, B = kRtfBottom, R = kRtfRight, All = kRtfBox, NoBorder = 0;

// One cell: its right edge and width, merge, borders, alignment, and what
// it holds: a fixed Cyrillic caption in its group, a value, or nothing.
struct TCell {
  // Both in twips, and they have to agree: an edge is the edge before it plus the cell's width. In
  // the months table -57 + 944 = 887, then 887 + 1333 = 2220.
  int Edge = 0, Width = 0;
  M Merge = M::None;
  unsigned Borders = All;
  A Align = A::Left;
  G Group = G::Value;
  std::string Fixed;                  // 1251 text, hex-escaped
  // Not owned: the string must live until Row has written the cell. Null means that Fixed is
  // written, and an empty Fixed gives an empty cell.
  const std::string* Text = nullptr;  // a value, escaped on its own line
};

// Defines a single cell; Row joins these definitions from left to right, in the order in which it
// later writes the contents.
std::string CellWords(const TCell& c) {
  TRtfCell cell = RtfCellAt({c.Edge, c.Borders, c.Merge}, 4);
  cell.Width = c.Width;
  return RtfCellDefs({cell}, kRtfCellWordsTyped);
}

// Keeps only a reference, so the file must outlive the writer. Nothing is gathered here and no
// write is checked; a failure shows only in the file's own error bits.
class TWriter {
 public:
  explicit TWriter(TQzFile& f) : f_(f) {}
  // Fixed RTF, ending its line.
  void Put(std::string_view rtf) {
    f_.WriteStr(rtf);
    // RTF readers skip line ends in the text, so this breaks no paragraph, but it does end a
    // control word standing last on the line.
    f_.WriteStr(kCrLf);
  }
  // A value on a line of its own.
  void Value(std::string_view text) { Put(RtfEscape(text)); }
  // A group holding fixed Cyrillic text.
  void Fixed(G g, std::string_view text, std::string_view tail = "}") {
    // The tail must close the group that Open began; a caller passes "\par }" to end the paragraph
    // inside the same group.
    Put(Open(g) + RtfHex(text) + std::string(tail));
  }
  // A group holding a value (`before`: fixed text ahead of it inside the group).
  void Held(G g, const std::string& text, std::string_view before = {}, std::string_view after = {}) {
    // The group stays open over three writes, so the value is alone on its line and `after`, such
    // as "\cell ", still has the value's format.
    Put(Open(g) + std::string(before));
    Value(text);
    Put(std::string(after) + "}");
  }

  // A row: its definition when it leads, its cells, its row end.
  void Row(RowFormat f, bool lead, const std::vector<TCell>& cells, bool valueLang, bool signature = false) {
    // Built for every row, since it is repeated in the row-end group. The lead flag only decides
    // whether it also stands ahead of the cells.
    std::string def = RowWords(f);
    for (const TCell& c : cells) def += CellWords(c);
    if (lead) Put(def);
    // Each defined cell needs its \cell here, also an empty or merged one; a missing one would
    // shift the later contents to the left.
    for (const TCell& c : cells) {
      Put(CellPara(c.Align));
      if (c.Text) {
        Held(c.Group, *c.Text, {}, "\\cell ");
      } else {
        Put(Open(c.Group) + RtfHex(c.Fixed) + "\\cell }");
      }
    }
    Put(CellPara(A::Left));
    // A signature row ends in plain 10 point text, and valueLang then has no effect.
    const std::string open = signature ? "{\\fs20 " : "{\\b\\fs20" + std::string(valueLang ? kValueLang : "") + " ";
    Put(open + def + "\\row }");
  }

 private:
  TQzFile& f_;
};

std::string FontTable() {
  std::string s = "{\\fonttbl";
  // \deff0 in Prolog makes this font the one for text that names no other; its character set 204
  // is Cyrillic. The rest are the same typeface for other character sets.
  s += RtfFontEntry(0, "roman", 204, 2, "Times New Roman", "02020603050405020304");
  const std::pair<int, std::pair<int, std::string_view>> fonts[] = {
      {32, {0, ""}},         {30, {238, " CE"}},       {33, {161, " Greek"}},
      {34, {162, " Tur"}},   {35, {177, " (Hebrew)"}}, {36, {178, " (Arabic)"}},
      {37, {186, " Baltic"}}};
  for (const auto& [number, font] : fonts)
    s += RtfFontEntry(number, "roman", font.first, 2, "Times New Roman" + std::string(font.second));
  return s + "}";
}

void Prolog(TWriter& w) {
  // Opens the group around the whole document, which WriteDocument closes at the very end. Code
  // page 1251 here is what gives the escaped Cyrillic bytes their letters.
  w.Put("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\\deflangfe1049");
  w.Put(FontTable());
  w.Put("{\\colortbl;" + RtfColours() + "\\red255\\green255\\blue255;}");
  w.Put("{\\stylesheet{\\ql " + std::string(kParaWords) + "\\itap0 " + std::string(kLangRu) +
        "\\snext0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}");
  w.Put("{\\info{\\vern8269}}");
  // A4 in twips; the side margins leave 11906 - 1080 - 850 = 9976 for the text.
  w.Put("\\paperw11906\\paperh16838\\margl1080\\margr850\\margt539\\margb1134 ");
  w.Put("\\deftab708\\widowctrl\\ftnbj\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul"
        "\\lytprtmet\\hyphcaps0\\formshade\\horzdoc\\dgmargin\\dghspace180\\dgvspace180\\dghorigin1080"
        "\\dgvorigin539\\dghshow1\\dgvshow1\\jexpand\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot"
        "\\bdrrlswsix\\nolnhtadjtbl\\oldas\\fet0");
  w.Put("\\sectd \\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectlinegrid360\\sectdefaultcl ");
}

TCell Cap(int edge, int width, std::string_view text, M merge = M::None, G g = G::Caption8, A a = A::Centre,
          unsigned borders = All) {
  return {edge, width, merge, borders, a, g, std::string(text), nullptr};
}
TCell Val(int edge, int width, const std::string& text, A a, M merge = M::None, unsigned borders = All) {
  // Takes the address of the text, so a cell that is kept in a variable or a vector needs a string
  // that outlives it.
  return {edge, width, merge, borders, a, G::Value, {}, &text};
}
TCell Empty(int edge, int width, A a = A::Left, M merge = M::None, unsigned borders = All, G g = G::Value) {
  return {edge, width, merge, borders, a, g, {}, nullptr};
}

void Months(TWriter& w, const TCardModel& m, std::array<std::string, 12>& years, std::array<std::string, 12>& names) {
  // M::First starts a cell that the next rows carry on with M::Continued at the same edge, so tall
  // captions span both head rows. "Количество" is 2912 wide to cover the two columns of 1456 below
  // it.
  w.Row(RowFormat::A, true,
        {Cap(2220, 2277, "Расчетный  период"_cp),
         Cap(4020, 1800, "Выплаты, учитываемые при исчислении среднего заработка, руб"_cp, M::First),
         Cap(5159, 1139, "Коэффициент"_cp, M::First), Empty(5699, 540, A::Centre, M::First, L | B | R, G::Caption8),
         Cap(8611, 2912, "Количество"_cp), Cap(10067, 1456, "Средний (дневной) (часовой) заработок, руб"_cp, M::First)},
        false);
  w.Row(RowFormat::A, true,
        {Cap(887, 944, "год"_cp), Cap(2220, 1333, "Месяц"_cp),
         Empty(4020, 1800, A::Centre, M::Continued, All, G::Caption8),
         Empty(5159, 1139, A::Centre, M::Continued, All, G::Caption8),
         Empty(5699, 540, A::Centre, M::Continued, All, G::Caption8),
         Cap(7155, 1456, "Календарных дней расчетного периода"_cp), Cap(8611, 1456, "Часов расчетного периода"_cp),
         Empty(10067, 1456, A::Centre, M::Continued, All, G::Caption8)},
        false);
  for (int i = 0; i < 12; ++i) {
    const TMonthRow& r = m.Rows[std::size_t(i)];
    // ButtonK is split at its dot: "3.2008" gives the year "2008" and the name of month 3. The
    // results go into the caller's arrays because the cells only point to them.
    years[std::size_t(i)] = StrAfterChar(r.ButtonK, '.');
    names[std::size_t(i)] = MonthName(TextToInt(StrBeforeChar(r.ButtonK, '.')));
    // The average fills one cell merged over the first two month rows. The third row draws the
    // line below it, and the later rows keep only the left border, so the column looks open.
    TCell last = i == 0   ? Val(10067, 1456, m.EditSped, A::Centre, M::First)
                 : i == 1 ? Empty(10067, 1456, A::Left, M::Continued)
                 : i == 2 ? Empty(10067, 1456, A::Left, M::None, T | L)
                          : Empty(10067, 1456, A::Left, M::None, L);
    // The last cell differs in the first three rows and is the same from the fourth on, so the
    // definition ahead of the fourth row also serves the eight after it.
    w.Row(RowFormat::A, i < 4,
          {Val(887, 944, years[std::size_t(i)], A::Left), Val(2220, 1333, names[std::size_t(i)], A::Left),
           Val(4020, 1800, r.EditCorr, A::Right), Val(5159, 1139, r.EditK, A::Right),
           Empty(5699, 540, A::Left, M::Continued), Val(7155, 1456, r.EditT, A::Right), Empty(8611, 1456), last},
          true);
  }
  // Ends the narrow merged column that began in the head: this last part has no bottom border. The
  // caption is 944 + 1333 = 2277 wide, over year and month.
  w.Row(RowFormat::A, true,
        {Cap(2220, 2277, "ИТОГО"_cp, M::None, G::Text10Bold, A::Right), Val(4020, 1800, m.LabelCorrSum, A::Right),
         Empty(5159, 1139), Empty(5699, 540, A::Left, M::Continued, T | L | R), Val(7155, 1456, m.Label22, A::Right),
         Empty(8611, 1456), Empty(10067, 1456, A::Left, M::None, L)},
        true);
}

void Accruals(TWriter& w, const TCardModel& m) {
  // The head cells must add up to the columns below: 4480 + 4531 + 1133 = 10144, where 4480 is
  // 1132 + 2216 + 1132 and 4531 is 1132 + 2266 + 1133.
  w.Row(RowFormat::B, true, {Cap(10087, 10144, "НАЧИСЛЕНО"_cp, M::None, G::Caption8Bold)}, true);
  w.Row(RowFormat::B, true,
        {Cap(4423, 4480, "за     месяц (текущий)"_cp), Cap(8954, 4531, "за     месяц (будущий)"_cp),
         Cap(10087, 1133, "всего, руб"_cp, M::First, G::Caption8Bold)},
        false);
  w.Row(RowFormat::B, true,
        {Cap(1075, 1132, "количество календарных дней отпуска"_cp, M::First),
         Cap(3291, 2216, "сумма за отпуск, руб"_cp), Cap(4423, 1132, "другие начисления"_cp, M::First),
         Cap(5555, 1132, "количество календарных дней отпуска"_cp, M::First),
         Cap(7821, 2266, "сумма за отпуск, руб"_cp), Cap(8954, 1133, "другие начисления"_cp, M::First),
         Empty(10087, 1133, A::Centre, M::Continued, All, G::Caption8)},
        false);
  w.Row(RowFormat::B, true,
        {Empty(1075, 1132, A::Centre, M::Continued, All, G::Caption8), Cap(2391, 1316, "из фонда оплаты труда"_cp),
         Empty(3291, 900, A::Centre, M::None, All, G::Caption8),
         Empty(4423, 1132, A::Centre, M::Continued, All, G::Caption8),
         Empty(5555, 1132, A::Centre, M::Continued, All, G::Caption8), Cap(6688, 1133, "из фонда оплаты труда"_cp),
         Empty(7821, 1133, A::Centre, M::None, All, G::Caption8),
         Empty(8954, 1133, A::Centre, M::Continued, All, G::Caption8),
         Empty(10087, 1133, A::Centre, M::Continued, All, G::Caption8)},
        false);
  for (int j = 0; j < 5; ++j) {
    const TPayLine& l = m.Lines[std::size_t(j)];
    // Days and amount go into the columns of the current month and the other seven stay empty; the
    // line's code and name are not printed. All five rows have the same cells, so the middle three
    // go without a leading definition.
    w.Row(RowFormat::C, j == 0 || j == 4,
          {Val(1075, 1132, l.EditD, A::Right), Val(2391, 1316, l.EditSym, A::Right), Empty(3291, 900),
           Empty(4423, 1132), Empty(5555, 1132), Empty(6688, 1133), Empty(7821, 1133), Empty(8954, 1133),
           Empty(10087, 1133)},
          false);
  }
}

void Deductions(TWriter& w, const TCardModel& m) {
  w.Row(RowFormat::A, true,
        {Cap(8861, 8918, "УДЕРЖАНО, руб."_cp, M::None, G::Caption8Bold),
         Cap(10135, 1274, "Причитается к выплате, руб"_cp, M::First)},
        false);
  // Eight equal columns of 1274, from -57 + 1274 = 1217 to 1217 + 7 × 1274 = 10135. The head's
  // first cell covers seven of them: 7 × 1274 = 8918.
  constexpr int kEdges[8] = {1217, 2491, 3765, 5039, 6313, 7587, 8861, 10135};
  std::vector<TCell> names, sums;
  for (int j = 0; j < 5; ++j) {
    // Name and amount of a deduction share an edge, so they stand one above the other. These cells
    // point into the model, which outlives both vectors.
    names.push_back(Val(kEdges[j], 1274, m.Deductions[std::size_t(j)].EditNud, A::Centre));
    sums.push_back(Val(kEdges[j], 1274, m.Deductions[std::size_t(j)].EditUS, A::Centre));
  }
  names.push_back(Empty(kEdges[5], 1274, A::Centre));
  names.push_back(Cap(kEdges[6], 1274, "всего"_cp));
  // Carries on the "Причитается к выплате" cell begun in the head row, so its edge and width must
  // match that one.
  names.push_back(Empty(kEdges[7], 1274, A::Centre, M::Continued));
  for (int k = 5; k < 8; ++k) sums.push_back(Empty(kEdges[k], 1274));
  w.Row(RowFormat::A, true, names, false);
  w.Row(RowFormat::D, true, sums, false);
  std::vector<TCell> blank;
  for (int edge : kEdges) blank.push_back(Empty(edge, 1274));
  // Three blank rows below the amounts; only the last has its definition ahead of the cells.
  for (int r = 4; r <= 6; ++r) w.Row(RowFormat::D, r == 6, blank, false);
}

void Signature(TWriter& w) {
  // The line to sign on is the bottom border of the empty middle cell, and the caption row below
  // draws the same line as its top border. The other cells have no borders.
  w.Row(RowFormat::E, true,
        {Cap(3289, 3397, "Бухгалтер"_cp, M::None, G::Text10Bold, A::Right, NoBorder),
         Empty(5940, 2651, A::Justified, M::None, B, G::Text10),
         Empty(10260, 4320, A::Centre, M::None, NoBorder, G::Text10)},
        false, true);
  w.Row(RowFormat::E, true,
        {Empty(3289, 3397, A::Centre, M::None, NoBorder, G::Text10),
         Cap(5940, 2651, "(личная подпись)"_cp, M::None, G::Caption7, A::Centre, T),
         Cap(10260, 4320, "(расшифровка подписи)"_cp, M::None, G::Caption7, A::Centre, NoBorder)},
        false, true);
}

}  // namespace

std::string DocumentFile(const TQzHeadVarItem& c) {
  // For 2008 and month 3 the name ends in "Brenik0803.rtf". It holds nothing of the person, so
  // each document of the same month goes to the same file.
  return c.PathData + "Brenik" + StrRight(StrPadLeft(IntToText(c.Year), '0', 4), 2) +
         StrPadLeft(IntToText(c.Month), '0', 2) + ".rtf";
}

void WriteDocument(TQzFile& file, const TCardModel& m) {
  TWriter w(file);
  Prolog(w);
  w.Put(RtfSectionLevels());
  // the heading
  w.Put(FirstPara(A::Left));
  w.Fixed(G::Text10, "Таб.номер "_cp);
  w.Held(G::Heading, m.EditTn, {}, " ");
  w.Fixed(G::Text10, "Фамилия И.О."_cp);
  // Open already ends in the space that closes its control word, so this further space is printed,
  // underlined, ahead of the name.
  w.Held(G::Heading, m.EditFio, " ");
  w.Put("{\\fs20" + std::string(kValueLang) + " \\par }");
  w.Put("{\\fs20 \\par \\par }");
  w.Fixed(G::Text10Bold, "Расчет оплаты отпуска"_cp, "\\par }");
  std::array<std::string, 12> years, names;
  Months(w, m, years, names);
  // This paragraph has no \intbl and so ends the months table; without it the next table's rows
  // would join on directly.
  w.Put(BodyPara(A::Left) + Open(G::Value) + "\\par \\par }");
  Accruals(w, m);
  w.Put(BodyPara(A::Left) + Open(G::Text10Bold) + "\\par }");
  Deductions(w, m);
  // the amount's line
  w.Put(BodyPara(A::Left) + Open(G::Text10Bold) + "\\par \\par }");
  w.Fixed(G::Text10, "К выплате сумма "_cp);
  w.Held(G::Heading, std::string("сумма прописью"_cp), std::string(kValueLang) + " ");
  w.Put("{\\b\\fs20\\ul \\par }");
  w.Put(BodyPara(A::Centre));
  w.Fixed(G::Caption8, "(прописью)"_cp, "\\par }");
  w.Put(BodyPara(A::Justified));
  w.Fixed(G::Text10,
          std::string("по платежной ведомости(расходному ордеру) № ___________от \"___\""_cp) + std::string(23, ' ') +
              std::string("года"_cp),
          "\\par \\par }");
  Signature(w);
  w.Put(BodyPara(A::Justified) + "{\\fs20 \\par }");
  // Closes the group opened by Prolog's first line; it must be the last thing written.
  w.Put("}");
}

bool DocumentPrint(const TLumevItem& c, const TCardModel& m) {
  const std::string name = DocumentFile(c);
  // The writer is passed as a callback that refers to m, and the result of QzDocumentPrint is
  // returned as it is.
  return QzDocumentPrint(
      name, c.PrnApp, [&](TQzFile& f) { WriteDocument(f, m); },
      std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

}  // namespace lumev08
