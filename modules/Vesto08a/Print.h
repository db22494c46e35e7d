#pragma once
// The two printed forms of a statement: 0504401 (the persons' accruals and
// deductions by code) and 0504403 (names and amounts). The writers take what
// the statement's window shows as plain values and return the whole RTF, so
// the salary and the bank windows share them and tests need no window.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vesto {

struct TStatement;

// One row of the statement's list in display order.
struct TPrintRow {
  std::string Card, Budget, Department;  // КОД, БЮД, ОТД of the line behind the row
  std::string Number, Name, Amount;      // the cells: personnel number, name, sum column
};

// The statement and the enterprise's names the forms print.
struct TPrintHeader {
  std::string Key, Number, Name, Date;
  std::string Debit, Credit, Institution, Head, ChiefName, ChiefPosition;
  std::string CompilerPosition, CompilerName, DistributorPosition, DistributorName, Cashier;
  std::string Total;  // the list's total under its sum column
  bool Bank = false;  // "Перечислено" in the receipt column
};

// The header of a statement with the settings (ПРД, ФДР, ФБХ, ДБХ, ДЗП, ФЗП,
// ДРЧ, ФРЧ, ФКС); the bank build leaves the compiler, distributor and
// cashier empty.
TPrintHeader PrintHeaderOf(const TStatement& st, const std::map<std::string, std::string>& firm, bool bank,
                           const std::string& total);

// Form 0504403: A4 portrait, one row per list row, every value trimmed.
std::string Rtf0504403(const TPrintHeader& h, std::span<const TPrintRow> rows);

// A line of the month's totals as form 0504401 reads it (БЮД and ДЕБ as stored).
struct TPrintTotalsLine {
  std::string Card, Kved, Code, Amount, Budget, Debit;
};

// What form 0504401 reads beyond its window.
struct TPrint401Sources {
  std::vector<TPrintTotalsLine> Lines;
  // Personnel number and position of the personnel file, in file order.
  std::vector<std::pair<std::string, std::string>> Positions;
  // The budget of a code (budgets module); none: "".
  std::function<std::string(const std::string& code)> BudgetOf;
  // Names of the department and the budget of the statement; none: "".
  std::function<std::string(const std::string&key)> DepartmentName, BudgetName;
  // The code book's names of the codes, in their order; false when it is not
  // at hand (every heading "---").
  std::function<bool(const std::vector<std::string>& codes, std::vector<std::string>& names)> CodeNames;
};

// Form 0504401: A4 landscape, 21 columns, seven accrual and four deduction
// codes with their "т.д." columns; the statement's own lines not counted.
std::string Rtf0504401(const TPrintHeader& h, std::span<const TPrintRow> rows, const TPrint401Sources& s);

// Every line of a totals file; empty when it cannot be read.
std::vector<TPrintTotalsLine> PrintTotalsRead(const std::string& path);
// "<data>..\..\Bestor\Data\YYYY\Main.QzB" and its ФН and ДН in file order.
std::string PersonnelFile(const std::string& dataFolder, int year);
std::vector<std::pair<std::string, std::string>> PositionsRead(const std::string& path);

}  // namespace vesto
