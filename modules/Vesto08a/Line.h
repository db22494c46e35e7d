#pragma once
// A salary or advance statement's line as its editor works on it, apart from
// the window: the statement it belongs to, the line's values in and out of
// the totals record, the amount worked out from the person's other lines,
// and the check before it is saved.
#include <string>
#include <string_view>

#include "modules/Vesto08a/Amounts.h"

class TQzBase;

namespace vesto {

// An open statement as its list hands it to the window and every editor.
struct TStatement {
  std::string Key, Debit, Credit, Type, Number, Date, Name;
  std::string Deduction, DeductionName;  // an advance statement's УДР and УДНЗ
  std::string CardCode;                  // a bank statement's ККАР
  bool Bank() const { return Type == "4"; }
};

struct TLine {
  std::string TabNumber, PersonKey, PersonShown, Name, Amount, Budget, Department, Target;
  std::string Deduction, DeductionName;
  std::string Key, Account;  // the record's key; a bank line's card account (ПРМ)

  // The record's values, trimmed; the deduction defaults to the statement's.
  // A bank line leaves the budget empty.
  void Load(TQzBase& record, const TStatement& st);
  // ТНМ .. НАЗ in their order, trimmed, with the statement's accounts and key;
  // a bank line with ПРМ and without БЮД (its budget served the amount only).
  void Store(TQzBase& record, const TStatement& st) const;
};

// A line may be saved when its amount is not 0 and its department is given.
bool LineValid(const TLine& line);

// The amount button: false (nothing computed) when budgets are in use and no
// budget is given; else the line's amount from the month's totals file (a
// bank line's by BankStatementAmount).
bool LineAmount(TLine& line, const TStatement& st, bool budgetsInUse, const std::string& totalsFile,
                const TBudgetOfCode& budgetOf);

}  // namespace vesto
