#pragma once
// Which standard tax deductions apply in a working year: a pure table of
// (codes, years) rows. A build of other years passes its own rows to the
// same look-up.

#include <span>
#include <string>
#include <string_view>

namespace soval {

enum class TDeductionVerdict {
  Granted,  // within the limit (no limit when empty)
  Warned,   // the message is shown, yet granted within the limit
  Refused,  // the message is shown and nothing granted
};

struct TDeductionRule {
  int CodeFrom, CodeTo;  // the codes, inclusive
  int YearFrom, YearTo;  // the working years, inclusive
  TDeductionVerdict Verdict;
  std::string_view Limit;   // the largest income for the limit; empty: none
  std::string_view Phrase;  // after ") " in the refusal: "НЕ применяется с 2009 года!"
  bool Note;                // the message ends with the tax service's order
};

// The rows of the 2016 and later builds (they serve every year).
std::span<const TDeductionRule> DeductionRules16a();
// The rows of the older builds.
std::span<const TDeductionRule> DeductionRules08a();

// The row of a code in a year; a code no row names has no limit.
struct TDeductionCheck {
  TDeductionVerdict Verdict = TDeductionVerdict::Granted;
  std::string Limit;
  std::string Phrase;
  bool Note = false;
};
TDeductionCheck DeductionCheck(std::span<const TDeductionRule> rows, int year, std::string_view code);

// Whether the income for the limit allows a granted code.
bool DeductionWithinLimit(const TDeductionCheck& check, const std::string& income);

}  // namespace soval
