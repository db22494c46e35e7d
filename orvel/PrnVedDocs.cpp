#include "orvel/PrnVedDocs.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "library/base/QzLog.h"
#include "library/base/QzRtf.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/Karsen/KarsenFields.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/PrnVedModel.h"
#include "platform/codepage.h"

namespace {

constexpr std::size_t kBlock = 7;  // amount columns on a page

// ---- RTF pieces ----

constexpr std::string_view kFonts =
    "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\\deflangfe1049"
    "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;}\r\n";

// The page: size, orientation and margins; the page number centred in the
// header when asked.
std::string Prologue(std::string_view title, bool landscape, bool pageNumber) {
  std::string r(kFonts);
  if (!title.empty()) r += "{\\info{\\title " + RtfEscape(title) + "}}\r\n";
  r += landscape ? "\\paperw16840\\paperh11907\\margl1418\\margr1418\\margt1134\\margb1134\\landscape"
                 : "\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134";
  r += "\\widowctrl\\sectd";
  if (landscape) r += "\\lndscpsxn";
  r += "\r\n";
  if (pageNumber) r += "{\\header\\pard\\plain\\qc\\fs24 {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\r\n";
  return r;
}

constexpr std::string_view kClosing = "\\pard\\plain\\qc\\fs20 \\par}";

enum TAlign { kLeft, kCentre, kRight };

struct TCell {
  std::string Text;  // plain text, escaped here
  TAlign Align = kLeft;
  bool Bold = false;
};

struct TRowLook {
  int Gap = 56;
  int Size = 24;           // half-points
  bool Heading = false;    // repeated on every page, centred vertically
  int EmptySize = 0;       // the size of empty cells when other (the signing room)
};

// A table row: single borders of width 10, never split across pages.
std::string Row(std::span<const int> edges, std::span<const TCell> cells, const TRowLook& look) {
  std::string r = "\\trowd\\trgaph" + std::to_string(look.Gap) + "\\trleft-" + std::to_string(look.Gap) + "\\trkeep";
  if (look.Heading) r += "\\trhdr";
  r += "\r\n";
  for (int edge : edges) {
    r += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    r += look.Heading ? "\\clvertalc" : "\\clvertalt";
    r += "\\cellx" + std::to_string(edge) + "\r\n";
  }
  for (const TCell& c : cells) {
    const int size = c.Text.empty() && look.EmptySize ? look.EmptySize : look.Size;
    r += "\\pard\\plain\\intbl";
    r += c.Align == kCentre ? "\\qc" : c.Align == kRight ? "\\qr" : "\\ql";
    r += "{\\fs" + std::to_string(size) + (c.Bold ? "\\b" : "") + " " + RtfEscape(c.Text) + "}\\cell\r\n";
  }
  r += "\\pard\\plain\\intbl\\row\r\n";
  return r;
}

// Text of a size, bold underlined when asked.
std::string Run(std::string_view text, int size, bool underlined = false) {
  return "{\\fs" + std::to_string(size) + (underlined ? "\\b\\ul" : "") + " " + RtfEscape(text) + "}";
}

std::string Sum2(const std::string& a, const std::string& b) { return NumToText(2, TextToNum(a) + TextToNum(b)); }

// ---- the statement's columns, blocks and cells ----

enum class TKind { Accrual, Accrued, Deduction, Deducted, Pay, Debt };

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
    const char c = code.empty() ? ' ' : code[0];
    if (c >= '0' && c <= '4') Add(accruals_, code);
    if (c >= '6' && c <= '9') Add(deductions_, code);
    if (std::find(rows_.begin(), rows_.end(), row) == rows_.end()) rows_.push_back(row);
    auto [it, fresh] = amounts_.try_emplace({row, code}, sum);
    if (!fresh) it->second = Sum2(it->second, sum);
  }
  const std::vector<std::string>& Rows() const { return rows_; }

  // Codes sorted, the total columns appended.
  void Order() {
    std::sort(accruals_.begin(), accruals_.end());
    std::sort(deductions_.begin(), deductions_.end());
    for (const std::string& c : accruals_) columns_.push_back({c, TKind::Accrual, {}});
    columns_.push_back({std::string("Начислено"_cp), TKind::Accrued, {}});
    for (const std::string& c : deductions_) columns_.push_back({c, TKind::Deduction, {}});
    columns_.push_back({std::string("Удержано"_cp), TKind::Deducted, {}});
    columns_.push_back({std::string("На руки"_cp), TKind::Pay, {}});
    columns_.push_back({std::string("Долг"_cp), TKind::Debt, {}});
  }
  std::size_t Blocks() const { return (columns_.size() + kBlock - 1) / kBlock; }

  // The block's headings: a code with its name, a total column its name;
  // empty up to seven.
  std::array<std::string, kBlock> Headings(std::size_t block, TVedSource& source) const {
    std::array<std::string, kBlock> h;
    for (std::size_t i = 0; i < kBlock && block * kBlock + i < columns_.size(); ++i) {
      const TColumn& c = columns_[block * kBlock + i];
      const bool code = c.Kind == TKind::Accrual || c.Kind == TKind::Deduction;
      h[i] = code ? CodeHeading(c.Code, source.CodeName(c.Code)) : c.Code;
    }
    return h;
  }

  // The row's cells in the block; the column totals and the row's running sums grow.
  std::array<TVedCell, kBlock> Cells(std::size_t block, const std::string& row) {
    std::array<TVedCell, kBlock> cells;
    auto& [accrued, deducted] = running_[row];
    for (std::size_t i = 0; i < kBlock && block * kBlock + i < columns_.size(); ++i) {
      TColumn& c = columns_[block * kBlock + i];
      TVedCell& cell = cells[i];
      const auto add = [&](const std::string& value) {
        if (!value.empty()) c.Total = Sum2(c.Total, value);
      };
      switch (c.Kind) {
        case TKind::Accrual:
        case TKind::Deduction: {
          const auto it = amounts_.find({row, c.Code});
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
    std::array<TVedCell, kBlock> cells;
    for (std::size_t i = 0; i < kBlock && block * kBlock + i < columns_.size(); ++i) {
      const TColumn& c = columns_[block * kBlock + i];
      cells[i] = {c.Total.empty() ? "" : NumToText(2, TextToNum(c.Total)),
                  c.Kind != TKind::Accrual && c.Kind != TKind::Deduction};
    }
    return cells;
  }

 private:
  static void Add(std::vector<std::string>& codes, const std::string& code) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  std::vector<std::string> accruals_, deductions_, rows_;
  std::vector<TColumn> columns_;
  std::map<std::pair<std::string, std::string>, std::string> amounts_;
  std::map<std::string, std::pair<std::string, std::string>> running_;
};

constexpr int kEdges[] = {761, 5439, 6710, 7981, 9253, 10524, 11796, 13067, 14338};
constexpr int kTotalEdges[] = {5439, 6710, 7981, 9253, 10524, 11796, 13067, 14338};

// A row of the statements: two leading cells, then seven amounts (right-aligned).
std::string StatementRow(TCell first, TCell second, const std::array<TVedCell, kBlock>& cells) {
  std::vector<TCell> row = {std::move(first), std::move(second)};
  for (const TVedCell& c : cells) row.push_back({c.Text, kRight, c.Bold});
  return Row(kEdges, row, {});
}

std::string HeadingRow(std::string_view first, std::string_view second, const std::array<std::string, kBlock>& h) {
  std::vector<TCell> row = {{std::string(first), kCentre}, {std::string(second), kCentre}};
  for (const std::string& text : h) row.push_back({text, kCentre});
  TRowLook look;
  look.Heading = true;
  return Row(kEdges, row, look);
}

std::string TotalsRow(const std::array<TVedCell, kBlock>& cells) {
  std::vector<TCell> row = {{std::string("Итого:"_cp), kRight, true}};
  for (const TVedCell& c : cells) row.push_back({c.Text, kRight, c.Bold});
  return Row(kTotalEdges, row, {});
}

// The statement's blocks: title, heading, the rows (each written by row()),
// totals, a page break while columns remain.
void BlocksWrite(std::string& out, TVedTable& table, const std::string& title, std::string_view first,
                 std::string_view second, TVedSource& source,
                 const std::function<void(std::size_t block)>& rows) {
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

std::string StatementPrologue() { return Prologue({}, true, true); }

}  // namespace

std::string PrintDepartmentStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines,
                                     const TVedTimesheets& timesheets, TVedSource& source) {
  std::string out = StatementPrologue();
  if (o.DepartmentKey.empty()) return out + std::string(kClosing);
  TVedTable table;
  for (const TVedTotalsLine& l : lines) {
    if (l.Otd != o.DepartmentKey) continue;
    if (o.BudgetKey != source.BudgetOfCode(l.Nach) && o.BudgetKey != l.Bud) continue;
    if (TextToInt(l.Nach) < 1) continue;
    table.Line(l.Tnm, l.Nach, l.Sum);
  }
  table.Order();
  std::vector<std::string> persons = table.Rows();
  std::sort(persons.begin(), persons.end());

  std::string title = "\\pard\\plain\\qc" + Heading() + Run(o.OrgName, 28, true) + Run("   за "_cp, 28) +
                      Run(o.PeriodText, 28, true);
  const std::string department = StrTrim(o.DepartmentName), budget = StrTrim(o.BudgetName);
  if (!o.BudgetKey.empty()) title += "\\line ";
  if (!department.empty()) title += Run(" Отдел (подразделение) "_cp, 24) + Run(department, 24, true);
  if (!o.BudgetKey.empty()) title += Run(" Бюджет финансирования "_cp, 24) + Run(budget, 24, true);
  title += Run(".", 24) + "\\par\r\n\\pard\\plain\\qc{\\fs14 }\\par\r\n";

  BlocksWrite(out, table, title, "Таб.номер"_cp, "Фамилия И.О."_cp, source, [&](std::size_t block) {
    for (const std::string& tnm : persons) {
      std::string name = source.ShortNameOf(source.CardKeyOf(tnm)) + " ";
      if (o.Timesheet)
        for (const auto& [number, text] : timesheets)
          if (number == tnm) {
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
  std::string dataset;
  if (!budget) {
    dataset = source.DepartmentsDataset();
    LogWrite(0, "qParvis=\"" + dataset + "\"");
  }
  TVedTable table;
  for (const TVedTotalsLine& l : lines) {
    if (budget && o.BudgetKey != source.BudgetOfCode(l.Nach) && o.BudgetKey != l.Bud) continue;
    if (TextToInt(l.Nach) < 1) continue;
    table.Line(l.Otd, l.Nach, l.Sum);
  }
  table.Order();
  struct TDepartment {
    std::string Type, Key, Sorted;
  };
  std::vector<TDepartment> departments;
  for (const std::string& key : table.Rows()) {
    const std::string type = source.DepartmentType(key);
    departments.push_back({type, key, type + "\\" + key});
  }
  std::sort(departments.begin(), departments.end(),
            [](const TDepartment& a, const TDepartment& b) { return a.Sorted < b.Sorted; });

  std::string out = StatementPrologue();
  std::string title = "\\pard\\plain\\qc" + Heading() + "{\\fs28\\b\\ul " + RtfEscape(o.OrgName);
  if (budget) title += " << " + RtfEscape(o.BudgetName) + " >>";
  title += "}" + Run("    за "_cp, 28) + Run(o.PeriodText, 28, true) + "\\par\r\n\\pard\\plain\\qc{\\fs14 }\\par\r\n";

  BlocksWrite(out, table, title, "N п/п"_cp, "Отдел"_cp, source, [&](std::size_t block) {
    std::array<std::string, kBlock> group;  // the group's sums by cell position
    std::vector<std::string> pairs;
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
      if (i > 0 && departments[i - 1].Type != d.Type) subtotal();
      const std::array<TVedCell, kBlock> cells = table.Cells(block, d.Key);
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

std::string PrintSlipIssueStatement(const TVedOptions& o, std::span<const TVedCard> cards,
                                    std::span<const TVedTotalsLine> lines) {
  const std::string heading = std::string("Ведомость выдачи расчетных листков за "_cp);
  std::string out = Prologue(heading + o.MonthText, false, false);
  out += "\\pard\\plain\\qc" + Run(heading, 32) + Run(o.MonthText, 32, true) + "\\par " + Run("по отделу "_cp, 32) +
         "{\\fs32\\b\\ul " + RtfEscape(o.DepartmentName) + "\\line " + RtfEscape(o.OrgName) +
         "}\\par\r\n\\pard\\plain\\qc{\\fs20 }\\par\r\n";
  static constexpr int kSlipEdges[] = {771, 5451, 7046, 9591};
  TRowLook look;
  look.Gap = 57;
  look.Size = 20;
  look.Heading = true;
  out += Row(kSlipEdges,
             std::vector<TCell>{{std::string("№ п/п"_cp), kCentre},
                                {std::string("Фамилия, имя, отчество"_cp), kCentre},
                                {std::string("Дата получения"_cp), kCentre},
                                {std::string("Подпись в получении"_cp), kCentre}},
             look);
  std::vector<const TVedCard*> selected;
  for (const TVedCard& c : cards)
    if ((o.AllDepartments ? std::string() : c.Otd) == o.DepartmentKey) selected.push_back(&c);
  look.Heading = false;
  look.EmptySize = 36;
  const std::string* previous = nullptr;
  for (const TVedTotalsLine& l : lines) {
    if (previous && *previous == l.Tnm) continue;
    previous = &l.Tnm;
    const auto card =
        std::find_if(selected.begin(), selected.end(), [&](const TVedCard* c) { return c->Number == l.Tnm; });
    if (card == selected.end()) continue;
    out += Row(kSlipEdges,
               std::vector<TCell>{{(*card)->Number, kCentre}, {(*card)->Name, kLeft, true}, {}, {}}, look);
    selected.erase(card);
  }
  return out + std::string(kClosing);
}

// ---- the month's files ----


std::string VedMonthFile(const std::string& dataFolder, const std::string& year, std::string_view stem,
                         const std::string& month) {
  return QzYearFolder(dataFolder, TextToInt(year)) + std::string(stem) + month + ".QzB";
}

std::vector<TVedTotalsLine> VedTotalsRead(const std::string& path) {
  std::vector<TVedTotalsLine> lines;
  QzFileRecordsEach(path, 1, [&](TQzBase& b) {
    auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
    lines.push_back({v(soval::kOtd), v(soval::kNach), v(soval::kBud), v(soval::kTnm), v(soval::kSum)});
  });
  return lines;
}

std::vector<TVedCard> VedCardsRead(const std::string& path) {
  std::vector<TVedCard> cards;
  QzFileRecordsEach(path, 1, [&](TQzBase& b) {
    auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
    cards.push_back({v(karsen::kOtdel), v(karsen::kTabNumber), v(karsen::kName)});
  });
  return cards;
}

TVedTimesheets VedTimesheetsRead(const std::string& dataFolder, const std::string& year, const std::string& month) {
  std::vector<std::string> keys;
  QzFileRecordsEach(VedMonthFile(dataFolder, year, "Gendo", month),
              1, [&](TQzBase& b) { keys.push_back(StrTrim(b.FieldGet(kQzFieldCode, ""))); });
  TVedTimesheets texts;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string file = timesheet::RindoFile(dataFolder, TextToInt(year), timesheet::kRindoStem,
                                                  TextToInt(month), keys[i], timesheet::kRindoExtension);
    QzFileRecordsEach(file, 1, [&](TQzBase& b) {
      const std::string number = StrTrim(b.FieldGet(timesheet::kTabNumber, ""));
      const std::string text = "(" + StrTrim(b.FieldGet(timesheet::kDays, "")) + std::string("дн:"_cp) +
                               StrTrim(b.FieldGet(timesheet::kHours, "")) + std::string("ч)"_cp);
      const auto same = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == number; });
      if (i > 0 && same != texts.end())
        same->second += "&" + text;
      else
        texts.emplace_back(number, text);
    });
  }
  return texts;
}
