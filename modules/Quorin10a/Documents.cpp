/*
 * Builds the texts of the work orders' documents and the names of their files, without opening a
 * file itself. Cell, Row and RowOf make table rows, and Groups joins such rows into the
 * subtotalled operations that the detailed sheet and the summary share. A writer starts with Head,
 * which leaves the RTF group open, and has to end with the closing brace. Catalogue names come in
 * through two callable members, so the layout does not depend on how a look-up is made.
 */
#include "modules/Quorin10a/Documents.h"

#include <algorithm>

#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllHovak10a.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace quorin {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// Every table's cells start this far left of the margin.
constexpr int kTableLeft = -57;

std::string Num(int n) { return std::to_string(n); }

// Times New Roman, Russian, a first-level heading style; the paper and margins.
std::string Head(int paperW, int paperH, int left, int right, int top, int bottom) {
  std::string s =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}";
  s += kCrLf;
  s += "{\\stylesheet{\\ql \\widctlpar\\f0\\fs24\\lang1049 \\snext0 Normal;}"
       "{\\s1\\ql \\keepn\\widctlpar\\outlinelevel0\\b\\f0\\fs24\\lang1049 \\sbasedon0 \\snext0 heading 1;}}";
  s += kCrLf;
  // Sizes are in twips (1440 to the inch) and are given twice, for the document and, after \sectd,
  // for its section; the trailing space ends the last control word.
  s += "\\paperw" + Num(paperW) + "\\paperh" + Num(paperH) + "\\margl" + Num(left) + "\\margr" + Num(right) +
       "\\margt" + Num(top) + "\\margb" + Num(bottom) + "\\sectd\\pgwsxn" + Num(paperW) + "\\pghsxn" + Num(paperH) +
       "\\marglsxn" + Num(left) + "\\margrsxn" + Num(right) + "\\margtsxn" + Num(top) + "\\margbsxn" + Num(bottom) +
       " ";
  s += kCrLf;
  return s;
}

// A left-aligned paragraph of pieces; `size` in half-points.
std::string Para(int size, bool bold, const std::vector<TRtfPiece>& pieces = {}) {
  return RtfPiecesPara(0, size, bold, pieces);
}

// A cell of `width` bordered all round: its text escaped, alignment as RtfParaDef.
TRtfCell Cell(std::string_view text, int width, int align = 0, bool bold = false) {
  // The space after \lang1049 ends the control word and is not printed. Escaping keeps a brace or
  // backslash in a value from being read as RTF.
  return {.Width = width,
          .Text = "\\lang1049 " + RtfEscape(text),
          .Align = align,
          .Bold = bold,
          .SetFont = true,
          .End = "\\cell}"};
}

// One row of the cells in font 0 at `size` half-points.
std::string Row(std::vector<TRtfCell> cells, int size) {
  RtfEdgesFromWidths(cells, kTableLeft);
  for (TRtfCell& c : cells) c.Size = size;
  return RtfTableRow({.Left = kTableLeft + 28}, cells, "\\pard\\intbl{\\row}");
}

// A row of texts over the widths, each aligned as RtfParaDef.
std::string RowOf(const std::vector<std::string_view>& texts, const std::vector<int>& widths,
                  const std::vector<int>& aligns, bool bold, int size) {
  // Widths and alignments are read by the index of the text with no length check, so both lists
  // must be at least as long as the texts.
  std::vector<TRtfCell> cells;
  for (std::size_t i = 0; i < texts.size(); ++i) cells.push_back(Cell(texts[i], widths[i], aligns[i], bold));
  return Row(cells, size);
}

std::string Added(const std::string& total, const std::string& value) {
  return NumToText(2, TextToNum(StrTrim(total)) + TextToNum(StrTrim(value)));
}

// A row of the grouped operations: its first cell, quantity and sum.
struct TGroupRow {
  // Model and Operation decide which rows run together; First is what gets printed, empty in the
  // detailed sheet and the worker in the summary.
  std::string Model, Operation, First, Quantity, Sum;
};

// Both layouts add up to 6768 (2088 + 4680, and 2088 + 2160 + 2520), so caption rows and figure
// rows end at the same right edge.
constexpr int kGroupTwo[2] = {2088, 4680};
constexpr int kGroupThree[3] = {2088, 2160, 2520};

std::string TwoCells(std::string_view caption, const std::string& value) {
  return Row({Cell(caption, kGroupTwo[0]), Cell(value, kGroupTwo[1], 0, true)}, 18);
}
std::string ThreeCells(std::string_view first, std::string_view quantity, std::string_view sum, bool bold, int align) {
  return Row({Cell(first, kGroupThree[0]), Cell(quantity, kGroupThree[1], align, bold),
              Cell(sum, kGroupThree[2], align, bold)},
             18);
}

