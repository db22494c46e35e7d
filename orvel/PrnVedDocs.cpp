/*
 * Makes the RTF text of the statements from the totals lines of a month, or of several months for
 * the annual summary. Each document opens with Prologue, adds tables through Row and ends by
 * closing the group that Prologue opened. The statements by persons and by departments share
 * TVedTable: lines go in first, Order then fixes the columns, and BlocksWrite prints them seven at
 * a time with sums running on from block to block. The annual summary and form 0504402 do their
 * own adding. Amounts travel as text, and names come from TVedSource or the month's files, which
 * the functions at the end read.
 */
#include "orvel/PrnVedDocs.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "library/base/QzLog.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/PrnVedModel.h"
#include "platform/codepage.h"

namespace {

// Tied to the edge lists below: kEdges has two leading cells plus seven, kTotalEdges one plus
// seven. A change here needs both changed.
constexpr std::size_t kBlock = 7;  // amount columns on a page

// ---- RTF pieces ----

// The page in twips; landscape adds the section's orientation.
struct TPage {
  int Width, Height, Left, Right, Top, Bottom;
  bool Landscape;
};
// Width and Height are given as already turned, 16840 by 11907; the flag only adds the orientation
// words.
constexpr TPage kStatementPage{16840, 11907, 1418, 1418, 1134, 1134, true};
constexpr TPage kPortraitPage{11906, 16838, 1701, 850, 1134, 1134, false};

// The font table of one font, the page, the page number centred in the
// header when asked.
std::string Prologue(std::string_view title, const TPage& page, bool pageNumber,
                     std::string_view font = "\\froman\\fcharset204\\fprq2 Times New Roman") {
  // The brace opened here stays open: each document must end with kClosing or its own closing
  // brace. The given font is number 0 and the default, so text after "\\plain" falls back to it.
  std::string r = "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\\deflangfe1049"
                  "{\\fonttbl{\\f0" +
                  std::string(font) +
                  ";}}\r\n"
                  "{\\colortbl;\\red0\\green0\\blue0;}\r\n";
  if (!title.empty()) r += "{\\info{\\title " + RtfEscape(title) + "}}\r\n";
  r += "\\paperw" + std::to_string(page.Width) + "\\paperh" + std::to_string(page.Height) + "\\margl" +
       std::to_string(page.Left) + "\\margr" + std::to_string(page.Right) + "\\margt" + std::to_string(page.Top) +
       "\\margb" + std::to_string(page.Bottom);
  if (page.Landscape) r += "\\landscape";
  r += "\\widowctrl\\sectd";
  if (page.Landscape) r += "\\lndscpsxn";
  r += "\r\n";
  // The field is worked out by the reader of the document; "1" only stands in until then.
  if (pageNumber) r += "{\\header\\pard\\plain\\qc\\fs24 {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\r\n";
  return r;
}

// An empty paragraph after the last table, then the brace for the group opened by Prologue.
// Nothing may be added after it.
constexpr std::string_view kClosing = "\\pard\\plain\\qc\\fs20 \\par}";

enum TAlign { kLeft, kCentre, kRight };

struct TCell {
  std::string Text;  // plain text, escaped here
  TAlign Align = kLeft;
  bool Bold = false;
  int Size = 0;  // half-points; 0 takes the row's
};

// The defaults are those of a plain statement row: 12 points, no repeat, borders on each cell.
struct TRowLook {
  int Gap = 56;
  int Size = 24;               // half-points
  bool Heading = false;        // repeated on every page, centred vertically
  int EmptySize = 0;           // the size of empty cells when other (the signing room)
  std::size_t BorderFrom = 0;  // cells before it without borders (a header block's labels)
};

// A table row: single borders of width 10, never split across pages.
std::string Row(std::span<const int> edges, std::span<const TCell> cells, const TRowLook& look) {
  // the borders there are, the alignment and the edge, each cell on a line of its own
  static constexpr TRtfCellSpelling kCells{"bvx", false, false, false, false, "", "", "\r\n"};
  // Edges are the right ends of the cells, counted from the left in twips. Definitions come from
  // edges and contents from cells, so both spans must have the same length; an unequal pair would
  // give a broken row.
  std::vector<TRtfCell> defs;
  for (std::size_t i = 0; i < edges.size(); ++i)
    defs.push_back(TRtfCell{.Edge = edges[i], .VAlign = look.Heading ? 0 : 4}.Box(i >= look.BorderFrom ? 10 : 0));
  // The row starts one gap left of the margin. The gap is also the space inside a cell, so the
  // text itself begins at the margin.
  std::string r = RtfRowWords(
                      {.Short = true, .Left = -look.Gap, .Gap = look.Gap, .Header = look.Heading, .Keep = true}) +
                  "\r\n" + RtfCellDefs(defs, kCells);
  for (const TCell& c : cells) {
    // The cell's own size wins, then EmptySize for a cell without text, then the row's size. In a
    // row of size 20 with EmptySize 36, a name is 10 points and the blank signing cells 18, which
    // makes the row taller.
    const int size = c.Size ? c.Size : c.Text.empty() && look.EmptySize ? look.EmptySize : look.Size;
    r += "\\pard\\plain\\intbl";
    r += c.Align == kCentre ? "\\qc" : c.Align == kRight ? "\\qr" : "\\ql";
    r += "{\\fs" + std::to_string(size) + (c.Bold ? "\\b" : "") + " " + RtfEscape(c.Text) + "}\\cell\r\n";
  }
  r += "\\pard\\plain\\intbl\\row\r\n";
  return r;
}

// Text of a size, bold underlined when asked.
std::string Run(std::string_view text, int size, bool underlined = false) {
  // The braces keep the size and the underlining from reaching the text that follows.
  return "{\\fs" + std::to_string(size) + (underlined ? "\\b\\ul" : "") + " " + RtfEscape(text) + "}";
}

// The result is text again, with two decimals, so a long sum is built from values already brought
// to that form.
std::string Sum2(const std::string& a, const std::string& b) { return NumToText(2, TextToNum(a) + TextToNum(b)); }

enum class TClass { None, Accrual, Deduction };

// By the first character: "0" to "4" accrual, "6" to "9" deduction.
TClass CodeClass(const std::string& code) {
  // "112" is an accrual, "701" a deduction and "503" neither. An empty code becomes a space and
  // falls into None.
  const char c = code.empty() ? ' ' : code[0];
  if (c >= '0' && c <= '4') return TClass::Accrual;
  if (c >= '6' && c <= '9') return TClass::Deduction;
  return TClass::None;
}

// ---- the statement's columns, blocks and cells ----

enum class TKind { Accrual, Accrued, Deduction, Deducted, Pay, Debt };

// For a total column Code holds the heading itself, not a code; Kind tells which it is.
struct TColumn {
  std::string Code;
  TKind Kind;
  std::string Total;  // empty until something is added
};

struct TVedCell {
  std::string Text;
  bool Bold = false;
};

// The bookkeeping of the statements: columns by code, rows by key (a person
// or a department) and their amounts; then the cells block by block, each
// row carrying its accrued and deducted sums into the next block.
class TVedTable {
 public:
  // A line's code class by its first character: accrual below "5",
  // deduction above it, none for "5" (or anything else).
  void Line(const std::string& row, const std::string& code, const std::string& sum) {
    // A code of class None gets no column, yet its row and amount are stored. Someone with only
    // "5" lines is therefore printed with blank cells, and the amount enters no sum.
    const TClass c = CodeClass(code);
    if (c == TClass::Accrual) Add(accruals_, code);
    if (c == TClass::Deduction) Add(deductions_, code);
    if (std::find(rows_.begin(), rows_.end(), row) == rows_.end()) rows_.push_back(row);
    // The first amount of a row and code is kept as stored; from the second on they are added:
    // "100" and "50.5" give "150.50".
    auto [it, fresh] = amounts_.try_emplace({row, code}, sum);
    if (!fresh) it->second = Sum2(it->second, sum);
  }
  const std::vector<std::string>& Rows() const { return rows_; }

