// The calculation note: one A4 portrait page in Times New Roman, 10 points
// unless a block says otherwise; the three tables start 57 twips left of the
// margin with a gap of 57, every cell ruled.
#include "library/base/QzDate.h"
#include "library/base/QzMoney.h"
#include "library/base/QzSys.h"
#include "modules/Lumev10a/Documents.h"
#include "modules/Lumev10a/Lumev.h"
#include "modules/Lumev10a/Rtf.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace lumev10 {

namespace {

using A = TAlign;
using M = TMerge;

constexpr int kFont = 0;
constexpr std::string_view kBold = "\\b", kBoldUnderlined = "\\b\\ul";

class TNote {
 public:
  explicit TNote(TRtfOut& r) : r_(r) {}
  void FixedCell(A a, int size, std::string_view words, std::string_view text) {
    r_.Para(a, kFont, size, true);
    if (!text.empty()) r_.Fixed(words, text);
    r_.CellEnd();
  }
  void ValueCell(A a, int size, std::string_view words, std::string_view value) {
    r_.Para(a, kFont, size, true);
    r_.Value(words, value);
    r_.CellEnd();
  }
  void Empty(int size = 20) { FixedCell(A::Left, size, "", ""); }
  void Blank(int n) {
    for (int i = 0; i < n; ++i) {
      r_.Para(A::Left, kFont, 20);
      r_.ParEnd();
    }
  }
  TRtfOut& r_;
};

std::vector<TCell> Boxed(std::initializer_list<int> edges) {
  std::vector<TCell> cells;
  for (int e : edges) cells.push_back({e, kBox});
  return cells;
}

void Prolog(TRtfOut& r) {
  r.Put("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\r\n{\\fonttbl");
  r.Put(RtfFontEntry(0, "roman", 204, 2, "Times New Roman"));
  int n = 1;
  for (int charset : {0, 238, 161, 162, 177, 178, 186})
    r.Put(RtfFontEntry(n++, "roman", charset, 2, "Times New Roman"));
  r.Put("}\r\n{\\colortbl;" + RtfColours() + "}\r\n");
  r.Put("{\\stylesheet{\\ql\\widctlpar\\f0\\fs20\\lang1049 \\snext0 Normal;}"
        "{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n");
  r.Put("\\paperw11906\\paperh16838\\margl1080\\margr850\\margt539\\margb1134\\deftab708\\widowctrl\r\n"
        "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1080\\margrsxn850\\margtsxn539\\margbsxn1134"
        "\\headery708\\footery708\r\n");
}

void Earnings(TNote& n, const TCalcModel& m) {
  TRtfOut& r = n.r_;
  // heading rows
  r.Row(57,
        {{2220, kBox},
         {4020, kBox, M::First},
         {5159, kBox, M::First},
         {5699, kLeft | kBottom | kRight, M::First},
         {8611, kBox},
         {10067, kBox, M::First}},
        true);
  n.FixedCell(A::Centre, 16, "", "Расчетный  период"_cp);
  n.FixedCell(A::Centre, 16, "", "Выплаты, учитываемые при исчислении среднего заработка, руб"_cp);
  n.FixedCell(A::Centre, 16, "", "Коэффициент"_cp);
  n.Empty(16);
  n.FixedCell(A::Centre, 16, "", "Количество"_cp);
  n.FixedCell(A::Centre, 16, "", "Средний (дневной) (часовой) заработок, руб"_cp);
  r.RowEnd();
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
  n.FixedCell(A::Centre, 16, "", "год"_cp);
  n.FixedCell(A::Centre, 16, "", "Месяц"_cp);
  n.Empty(16);
  n.Empty(16);
  n.Empty(16);
  n.FixedCell(A::Centre, 16, "", "Календарных дней расчетного периода"_cp);
  n.FixedCell(A::Centre, 16, "", "Часов расчетного периода"_cp);
  n.Empty(16);
  r.RowEnd();
  // the twelve months; the average stands in row 1, its cell merged with row 2's
  for (std::size_t i = 0; i < m.Rows.size(); ++i) {
    const TMonthRow& row = m.Rows[i];
    std::vector<TCell> cells = Boxed({887, 2220, 4020, 5159, 5699, 7155, 8611, 10067});
    if (i == 0) cells.back().Merge = M::First;
    if (i == 1) cells.back().Merge = M::Continued;
    r.Row(57, cells, true);
    n.ValueCell(A::Left, 20, kBold, YearOf(row.ButtonK));
    n.ValueCell(A::Left, 20, kBold, MonthNameOf(row.ButtonK));
    n.ValueCell(A::Right, 20, kBold, row.EditCorr);
    n.ValueCell(A::Right, 20, kBold, row.EditK);
    n.Empty();
    n.ValueCell(A::Right, 20, kBold, row.EditT);
    n.Empty();
    if (i == 0)
      n.ValueCell(A::Centre, 20, kBold, m.EditSped);
    else
      n.Empty();
    r.RowEnd();
  }
  r.Row(57, Boxed({2220, 4020, 5159, 5699, 7155, 8611, 10067}), true);
  n.FixedCell(A::Right, 20, kBold, "ИТОГО"_cp);
  n.ValueCell(A::Right, 20, kBold, m.LabelCorrSum);
  n.Empty();
  n.Empty();
  n.ValueCell(A::Right, 20, kBold, m.Label22);
  n.Empty();
  n.Empty();
  r.RowEnd();
}

void Accruals(TNote& n, const TCalcModel& m) {
  TRtfOut& r = n.r_;
  r.Row(57, Boxed({10087}));
  n.FixedCell(A::Centre, 16, kBold, "НАЧИСЛЕНО"_cp);
  r.RowEnd();
  r.Row(57, {{4423, kBox}, {8954, kBox}, {10087, kBox, M::First}});
  n.FixedCell(A::Centre, 16, "", "за     месяц (текущий)"_cp);
  n.FixedCell(A::Centre, 16, "", "за     месяц (будущий)"_cp);
  n.FixedCell(A::Centre, 16, kBold, "всего, руб"_cp);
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
  for (int half = 0; half < 2; ++half) {
    n.FixedCell(A::Centre, 16, "", days);
    n.FixedCell(A::Centre, 16, "", sum);
    n.FixedCell(A::Centre, 16, "", other);
  }
  n.Empty(16);
  r.RowEnd();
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
    n.Empty(16);
    n.FixedCell(A::Centre, 16, "", fund);
    n.Empty(16);
    n.Empty(16);
  }
  n.Empty(16);
  r.RowEnd();
  for (std::size_t j = 0; j < m.Lines.size(); ++j) {
    const TPayLine& l = m.Lines[j];
    r.Row(57, Boxed({1075, 2391, 3291, 4423, 5555, 6688, 7821, 8954, 10087}));
    n.ValueCell(A::Right, 20, kBold, l.EditD);
    n.ValueCell(A::Right, 20, kBold, l.EditSym);
    n.ValueCell(A::Left, 20, kBold, l.EditC);
    n.ValueCell(A::Left, 20, kBold, l.EditNch);
    for (int e = 0; e < 4; ++e) n.Empty();
    if (j + 1 == m.Lines.size())
      n.ValueCell(A::Right, 20, kBold, m.EditItN);
    else
      n.Empty();
    r.RowEnd();
  }
}

