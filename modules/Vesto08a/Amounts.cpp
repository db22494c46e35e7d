/*
 * Turns a typed list of personnel numbers into single numbers and works out from the month's
 * totals lines what people are to be paid. A line with a sum passes a budget test and then gets
 * its sign from its code or debit account. Two of the calculations net one person's lines and
 * differ in the lines they skip, while the scan spreads the lines over a list of payees. Results
 * are handed over as text with two decimals, and nothing is kept between calls.
 */
#include "modules/Vesto08a/Amounts.h"

#include <cctype>
#include <functional>

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/MainUse.h"
#include "modules/common/totals/TotalsFields.h"

namespace vesto {

using namespace soval;

namespace {

// Expects digits only, and an empty text gives 0. The limit is tested after each digit, so n
// cannot overflow however long the text is.
long long Whole(const std::string& digits) {
  long long n = 0;
  for (char ch : digits) {
    n = n * 10 + (ch - '0');
    if (n > 999999999) return 999999999;  // no personnel number is longer
  }
  return n;
}

// Both ends are included, and from above to adds nothing.
void Range(long long from, long long to, std::vector<std::string>& out) {
  for (long long n = from; n <= to; ++n) out.push_back(std::to_string(n));
}

// The fields a scan reads of each totals line.
std::string ScanFields() {
  // Each code is closed by a zero byte, the last one too. The callbacks below read no field
  // outside this list, so a newly read field has to be added here.
  std::string f;
  for (std::string_view code : {kQzFieldCode, kTnm, kNach, kSum, kDeb, kBud, kKved}) (f += code) += '\0';
  return f;
}

// Going through the two-decimal text drops the binary remainder, so it cannot build up over many
// lines.
long double Rounded(long double x) { return TextToNum(NumToText2(x)); }

}  // namespace

// A start of 0 means that no range is open. In "1-3,007" the "-" sets start to 1, the comma adds
// 1, 2 and 3 and clears it, and the end of the text adds "007" as typed.
std::vector<std::string> NumberList(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  long long start = 0;
  for (char ch : text) {
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      current += ch;
    } else if (ch == '-') {
      start = Whole(current);
      current.clear();
    } else if (ch == ',') {
      if (start != 0) Range(start, Whole(current), out);
      else if (!current.empty()) out.push_back(current);
      start = 0;
      current.clear();
    }
  }
  // The last item has no comma behind it and is settled here. An open range at the very end, as in
  // "12-", names its start alone.
  if (current.empty()) {
    if (start != 0) out.push_back(std::to_string(start));
  } else if (start < 1) {
    out.push_back(current);
  } else {
    Range(start, Whole(current), out);
  }
  return out;
}

long double PaidPart(std::string_view nach, std::string_view deb, long double sum, std::string_view statementDebit,
                     TEmptyCode empty) {
  const std::string code = StrTrim(nach);
  // A blank matches none of the digit tests below, so with ByDebit an empty code falls through to
  // the debit account. The '6' makes it a deduction at once.
  char first = code.empty() ? (empty == TEmptyCode::AsPayment ? '6' : ' ') : code[0];
  if (first >= '6' && first <= '9') return -sum;
  if (first >= '0' && first <= '4') return sum;
  if (first == '5') return 0;
  return deb == statementDebit ? -sum : sum;
}

bool InBudget(const TBudgetOfCode& budgetOf, std::string_view nach, std::string_view bud, std::string_view chosen) {
  const std::string wanted = StrTrim(chosen);
  // An empty budgetOf counts as no budget for the code, as calling it would throw. Either match is
  // enough: a line whose code belongs to budget 3 and whose БЮД is 5 counts for both.
  if ((budgetOf ? budgetOf(std::string(nach)) : std::string()) == wanted) return true;
  return StrTrim(bud) == wanted;
}

namespace {

// The net of the person's lines in the budget, those skip names left out.
std::string PersonNet(const std::string& totalsFile, const std::function<bool(TQzBase&)>& skip, std::string_view budget,
                      std::string_view statementDebit, const TBudgetOfCode& budgetOf) {
  // Stays 0 when the walk hands over no line.
  long double amount = 0;
  RefWalk(
      totalsFile, 1,
      [&](TQzBase& r) {
        if (skip(r)) return;
        const long double sum = TextToNum(r.FieldGet(kSum, ""));
        if (sum == 0) return;
        const std::string nach = r.FieldGet(kNach, "");
        if (!InBudget(budgetOf, nach, r.FieldGet(kBud, ""), budget)) return;
        amount = Rounded(amount + PaidPart(nach, r.FieldGet(kDeb, ""), sum, statementDebit, TEmptyCode::AsPayment));
      },
      ScanFields());
  return NumToText2(amount);
}

}  // namespace

std::string StatementAmount(const std::string& totalsFile, std::string_view tabNumber, std::string_view statementKey,
                            std::string_view budget, std::string_view statementDebit, const TBudgetOfCode& budgetOf) {
  const std::string key = StrTrim(statementKey);
  return PersonNet(
      totalsFile,
      [&](TQzBase& r) { return StrTrim(r.FieldGet(kTnm, "")) != tabNumber || StrTrim(r.FieldGet(kKved, "")) == key; },
      budget, statementDebit, budgetOf);
}

std::string BankStatementAmount(const std::string& totalsFile, std::string_view tabNumber, std::string_view lineKey,
                                std::string_view budget, std::string_view statementDebit,
                                const TBudgetOfCode& budgetOf) {
  const std::string line = StrTrim(lineKey);
  return PersonNet(
      totalsFile,
      [&](TQzBase& r) {
        // Without the test for an empty key, a new line would leave out stored lines whose own key
        // is blank.
        return r.FieldGet(kTnm, "") != tabNumber || (!line.empty() && StrTrim(r.FieldGet(kQzFieldCode, "")) == line);
      },
      budget, statementDebit, budgetOf);
}

void TotalsScan(const std::string& totalsFile, std::vector<TPayee>& payees, bool everybody, std::string_view budget,
                std::string_view statementDebit, const TBudgetOfCode& budgetOf) {
  RefWalk(
      totalsFile, 1,
      [&](TQzBase& r) {
        const std::string tn = r.FieldGet(kTnm, "");
        const std::string nach = r.FieldGet(kNach, "");
        long double part = 0;
        const long double sum = TextToNum(r.FieldGet(kSum, ""));
        // A line outside the budget keeps part at 0 but still goes on, so with everybody its
        // person is listed with "0.00".
        if (sum != 0 && InBudget(budgetOf, nach, r.FieldGet(kBud, ""), budget))
          part = PaidPart(nach, r.FieldGet(kDeb, ""), sum, statementDebit, TEmptyCode::ByDebit);
        bool matched = false;
        // There is no break after a match, since a number listed twice gets the part in both
        // entries. An entry of "100.00" with a part of -30 becomes "70.00".
        for (TPayee& p : payees) {
          if (p.TabNumber != tn) continue;
          p.Amount = NumToText2(TextToNum(p.Amount) + part);
          matched = true;
        }
        if (!matched && everybody) payees.push_back({tn, NumToText2(part)});
      },
      ScanFields());
}

}  // namespace vesto
