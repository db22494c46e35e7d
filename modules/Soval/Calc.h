#pragma once
// What the year builds' income-tax stage and budget split share: the
// questions they ask of the card module, the code book and the budgets
// (TCalcServices, answered by the module from its sisters and by the tests
// from tables), the year-to-date sums per rate and person, and the
// arithmetic of shares and tax.

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/common/totals/Totals.h"
#include "platform/stringlist.h"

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
  virtual std::string DedListOf(const std::string& k) = 0;    // code=sum;code=sum
  // False when the card is missing; empty accounts without a row for the code.
  virtual bool DebKred(const std::string& k, const std::string& code, std::string& deb, std::string& krd) = 0;
  // The code book.
  virtual std::string Taxrates() = 0;  // each rate followed by ","; "13," when it cannot tell
  virtual bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& united,
                            std::string& allowance, std::string& rate) = 0;
  virtual std::string KOfNU(const std::string& code) = 0;
  virtual std::string NameOfNU(const std::string& code) = 0;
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

// What a stage works on, as a build's stage run holds it.
struct TStageView {
  TCalcServices& S;
  TMainUse& Use;  // the month's totals file
  const std::string& PathData;
  const std::string& Stem;
  int Year = 0, Month = 0;
  const TTexts& People;  // the listed card keys
  const TBackSplit& BackSplit;
  bool& LineLost;  // a tax, deduction or budget line could not be written

  // <data><YYYY>\<stem><MM><tail>.QzB
  std::string MonthFile(const std::string& stem, int month, const std::string& tail = {}) const;
};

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

// ---- the sums of the year to date per rate and person ----

// One row of a person: per income code (or per discount code of a united
// discount) this employer's and previous employers' income and discount.
struct TIncomeRow {
  std::string DK, DU, Du, SK, SU, Su;
};
struct TPersonSums {
  std::string NU, FA;  // tax withheld, fixed advances
  std::vector<TIncomeRow> Rows;
  // The row of a code: keyed by the discount code alone under a united
  // discount, else by the income code alone; made when missing.
  TIncomeRow& RowOf(const std::string& income, const std::string& discount, bool united);
};
// What a per-rate working file of earlier builds held: one record per
// person, in order of first use. Kept in memory: nobody else reads them.
struct TRateSums {
  std::string Rate, Path;
  std::vector<std::string> Order;
  std::unordered_map<std::string, TPersonSums> People;
  TPersonSums& Of(const std::string& person) {
    auto [it, added] = People.try_emplace(person);
    if (added) Order.push_back(person);
    return it->second;
  }
};
// What the code book tells of an accrual code, trimmed: its income code,
// discount code, united discount, allowance and rate; asked once a stage.
struct TCodeData {
  bool Found = false;
  std::string Income, Discount, United, Allowance, Rate;
};
class TCodeBook {
 public:
  explicit TCodeBook(TCalcServices& s) : s_(s) {}
  const TCodeData& operator()(const std::string& code);

 private:
  TCalcServices& s_;
  std::unordered_map<std::string, TCodeData> known_;
};
// The rates the code book lists (Taxrates), each once with its working file
// at pathOf(rate) cleared (RateFileCleared), in the book's order; `known`
// tells a rate already taken (a build may hold two texts for one rate).
// False as soon as a file cannot be had; each rate logged at level 11 when
// asked.
bool RateSumsMake(TCalcServices& s, const std::function<std::string(const std::string& rate)>& pathOf,
                  const std::function<bool(const std::string& rate)>& known, std::vector<TRateSums>& rates,
                  bool logEach);
// The working files still on disk deleted, each failure logged.
void RateFilesDelete(const std::vector<TRateSums>& rates);

// A discount code's allowance left in a row: the limit less both discounts,
// never below zero.
std::string AllowanceLeft(const std::string& limit, const TIncomeRow& row);
// A rate's working file of earlier builds: the rate must make one plain file
// name component (false, logged), and a leftover file is deleted (false with
// the "Прервать" message when it cannot be).
bool RateFileCleared(const std::string& rate, const std::string& path);

