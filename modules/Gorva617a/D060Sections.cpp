#include "modules/Gorva617a/D060Sections.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"

namespace {

std::string At(const std::vector<std::string>& v, std::size_t i) { return i < v.size() ? v[i] : std::string(); }

}  // namespace

std::vector<std::string> TD060Line1::Values() const {
  return {Rate, Income, Dividends, Deductions, Tax, TaxDividends, Advance};
}

TD060Line1 TD060Line1::Of(const std::vector<std::string>& v) {
  return {At(v, 0), At(v, 1), At(v, 2), At(v, 3), At(v, 4), At(v, 5), At(v, 6)};
}

std::vector<std::string> TD060Line2::Values() const { return {Received, Withheld, Deadline, Income, Tax, Mark}; }

TD060Line2 TD060Line2::Of(const std::vector<std::string>& v) {
  return {At(v, 0), At(v, 1), At(v, 2), At(v, 3), At(v, 4), std::string(), At(v, 5)};
}

int D060PeriodLastMonth(std::string_view code) {
  if (code == "31" || code == "52") return 6;
  if (code == "33" || code == "53") return 9;
  if (code == "34" || code == "90") return 12;
  return 3;
}

TD060Quarter D060LastQuarter(std::string_view code, int year) {
  const int last = D060PeriodLastMonth(code);
  return {DateMonthFirstYMD(year, last - 2, ""), DateMonthLastYMD(year, last, "")};
}

std::string Razd2MarkOfDates(std::string_view start, std::string_view end, std::string_view date100,
                             std::string_view date110, std::string_view date120) {
  const bool later = date100 > end || date110 > end || date120 > end;
  const bool earlier = date100 < start && date110 < start && date120 < start;
  return later || earlier ? "-1" : "";
}

std::string D060DateCell(std::string_view ymd) {
  if (ymd == "00000000") return "00.00.0000";
  return DateYMDToDMY(ymd, ymd);
}

std::string D060DateToEditor(std::string_view ymd, std::string_view none) { return DateYMDToDMY(ymd, none); }
std::string D060DateFromEditor(std::string_view dmy, std::string_view none) { return DateDMYToYMD(dmy, none); }

TD060Sums D060Running(const TD060Section2& section, int row, std::string_view year) {
  TD060Sums sums;
  for (int r : section.Order) {
    const TD060Line2& line = section.Rows[std::size_t(r)];
    if (StrLeft(line.Received, 4) == year) sums.Income = NumStrAdd(sums.Income, line.Income);
    if (StrLeft(line.Withheld, 4) == year) sums.Tax = NumStrAdd(sums.Tax, line.Tax);
    if (r == row) break;
  }
  return sums;
}

TD060Sums D060Reflected(const TD060Section2& section) {
  TD060Sums sums;
  for (const TD060Line2& line : section.Rows)
    if (line.Reflected()) {
      sums.Income = NumStrAdd(sums.Income, line.Income);
      sums.Tax = NumStrAdd(sums.Tax, line.Tax);
    }
  return sums;
}
