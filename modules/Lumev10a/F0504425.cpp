// Form 0504425: three A4 landscape sheets in Calibri (font 37), the tables
// starting 108 twips left of the margin with a gap of 108. Sheet 2 follows
// sheet 1 wherever it ends; only sheet 3 starts a page.
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Lumev10a/Documents.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/Lumev10a/Rtf.h"
#include "modules/common/QzAmounts.h"
#include "modules/common/QzRtfFrame.h"
#include "modules/common/documents/Earnings.h"
#include "modules/common/settings/IniDUse.h"
#include "platform/codepage.h"

namespace lumev10 {

namespace {

using A = TAlign;
using M = TMerge;

// The same 37 is spelled out as a literal in Prolog, in the font table entry, in \deff37 and in
// the Normal style's \f37, so a new number has to be changed in all of those places together.
constexpr int kFont = 37;
constexpr std::string_view kBold = "\\b", kBoldUnderlined = "\\b\\ul", kUnderlined = "\\ul";
constexpr std::string_view kFree = "X";  // a free deduction column; also the Latin "X" of lines 10 and 11

// The records of a record file after its header, each read one; skipped
// when unreadable. False when the file did not open (the library's open
// told the user).
template <class Take>
bool EachRecord(const std::string& name, Take take) {
  // The result tells only whether the file opened: it is true as well when records were skipped or
  // when take stopped the walk. Callers that need more, such as Form0504425Amounts, carry it out
  // through variables their lambda captures.
  TQzBase base;
  base.Assign(name);
  if (!base.BaseOpen()) return false;
  // Record 1 is the header, so the walk stands on it and moves on once before the first read. A
  // file with nothing after its header never calls take.
  for (bool more = base.RecordGo(1) && base.RecordNext(); more; more = base.RecordNext()) {
    if (!base.RecordRead()) {
      base.Error.Clear();
      continue;
    }
    // A false from take ends the walk early, by break and not by return, so that the base is still
    // closed below.
    if (!take(base)) break;
  }
  base.Error.Clear();
  base.BaseClose();
  return true;
}

// A totals line of the person that is not this calculation's: its code trimmed.
bool OthersLine(TQzBase& b, const TCalcModel& m, std::string& code) {
  // The trimmed code goes out through the parameter even when the answer is false, so callers use
  // it only after a true. The person's code is compared as the field holds it, without trimming.
  code = StrTrim(b.FieldGet("НАЧ"_cp, ""));
  if (b.FieldGet("КОД"_cp, "") != m.KKarsen || code.empty()) return false;
  // With LabelCod "12" the lines marked "ОТ_12" are left out. The form adds this calculation's pay
  // from EditItN itself, so counting its stored lines too would put the same money into the totals
  // twice.
  return b.FieldGet("КВЕД"_cp, "") != std::string("ОТ_"_cp) + m.LabelCod;
}

// Adds two amount texts and rounds the sum to two decimals. A column still holding the free mark
// counts as zero, so "X" plus "150.5" gives "150.50".
std::string Plus(std::string_view a, std::string_view b) { return NumToText(2, TextToNum(a) + TextToNum(b)); }

// A line into the first column that is free or holds its caption (the last
// column compared only when `compareLast`); else joined onto the last one.
template <std::size_t N>
void Spread(std::array<std::string, N>& captions, std::array<std::string, N>& amounts, bool compareLast,
            const std::string& caption, const std::string& amount) {
  // Columns fill from the left, so reaching a free one proves that no later column holds the
  // caption. With three columns, captions A, B, C take one each, a second B adds to column 2, and
  // a fourth caption D turns column 3 into "C D" with both amounts summed. From then on "C D"
  // matches neither C nor D, so further lines of either are joined on as well.
  for (std::size_t i = 0; i < N; ++i) {
    if (captions[i] == kFree) {
      captions[i] = caption;
      // A column's first amount is kept as the text the record holds; only amounts added to it
      // later pass through Plus and come out with two decimals.
      amounts[i] = amount;
      return;
    }
    if (captions[i] == caption && (i + 1 < N || compareLast)) {
      amounts[i] = Plus(amounts[i], amount);
      return;
    }
  }
  // Reached when no column is free and none matches. The caption is appended even if the last
  // column already holds the same one and compareLast is false; the amount is added either way, so
  // the columns together still carry every line.
  captions[N - 1] += " " + caption;
  amounts[N - 1] = Plus(amounts[N - 1], amount);
}

struct TSettings {
  std::string Firm, Post, Accountant, Chief;
};

// The four texts stay empty when Init.qzb does not open or has no readable record under the
// settings' name; the form is then printed with blanks in their places.
TSettings SettingsOf(const TLumevItem& c) {
  TSettings s;
  TQzBase base;
  base.Assign(c.PathData + "Init.qzb");
  if (!base.BaseOpen()) return s;
  TDatabaseIni ini;
  if (base.RecordGo(1) && base.RecordFind(kQzFieldCode, ini.Name) && base.RecordRead()) {
    ini.ReadFields(base);
    // The values are assigned by position, so their order has to follow the members of TSettings:
    // firm, post, accountant, chief.
    s = {ini.Text("ПРД"_cp), ini.Text("ДЗП"_cp), ini.Text("ФЗП"_cp), ini.Text("ФБХ"_cp)};
  }
  base.Error.Clear();
  base.BaseClose();
  return s;
}

std::string DepartmentOf(const TLumevItem& c, const TCalcModel& m) {
  std::string name;
  EachRecord(QzMonthFile(c.PathData, c.Year, "Parvis", c.Month, ".QzB"), [&](TQzBase& b) {
    // Returning true means "go on to the next record". The first record whose trimmed code equals
    // KParvis gives the name and stops the walk; with no match, or a file that does not open, the
    // name stays empty.
    if (StrTrim(b.FieldGet(kQzFieldCode, "")) != m.KParvis) return true;
    name = StrTrim(b.FieldGet("НАЗ"_cp, ""));
    return false;
  });
  return name;
}

// A cell of a fixed line and a second line below it.
void TwoLines(TRtfOut& r, A a, int size, std::string_view first, std::string_view second) {
  r.Para(a, size, true);
  r.Fixed(first);
  r.Put("\\par\r\n");
  r.Para(a, size, true);
  if (!second.empty()) r.Fixed(second);
  r.CellEnd();
}

// The column numbers 1 to n.
void Numbers(TRtfOut& r, int size, int n) {
  for (int i = 1; i <= n; ++i) r.FixedCell(A::Centre, size, "", std::to_string(i));
}

// Opens the outermost RTF group and leaves it open. Withheld writes the closing brace at the end
// of sheet 3, so the sheets have to be written between the two.
void Prolog(TRtfOut& r) {
  r.Put("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff37\\deflang1049\r\n{\\fonttbl");
  r.Put(RtfFontEntry(0, "roman", 204, 2, "Times New Roman"));
  r.Put(RtfFontEntry(37, "swiss", 204, 2, "Calibri"));
  r.Put("}\r\n{\\colortbl;" + RtfColours() + "}\r\n");
  r.Put("{\\stylesheet{\\ql\\widctlpar\\f37\\fs20\\lang1049 \\snext0 Normal;}"
        "{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n");
  // Sizes are in twips, 1440 to the inch: 16838 by 11906 is A4 on its side and 1134 is a margin of
  // 2 cm. Page size and margins are given twice, for the document and for its section, and have to
  // be changed in both.
  r.Put("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt1134\\margb1134\\landscape\\deftab708\\widowctrl\r\n"
        "\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\marglsxn1134\\margrsxn1134\\margtsxn1134\\margbsxn1134"
        "\\headery709\\footery709\r\n");
}

void Heading(TRtfOut& r, const TCalcModel& m, const TSettings& s, const std::string& department,
             const std::string& today) {
  // Only the right edge of the first cell varies, 1588 for the short first label and 3148 for the
  // others. Each row has four cells, and the loop below ends exactly four per row.
  const auto row = [&](int first) { r.Row(108, {{first}, {11936}, {13495, kRight}, {14742, kBox}}); };
  struct TLine {
    std::string_view Label;
    A LabelAlign;
    const std::string* Value;  // cell 2
    A ValueAlign;
    std::string_view Code;
    const std::string* Box;
    std::string_view BoxFixed;
  };
  // The loop treats rows 0, 5 and 6 specially by their index (the narrow label, the order with its
  // leading word, the bold personnel number), so inserting or moving a row here means adjusting
  // those numbers. The pointers refer to the caller's objects and are used only during this call.
  const TLine lines[] = {
      {"Учреждение"_cp, A::Left, &s.Firm, A::Centre, "", nullptr, "КОДЫ"_cp},
      {"Структурное подразделение"_cp, A::Left, &department, A::Left, "Форма по ОКУП"_cp, nullptr, "0504425"},
      {"Орган, осуществляющий функции и полномочия учредителя"_cp, A::Left, nullptr, A::Left, "Дата"_cp, &today, ""},
      {"Фамилия, имя, отчество"_cp, A::Left, &m.EditFio, A::Left, "по ОКПО"_cp, nullptr, ""},
      {"Вид отпуска (увольнения и др. случаев)"_cp, A::Centre, &m.Label13, A::Left, "", nullptr, ""},
      {"Основание"_cp, A::Left, &m.PeOrder, A::Left, "Глава по БК"_cp, nullptr, ""},
      {"", A::Left, nullptr, A::Left, "Табельный номер"_cp, &m.EditTn, ""},
      {"", A::Left, nullptr, A::Left, "", nullptr, ""},
      {"Единица измерения: руб"_cp, A::Left, nullptr, A::Left, "По ОКЕИ"_cp, nullptr, "383"},
  };
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const TLine& l = lines[i];
    row(i == 0 ? 1588 : 3148);
    r.FixedCell(l.LabelAlign, 18, "", l.Label);
    // The order cell is built by hand because it joins a fixed word and a value in one paragraph;
    // the other value cells hold the value alone.
    if (i == 5) {
      r.Para(A::Left, 18, true);
      r.Fixed(kBoldUnderlined, "Приказ "_cp);
      r.Value(kBoldUnderlined, *l.Value);
      r.CellEnd();
    } else if (l.Value) {
      r.ValueCell(l.ValueAlign, 18, kBoldUnderlined, *l.Value);
    } else {
      r.EmptyCell(18);
    }
    r.FixedCell(A::Right, 16, "", l.Code);
    // A row with a Box pointer prints that value in the code column; without one the fixed text is
    // printed, which may be empty.
    if (l.Box) r.ValueCell(A::Centre, 16, i == 6 ? kBold : "", *l.Box);
    else r.FixedCell(A::Centre, 16, "", l.BoxFixed);
    r.RowEnd();
  }
}

void Period(TRtfOut& r, const TCalcModel& m) {
  // Writes the first five cells of a row: label, gap, start, the word between the dates, end. With
  // null dates the word is left out too, but its cell is still ended, so the count of cells agrees
  // with the row's edges.
  const auto labels = [&](std::string_view label, const std::string* from, const std::string* to) {
    r.FixedCell(A::Left, 18, "", label);
    r.EmptyCell(18);
    if (from) r.ValueCell(A::Centre, 18, kBold, *from);
    else r.EmptyCell(18);
    r.FixedCell(A::Left, 18, "", from ? "по"_cp : "");
    if (to) r.ValueCell(A::Centre, 18, kBold, *to);
    else r.EmptyCell(18);
  };
  const std::vector<TCell> plain = {{2338}, {2615}, {4140}, {4582}, {6119}};
  std::vector<TCell> dated = {{2338}, {2615}, {4140, kBox}, {4582}, {6119, kBox}};
  // Adds the four boxed day columns to the five left cells, giving nine cells. The heading row
  // does not use it: there one cell from 6119 to 12523 spans all four columns.
  const auto grid = [](std::vector<TCell> cells) {
    for (int e : {7683, 9475, 11015, 12523}) cells.push_back({e, kBox});
    return cells;
  };
  std::vector<TCell> first = dated;
  first.push_back({12523, kBox});
  r.Row(108, first);
  labels("Отпуск предоставлен за период с"_cp, &m.PeWorkFrom, &m.PeWorkTo);
  r.FixedCell(A::Centre, 18, kBold, "Количество расчетных дней"_cp);
  r.RowEnd();
  r.Row(108, grid(plain));
  labels("", nullptr, nullptr);
  r.FixedCell(A::Centre, 18, "", "Основного отпуска"_cp);
  r.FixedCell(A::Centre, 18, "", "Дополнительного отпуска"_cp);
  r.FixedCell(A::Centre, 18, kBold, "");
  r.FixedCell(A::Centre, 18, "", "Всего"_cp);
  r.RowEnd();
  r.Row(108, grid(dated));
  labels("Отпуск предоставляется (увольняется) с"_cp, &m.EditSt, &m.EditFn);
  int sum = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    r.ValueCell(A::Centre, 18, kBold, m.Lines[i].EditD);
    sum += TextToInt(m.Lines[i].EditD);
  }
  r.ValueCell(A::Centre, 18, kBold, IntToText(sum));
  r.RowEnd();
  // Two blank rows of the same grid: five cells from labels and four empty ones make up the nine
  // that the row declares.
  for (int e = 0; e < 2; ++e) {
    r.Row(108, grid(plain));
    labels("", nullptr, nullptr);
    for (int c = 0; c < 4; ++c) r.EmptyCell(18);
    r.RowEnd();
  }
}