  // Codes sorted, the total columns appended.
  void Order() {
    // To be called once, after the last Line and before Blocks: a second call would append the
    // columns again, and a code added later would have none. Codes sort as text, "1000" before
    // "200".
    std::sort(accruals_.begin(), accruals_.end());
    std::sort(deductions_.begin(), deductions_.end());
    for (const std::string& c : accruals_) columns_.push_back({c, TKind::Accrual, {}});
    // Each total column must stand right of the columns it sums, and pay and debt right of both,
    // because Cells adds up from left to right.
    columns_.push_back({S("Начислено"_cp), TKind::Accrued, {}});
    for (const std::string& c : deductions_) columns_.push_back({c, TKind::Deduction, {}});
    columns_.push_back({S("Удержано"_cp), TKind::Deducted, {}});
    columns_.push_back({S("На руки"_cp), TKind::Pay, {}});
    columns_.push_back({S("Долг"_cp), TKind::Debt, {}});
  }
  // Rounded up: five accruals, three deductions and the four total columns make 12, and (12 + 6) /
  // 7 gives 2 blocks. After Order even a table without lines has four columns, hence one block.
  std::size_t Blocks() const { return (columns_.size() + kBlock - 1) / kBlock; }

  // The block's headings, centred: a code with its name, a total column its
  // name; empty up to seven.
  std::array<TCell, kBlock> Headings(std::size_t block, TVedSource& source) const {
    // Cells past the last column stay empty but are still returned, so the last block keeps the
    // full width.
    std::array<TCell, kBlock> h;
    for (TCell& cell : h) cell.Align = kCentre;
    for (std::size_t i = 0; i < kBlock && block * kBlock + i < columns_.size(); ++i) {
      const TColumn& c = columns_[block * kBlock + i];
      const bool code = c.Kind == TKind::Accrual || c.Kind == TKind::Deduction;
      if (!code) {
        h[i].Text = c.Code;
        continue;
      }
      // a code book's name in 10 points: at 12 a word of eleven letters
      // ("федеральный") is wider than the amount column
      h[i].Text = CodeHeading(c.Code, source.CodeName(c.Code));
      h[i].Size = 20;
    }
    return h;
  }

  // The row's cells in the block; the column totals and the row's running sums grow.
  std::array<TVedCell, kBlock> Cells(std::size_t block, const std::string& row) {
    // Not a plain getter: it must be called once for each row and block, with the blocks in rising
    // order. A second call would add the amounts to the running sums and column totals again.
    std::array<TVedCell, kBlock> cells;
    // References into running_, made empty on the row's first block. With accruals of 100 and 200
    // in block 0 and the accrued column in block 1, that column still shows 300.
    auto& [accrued, deducted] = running_[row];
    for (std::size_t i = 0; i < kBlock && block * kBlock + i < columns_.size(); ++i) {
      TColumn& c = columns_[block * kBlock + i];
      TVedCell& cell = cells[i];
      // Blank values are passed over, so a column in which nobody has an amount keeps a blank
      // total and not a zero.
      const auto add = [&](const std::string& value) {
        if (!value.empty()) c.Total = Sum2(c.Total, value);
      };
      switch (c.Kind) {
        case TKind::Accrual:
        case TKind::Deduction: {
          const auto it = amounts_.find({row, c.Code});
          // The row has no such code: the cell stays blank and no sum changes.
          if (it == amounts_.end()) break;
          cell.Text = it->second;
          std::string& sum = c.Kind == TKind::Accrual ? accrued : deducted;
          sum = Sum2(sum, it->second);
          add(it->second);
          break;
        }
        case TKind::Accrued:
          cell = {accrued, true};
          add(accrued);
          break;
        case TKind::Deducted:
          cell = {deducted, true};
          add(deducted);
          break;
        case TKind::Pay:
        case TKind::Debt: {
          // Only one of the two columns is filled: 100 accrued and 130 deducted leave pay blank
          // and put -30.00 under debt, sign included. Equal sums leave both blank.
          const long double n = TextToNum(accrued) - TextToNum(deducted);
          if (c.Kind == TKind::Pay ? n > 0 : n < 0) {
            cell = {NumToText(2, n), true};
            add(cell.Text);
          }
          break;
        }
      }
    }
    return cells;
  }