// Runs of one model, within them runs of one operation, each with its totals.
std::string Groups(const std::vector<TGroupRow>& rows, const TCatalogueNames& names) {
  // Only neighbouring rows join: models A, B, A give three groups, and A gets two separate totals.
  // Codes are compared trimmed, so outer spaces do not split a run.
  std::string s;
  for (std::size_t m = 0; m < rows.size();) {
    const std::string model = StrTrim(rows[m].Model);
    // The model is looked up once per run, and its key serves the operation look-ups below; with
    // no Model function both stay empty.
    const auto [key, modelName] = names.Model ? names.Model(model) : std::pair<std::string, std::string>();
    s += TwoCells("Модель"_cp, model + " " + modelName);
    std::string modelTotal;
    std::size_t o = m;
    // The first row matches its own model and operation, so the inner loop takes at least one row
    // each time and both outer loops move forward.
    while (o < rows.size() && StrTrim(rows[o].Model) == model) {
      const std::string operation = StrTrim(rows[o].Operation);
      s += TwoCells("Операция"_cp, operation + " " + (names.Operation ? names.Operation(key, operation) : ""));
      s += ThreeCells("", "кол-во"_cp, "сумма"_cp, false, 2);
      std::string quantity, sum;
      // The model is tested again here so that equal operation codes of two models stay apart:
      // operation 10 under models 5, 5, 6 gives a run of two, then a run of one.
      for (; o < rows.size() && StrTrim(rows[o].Model) == model && StrTrim(rows[o].Operation) == operation; ++o) {
        s += ThreeCells(rows[o].First, rows[o].Quantity, rows[o].Sum, true, 1);
        quantity = Added(quantity, rows[o].Quantity);
        sum = Added(sum, rows[o].Sum);
      }
      s += ThreeCells("Итого по операции"_cp, quantity, sum, true, 1);
      modelTotal = Added(modelTotal, sum);
    }
    s += ThreeCells("Итого по модели"_cp, "", modelTotal, true, 1);
    m = o;
  }
  return s;
}

// Portrait A4 of the detailed sheet and the summary.
std::string DetailHead() { return Head(11906, 16838, 900, 850, 1134, 1134); }
// A 2-point empty paragraph follows the last table row, and the brace closes the group opened by
// Head.
std::string DetailEnd() { return Para(4, false) + "}"; }

std::string NamedFile(const std::string& dataFolder, std::string_view stem, const std::string& number) {
  // The whole name is checked, so a number with a path separator gives an empty result. The folder
  // is put in front as it stands and must already end in a separator.
  const std::string name = std::string(stem) + StrTrim(number) + ".rtf";
  return plat::IsPlainFileName(name) ? dataFolder + name : std::string();
}

}  // namespace

TCatalogueNames CatalogueDirect(TDllHovak10a& catalogue) {
  // The code is first turned into the catalogue's key, and the name is then found by that key. The
  // functions hold the catalogue by reference, so it must outlive them.
  return {[&catalogue](const std::string& code) {
            const std::string key = catalogue.FindKOfTN(code, "");
            return std::pair{key, catalogue.FindFIOOfK(key, "")};
          },
          [&catalogue](const std::string& key, const std::string& operation) {
            std::string name, rate;
            catalogue.FindSpOp_K_Op(key, operation, name, rate);
            return name;
          }};
}

TCatalogueNames CatalogueGuarded(TDllHovak10a& catalogue) {
  const TCatalogueNames direct = CatalogueDirect(catalogue);
  // Both functions keep their own copy of direct, since the local is gone once this returns.
  return {[&catalogue, direct](const std::string& code) {
            return SisterCall(catalogue, [&] { return direct.Model(code); });
          },
          [&catalogue, direct](const std::string& key, const std::string& operation) {
            return SisterCall(catalogue, [&] { return direct.Operation(key, operation); });
          }};
}

std::string OrderSheetFile(const std::string& dataFolder, const std::string& number) {
  return NamedFile(dataFolder, "Quorinyd_", number);
}
std::string OrderDetailFile(const std::string& dataFolder, const std::string& number) {
  return NamedFile(dataFolder, "QuorinIt_", number);
}
std::string SummaryFile(const std::string& dataFolder) { return dataFolder + "QuorinIt_.rtf"; }

