#pragma once
// The income-tax stage's course, one for both builds: the sums per rate
// made, the previous employers, the earlier months and the working month
// read, then per rate and person the tax with the standard deductions of
// rate "13". A build gives how it reads a line, what it writes for a
// person's tax, how it spreads a deduction over the departments and its
// texts; the course and what both log alike stay here.

#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "modules/Soval/Calc.h"
#include "modules/Soval/DeductionRules.h"

namespace soval {

// What a build logs and asks in its own way.
struct TIncomeTaxStyle {
  std::span<const TDeductionRule> Rules;
  bool LogEachRate = false;       // each rate of the code book logged when asked
  bool PreviousFromZero = false;  // previous employers' deductions added to "0.00"
  bool OtherOwnLine = false;      // "Иное" logged on a line of its own, the sums as "0" when empty
  bool TaxableClamped = false;    // the taxable base logged once below zero is cleared
  bool ReportWhenDone = false;    // the over-withheld report only after a good run, the end logged after it
};

class TIncomeTaxBody {
 public:
  TIncomeTaxBody(const TStageView& run, const TIncomeTaxStyle& style)
      : run_(run), style_(style), codes_(run.S), who_(run.S) {}
  virtual ~TIncomeTaxBody() = default;
  bool Run();

 protected:
  // A department's sums of the month at a rate, in order first met.
  struct TMonthEntry {
    std::string Dept, Income, Discount, Tax, Advances;
    bool Used = false;
  };
  // A person's standard deduction of a code: granted, taken and granted by
  // previous employers.
  struct TDeduction {
    std::string Code, Granted, Taken, Previous;
  };
  // A deduction's part of a department.
  struct TDeductionShare {
    std::string Dept, Amount, Taken;
  };
  // A person's sums of the year at a rate, as the tax starts from them.
  struct TPersonStart {
    std::string DU, Base, Other, Granted, Taken, Taxable;
    bool Negative = false;
  };

  TStageView run_;
  TIncomeTaxStyle style_;
  std::vector<TRateSums> rates_;
  TCodeBook codes_;
  TWhoOf who_;
  std::unordered_set<std::string> listed_;
  TTexts report_;  // the over-withheld tax, shown at the end

  virtual TRateSums* RateOf(const std::string& rate);
  const TCodeData& CodeData(const std::string& code) { return codes_(code); }
  std::string Person(const std::string& kod, const std::string& tnm) {
    return kod.empty() && !tnm.empty() ? run_.S.KOfTN(tnm) : kod;
  }
  std::vector<TMonthEntry>& Entries(const std::string& person, const std::string& rate) {
    return month_[Key2(person, rate)];
  }
  TMonthEntry& MonthEntry(const std::string& person, const std::string& rate, const std::string& dept);
  std::vector<TDeduction>& DeductionsOf(const std::string& person) { return deductions_[person]; }
  // The person's row of a code; null when missing and not to be made.
  TDeduction* DeductionOf(const std::string& person, const std::string& code, bool make);

  // Tax withheld or a fixed advance added to its sum, logged.
  static void Withheld(std::string& into, const std::string& rate, const std::string& sum, bool advance);
  // An accrual's income and discount added to its row, logged after indent.
  static void IncomeAdd(TIncomeRow& row, const TCodeData& d, const std::string& sum, const std::string& discount,
                        const char* indent);
  // A deduction line of an earlier month added to the person's row.
  void EarlierDeduction(const std::string& person, const TEarlierLine& l);

  // The build's reading of the data sets before the months are read.
  virtual void Dataset() {}
  // The row a previous employer's income and discount codes go to.
  virtual TIncomeRow& PreviousRow(TPersonSums& p, const std::string& kd, const std::string& ks) = 0;
  // A line of an earlier month of a listed person.
  virtual void EarlierLine(const TEarlierLine& l) = 0;
  // The working month's lines (persons found by number): discounts, with the
  // rewrites of the accrual lines.
  virtual void MonthLines(const std::vector<TMonthLine>& lines, TDiscountRewrites& rewrites) = 0;
  // A rate with no line is passed over before it is logged.
  virtual bool RateSkipped(const TRateSums&) { return false; }
  // False (told) when a rate cannot be taxed.
  virtual bool RateChecked(const TRateSums&) { return true; }
  // Whether the rate's deductions are the standard ones.
  virtual bool Thirteen(const TRateSums& sums) = 0;
  // After the opening sums: the person's tax counted and written.
  virtual void PersonTax(TRateSums& sums, const std::string& person, const TPersonStart& start) = 0;

  // Deductions: the card's list (what the build asks of the card with it
  // is asked here, in its order); the list and what is still owed, in the
  // order to take them (codes with the month's amount, owed ones with none).
  virtual std::string CardList(const std::string& person);
  virtual std::vector<std::pair<std::string, std::string>> Items(const std::string& person, const std::string& card,
                                                                 TTexts& owed) = 0;
  // What to take of a code and the log's text before " Учтено=".
  virtual std::string ToTake(const std::string& person, const std::string& code, const std::string& monthAmount,
                             std::string& text) = 0;
  // The deduction's parts by department; may lower what is taken now.
  virtual std::vector<TDeductionShare> Shares(const std::string& person, const std::string& code,
                                              const std::string& monthAmount, std::string& takenNow) = 0;
  // A part written.
  virtual void ShareTaken(const std::string&, const std::string&, const TDeductionShare&) {}

  static std::string Key2(const std::string& a, const std::string& b) { return a + '\x01' + b; }
  static std::string Rnd(const std::string& a) { return a.empty() ? "0" : a; }

 private:
  std::unordered_map<std::string, std::vector<TMonthEntry>> month_;      // person, rate -> departments
  std::unordered_map<std::string, std::vector<TDeduction>> deductions_;  // person -> codes

  bool Rates();
  void PreviousEmployers();
  void EarlierMonths();
  bool WorkingMonth();
  bool Tax(TRateSums& sums);
  void PersonOf(TRateSums& sums, const std::string& person);
  void Deductions(const std::string& person, const std::string& base, const std::string& other,
                  const std::string& yearIncome, std::string& granted, std::string& taken);
};

}  // namespace soval