  // The totals of the block's columns with two decimals; empty where nothing was added.
  std::array<TVedCell, kBlock> Totals(std::size_t block) const {
    // Right only after Cells has run for all rows of this block, since the totals grow there.
    std::array<TVedCell, kBlock> cells;
    for (std::size_t i = 0; i < kBlock && block * kBlock + i < columns_.size(); ++i) {
      const TColumn& c = columns_[block * kBlock + i];
      cells[i] = {c.Total.empty() ? "" : NumToText(2, TextToNum(c.Total)),
                  c.Kind != TKind::Accrual && c.Kind != TKind::Deduction};
    }
    return cells;
  }

 private:
  // Keeps the codes unique by a search through the list; the order of arrival does not matter, as
  // Order sorts them.
  static void Add(std::vector<std::string>& codes, const std::string& code) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  std::vector<std::string> accruals_, deductions_, rows_;
  std::vector<TColumn> columns_;
  // Keyed by row and code.
  std::map<std::pair<std::string, std::string>, std::string> amounts_;
  // A row's accrued and deducted sums so far; this is what carries over from one block to the
  // next.
  std::map<std::string, std::pair<std::string, std::string>> running_;
};

constexpr int kEdges[] = {761, 5439, 6710, 7981, 9253, 10524, 11796, 13067, 14338};
// The same edges without the first: the "Итого:" cell covers both leading columns and the seven
// totals stand exactly under their amounts.
constexpr int kTotalEdges[] = {5439, 6710, 7981, 9253, 10524, 11796, 13067, 14338};

// A row of the statements: two leading cells, then seven amounts (right-aligned).
std::string StatementRow(TCell first, TCell second, const std::array<TVedCell, kBlock>& cells) {
  std::vector<TCell> row = {std::move(first), std::move(second)};
  for (const TVedCell& c : cells) row.push_back({c.Text, kRight, c.Bold});
  return Row(kEdges, row, {});
}

std::string HeadingRow(const TCell& first, std::string_view second, const std::array<TCell, kBlock>& h) {
  std::vector<TCell> row = {first, {std::string(second), kCentre}};
  row.insert(row.end(), h.begin(), h.end());
  TRowLook look;
  look.Heading = true;
  return Row(kEdges, row, look);
}

std::string TotalsRow(const std::array<TVedCell, kBlock>& cells) {
  std::vector<TCell> row = {{S("Итого:"_cp), kRight, true}};
  for (const TVedCell& c : cells) row.push_back({c.Text, kRight, c.Bold});
  return Row(kTotalEdges, row, {});
}

// The statement's blocks: title, heading, the rows (each written by row()),
// totals, a page break while columns remain.
void BlocksWrite(std::string& out, TVedTable& table, const std::string& title, const TCell& first,
                 std::string_view second, TVedSource& source, const std::function<void(std::size_t block)>& rows) {
  // The order inside matters: rows() calls Cells for each row, and only then has Totals its sums.
  // The break goes between blocks and not after the last, which would leave a blank page.
  for (std::size_t block = 0; block < table.Blocks(); ++block) {
    out += title;
    out += HeadingRow(first, second, table.Headings(block, source));
    rows(block);
    out += TotalsRow(table.Totals(block));
    if (block + 1 < table.Blocks()) out += "\\pard\\plain\\page\r\n";
  }
}

const std::string& Heading() {
  static const std::string h = Run("ВЕДОМОСТЬ НАЧИСЛЕНИЙ И УДЕРЖАНИЙ"_cp, 28) + "\\par ";
  return h;
}

std::string StatementPrologue() { return Prologue({}, kStatementPage, true); }

}  // namespace

// Persons are the rows here, keyed by personnel number. Without a department key the result is
// still a complete, openable document, with no table in it.
std::string PrintDepartmentStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines,
                                     const TVedTimesheets& timesheets, TVedSource& source) {
  std::string out = StatementPrologue();
  if (o.DepartmentKey.empty()) return out + std::string(kClosing);
  TVedTable table;
  for (const TVedTotalsLine& l : lines) {
    if (l.Otd != o.DepartmentKey) continue;
    // A line belongs to the budget when either the code's budget or the line's own field matches;
    // it is dropped only when both differ.
    if (o.BudgetKey != source.BudgetOfCode(l.Nach) && o.BudgetKey != l.Bud) continue;
    // Leaves out lines whose code does not read as a positive number.
    if (TextToInt(l.Nach) < 1) continue;
    table.Line(l.Tnm, l.Nach, l.Sum);
  }
  table.Order();
  std::vector<std::string> persons = table.Rows();
  // Sorted as text: "10" comes before "9" unless the numbers are padded to one length.
  std::sort(persons.begin(), persons.end());

  // The paragraph stays open here and is closed after the optional department and budget. With a
  // budget these two go on a second line of the same paragraph.
  std::string title = "\\pard\\plain\\qc" + Heading() + Run(o.OrgName, 28, true) + Run("   за "_cp, 28) +
                      Run(o.PeriodText, 28, true);
  const std::string department = StrTrim(o.DepartmentName), budget = StrTrim(o.BudgetName);
  if (!o.BudgetKey.empty()) title += "\\line ";
  if (!department.empty()) title += Run(" Отдел (подразделение) "_cp, 24) + Run(department, 24, true);
  if (!o.BudgetKey.empty()) title += Run(" Бюджет финансирования "_cp, 24) + Run(budget, 24, true);
  title += Run(".", 24) + "\\par\r\n\\pard\\plain\\qc{\\fs14 }\\par\r\n";

  // "Таб.номер" in 8 points: at 12 it is wider than its column
  const TCell number{S("Таб.номер"_cp), kCentre, false, 16};
  BlocksWrite(out, table, title, number, "Фамилия И.О."_cp, source, [&](std::size_t block) {
    for (const std::string& tnm : persons) {
      // Two steps, number to card key and key to name. The lookup is repeated in every block,
      // since each block prints the names again.
      std::string name = source.ShortNameOf(source.CardKeyOf(tnm)) + " ";
      if (o.Timesheet)
        for (const auto& [number, text] : timesheets)
          if (number == tnm) {
            // The number compared is the timesheet's own and hides the heading cell of the same
            // name outside the lambda. The first match is enough.
            name += text;
            break;
          }
      out += StatementRow({tnm, kCentre}, {name, kLeft}, table.Cells(block, tnm));
    }
  });
  return out + std::string(kClosing);
}

