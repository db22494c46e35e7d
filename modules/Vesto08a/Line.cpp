/*
 * Carries a statement line between its totals record and the editor's values, and works out its
 * amount from the totals file. The statement supplies what the line itself lacks: accounts, key
 * and default deduction.
 */
#include "modules/Vesto08a/Line.h"

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/totals/TotalsFields.h"

namespace vesto {

using namespace soval;

void TLine::Load(TQzBase& r, const TStatement& st) {
  auto get = [&](std::string_view code) { return StrTrim(r.FieldGet(code, "")); };
  TabNumber = get(kTnm);
  // Both start from the same stored key, but Store writes PersonKey alone.
  PersonKey = PersonShown = get(kKod);
  Name = get(kFio);
  Amount = get(kSum);
  Budget = st.Bank() ? std::string() : get(kBud);
  Key = get(kQzFieldCode);
  Account = get(kPrm);
  Department = get(kOtd);
  Target = get(kKzr);
  // The statement's deduction is passed as the fallback value of the read, and the result is
  // trimmed either way.
  Deduction = StrTrim(r.FieldGet(kNach, st.Deduction));
  DeductionName = StrTrim(r.FieldGet(kNaz, st.DeductionName));
}

void TLine::Store(TQzBase& r, const TStatement& st) const {
  auto set = [&](std::string_view code, std::string_view value) { r.FieldSet(code, StrTrim(value)); };
  const bool bank = st.Bank();
  set(kTnm, TabNumber);
  set(kKod, PersonKey);
  set(kFio, Name);
  if (bank) set(kPrm, Account);
  set(kSum, Amount);
  set(kDeb, st.Debit);
  set(kKrd, st.Credit);
  if (!bank) set(kBud, Budget);
  set(kKved, st.Key);
  set(kOtd, Department);
  set(kKzr, Target);
  set(kNach, Deduction);
  set(kNaz, DeductionName);
}

// A negative amount passes, since only 0 is refused: -15 with a department may be saved.
bool LineValid(const TLine& line) { return TextToNum(line.Amount) != 0 && !StrTrim(line.Department).empty(); }

bool LineAmount(TLine& line, const TStatement& st, bool budgetsInUse, const std::string& totalsFile,
                const TBudgetOfCode& budgetOf) {
  const std::string budget = StrTrim(line.Budget);
  if (budgetsInUse && budget.empty()) return false;
  // A bank amount is worked out with the line's own key, any other with the statement's key. An
  // empty budget gets this far only when budgets are not in use.
  line.Amount = st.Bank() ? BankStatementAmount(totalsFile, line.TabNumber, line.Key, budget, st.Debit, budgetOf)
                          : StatementAmount(totalsFile, line.TabNumber, st.Key, budget, st.Debit, budgetOf);
  return true;
}

}  // namespace vesto
