#pragma once
// The card certificate's figures without the document: the accrual and
// deduction tables collected month by month from the employee's totals
// lines, the days table from the timesheet rows, and the values of a
// half-year page (month fields, running totals, the totals rows, the amount
// to be paid and the line codes).
#include <string>
#include <string_view>
#include <vector>

namespace karsen {

struct TKarSpCode {
  std::string Code;
  std::vector<std::string> Months;  // one field a collected month, possibly empty
};

class TKarSpCollect {
 public:
  // One totals line of month m (1..12) already matched to the employee: an
  // accrual ("0".."4") or deduction ("6".."9") code, anything else skipped.
  // A code's first line of a month keeps its raw amount; a further line, or
  // a first line of a later month, makes a two-decimal sum.
  void Line(int month, std::string_view nach, std::string_view sum);
  // The employee's days in one timesheet of month m (its first row there).
  void Days(int month, std::string_view days);
  // Closes month m's fields.
  void CloseMonth(int month);

  std::vector<TKarSpCode> Accruals, Deductions;
  // Entry 0: the running days; entry m: the month's days, "\" and the
  // running days after it.
  std::vector<std::string> DaysTable = std::vector<std::string>(13);
};

struct TKarSpRow {
  std::string Name, LineCode;
  std::vector<std::string> Values;  // month value and running total for each month of the half
};

// The value rows of one half (first: January to June), the line counter
// running on from `line` (the days row takes it). codeName gives a code's
// name cell; carry holds each accrual then deduction row's running total at
// the end of June, filled by the first half and read by the second.
std::vector<TKarSpRow> KarSpHalf(const TKarSpCollect& c, bool first, int& line,
                                 const std::vector<std::string>& accrualNames,
                                 const std::vector<std::string>& deductionNames, std::vector<std::string>& carry);

}  // namespace karsen