namespace {

// The statement by departments; budget: only that budget's lines, its name
// in the title and the plain group label.
std::string DepartmentsStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines, TVedSource& source,
                                 bool budget) {
  // Asked for only in the statement over all budgets, because the other one prints no КПП and
  // ОКТМО.
  std::string dataset;
  if (!budget) {
    dataset = source.DepartmentsDataset();
    LogWrite(0, "qParvis=\"" + dataset + "\"");
  }
  TVedTable table;
  for (const TVedTotalsLine& l : lines) {
    if (budget && o.BudgetKey != source.BudgetOfCode(l.Nach) && o.BudgetKey != l.Bud) continue;
    if (TextToInt(l.Nach) < 1) continue;
    // Departments are the rows here, so lines of different persons with the same code add up in
    // one cell.
    table.Line(l.Otd, l.Nach, l.Sum);
  }
  table.Order();
  struct TDepartment {
    std::string Type, Key, Sorted;
  };
  std::vector<TDepartment> departments;
  for (const std::string& key : table.Rows()) {
    const std::string type = source.DepartmentType(key);
    // Type first, then key, so that departments of one type stand together and a change of type
    // ends a group. Type "10" comes before type "1", as "0" sorts below the backslash, but each
    // group stays whole.
    departments.push_back({type, key, type + "\\" + key});
  }
  std::sort(departments.begin(), departments.end(),
            [](const TDepartment& a, const TDepartment& b) { return a.Sorted < b.Sorted; });

  std::string out = StatementPrologue();
  std::string title = "\\pard\\plain\\qc" + Heading() + "{\\fs28\\b\\ul " + RtfEscape(o.OrgName);
  if (budget) title += " << " + RtfEscape(o.BudgetName) + " >>";
  title += "}" + Run("    за "_cp, 28) + Run(o.PeriodText, 28, true) + "\\par\r\n\\pard\\plain\\qc{\\fs14 }\\par\r\n";

  BlocksWrite(out, table, title, {S("N п/п"_cp), kCentre}, "Отдел"_cp, source, [&](std::size_t block) {
    // Kept for one block only: position c means another column in the next block.
    std::array<std::string, kBlock> group;  // the group's sums by cell position
    std::vector<std::string> pairs;
    // Prints the open group and clears it for the next. The label lists each pair of КПП and ОКТМО
    // once, in the order the departments brought them, and only when the option asks for it.
    const auto subtotal = [&] {
      std::string label(budget ? "ИТОГО ПО ГРУППЕ"_cp : "Итого по группе"_cp);
      if (!budget && o.KppOktmo && !pairs.empty()) {
        label += " ";
        for (std::size_t i = 0; i < pairs.size(); ++i) label += (i ? ", " : "") + pairs[i];
      }
      std::array<TVedCell, kBlock> cells;
      for (std::size_t i = 0; i < kBlock; ++i) cells[i] = {group[i], true};
      out += StatementRow({}, {label, kLeft, true}, cells);
      group = {};
      pairs.clear();
    };
    for (std::size_t i = 0; i < departments.size(); ++i) {
      const TDepartment& d = departments[i];
      // A group is closed when the next department has another type; the last one has no successor
      // and is closed after the loop.
      if (i > 0 && departments[i - 1].Type != d.Type) subtotal();
      const std::array<TVedCell, kBlock> cells = table.Cells(block, d.Key);
      // Only cells with text are added, so a column the whole group lacks stays blank in its
      // subtotal.
      for (std::size_t c = 0; c < kBlock; ++c)
        if (!cells[c].Text.empty()) group[c] = Sum2(group[c], cells[c].Text);
      if (!budget) {
        std::string oktmo, kpp;
        if (!dataset.empty()) TDllParvis08a::OKTMO_KPPOfK(dataset, d.Key, oktmo, kpp);
        const std::string pair = kpp + " / " + oktmo;
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
      }
      out += StatementRow({d.Key, kLeft}, {source.DepartmentName(d.Key), kLeft}, cells);
    }
    // Without departments there is no group, and the block holds just its heading and totals.
    if (!departments.empty()) subtotal();
  });
  return out + std::string(kClosing);
}

}  // namespace

std::string PrintAllDepartmentsStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines,
                                         TVedSource& source) {
  return DepartmentsStatement(o, lines, source, false);
}

std::string PrintBudgetStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines, TVedSource& source) {
  return DepartmentsStatement(o, lines, source, true);
}