std::string OrderSheetWrite(const TOrderCard& card) {
  std::string s = Head(11907, 16840, 1134, 1134, 1134, 1134);
  // \s1 names the heading style from Head; the formatting is written out again because an RTF
  // style number does not format the paragraph by itself.
  s += RtfParaDef(true, 0, 0, 0, false) + "\\s1\\keepn\\outlinelevel0" + RtfFontDef(true, true, true, 0, true, 24) +
       "\\lang1049 " + RtfEscape("НАРЯДЫ"_cp) + "\\par}";
  s += kCrLf;
  const std::vector<int> workers = {948, 3663, 1377};
  s += RowOf({"Т. ном"_cp, "Фамилия И.О."_cp, "Отр. время (ч)"_cp}, workers, {2, 2, 2}, false, 20);
  for (const TWorkerRow& w : card.Workers)
    s += RowOf({w[kWTabNumber], w[kWName], w[kWTime]}, workers, {0, 0, 1}, false, 20);
  // This paragraph keeps the two tables apart; table rows that follow one another directly are
  // read as one table.
  s += Para(24, true);
  const std::vector<int> operations = {948, 1200, 1200, 1320, 1800};
  s += RowOf({"Модель"_cp, "Операция"_cp, "Расценка"_cp, "Кол-во"_cp, "Сумма"_cp}, operations, {2, 2, 2, 2, 2}, false,
             20);
  for (const TOperationRow& o : card.Operations)
    s += RowOf({o[kOModel], o[kOCode], o[kORate], o[kOQuantity], o[kOSum]}, operations, {0, 0, 1, 1, 1}, false, 20);
  // The caption spans the first four columns, 948 + 1200 + 1200 + 1320 = 4668, which puts the
  // total under the sums.
  s += Row({Cell("ИТОГО:"_cp, operations[0] + operations[1] + operations[2] + operations[3], 1, true),
            Cell(ColumnTotal(card.Operations, kOSum), operations[4], 1)},
           20);
  s += Para(20, false);
  s += "}";
  return s;
}

std::string OrderDetailWrite(const TOrderCard& card, const TCatalogueNames& names) {
  std::string s = DetailHead();
  s += Para(18, false,
            {{"Наряд "_cp}, {StrTrim(card.Number), true}, {"бригады(человека) "_cp}, {StrTrim(card.Name), true}});
  s += Para(18, false) + Para(18, false);
  std::vector<TGroupRow> rows;
  for (const TOperationRow& o : card.Operations) rows.push_back({o[kOModel], o[kOCode], "", o[kOQuantity], o[kOSum]});
  s += Groups(rows, names);
  s += Para(18, false, {{"Итого заработано "_cp}, {ColumnTotal(card.Operations, kOSum), true}});
  s += Para(18, false, {{"Итого отработано "_cp}, {ColumnTotal(card.Workers, kWTime), true}});
  s += Para(18, false, {{"Стоимость часа  "_cp}, {card.RateText, true}});
  s += Para(18, false) + Para(18, false);
  const std::vector<int> workers = {1013, 4495, 953, 1062, 1620};
  s += RowOf({"Таб.номер  "_cp, "Фамилия И.О."_cp, "Дни/часы"_cp, "КТУ"_cp, "Сумма"_cp}, workers, {2, 2, 2, 2, 2},
             false, 18);
  for (const TWorkerRow& w : card.Workers)
    s += RowOf({w[kWTabNumber], w[kWName], w[kWTime], w[kWKtu], w[kWShare]}, workers, {2, 0, 1, 1, 1}, true, 18);
  return s + DetailEnd();
}

std::string TSummaryEntry::Text() const {
  return Model + "\\" + Operation + "\\" + Quantity + "\\" + Sum + "\\" + Worker;
}

std::vector<TSummaryEntry> SummaryEntries(const std::vector<TOrderCard>& orders, const std::string& department) {
  std::vector<TSummaryEntry> entries;
  for (const TOrderCard& order : orders) {
    // The count is tested first, so row 0 is read only when it exists. The department must match
    // exactly, with no trimming.
    if (order.Workers.size() != 1 || order.Workers[0][kWDepartment] != department) continue;
    const TWorkerRow& w = order.Workers[0];
    for (const TOperationRow& o : order.Operations)
      entries.push_back({o[kOModel], o[kOCode], o[kOQuantity], o[kOSum], w[kWTabNumber] + " " + w[kWName]});
  }
  // The model leads the compared text and the operation follows, the order in which Groups forms
  // its runs. Codes compare as text, so 10 comes before 9.
  std::stable_sort(entries.begin(), entries.end(), [](const TSummaryEntry& a, const TSummaryEntry& b) {
    return plat::AnsiCompareText(a.Text(), b.Text()) < 0;
  });
  return entries;
}

std::string SummaryWrite(const std::string& departmentName, const std::vector<TSummaryEntry>& entries,
                         const TCatalogueNames& names) {
  std::string s = DetailHead();
  s += Para(18, false, {{"Отдел "_cp}, {departmentName, true}});
  s += Para(18, false) + Para(18, false);
  std::vector<TGroupRow> rows;
  // Groups does not sort, so the entries have to arrive in the order SummaryEntries gives them.
  for (const TSummaryEntry& e : entries) rows.push_back({e.Model, e.Operation, e.Worker, e.Quantity, e.Sum});
  s += Groups(rows, names);
  return s + DetailEnd();
}

}  // namespace quorin