void Months(TRtfOut& r, const TCalcModel& m) {
  // Fourteen edges: the row's caption, the twelve months and the year's total. Each table row
  // needs its own definition, so this runs before each row is filled.
  const auto row = [&] {
    r.Row(108,
          CellsAt({1385, 2375, 3365, 4355, 5345, 6335, 7325, 8315, 9305, 10295, 11386, 12477, 13568, 14601}, kBox));
  };
  row();
  r.FixedCell(A::Left, 18, kBold, "Год"_cp);
  // The caption of a month is split over two rows: "03.2015" gives "2015" here and the name of
  // March in the row below.
  for (const TMonthRow& n : m.Rows) r.ValueCell(A::Centre, 18, kBold, YearOf(n.ButtonK));
  r.FixedCell(A::Centre, 18, kBold, "Всего за год"_cp);
  r.RowEnd();
  row();
  r.FixedCell(A::Left, 18, kBold, "Месяц"_cp);
  for (const TMonthRow& n : m.Rows) r.ValueCell(A::Centre, 18, kBold, MonthNameOf(n.ButtonK));
  r.FixedCell(A::Centre, 18, kBold, "");
  r.RowEnd();
  row();
  r.FixedCell(A::Left, 18, kBold, "Количество дней"_cp);
  long double days = 0;
  // Two values in one cell, the second in brackets: EditTb "20" and EditT "29.4" print as "20
  // (29.4)".
  const auto pair = [&](std::string_view a, std::string_view b) {
    r.Para(A::Centre, 18, true);
    r.Value(kBold, a);
    r.Fixed(kBold, " (");
    r.Value(kBold, b);
    r.Fixed(kBold, ")");
    r.CellEnd();
  };
  for (const TMonthRow& n : m.Rows) {
    pair(n.EditTb, n.EditT);
    days += TextToNum(n.EditTb);
  }
  // The total of EditTb is summed here and shown with two decimals, while the total in brackets
  // and the sum of money below are taken from the model as the form shows them.
  pair(NumToText(2, days), m.Label22);
  r.RowEnd();
  row();
  r.FixedCell(A::Left, 18, kBold, "Сумма - всего"_cp);
  for (const TMonthRow& n : m.Rows) r.ValueCell(A::Centre, 18, kBold, n.EditCorr);
  r.ValueCell(A::Centre, 18, kBold, m.LabelCorrSum);
  r.RowEnd();
}

