#pragma once
// The monthly statements of the documents dialog: accruals and deductions of
// one department (a row a person), by departments (a row a department,
// grouped by type, all lines or one budget's), and the list on which people
// sign for their pay slips. Each writer takes the month's lines, what the
// bound modules answer (TVedSource) and the dialog's choices as plain values
// and returns the whole RTF, so tests drive them without the window or the
// modules. The readers take the month's files in their stated formats.
#include <span>
#include <string>
#include <utility>
#include <vector>

// One line of the totals file as the statements read it (values trimmed).
struct TVedTotalsLine {
  std::string Otd, Nach, Bud, Tnm, Sum;
  std::string Kod, Deb;  // the card's key and the debit account
};

// One card of the card file: department, personnel number, full name.
struct TVedCard {
  std::string Otd, Number, Name;
};

// A person's timesheet text by personnel number, in order of first appearance.
using TVedTimesheets = std::vector<std::pair<std::string, std::string>>;

// What the statements ask of the bound modules; empty when unknown.
class TVedSource {
 public:
  virtual ~TVedSource() = default;
  virtual std::string BudgetOfCode(const std::string& code) = 0;  // the budget that lists an accrual
  virtual std::string CardKeyOf(const std::string& number) = 0;
  virtual std::string ShortNameOf(const std::string& key) = 0;  // surname and initials
  virtual std::string CodeName(const std::string& code) = 0;    // the code book's name
  virtual std::string DepartmentName(const std::string& key) = 0;
  virtual std::string DepartmentType(const std::string& key) = 0;
  virtual std::string DepartmentOfCard(const std::string& key) = 0;
  virtual std::string JobOf(const std::string& key) = 0;  // the card's position
  // The departments data set (key, OKTMO, KPP a department); empty when not delivered.
  virtual std::string DepartmentsDataset() = 0;
};

// The dialog's choices and texts as the statements print them.
struct TVedOptions {
  std::string OrgName, PeriodText;  // the main window's lines
  std::string MonthText;            // the working month of the dialog's label
  std::string Year, Month;          // the working year and month as the settings hold them
  std::string OrgInn, OrgKpp, WageAccount;
  std::string DepartmentKey, DepartmentName, BudgetKey, BudgetName;
  bool AllDepartments = true, Timesheet = false, KppOktmo = false;
};

// One department's statement: the department's lines (of the budget, when
// one is chosen) a person a row, the codes cut into page blocks of seven
// columns with the person's running totals carried over. Without a
// department only the document's frame.
std::string PrintDepartmentStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines,
                                     const TVedTimesheets& timesheets, TVedSource& source);
// Every department a row, grouped by type with a subtotal a group, the
// label with the groups' KPP and OKTMO pairs when asked.
std::string PrintAllDepartmentsStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines,
                                         TVedSource& source);
// As by departments, the lines of the chosen budget only, its name in the title.
std::string PrintBudgetStatement(const TVedOptions& o, std::span<const TVedTotalsLine> lines, TVedSource& source);
// The people of the department (or all) who have lines, in the order they
// first appear among the lines, each once, with room to sign.
std::string PrintSlipIssueStatement(const TVedOptions& o, std::span<const TVedCard> cards,
                                    std::span<const TVedTotalsLine> lines);

// The year's summary: every accrual and deduction code met from January up
// to the working month (months[m-1] the lines of month m; a month that could
// not be read is empty), month by month with running totals, in two tables
// of six months. The department and the budget filter when chosen.
std::string PrintAnnualSummary(const TVedOptions& o, std::span<const std::vector<TVedTotalsLine>> months,
                               TVedSource& source);
// Form 0504402: a person a row of the chosen department, the two most
// frequent accrual and deduction codes in columns of their own.
std::string PrintForm0504402(const TVedOptions& o, std::span<const TVedTotalsLine> lines, TVedSource& source);

// "<data folder><YYYY>\<stem><MM>.QzB".
std::string VedMonthFile(const std::string& dataFolder, const std::string& year, std::string_view stem,
                         const std::string& month);
// The readers; empty when the file cannot be read.
std::vector<TVedTotalsLine> VedTotalsRead(const std::string& path);
std::vector<TVedCard> VedCardsRead(const std::string& path);
// The month's timesheets, each "(<days>дн:<hours>ч)", a person's later
// timesheets appended after "&"; a timesheet that cannot be read is skipped.
TVedTimesheets VedTimesheetsRead(const std::string& dataFolder, const std::string& year, const std::string& month);