void Deductions(TNote& n, const TCalcModel& m) {
  TRtfOut& r = n.r_;
  const std::initializer_list<int> edges = {1217, 2491, 3765, 5039, 6313, 7587, 8861, 10135};
  r.Row(57, {{8861, kBox}, {10135, kBox, M::First}});
  n.FixedCell(A::Centre, 16, kBold, "УДЕРЖАНО, руб."_cp);
  n.FixedCell(A::Centre, 16, "", "Причитается к выплате, руб"_cp);
  r.RowEnd();
  std::vector<TCell> names = Boxed(edges);
  names.back().Merge = M::Continued;
  r.Row(57, names);
  for (const TDeductionRow& d : m.Deductions) n.ValueCell(A::Centre, 20, kBold, d.EditNud);
  r.Para(A::Centre, kFont, 20, true);
  r.Value(kBold, m.EditKNDFL);
  r.Fixed(kBold, " ");
  r.Value(kBold, m.EditNNDFL);
  r.CellEnd();
  n.ValueCell(A::Centre, 20, kBold, "");
  n.Empty();
  n.FixedCell(A::Centre, 16, "", "всего"_cp);
  n.Empty();
  r.RowEnd();
  r.Row(57, Boxed(edges));
  for (const TDeductionRow& d : m.Deductions) n.ValueCell(A::Centre, 20, kBold, d.EditUS);
  n.ValueCell(A::Centre, 20, kBold, m.EditSNDFL);
  n.ValueCell(A::Centre, 20, kBold, " ");
  n.FixedCell(A::Centre, 20, kBold, "");
  n.ValueCell(A::Left, 20, kBold, m.EditItU);
  n.ValueCell(A::Left, 20, kBold, m.EditItR);
  r.RowEnd();
  for (int e = 0; e < 3; ++e) {
    r.Row(57, Boxed(edges));
    for (std::size_t c = 0; c < edges.size(); ++c) n.Empty();
    r.RowEnd();
  }
}