void AcceptedBy(TRtfOut& r, const TSettings& s) {
  r.Line(A::Left, 10, "", "");
  r.Line(A::Left, 20, "\\i", "Принято к учету"_cp);
  r.Line(A::Left, 20, "", "Бухгалтер "_cp);
  r.Row(108, {{1089}, {1372}, {3357, kBottom}, {3629}, {7326, kBottom}});
  r.FixedCell(A::Left, 20, "", "Бухгалтер"_cp);
  r.EmptyCell(20);
  r.EmptyCell(20);
  r.EmptyCell(20);
  r.ValueCell(A::Centre, 20, kBold, s.Accountant);
  r.RowEnd();
  // The same edges as the row above, with the rule on top instead of below, so the small captions
  // stand under the signature and the name.
  r.Row(108, {{1089}, {1372}, {3357, kTop}, {3629}, {7326, kTop}});
  r.EmptyCell(12);
  r.EmptyCell(12);
  r.FixedCell(A::Centre, 12, "", "(подпись)"_cp);
  r.EmptyCell(12);
  r.FixedCell(A::Centre, 12, "", "(расшифровка подпист)"_cp);
  r.RowEnd();
  r.Line(A::Left, 10, "", "");
  r.Para(A::Left, 20);
  r.Fixed("«"_cp);
  r.Fixed(kUnderlined, "    ");
  r.Fixed("» "_cp);
  r.Fixed(kUnderlined, std::string(12, ' '));
  r.Fixed(" ");
  r.Fixed(kUnderlined, std::string(13, ' ') + std::string("год"_cp));
  r.ParEnd();
}