// The order of rows comes from the totals lines, the names from the cards: a person is listed only
// with both a chosen card and a line in the totals.
std::string PrintSlipIssueStatement(const TVedOptions& o, std::span<const TVedCard> cards,
                                    std::span<const TVedTotalsLine> lines) {
  const std::string heading = S("Ведомость выдачи расчетных листков за "_cp);
  std::string out = Prologue(heading + o.MonthText, kPortraitPage, false);
  out += "\\pard\\plain\\qc" + Run(heading, 32) + Run(o.MonthText, 32, true) + "\\par " + Run("по отделу "_cp, 32) +
         "{\\fs32\\b\\ul " + RtfEscape(o.DepartmentName) + "\\line " + RtfEscape(o.OrgName) +
         "}\\par\r\n\\pard\\plain\\qc{\\fs20 }\\par\r\n";
  static constexpr int kSlipEdges[] = {771, 5451, 7046, 9591};
  TRowLook look;
  look.Gap = 57;
  look.Size = 20;
  look.Heading = true;
  out += Row(kSlipEdges,
             std::vector<TCell>{{S("№ п/п"_cp), kCentre},
                                {S("Фамилия, имя, отчество"_cp), kCentre},
                                {S("Дата получения"_cp), kCentre},
                                {S("Подпись в получении"_cp), kCentre}},
             look);
  // Points into the caller's cards, nothing is copied. With all departments chosen each card
  // counts as having an empty department, so DepartmentKey has to be empty for them to pass.
  std::vector<const TVedCard*> selected;
  for (const TVedCard& c : cards)
    if ((o.AllDepartments ? std::string() : c.Otd) == o.DepartmentKey) selected.push_back(&c);
  look.Heading = false;
  // The two last cells of a row are empty, and this larger size gives them height for a date and a
  // signature.
  look.EmptySize = 36;
  const std::string* previous = nullptr;
  for (const TVedTotalsLine& l : lines) {
    // Skips the further lines of the person just handled without searching the cards again.
    if (previous && *previous == l.Tnm) continue;
    previous = &l.Tnm;
    const auto card = std::find_if(selected.begin(), selected.end(),
                                   [&](const TVedCard* c) { return c->Number == l.Tnm; });
    if (card == selected.end()) continue;
    out += Row(kSlipEdges, std::vector<TCell>{{(*card)->Number, kCentre}, {(*card)->Name, kLeft, true}, {}, {}}, look);
    // A printed card leaves the list, so a number that returns after other persons' lines does not
    // print the same card twice.
    selected.erase(card);
  }
  return out + std::string(kClosing);
}

// ---- the annual summary and form 0504402 ----

namespace {

// A module's answer remembered for the document: the same code asks once.
class TRemembered {
 public:
  explicit TRemembered(std::function<std::string(const std::string&)> ask) : ask_(std::move(ask)) {}
  // An empty answer is remembered too and not asked again. The reference stays good while more
  // keys are added, as a map does not move its entries.
  const std::string& operator()(const std::string& key) {
    auto it = known_.find(key);
    if (it == known_.end()) it = known_.emplace(key, ask_(key)).first;
    return it->second;
  }

 private:
  std::function<std::string(const std::string&)> ask_;
  std::map<std::string, std::string> known_;
};

// Codes in the order first met, each with its month fields.
struct TMonthAmounts {
  // Codes and Fields run in parallel: Fields[i] belongs to Codes[i], and month m is at position m
  // - 1.
  std::vector<std::string> Codes;
  std::vector<std::vector<std::string>> Fields;