void Signature(TNote& n) {
  TRtfOut& r = n.r_;
  r.Row(108, {{3289}, {5940, kBottom}, {10260}});
  n.FixedCell(A::Right, 20, kBold, "Бухгалтер"_cp);
  n.Empty();
  n.Empty();
  r.RowEnd();
  r.Row(108, {{3289}, {5940}, {10260}});
  n.Empty(14);
  n.FixedCell(A::Centre, 14, "", "(личная подпись)"_cp);
  n.FixedCell(A::Centre, 14, "", "(расшифровка подписи)"_cp);
  r.RowEnd();
}

}  // namespace

std::string MonthNameOf(std::string_view caption) { return MonthName(TextToInt(StrBeforeChar(caption, '.'))); }

std::string YearOf(std::string_view caption) { return StrAfterChar(caption, '.'); }

std::string DocumentName(const TLumevItem& c, std::string_view stem) {
  return c.PathData + std::string(stem) + StrRight(StrPadLeft(IntToText(c.Year), '0', 4), 2) +
         StrPadLeft(IntToText(c.Month), '0', 2) + ".rtf";
}

void NoteDocument(TQzFile& file, const TCalcModel& m) {
  TRtfOut r(file);
  TNote n(r);
  Prolog(r);
  r.Para(A::Left, kFont, 20);
  r.Fixed("Таб.номер "_cp);
  r.Value(kBoldUnderlined, m.EditTn);
  r.Fixed(kBoldUnderlined, " ");
  r.Fixed("Фамилия И.О."_cp);
  r.Fixed(kBoldUnderlined, " ");
  r.Value(kBoldUnderlined, m.EditFio);
  r.ParEnd();
  n.Blank(2);
  r.Para(A::Left, kFont, 20);
  r.Fixed(kBold, "Расчет оплаты отпуска"_cp);
  r.ParEnd();
  Earnings(n, m);
  n.Blank(2);
  Accruals(n, m);
  n.Blank(1);
  Deductions(n, m);
  n.Blank(2);
  r.Para(A::Left, kFont, 20);
  r.Fixed("К выплате сумма "_cp);
  r.Value(kBoldUnderlined, AmountInWords(TextToNum(m.EditItR)));
  r.ParEnd();
  r.Para(A::Centre, kFont, 16);
  r.Fixed("(прописью)"_cp);
  r.ParEnd();
  r.Para(A::Justified, kFont, 20);
  r.Fixed("по платежной ведомости(расходному ордеру) № ___________от \"___\"                       года"_cp);
  r.ParEnd();
  n.Blank(1);
  Signature(n);
  r.Para(A::Left, kFont, 20);
  r.Put("\\par\r\n}");
}

}  // namespace lumev10