// Sheet 2; the salary of the month Z as it stands in lines 10 and 11.
void Calculation(TRtfOut& r, const TLumevItem& c, const TCalcModel& m, const std::string& z) {
  r.Line(A::Right, 12, "", "Форма 0504425 с.2"_cp);
  const std::initializer_list<int> edges = {3261, 4105, 5479, 6853, 8227, 9601, 10975, 12349, 14003};
  // The name, code and total columns start a vertical merge here that the two rows built from held
  // continue. The cell ending at 12349 covers the six columns of the three sources.
  r.Row(108, {{3261, kBox, M::First}, {4105, kBox, M::First}, {12349, kBox}, {14003, kBox, M::First}});
  TwoLines(r, A::Left, 18, "Наименование "_cp, "показателя"_cp);
  r.FixedCell(A::Centre, 18, "", "Код строки"_cp);
  r.FixedCell(A::Centre, 18, "", "Заработная плата по видам источников"_cp);
  r.FixedCell(A::Centre, 18, "", "Всего"_cp);
  r.RowEnd();
  std::vector<TCell> held = CellsAt(edges, kBox);
  // Indices 0, 1 and 8 are the merged columns that end at 3261, 4105 and 14003. A continued cell
  // shows nothing of its own but still has to be ended, hence the empty cells at both ends of each
  // row.
  held[0].Merge = held[1].Merge = held[8].Merge = M::Continued;
  r.Row(108, held);
  r.EmptyCell(18);
  r.EmptyCell(18);
  for (int s = 0; s < 3; ++s) {
    r.FixedCell(A::Centre, 18, "", "номер счета"_cp);
    r.EmptyCell(18);
  }
  r.EmptyCell(18);
  r.RowEnd();
  r.Row(108, held);
  r.EmptyCell(18);
  r.EmptyCell(18);
  for (int s = 0; s < 3; ++s) {
    r.FixedCell(A::Centre, 18, "", "дни"_cp);
    r.FixedCell(A::Centre, 18, "", "сумма"_cp);
  }
  r.EmptyCell(18);
  r.RowEnd();
  r.Row(108, CellsAt(edges, kBox));
  Numbers(r, 18, 9);
  r.RowEnd();

  // column 1 as one line or two; the code; columns 3 and 4; columns 5 to 8
  // with the Cyrillic "Х" of lines 05 and 06 or empty; column 9
  struct TValue {
    std::string Text;
    bool Fixed = false;  // a text of the form itself, not a value
  };
  // column 1: `first`, then with `two` a second line (an empty one right-aligned)
  const auto line = [&](std::string_view code, std::string_view first, bool two, std::string_view second, bool bold,
                        const TValue& days, const TValue& sum, bool crossed, const TValue& total) {
    r.Row(108, CellsAt(edges, kBox));
    const std::string_view words = bold ? kBold : "";
    r.Para(first.empty() ? A::Right : A::Left, 18, true);
    if (!first.empty()) r.Fixed(words, first);
    if (two) {
      r.Put("\\par\r\n");
      r.Para(second.empty() ? A::Right : A::Left, 18, true);
      if (!second.empty()) r.Fixed(words, second);
    }
    r.CellEnd();
    r.FixedCell(A::Centre, 18, "", code);
    for (const TValue* v : {&days, &sum}) {
      if (v->Fixed) r.FixedCell(A::Centre, 18, "", v->Text);
      else r.ValueCell(A::Centre, 18, "", v->Text);
    }
    for (int s = 0; s < 4; ++s) r.FixedCell(A::Centre, 18, "", crossed && s % 2 == 0 ? "Х"_cp : "");
    if (total.Fixed) r.FixedCell(A::Centre, 18, "", total.Text);
    else r.ValueCell(A::Centre, 18, "", total.Text);
    r.RowEnd();
  };
  const TValue none{"", true};
  const auto fixed = [](std::string_view t) { return TValue{std::string(t), true}; };
  const auto value = [](std::string t) { return TValue{std::move(t), false}; };
  const auto& L = m.Lines;
  // The yearly corrected earnings are divided by the twelve month rows, whatever those rows hold:
  // "360000.00" gives "30000.00".
  const std::string monthly = NumToText(2, TextToNum(m.LabelCorrSum) / 12);
  std::string later, laterDays, laterSums;
  long double laterSum = 0;
  int allDays = 0;
  for (std::size_t i = 1; i < L.size(); ++i) {
    const std::string sep = i == 1 ? "" : " ";
    later += sep + L[i].LabelM;
    laterDays += sep + L[i].EditD;
    laterSums += sep + L[i].EditSym;
    laterSum += TextToNum(L[i].EditSym);
  }
  for (const TPayLine& l : L) allDays += TextToInt(l.EditD);

  line("01", "Месяцы:"_cp, true, "", false, none, none, false, none);
  line("02", "", false, "", false, none, none, false, none);
  line("03", "", false, "", false, none, none, false, none);
  line("04", "Итого за расчетные месяцы"_cp, false, "", true, value(m.Label22), value(m.LabelCorrSum), false,
       value(m.LabelCorrSum));
  line("05", "Средний заработок:"_cp, true, "месячный"_cp, false, fixed("Х"_cp), value(monthly), true, value(monthly));
  line("06", "дневной"_cp, false, "", false, fixed("Х"_cp), value(m.EditSped), true, value(m.EditSped));
  // column 1's second line holding a value between its fixed texts; the
  // days, the sum and the total values
  const auto valued = [&](std::string_view code, std::string_view first, std::string_view open, std::string_view inner,
                          std::string_view close, std::string_view days, std::string_view sum, std::string_view all) {
    r.Row(108, CellsAt(edges, kBox));
    r.Para(A::Left, 18, true);
    r.Fixed(first);
    r.Put("\\par\r\n");
    r.Para(A::Left, 18, true);
    r.Fixed(open);
    r.Value(inner);
    r.Fixed(close);
    r.CellEnd();
    r.FixedCell(A::Centre, 18, "", code);
    r.ValueCell(A::Centre, 18, "", days);
    r.ValueCell(A::Centre, 18, "", sum);
    for (int s = 0; s < 4; ++s) r.EmptyCell(18);
    r.ValueCell(A::Centre, 18, "", all);
    r.RowEnd();
  };
  valued("07", "Сумма за отпуск за текущий "_cp, "месяц ("_cp, L[0].LabelM, ")", L[0].EditD, L[0].EditSym,
         L[0].EditSym);
  valued("08", "Сумма за отпуск за будущий"_cp, "Месяц ("_cp, later, ") ", laterDays, laterSums,
         NumToText(2, laterSum));
  line("09", "Итого за отпуск"_cp, false, "", true, value(IntToText(allDays)), value(m.EditItN), false,
       value(m.EditItN));
  valued("10", "Зарплата за текущий месяц"_cp, "(", MonthName(c.Month), ")", kFree, z, z);
  const std::string total = NumToText(2, TextToNum(m.EditItN) + TextToNum(z));
  line("11", "Всего начислено"_cp, true, "(сумма строк 09 и 10)"_cp, false, value(std::string(kFree)), value(total),
       false, value(total));
  r.Line(A::Left, 12, "", "");
}

