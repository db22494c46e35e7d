#pragma once
// What a statement's windows reach beyond their own file: the clone's
// sisters, whether budgets are in use, the month's files and the code book.
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Vesto08a/Amounts.h"

namespace vesto {

struct TStatementContext {
  TDllKarsen08a* Karsen = nullptr;
  TDllParvis08a* Parvis = nullptr;
  TDllYolan08a* Yolan = nullptr;
  bool BudgetsInUse = false;
  std::string DataFolder;
  std::string ProgramFolder;  // the bank's template SB_._DB lies there
  int Year = 0, Month = 0;
  // The code book for one pick, started on the code: true with the chosen
  // code and its name.
  std::function<bool(std::string& code, std::string& name)> CodePick;
  // The code book's names of codes for the prints; false without it.
  std::function<bool(const std::vector<std::string>& codes, std::vector<std::string>& names)> CodeNames;

  // The budget of a code as the budgets module tells it ("" without it).
  TBudgetOfCode BudgetOf() const;
  std::string Totals() const;
};

}  // namespace vesto
