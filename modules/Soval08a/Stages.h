#pragma once
// The income-tax stage (with the standard tax deductions spread over the
// departments) and the budget split of the older build's monthly
// calculation, as models without windows of their own: what they ask of
// the card module, the code book and the budgets goes through the family's
// TCalcServices (modules/Soval/Calc.h), which the module answers from its
// sisters and the tests from tables.

#include <span>
#include <string>
#include <string_view>

#include "modules/Soval/Calc.h"
#include "modules/common/totals/Totals.h"

namespace soval08 {

using soval::TTexts;

// The rates of this build with the code of their tax line and of their
// fixed advance payment.
struct TTaxRate {
  std::string_view Rate, Tax, Advance;
};
std::span<const TTaxRate> TaxRates08a();
// The row of a rate text ("9" is "09"), or of a tax or advance code by its
// beginning ("820" is tax at "13", "5821" advance at "13"); null for none.
const TTaxRate* TaxRateOf(std::string_view rate);
const TTaxRate* TaxRateOfTaxCode(std::string_view nach);
const TTaxRate* TaxRateOfAdvance(std::string_view nach);

// What a stage works on.
struct TStageRun {
  soval::TCalcServices& S;
  soval::TMainUse& Use;  // the month's totals file
  std::string PathData;  // the data folder, with its separator
  std::string Stem;      // "Soval"
  int Year = 0, Month = 0;
  TTexts People;  // the listed card keys
  soval::TBackSplit BackSplit;
  bool LineLost = false;  // a tax, deduction or budget line could not be written

  // <data><YYYY>\<stem><MM><tail>.QzB
  std::string MonthFile(const std::string& stem, int month, const std::string& tail = {}) const;
  // what the family's stage bodies work on
  soval::TStageView View() { return {S, Use, PathData, Stem, Year, Month, People, BackSplit, LineLost}; }
};

// Stage 3: the discounts of the month's accrual lines and the income tax
// per person and rate, with the standard deductions of rate "13".
bool IncomeTaxStage(TStageRun& run);
// Stage 5, once the budgets module is opened: the split by funding budgets.
bool BudgetSplitStage(TStageRun& run);

}  // namespace soval08