// The previous employers' rows of the month's card file at path, for the
// cards of listed people (others logged as passed over): the tax withheld
// into NU of the row's rate ("13" when empty), the deduction handed to
// `deduction` (which answers the person's previous deductions of the code
// now), the income and discount into the row that `row` picks for the
// income and discount codes. Rates that `rateOf` does not know count no
// tax and no income.
struct TPreviousEmployers {
  std::function<bool(const std::string&)> Listed;
  std::function<TRateSums*(const std::string&)> RateOf;
  std::function<std::string(const std::string& person, const std::string& code, const std::string& sum)> Deduction;
  std::function<TIncomeRow&(TPersonSums&, const std::string& income, const std::string& discount)> Row;
};
void PreviousEmployersRead(const std::string& path, const TPreviousEmployers& with);

// One line of an earlier month as the income-tax stage reads it (values
// trimmed; the person by КОД, or by the personnel number when КОД is empty).
struct TEarlierLine {
  std::string Person, Tnm, Nach, Sum, Sskd, Kvych, Svych, PrVych;
};
// Each month from January to the one before the working month read once:
// its lines of listed people handed to `line`, the others logged as passed
// over. A month without its file is skipped.
struct TEarlierMonths {
  std::function<std::string(int month)> PathOf;
  int Month = 0, HeaderCount = 1;
  std::function<bool(const std::string&)> Listed;
  std::function<std::string(const std::string& number)> KeyOfNumber;
};
void EarlierMonthsRead(const TEarlierMonths& months, const std::function<void(const TEarlierLine&)>& line);

// ---- the working month ----

// One line of the working month as the income-tax stage reads it (values
// trimmed; Person is КОД as stored).
struct TMonthLine {
  std::string Person, Tnm, Fio, Nuk, Nach, Sum, Sskd, Otd;
  bool HasNuk = false, HasNach = false, Fixed = false;
};
// Every line of the working month, and the department check: a line with a
// code needs its department, whoever it belongs to. False when the file
// cannot be opened, or (the list shown with "Прервать") when any has none.
bool MonthLinesChecked(TMainUse& use, std::vector<TMonthLine>& lines);
// The discounts written back into the accrual lines: per line (its place
// among the month's lines) the discount code and the discount, an empty one
// removed. False when one cannot be written.
using TDiscountRewrites = std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>>;
bool DiscountsRewrite(TMainUse& use, const TDiscountRewrites& rewrites);
// A deduction line of a department's share (the sum and the part counted;
// the base left before and after it for the log), written and logged; false,
// told in the log and a message, when it could not be written.
bool DeductionLineWrite(TMainUse& use, const TTotalsLine& line, const std::string& before, const std::string& after);
// The question before the deductions of a person without income: true when
// the user answers "Да".
bool NoIncomeGrant(const std::string& tn, const std::string& fio, const std::string& dismissal,
                   const std::string& monthIncome, const std::string& monthDiscount, const std::string& yearIncome,
                   const std::string& base, const std::string& card);

// ---- the budget split ----

// The budget split's frame, alike in both builds: not needed (logged,
// true) without the month's budgets file at `budgetsFile`, budgets or
// rules (filled into the three lists, one entry a rule); else `collect`,
// then `analyse` when it answered true. The result, collected and not
// failed, is logged and the errors are shown.
bool BudgetSplitFramed(TCalcServices& s, const std::string& budgetsFile, TTexts& budgets, TTexts& codes,
                       TTexts& exclusions, const std::function<bool()>& collect, const std::function<void()>& analyse,
                       const bool& failed, const plat::StringList& errors);
// The groups of the budget split in list order, each once by its key, behind
// the progress window ("Разбивка по бюджетам: i / n") and over the held
// month; the walk stops once `failed` is set.
void BudgetGroupsWalk(TMainUse& use, std::size_t n, const std::function<std::string(std::size_t)>& keyOf,
                      const std::function<void(std::size_t)>& group, const bool& failed);

// An accrual line of no budget: passed over when no budget uses the code,
// else the user is asked; false when the split is to stop ("Прервать").
bool BudgetlessAccrualPasses(TCalcServices& s, const std::string& code);
// What an accrual line brings to its budget as discount: its ССКД, or the
// whole amount when the code has no rate.
std::string BudgetDiscountOf(const std::string& rate, const std::string& amount, const std::string& sskd);
// A returned amount as the line holds it: "-" taken off, else "-" put in
// place of "+" or in front.
std::string ReturnTurned(std::string amount);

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
