#pragma once
// The budget split's body, one for both builds: each listed person's general
// deduction lines of the month are replaced by lines per funding budget,
// shared in proportion to what each budget paid the person (the 13 % tax:
// its taxable part); less to share than the budgets carry is returned. A
// build reads the month's lines in its own way (the newer keeps the
// departments apart) and gives its texts; the groups' split stays here.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modules/Soval/Calc.h"
#include "platform/stringlist.h"

class TQzBase;

namespace soval {

// What a build logs and asks in its own way.
struct TBudgetSplitStyle {
  bool ByDept = false;           // groups per department, the department named in keys and messages
  bool AccountsRequired = true;  // a line needs the card's accounts
  bool OwnOfLast = false;        // a returned budget's own code: the last row of the budget, else the first
  bool PickByBases = false;      // a budget without amount picked in the order its payments were met
  std::string_view TaxNote;      // after a budget's sum when the share is of the taxable part
};

class TBudgetSplitBody {
 public:
  TBudgetSplitBody(const TStageView& run, const TBudgetSplitStyle& style) : run_(run), style_(style), who_(run.S) {}
  virtual ~TBudgetSplitBody() = default;
  bool Run();

 protected:
  // List 1: what a budget paid a person (in a department), per deduction code.
  struct TBase {
    std::string Person, Budget, Code, Dept, Income, Discount, Net;
  };
  // List 2: a general deduction of a person (in a department), per budget.
  struct TShareEntry {
    std::string Person, Budget, General, Own, Dept, Need, Already, Negative;
  };
  using TField = std::function<std::string(std::string_view column)>;

  TStageView run_;
  TBudgetSplitStyle style_;
  TWhoOf who_;
  std::unordered_set<std::string> listed_;
  TTexts ruleBudgets_, ruleCodes_, ruleExclusions_;
  std::vector<TShareEntry> list2_;
  plat::StringList errors_;
  bool failed_ = false;

  static std::string Key(std::initializer_list<std::string_view> parts);
  static std::string Z(const std::string& a) { return a.empty() ? "0" : a; }
  const std::string& BudgetOf(const std::string& code);
  const std::string& RateOfAccrual(const std::string& code);
  // List 2 of a person in a department.
  std::vector<std::size_t>& SharesOf(const std::string& person, const std::string& dept) {
    return list2Of_[Key({person, dept})];
  }
  // An accrual line brought to list 1 under each rule of its budget; false
  // when the split is to stop.
  bool Accrual(const std::string& person, const std::string& code, const std::string& amount, const std::string& sskd,
               const std::string& rate, const std::string& dept);
  // A general deduction line taken into list 2 deleted; false when it could not be.
  bool Deleted(TQzBase& b, const std::string& person, const std::string& code, const std::string& dept);

  // The build's reading of the month's lines (behind its own window).
  virtual bool Collected() { return Collect(); }
  bool Collect();
  // A line of the month passed over before it is read.
  virtual bool Passed(const std::string& person, const std::string& code) = 0;
  virtual void CollectStart() {}
  // A line of a listed person: false when the split is to stop.
  virtual bool Line(TQzBase& b, const TField& v, const std::string& person, const std::string& code,
                    const std::string& amount) = 0;
  // A rule passed over for an accrual (told in the log).
  virtual bool RuleSkipped(std::size_t rule, const std::string& key, const std::string& code,
                           const std::string& rate) = 0;
  // List 1's entry added to, for the log.
  virtual void BaseLogged(const std::string& key, const TBase& x, bool added) = 0;
  // The code whose shares are of the taxable part; whether a code's shares
  // are whole roubles.
  virtual std::string TaxCode13() = 0;
  virtual bool WholeRoubles(const std::string& code) = 0;
  // A department's name, for the messages that name it.
  virtual std::string DepartmentName(const std::string&) { return {}; }

 private:
  std::vector<TBase> list1_;
  // list 1 by person, budget, code and department, and by person, code and department
  std::unordered_map<std::string, std::size_t> list1At_;
  std::unordered_map<std::string, std::vector<std::size_t>> list1Of_, list2Of_;
  std::unordered_map<std::string, std::string> budgetOf_, rateOf_;

  void Analyse();
  void Group(const std::string& person, const std::string& general, const std::string& dept);
  void Return(const std::string& person, const std::string& general, const std::string& dept,
              const std::vector<TShareEntry*>& entries, const std::string& need, const std::string& already);
  bool Append(const std::string& person, const std::string& code, const std::string& amount, const std::string& dept);
};

}  // namespace soval
