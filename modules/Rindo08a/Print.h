#pragma once
// The printed timesheet: an RTF document (1251, lines ending in CR LF) of an
// A4 landscape page with "Лист N из M" in every footer, the title with the
// month, year, the timesheet's name and norms, and a table of one line per
// listed person: line number, tab number, name, days and hours worked, the
// parameter columns and a narrow column per day of the month, the heading
// row repeated on every page; then the signature lines. The window writes it
// row by row from its list (Main.h); the tests write it alone.
#include <string>
#include <vector>

namespace rindo {

// A person's line as the list shows it.
struct TPrintRow {
  std::string TabNumber, Fio, Days, Hours;
  std::vector<std::string> Values;     // the parameters'
  std::vector<std::string> DayValues;  // the days'
};

// What the title and the table's heading take.
struct TPrintHead {
  int Year = 0, Month = 0;
  std::string Name, NormDays, NormHours;
  std::vector<std::string> ParameterNames;
};

class TTimesheetRtf {
 public:
  explicit TTimesheetRtf(TPrintHead head);

  // The right edges of the table's cells in twips: number, tab number, name,
  // days, hours, the parameters, then the days (284 wide for an odd day, 283
  // for an even one).
  const std::vector<int>& Edges() const { return edges_; }

  // The head (fonts, page, footer), the title, a spacer and the heading row.
  std::string Begin() const;
  // The line of the person numbered `number` (from 1).
  std::string Row(int number, const TPrintRow& row) const;
  // The signature lines and the document's end.
  std::string End() const;
  // The whole document.
  std::string Document(const std::vector<TPrintRow>& rows) const;

 private:
  std::string RowDef(int height, bool heading) const;
  TPrintHead head_;
  int days_;
  std::vector<int> edges_, widths_;
};

// "Rindo_" + the key + ".rtf" in the print folder, every double quote left out.
std::string PrintFileName(const std::string& printFolder, const std::string& key);

}  // namespace rindo