  // Month m's field: the first record of a new code as stored, any other a sum.
  void Add(const std::string& code, int month, const std::string& amount) {
    // Months must come in rising order, with MonthEnd after each: resizing to an earlier month
    // would cut off the later fields.
    const auto at = std::find(Codes.begin(), Codes.end(), code);
    if (at == Codes.end()) {
      Codes.push_back(code);
      // Blank fields for the months before: a code first met in month 3 gets two of them, then its
      // amount.
      Fields.emplace_back(month - 1);
      Fields.back().push_back(amount);
      return;
    }
    std::vector<std::string>& f = Fields[at - Codes.begin()];
    // Before this a field list is month - 1 or month long, so the resize either opens the month or
    // changes nothing, and the last field is the one to add to.
    f.resize(month);
    f.back() = Sum2(f.back(), amount);
  }
  // Gives codes without a record this month a blank field, so the lists stay equally long.
  void MonthEnd(int month) {
    for (auto& f : Fields) f.resize(month);
  }
};

// The month tables within the page's width, a gap of 28: an amount of ten
// characters ("1102764.00") in bold 10 points and the names of the months
// fit their columns.
constexpr int kAnnualEdges[] = {1818, 2358, 3378,  4398,  5418,  6438,  7458,
                                8478, 9498, 10518, 11538, 12558, 13578, 14598};
constexpr int kAnnualGap = 28;
constexpr int kAnnualHeadEdges[] = {3500, 8500, 11000, 13770};
constexpr std::string_view kMonths[] = {"Январь"_cp,   "Февраль"_cp, "Март"_cp,   "Апрель"_cp,
                                        "Май"_cp,      "Июнь"_cp,    "Июль"_cp,   "Август"_cp,
                                        "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};

// A row of a header block: a label, a bold value, a label and the box of codes.
std::string HeadBlockRow(std::span<const int> edges, const TRowLook& look, std::string_view label,
                         const std::string& value, std::string_view boxLabel, std::string_view box) {
  const std::vector<TCell> cells = {
      {std::string(label)}, {value, kLeft, true}, {std::string(boxLabel), kRight}, {std::string(box), kCentre}};
  return Row(edges, cells, look);
}

// Two digits at least: 2 gives "02", 12 stays "12".
std::string RowNumber(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

// Collects the amounts by class, code and month first, then prints them as two tables of six
// months, each month with its amount and the sum since January. Code names and budgets are
// remembered, as the same codes return every month.
std::string PrintAnnualSummary(const TVedOptions& o, std::span<const std::vector<TVedTotalsLine>> months,
                               TVedSource& source) {
  TRemembered budgetOf([&](const std::string& c) { return source.BudgetOfCode(c); });
  TRemembered nameOf([&](const std::string& c) { return source.CodeName(c); });
  TMonthAmounts classes[2];  // accruals, deductions
  // The working month ends the year so far; anything outside 0 to 12 is brought to the nearer end,
  // so the tables never run past December.
  const int last = std::clamp(TextToInt(o.Month), 0, 12);
  for (int m = 1; m <= last; ++m) {
    if (static_cast<std::size_t>(m) <= months.size())
      for (const TVedTotalsLine& l : months[m - 1]) {
        if (!o.DepartmentKey.empty() && l.Otd != o.DepartmentKey) continue;
        // An empty department or budget key means no filter. The budget is judged by the code
        // alone here, not by the line's own field.
        if (!o.BudgetKey.empty() && budgetOf(l.Nach) != o.BudgetKey) continue;
        const TClass c = CodeClass(l.Nach);
        if (c == TClass::None) continue;
        classes[c == TClass::Accrual ? 0 : 1].Add(l.Nach, m, l.Sum);
      }
    // Runs for each month, lines or not; the next Add counts on it.
    for (TMonthAmounts& a : classes) a.MonthEnd(m);
  }

  constexpr TPage kPage{16838, 11906, 1134, 1134, 360, 851, true};
  std::string out = Prologue({}, kPage, false);
  out += "\\pard\\plain\\qc{\\fs28\\b " + RtfEscape(S("СВОДНАЯ ВЕДОМОСТЬ ЗА "_cp) + o.Year + S(" ГОД"_cp)) +
         "}\\par\r\n";
  TRowLook head;
  head.Size = 20;
  // Of the four cells only the last, the box of codes, gets borders; the value 4 set further down
  // leaves the row without any.
  head.BorderFrom = 3;
  const auto headRow = [&](std::string_view a, const std::string& b, std::string_view c, std::string_view box) {
    out += HeadBlockRow(kAnnualHeadEdges, head, a, b, c, box);
  };
  headRow({}, {}, {}, "КОДЫ"_cp);
  headRow({}, {}, "Форма по ОКУД"_cp, {});
  headRow("Учреждение"_cp, o.OrgName, "поОКПО"_cp, {});
  head.BorderFrom = 4;
  headRow("Структурное подразделение"_cp, o.DepartmentName, {}, {});
  headRow("Бюджет"_cp, o.BudgetName, {}, {});
  out += "\\pard\\plain\\par\r\n";  // a table of its own, so that its header rows repeat

  // Declared outside the loop over the tables so that July goes on from June's sum. The row number
  // likewise runs on from the first table into the second.
  std::vector<std::string> running[2];
  for (int c = 0; c < 2; ++c) running[c].resize(classes[c].Codes.size());
  int number = 2;
  TRowLook body;
  body.Size = 20;
  body.Gap = kAnnualGap;
  for (int table = 0; table < 2; ++table) {
    if (table == 1) out += "\\pard\\plain\\page\r\n\\pard\\plain\\qr{\\fs16 " + S("с.2"_cp) + "}\\par\r\n";
    TRowLook look = body;
    look.Heading = true;
    // Three heading rows: the months, "итого" over each second column of a month, and the column
    // numbers 1 to 14.
    std::vector<TCell> h1 = {{S("Наименование показателя"_cp), kCentre}, {S("Код стро-ки"_cp), kCentre}};
    std::vector<TCell> h2(2), h3;
    for (int m = 0; m < 6; ++m) {
      h1.push_back({std::string(kMonths[table * 6 + m]), kCentre});
      h1.push_back({});
      h2.push_back({});
      h2.push_back({S("итого"_cp), kCentre});
    }
    for (int n = 1; n <= 14; ++n) h3.push_back({std::to_string(n), kCentre});
    for (const auto* h : {&h1, &h2, &h3}) out += Row(kAnnualEdges, *h, look);

    // Takes the next row number with each call, so the order of the calls is the numbering of the
    // form.
    const auto write = [&](std::string first, const std::array<std::string, 12>& cells) {
      std::vector<TCell> row = {{std::move(first), kCentre, true}, {RowNumber(number++), kCentre, true}};
      for (const std::string& text : cells) row.push_back({text, kCentre, true});
      out += Row(kAnnualEdges, row, body);
    };
    // Started anew for each table; the sums since January are still whole, because they are added
    // from the codes' running sums.
    std::array<std::string, 12> totals[2];  // a class's month sums and running sums
    for (int c = 0; c < 2; ++c) {
      const TMonthAmounts& a = classes[c];
      for (std::size_t r = 0; r < a.Codes.size(); ++r) {
        std::array<std::string, 12> cells;
        // Each month fills two cells: 100 in January and 50 in February give 100, 100, 50, 150.
        for (int m = 0; m < 6; ++m) {
          const std::size_t month = table * 6 + m;
          // Months after the working month have no field: the amount is blank while the running
          // sum is still shown.
          const std::string field = month < a.Fields[r].size() ? a.Fields[r][month] : std::string();
          running[c][r] = Sum2(running[c][r], field);
          cells[2 * m] = field;
          cells[2 * m + 1] = running[c][r];
          totals[c][2 * m] = Sum2(totals[c][2 * m], field);
          totals[c][2 * m + 1] = Sum2(totals[c][2 * m + 1], running[c][r]);
        }
        write(a.Codes[r] + "-" + nameOf(a.Codes[r]), cells);
      }
      write(std::string(c == 0       ? "Итого начислено"_cp
                        : table == 0 ? "Итого удержано"_cp
                                     : "Всего удержано"_cp),
            totals[c]);
    }
    // Taken position by position, so the month's pay and the pay since January come from the same
    // loop.
    std::array<std::string, 12> pay;
    for (std::size_t i = 0; i < pay.size(); ++i)
      pay[i] = NumToText(2, TextToNum(totals[0][i]) - TextToNum(totals[1][i]));
    write(S("Сумма к выдаче"_cp), pay);
  }
  return out + "\\pard\\plain\\par}";
}

namespace {

// The code with most records, then the second: an earlier code keeps its
// place against a later one with the same count.
std::pair<std::string, std::string> TwoMostFrequent(const std::vector<std::pair<std::string, int>>& counts) {
  // Counts start at 0 and must be beaten, so a code counted 0 is never chosen and a missing second
  // code stays empty. Counts of 2, 5 and 3 for A, B and C: A leads, B pushes it to second, C then
  // takes that place; the answer is B and C.
  std::string first, second;
  int c1 = 0, c2 = 0;
  for (const auto& [code, n] : counts) {
    if (n > c1) {
      if (c1 > c2) {
        second = first;
        c2 = c1;
      }
      first = code;
      c1 = n;
    } else if (n > c2) {
      second = code;
      c2 = n;
    }
  }
  return {first, second};
}

// New codes go to the end, which keeps the order of arrival. A step of 0 lists a code without
// giving it weight.
void Count(std::vector<std::pair<std::string, int>>& counts, const std::string& code, int by) {
  const auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == code; });
  if (at == counts.end()) counts.emplace_back(code, by);
  else at->second += by;
}

// Within the page's width: amounts of nine characters ("123456.78") in 9
// points, "Задолженность" in 7 over column 13 (columns 13 and 14 are
// empty in the person rows).
constexpr int kFormEdges[] = {500,  2700,  3500,  5000,  5900,  6800,  7700, 8600,
                              9500, 10400, 11300, 12200, 13240, 13760, 14660};
constexpr int kFormHeadEdges[] = {2700, 10700, 12900, 14700};

}  // namespace

// One row per person with fixed columns: the two most frequent accruals and deductions get their
// own, the others share "и т.д.". Persons are chosen by the department of their card, found
// through the line's Kod, and not by the line's own department field.
std::string PrintForm0504402(const TVedOptions& o, std::span<const TVedTotalsLine> lines, TVedSource& source) {
  const std::string pay(S("З/Плата"_cp));
  TRemembered budgetOf([&](const std::string& c) { return source.BudgetOfCode(c); });
  TRemembered departmentOf([&](const std::string& k) { return source.DepartmentOfCard(k); });
  std::vector<std::string> persons;
  std::vector<std::pair<std::string, int>> accruals, deductions;
  std::map<std::pair<std::string, std::string>, std::string> amounts;  // person and code
  for (const TVedTotalsLine& l : lines) {
    if (departmentOf(l.Kod) != o.DepartmentKey) continue;
    if (o.BudgetKey != budgetOf(l.Nach) && o.BudgetKey != l.Bud) continue;
    std::string code = l.Nach;
    if (!code.empty()) {
      const TClass c = CodeClass(code);
      if (c != TClass::None) Count(c == TClass::Accrual ? accruals : deductions, code, 1);
    } else if (l.Deb == o.WageAccount) {
      // Lines without a code on the wage account are gathered under this name as paid wages. Other
      // lines without a code reach no column, though the person is still listed.
      code = pay;
      // Counted as 0, so that paid wages never take one of the two deduction columns; they have a
      // column of their own.
      Count(deductions, code, 0);
    }
    auto [it, fresh] = amounts.try_emplace({l.Tnm, code}, l.Sum);
    if (!fresh) it->second = Sum2(it->second, l.Sum);
    if (std::find(persons.begin(), persons.end(), l.Tnm) == persons.end()) persons.push_back(l.Tnm);
  }
  std::sort(persons.begin(), persons.end());
  // Chosen over the whole department, so the columns mean the same codes in each row.
  const auto [a1, a2] = TwoMostFrequent(accruals);
  const auto [d1, d2] = TwoMostFrequent(deductions);

  constexpr TPage kPage{16838, 11906, 993, 1134, 851, 1701, true};
  std::string out = Prologue({}, kPage, false, "\\fswiss\\fcharset204\\fprq2 Calibri");
  out += "\\pard\\plain\\qc\\fs22 " + RtfEscape("РАСЧЕТНАЯ ВЕДОМОСТЬ № "_cp) + "{\\b\\ul _______}\\par\r\n";

  std::string kpp, oktmo;
  const std::string dataset = source.DepartmentsDataset();
  if (!dataset.empty()) TDllParvis08a::OKTMO_KPPOfK(dataset, o.DepartmentKey, oktmo, kpp);
  // The department's own КПП goes first; the organisation's is used only when there is none.
  if (kpp.empty()) kpp = o.OrgKpp;
  std::string department = o.DepartmentName;
  if (!StrTrim(o.BudgetName).empty()) department += "  <<" + o.BudgetName + ">>";
  TRowLook head;
  head.Size = 16;
  head.BorderFrom = 3;
  const auto headRow = [&](std::string_view a, const std::string& b, std::string_view c, std::string_view box) {
    out += HeadBlockRow(kFormHeadEdges, head, a, b, c, box);
  };
  headRow(S("за "_cp), o.PeriodText + S(" г."_cp), {}, S("Коды"_cp));
  headRow({}, {}, "Форма по ОКУД"_cp, "0504402");
  headRow(S("Учреждение"_cp), o.OrgName, "Дата"_cp, {});
  headRow({}, {}, "По ОКПО"_cp, {});
  headRow(S("ИНН"_cp), o.OrgInn, "КПП"_cp, kpp);
  headRow(S("Структурное подразделение"_cp), department, {}, "383");
  headRow(S("Единица измерения: руб."_cp), {}, "По ОКЕИ"_cp, {});

  TRowLook look;
  look.Size = 14;
  // With fewer than two codes in a class the heading stays blank and the code book is not asked.
  const auto heading = [&](const std::string& code) {
    return code.empty() ? std::string() : CodeHeading(code, source.CodeName(code));
  };
  const auto text = [](std::string_view t) { return TCell{std::string(t), kCentre}; };
  // The heading takes two rows: groups here, single columns in the next. Both must have 15 cells,
  // one for each edge, the covered ones left empty.
  out += Row(kFormEdges,
             std::vector<TCell>{text("№ п/п"_cp),
                                text("Фамилия, имя, отчество"_cp),
                                text("Учетный номер"_cp),
                                text("Должность (профессия)"_cp),
                                text("Начислено"_cp),
                                {},
                                {},
                                text("Удержано и зачтено"_cp),
                                {},
                                {},
                                text("Выплачено заработная плата"_cp),
                                text("Всего удержано"_cp),
                                text("Задолженность"_cp),
                                {},
                                text("Сумма к выдаче"_cp)},
             look);
  out += Row(kFormEdges,
             std::vector<TCell>{{},
                                {},
                                {},
                                {},
                                text(heading(a1)),
                                text(heading(a2)),
                                text("и т.д."_cp),
                                text(heading(d1)),
                                text(heading(d2)),
                                text("и т.д."_cp),
                                {},
                                {},
                                text("за ргани-зацией"_cp),
                                text("за работ-ником"_cp),
                                {}},
             look);

  // Set after the headings, so only the person rows and the total row are in 9 points.
  look.Size = 18;
  // columns 5 to 12 and 15 of the person rows, summed for the total row
  std::array<std::string, 9> totals;
  std::size_t n = 0;
  for (const std::string& tnm : persons) {
    // Positions 0 to 2 hold accruals, 3 to 5 deductions, 6 paid wages, 7 all that was deducted and
    // 8 the sum to pay. The totals use the same positions.
    std::array<std::string, 9> c;  // columns 5 to 12, then 15
    // The map is ordered by person, then code, and the empty code comes first, so this starts at
    // the person's first amount and stops at the next person.
    for (auto it = amounts.lower_bound({tnm, {}}); it != amounts.end() && it->first.first == tnm; ++it) {
      const std::string& code = it->first.second;
      const std::string& sum = it->second;
      if (code == pay) c[6] = sum;
      const TClass k = CodeClass(code);
      if (k == TClass::Accrual) {
        // The address tells whether the shared cell was picked. A code occurs once per person in
        // the map, so a column of its own is simply set, while the shared one has to add.
        std::string& cell = code == a1 ? c[0] : code == a2 ? c[1] : c[2];
        cell = &cell == &c[2] ? Sum2(cell, sum) : sum;
      } else if (k == TClass::Deduction) {
        std::string& cell = code == d1 ? c[3] : code == d2 ? c[4] : c[5];
        cell = &cell == &c[5] ? Sum2(cell, sum) : sum;
      }
    }
    const auto num = [&](std::size_t i) { return TextToNum(c[i]); };
    // Paid wages count as deducted. Accruals of 1000 and 200, deductions of 130 and 20 and wages
    // paid of 500 give 650 here and 550 to pay; the order of the two lines matters, as the second
    // uses the first.
    c[7] = NumToText(2, num(3) + num(4) + num(5) + num(6));
    c[8] = NumToText(2, num(0) + num(1) + num(2) - num(7));
    for (std::size_t i = 0; i < c.size(); ++i)
      if (!c[i].empty()) totals[i] = Sum2(totals[i], c[i]);
    const std::string card = source.CardKeyOf(tnm);
    std::vector<TCell> row = {{std::to_string(++n), kCentre},
                              {source.ShortNameOf(card), kLeft},
                              {tnm, kCentre},
                              {source.JobOf(card), kCentre}};
    // Positions 0 to 7 fill columns 5 to 12; two blank cells for the debt follow, and position 8
    // goes into column 15. The total row below must keep the same layout.
    for (std::size_t i = 0; i < 8; ++i) row.push_back({AmountText2(c[i]), kRight});
    row.push_back({});
    row.push_back({});
    row.push_back({AmountText2(c[8]), kRight});
    out += Row(kFormEdges, row, look);
  }
  std::vector<TCell> total = {{}, {S("ИТОГО"_cp), kLeft, true}, {}, {}};
  for (std::size_t i = 0; i < 8; ++i) total.push_back({AmountText2(totals[i]), kRight, true});
  total.push_back({});
  total.push_back({});
  total.push_back({AmountText2(totals[8]), kRight, true});
  out += Row(kFormEdges, total, look);
  return out + "\\pard\\plain\\par}";
}

// ---- the month's files ----

std::string VedMonthFile(const std::string& dataFolder, const std::string& year, std::string_view stem,
                         const std::string& month) {
  // The month is joined on as given, so it must already be in the form of the file names: "Karsen"
  // and "03" make "Karsen03.QzB".
  return QzYearFolder(dataFolder, TextToInt(year)) + std::string(stem) + month + ".QzB";
}

std::vector<TVedTotalsLine> VedTotalsRead(const std::string& path) {
  std::vector<TVedTotalsLine> lines;
  QzFileRecordsEach(path, 1, [&](TQzBase& b) {
    auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
    // Filled by position: the order must follow the fields of TVedTotalsLine. They are all text,
    // so a swapped pair would compile and put values in the wrong place.
    lines.push_back({v(soval::kOtd), v(soval::kNach), v(soval::kBud), v(soval::kTnm), v(soval::kSum), v(soval::kKod),
                     v(soval::kDeb)});
  });
  return lines;
}

std::vector<TVedCard> VedCardsRead(const std::string& path) {
  std::vector<TVedCard> cards;
  QzFileRecordsEach(path, 1, [&](TQzBase& b) {
    auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
    // Also by position: department, number, name.
    cards.push_back({v(karsen::kOtdel), v(karsen::kTabNumber), v(karsen::kName)});
  });
  return cards;
}

// Works in two steps: the month's list gives the keys, and each key names a timesheet file whose
// records are turned into texts by personnel number.
TVedTimesheets VedTimesheetsRead(const std::string& dataFolder, const std::string& year, const std::string& month) {
  std::vector<std::string> keys;
  QzFileRecordsEach(VedMonthFile(dataFolder, year, "Gendo", month), 1,
                    [&](TQzBase& b) { keys.push_back(StrTrim(b.FieldGet(kQzFieldCode, ""))); });
  TVedTimesheets texts;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string file = timesheet::RindoFile(dataFolder, TextToInt(year), timesheet::kRindoStem, TextToInt(month),
                                                  keys[i], timesheet::kRindoExtension);
    QzFileRecordsEach(file, 1, [&](TQzBase& b) {
      const std::string number = StrTrim(b.FieldGet(timesheet::kTabNumber, ""));
      const std::string text = "(" + StrTrim(b.FieldGet(timesheet::kDays, "")) + S("дн:"_cp) +
                               StrTrim(b.FieldGet(timesheet::kHours, "")) + S("ч)"_cp);
      const auto same = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == number; });
      // From the second timesheet on, a number already known has its text joined with "&": 20 days
      // of 160 hours and 3 days of 24 become "(20дн:160ч)&(3дн:24ч)". A new number starts its own
      // entry.
      if (i > 0 && same != texts.end()) same->second += "&" + text;
      else texts.emplace_back(number, text);
    });
  }
  return texts;
}
