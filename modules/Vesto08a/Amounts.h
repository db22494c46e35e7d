#pragma once
// The money rules of the statements, apart from any window: who a typed list
// names, which totals lines belong to the chosen budget, and how much a
// person is paid from the month's totals lines. The choice of people and the
// statement's line editor both go by them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesto {

// The personnel numbers of a list such as "1-5,8,10-12", read character by
// character: digits make a number, "-" ends a range's start, "," ends an
// item, anything else is skipped ("a1 2" is 12). A range goes from its start
// to its end as numbers without leading zeros (nothing when the end is
// below the start); a single number is kept as typed ("007"). An empty item
// names nobody, so "1-3," is 1, 2, 3 and an empty list is nobody.
std::vector<std::string> NumberList(std::string_view text);

// How a line without a code reads: by its debit account as the codes that
// are neither accruals nor deductions (the choice of people), or as a
// payment of another statement (the line editor).
enum class TEmptyCode { ByDebit, AsPayment };

// A line's part in the amount paid, by the first character of its code:
// "6".."9" less, "0".."4" more, "5" (fixed advance payments of income tax)
// nothing, anything else less when its debit account is the statement's and
// more otherwise.
long double PaidPart(std::string_view nach, std::string_view deb, long double sum, std::string_view statementDebit,
                     TEmptyCode empty);

// The budget of an accrual or deduction code ("" for none), as the budgets
// module tells it.
using TBudgetOfCode = std::function<std::string(const std::string& code)>;
// A line counts for the chosen budget when its code belongs to it or its own
// БЮД names it; with no budget chosen, lines of no budget by code or with an
// empty БЮД count.
bool InBudget(const TBudgetOfCode& budgetOf, std::string_view nach, std::string_view bud, std::string_view chosen);

// What the statement's line editor computes for a person: the net of the
// person's lines in the month's totals file (ТНМ as typed), the lines of
// this statement left out, in the chosen budget; "0.00" when the file cannot
// be read.
std::string StatementAmount(const std::string& totalsFile, std::string_view tabNumber, std::string_view statementKey,
                            std::string_view budget, std::string_view statementDebit, const TBudgetOfCode& budgetOf);

// The bank statement's: the statement's own lines count like any other (so
// a person's second line is reduced by the first); only the line being
// edited (its key, "" for a new one) is left out. ТНМ is compared as stored.
std::string BankStatementAmount(const std::string& totalsFile, std::string_view tabNumber, std::string_view lineKey,
                                std::string_view budget, std::string_view statementDebit,
                                const TBudgetOfCode& budgetOf);

// A person chosen for a statement with the amount worked out so far.
struct TPayee {
  std::string TabNumber;
  std::string Amount = "0.00";
};

// The choice of people's scan of the totals file: every line in the budget
// adds its part to each entry of its ТНМ; with `everybody` a person not yet
// listed is appended. A file that cannot be read changes nothing.
void TotalsScan(const std::string& totalsFile, std::vector<TPayee>& payees, bool everybody, std::string_view budget,
                std::string_view statementDebit, const TBudgetOfCode& budgetOf);

}  // namespace vesto
