#pragma once
// The income-tax stage (with the standard tax deductions) and the budget
// split of the monthly calculation, as models without windows of their own:
// what they ask of the card module, the code book, the departments and the
// budgets goes through TCalcServices16a (modules/Soval/Calc.h with this
// build's own questions), which the module answers from its sisters and the
// tests from tables. Questions and reports use the message and text windows.

#include <map>
#include <string>

#include "modules/Soval/Calc.h"
#include "modules/common/totals/Totals.h"

namespace soval {

// What only this build asks besides the family's questions.
class TCalcServices16a : public TCalcServices {
 public:
  virtual std::string DedTypeOf(const std::string& k) = 0;
  virtual std::string DatasetSoval16() = 0;  // "\r" then "\tcode\trate\tkind\t\r" per tax code
  // The departments.
  virtual std::string DepartmentName(const std::string& d) = 0;
};

// The code book's tax codes (DatasetSoval16): the rate of each code, and per
// rate the code its tax is written with (the first of kind "1").
struct TTaxCodes {
  std::map<std::string, std::string> RateOf, CodeOf;
};
TTaxCodes TaxCodesOf(const std::string& text);

// What a stage works on.
struct TStageRun {
  TCalcServices16a& S;
  TMainUse& Use;         // the month's totals file
  std::string PathData;  // the data folder, with its separator
  std::string Stem;      // "Soval"
  int Year = 0, Month = 0;
  TTexts People;            // the listed card keys
  int TaxSplit = 0;         // ЗОн
  int DeductionsSplit = 1;  // ЗОв
  int BudgetSplit = 0;      // ЗОу
  TBackSplit BackSplit;
  bool LineLost = false;  // a tax, deduction or budget line could not be written

  std::string MonthFile(const std::string& stem, int month, const std::string& tail = {}) const;
  // what the family's stage bodies work on
  soval::TStageView View() { return {S, Use, PathData, Stem, Year, Month, People, BackSplit, LineLost}; }
};

// Stage 3: the income tax with the standard deductions (rate "13").
bool IncomeTaxStage(TStageRun& run);
// Stage 5, once the budgets module is opened: the split by funding budgets.
bool BudgetSplitStage(TStageRun& run);

}  // namespace soval