// Sheet 3.
void Withheld(TRtfOut& r, const TCalcModel& m, const std::string& z, const TDeductionColumns& d, const TSettings& s) {
  r.PageBreak();
  r.Line(A::Right, 12, "", "Форма 0504425 с.3"_cp);
  r.Line(A::Centre, 18, kBold, "Удержано из заработной платы"_cp);
  const std::initializer_list<int> edges = {3182, 4026, 5148, 6270, 7392, 8601, 9810, 11019, 12229, 13618, 14938};
  // The cell ending at 7392 spans the three tax columns and the one ending at 12229 the four
  // others, matching the array sizes in TDeductionColumns. Changing a size there means changing
  // the edges here, the merged indices 9 and 10 below and the count given to Numbers.
  r.Row(108, {{3182, kBox, M::First},
              {4026, kBox, M::First},
              {7392, kBox},
              {12229, kBox},
              {13618, kBox, M::First},
              {14938, kBox, M::First}});
  TwoLines(r, A::Centre, 18, "Наименование "_cp, "показателея"_cp);
  r.FixedCell(A::Centre, 18, "", "Код строки"_cp);
  r.FixedCell(A::Centre, 18, "", "Налог на доходы физических лиц по видам источника"_cp);
  r.FixedCell(A::Centre, 18, "", "Другие улержания"_cp);
  r.FixedCell(A::Centre, 18, "", "Выплаченная заработная плата"_cp);
  r.FixedCell(A::Centre, 18, "", "Всего"_cp);
  r.RowEnd();
  std::vector<TCell> held = CellsAt(edges, kBox);
  held[0].Merge = held[1].Merge = held[9].Merge = held[10].Merge = M::Continued;
  r.Row(108, held);
  r.EmptyCell(18);
  r.EmptyCell(18);
  for (const std::string& caption : d.TaxCaption) r.ValueCell(A::Centre, 18, kBold, caption);
  for (const std::string& caption : d.OtherCaption) r.ValueCell(A::Centre, 18, kBold, caption);
  r.EmptyCell(18);
  r.EmptyCell(18);
  r.RowEnd();
  r.Row(108, CellsAt(edges, kBox));
  Numbers(r, 18, 11);
  r.RowEnd();
  r.Row(108, CellsAt(edges, kBox));
  r.FixedCell(A::Justified, 18, kBold, "Удержания"_cp);
  r.FixedCell(A::Centre, 18, kBold, "01");
  for (const std::string& amount : d.TaxAmount) r.ValueCell(A::Centre, 18, kBold, amount);
  for (const std::string& amount : d.OtherAmount) r.ValueCell(A::Centre, 18, kBold, amount);
  r.ValueCell(A::Centre, 18, kBold, kFree);
  r.ValueCell(A::Centre, 18, kBold, d.Total);
  r.RowEnd();

  r.Line(A::Left, 18, "", "");
  r.Line(A::Left, 18, "", "");
  // Vacation pay plus other accruals less deductions: 10000.00 + 5000.00 - 1950.00 gives
  // "13050.00", printed as 13050 roubles and 00 kopecks. The split at the dot below relies on the
  // text having two decimals.
  const std::string due = NumToText(2, TextToNum(m.EditItN) + TextToNum(z) - TextToNum(d.Total));
  const auto blanks = [&](int n) { r.Fixed(kBoldUnderlined, std::string(std::size_t(n), ' ')); };
  r.Para(A::Justified, 18);
  r.Fixed("К выплате "_cp);
  r.Value(kBoldUnderlined, StrBeforeChar(due, '.'));
  r.Fixed(" руб. "_cp);
  r.Value(kBoldUnderlined, StrAfterChar(due, '.'));
  r.Fixed(" коп.   по платежной ведомости (расходному ордеру) № "_cp);
  blanks(7);
  r.Fixed(" от «"_cp);
  blanks(10);
  r.Fixed("» "_cp);
  blanks(18);
  r.Fixed("  ");
  blanks(7);
  r.Fixed(" г."_cp);
  r.ParEnd();
  r.Line(A::Left, 18, "", "");
  r.Para(A::Left, 18);
  r.Fixed("Дебет счета "_cp);
  blanks(15);
  r.Fixed(" Кредит счета "_cp);
  blanks(15);
  r.ParEnd();
  r.Line(A::Left, 18, "", "");

  const std::initializer_list<int> signs = {1272, 2614, 2869, 4565, 4801, 6969, 8662, 10925, 12266, 12502, 14884};
  std::vector<TCell> lines = CellsAt(signs);
  // The ruled cells are the post, the signature and name of the one who prepared the form, and the
  // signature and name of the one who checked it. The caption row below uses the same indices with
  // the rule on top.
  for (std::size_t i : {1u, 3u, 5u, 8u, 10u}) lines[i].Sides = kBottom;
  r.Row(108, lines);
  r.FixedCell(A::Left, 18, "", "Исполнитель"_cp);
  r.ValueCell(A::Centre, 18, kBold, s.Post);
  r.EmptyCell(18);
  r.EmptyCell(18);
  r.EmptyCell(18);
  r.ValueCell(A::Centre, 18, kBold, s.Accountant);
  r.EmptyCell(18);
  r.FixedCell(A::Left, 18, "", "Проверил руководитель группы учета"_cp);
  r.EmptyCell(18);
  r.EmptyCell(18);
  r.ValueCell(A::Centre, 18, kBold, s.Chief);
  r.RowEnd();
  std::vector<TCell> under = CellsAt(signs);
  for (std::size_t i : {1u, 3u, 5u, 8u, 10u}) under[i].Sides = kTop;
  r.Row(108, under);
  // One caption for each of the eleven cells, in order; the texts fall on the ruled cells 1, 3, 5,
  // 8 and 10 and the empty ones on the gaps between them.
  const std::string_view captions[] = {
      "", "(должность)"_cp,          "", "(подпись)"_cp, "", "(расшифровка подписи)"_cp, "", "", "(подпись)"_cp,
      "", "(расшифровка подписи)"_cp};
  for (std::string_view caption : captions) r.FixedCell(A::Centre, 12, "", caption);
  r.RowEnd();
  r.Para(A::Left, 20);
  // The brace closes the group that Prolog opened, so nothing may be written to the document after
  // this.
  r.Put("\\par\r\n}");
}

}  // namespace

