#pragma once
// The income-tax stage (with the standard tax deductions) and the budget
// split of the monthly calculation, as models without windows of their own:
// what they ask of the card module, the code book, the departments and the
// budgets goes through TCalcServices, which the module answers from its
// sisters and the tests from tables. Questions and reports use the message
// and text windows.

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/common/totals/Totals.h"

namespace soval {

using TTexts = std::vector<std::string>;

class TCalcServices {
 public:
  virtual ~TCalcServices() = default;
  // The card module (the default text when the card is missing).
  virtual std::string KOfTN(const std::string& tn) = 0;
  virtual std::string TNOf(const std::string& k) = 0;
  virtual std::string FIOOf(const std::string& k) = 0;
  virtual std::string DepartmentOf(const std::string& k) = 0;
  virtual std::string DismissalOf(const std::string& k) = 0;  // DD.MM.YYYY or empty
  virtual std::string DedTypeOf(const std::string& k) = 0;
  virtual std::string DedListOf(const std::string& k) = 0;  // code=sum;code=sum
  // False when the card is missing; empty accounts without a row for the code.
  virtual bool DebKred(const std::string& k, const std::string& code, std::string& deb, std::string& krd) = 0;
  // The code book.
  virtual std::string Taxrates() = 0;        // each rate followed by ","; "13," when it cannot tell
  virtual std::string DatasetSoval16() = 0;  // "\r" then "\tcode\trate\tkind\t\r" per tax code
  virtual bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount,
                            std::string& united, std::string& allowance, std::string& rate) = 0;
  virtual std::string KOfNU(const std::string& code) = 0;
  virtual std::string NameOfNU(const std::string& code) = 0;
  // The departments.
  virtual std::string DepartmentName(const std::string& d) = 0;
  // The budgets: their count (<= 0: none), per rule a budget, its deduction
  // code and its excluded accruals; the budget of an accrual; the budget rows
  // of a general deduction; a budget's name; the accruals no budget uses.
  virtual int BudgetCount() = 0;
  virtual bool BudgetRules(TTexts& budgets, TTexts& codes, TTexts& exclusions) = 0;
  virtual std::string BudgetOfAccrual(const std::string& code) = 0;
  virtual bool BudgetRowsOf(const std::string& code, TTexts& budgets, TTexts& general, TTexts& own) = 0;
  virtual std::string BudgetName(const std::string& k) = 0;
  virtual bool Unusable(const std::string& code) = 0;
};

// The hand split of a returned deduction: the rows the user filled (budget
// key, amount as typed); false when cancelled.
using TBackSplit = std::function<bool(const std::string& person, const std::string& code, const std::string& sum,
                                      std::vector<std::pair<std::string, std::string>>& rows)>;

// A person's personnel number and name, asked of the card module once for
// all the lines a stage writes for the person.
class TWhoOf {
 public:
  explicit TWhoOf(TCalcServices& s) : s_(s) {}
  const std::pair<std::string, std::string>& operator()(const std::string& k) {
    auto it = known_.find(k);
    if (it == known_.end()) it = known_.emplace(k, std::pair{s_.TNOf(k), s_.FIOOf(k)}).first;
    return it->second;
  }

 private:
  TCalcServices& s_;
  std::unordered_map<std::string, std::pair<std::string, std::string>> known_;
};

// What a stage works on.
struct TStageRun {
  TCalcServices& S;
  TMainUse& Use;              // the month's totals file
  std::string PathData;       // the data folder, with its separator
  std::string Stem;           // "Soval"
  int Year = 0, Month = 0;
  TTexts People;              // the listed card keys
  int TaxSplit = 0;           // ЗОн
  int DeductionsSplit = 1;    // ЗОв
  int BudgetSplit = 0;        // ЗОу
  TBackSplit BackSplit;
  bool LineLost = false;      // a tax, deduction or budget line could not be written

  std::string YearFolder() const;                       // <data><YYYY>\ .
  std::string MonthFile(const std::string& stem, int month, const std::string& tail = {}) const;
};

// Stage 3: the income tax with the standard deductions (rate "13").
bool IncomeTaxStage(TStageRun& run);
// Stage 5, once the budgets module is opened: the split by funding budgets.
bool BudgetSplitStage(TStageRun& run);

// ---- the arithmetic the stages share ----

// a × b / c, rounded half away from zero to n decimals (0 when c is zero).
std::string MulDiv(const std::string& a, const std::string& b, const std::string& c, int n);
// The larger of two number texts' decimals and of at least.
int DecimalsOf(const std::string& a, const std::string& b, int at_least);
// The amount shared by parts: each but the last its rounded part, the last
// the remainder, so the shares add up to the amount.
TTexts ShareByParts(const std::string& amount, const TTexts& parts, const std::string& base, int decimals);
// The tax of a taxable base at a rate ("13", "13d"): whole roubles.
std::string TaxOfBase(const std::string& base, const std::string& rate);

}  // namespace soval