TDeductionColumns::TDeductionColumns() {
  for (auto* a : {&TaxCaption, &TaxAmount}) a->fill(std::string(kFree));
  for (auto* a : {&OtherCaption, &OtherAmount}) a->fill(std::string(kFree));
  // The total starts as the free mark too, so a person without deductions gets "X" in the form and
  // not "0.00".
  Total = kFree;
}

std::string Zaplata(const std::string& file, const TCalcModel& m) {
  long double sum = 0;
  const bool opened = EachRecord(file, [&](TQzBase& b) {
    std::string code;
    // The first digit of the code decides: up to 4 is an accrual and is summed here, while Zplt_Ud
    // takes those above 5. A code starting with 5 enters neither.
    if (OthersLine(b, m, code) && TextToInt(StrLeft(code, 1)) <= 4) sum += TextToNum(b.FieldGet("СУМ"_cp, ""));
    return true;
  });
  return opened ? NumToText(2, sum) : std::string("Не посчитал"_cp);
}

void Zplt_Ud(const std::string& file, const TCalcModel& m, TDeductionColumns& d) {
  EachRecord(file, [&](TQzBase& b) {
    std::string code;
    if (!OthersLine(b, m, code) || TextToInt(StrLeft(code, 1)) <= 5) return true;
    // Lines are grouped by code and name together, so the same code under a different name counts
    // as another caption and takes its own column.
    const std::string caption = code + "-" + StrTrim(b.FieldGet("НАЗ"_cp, ""));
    const std::string amount = b.FieldGet("СУМ"_cp, "");
    // Every line that passes the filter goes into the total before it is placed, so the total does
    // not depend on how the columns fill up.
    d.Total = Plus(d.Total, amount);
    const int head = TextToInt(StrLeft(caption, 2));
    // Codes beginning with 82, 93 or 95 go to the three tax columns and the rest to the four
    // others. The two groups fill separately, so a surplus in one never takes a free column of the
    // other.
    if (head == 82 || head == 93 || head == 95) Spread(d.TaxCaption, d.TaxAmount, true, caption, amount);
    else Spread(d.OtherCaption, d.OtherAmount, false, caption, amount);
    return true;
  });
}

namespace {

// The month's totals file the form reads.
std::string FormTotals(const TLumevItem& c) {
  // The month is padded to two digits: month 3 of 2015 asks for "03.2015". The check of the
  // amounts and the document both take the name from here, so they read the same file.
  return lumev::zap_fileNew(c.PathData, StrPadLeft(IntToText(c.Month), '0', 2) + "." + IntToText(c.Year));
}

}  // namespace

bool Form0504425Amounts(const TLumevItem& c, const TCalcModel& m) {
  const std::string totals = FormTotals(c);
  TQzFileAmounts amounts;
  long place = 0;
  // Stays true when the file does not open or holds no line of the person; only an amount that
  // cannot be read turns it false, and that also ends the walk.
  bool held = true;
  EachRecord(totals, [&](TQzBase& b) {
    // Counted before the filter, so the place covers other people's records too. Records that
    // EachRecord skips as unreadable are not counted.
    ++place;
    std::string code;
    if (!OthersLine(b, m, code)) return true;
    long double value = 0;
    held = amounts.Read(b.FieldGet("СУМ"_cp, ""), totals, QzRecordName(b.FieldGet(kQzFieldCode, ""), place), "СУМ"_cp,
                        value);
    return held;
  });
  return held;
}

void Form0504425Document(TQzFile& file, const TLumevItem& c, const TCalcModel& m) {
  const TSettings settings = SettingsOf(c);
  const std::string department = DepartmentOf(c, m);
  const std::string today = DateTodayDMY();
  const std::string totals = FormTotals(c);
  std::string z;
  TQzFile probe;
  probe.Assign(totals);
  if (probe.Exists()) z = Zaplata(totals, m);
  TDeductionColumns deductions;
  Zplt_Ud(totals, m, deductions);

  // Settings, department, salary and deductions are all gathered above, before the first output.
  // From here the sheets are written strictly in reading order, since each call appends to the
  // file.
  TRtfOut r(file, kFont);
  Prolog(r);
  r.Line(A::Right, 12, "", "Утверждена приказом Минфина России от 15.12.2010 № 173н"_cp);
  r.Line(A::Centre, 20, "", "ЗАПИСКА-РАСЧЕТ №_______"_cp);
  r.Line(A::Centre, 20, "", "ОБ ИСЧИСЛЕНИИ СРЕДНЕГО ЗАРАБОТКА ПРИ ПРЕДОСТАВЛЕНИИ ОТПУСКА,"_cp);
  r.Line(A::Centre, 20, "", "УВОЛЬНЕНИИ И ДРУГИХ СЛУЧАЯХ"_cp);
  r.Para(A::Centre, 20);
  r.Fixed("от «"_cp);
  r.Value(kBoldUnderlined, StrLeft(today, 2));
  r.Fixed("»"_cp);
  // The date is cut by position: "15.03.2015" gives day 15, month 03 from position 3 and year 2015
  // from position 6. The min keeps substr from throwing on a shorter text; it then yields an empty
  // piece.
  r.Value(kBoldUnderlined, MonthNameGen(TextToInt(today.substr(std::min<std::size_t>(3, today.size()), 2))));
  r.Fixed(" ");
  r.Value(kBoldUnderlined, today.substr(std::min<std::size_t>(6, today.size()), 4) + std::string(" года"_cp));
  r.ParEnd();
  Heading(r, m, settings, department, today);
  r.Line(A::Left, 18, "", "");
  Period(r, m);
  r.Line(A::Left, 18, "", "");
  r.Line(A::Centre, 20, kBold, "Заработная плата по месяцам"_cp);
  Months(r, m);
  AcceptedBy(r, settings);
  Calculation(r, c, m, z);
  Withheld(r, m, z, deductions, settings);
}

}  // namespace lumev10
