#pragma once
// The section 1 line editor without its widgets (TFormRazd1 is a thin view
// over it): the seven values of one line as its edits hold them, the allowed
// difference, the number formats the edits keep, and the checks of
// "Сохранить", asked through QzAsk. A refused check leaves the control to
// focus in Focus.

#include <string>
#include <string_view>

// The number formats of the section editors' edits, as their exit handlers
// write them back: money with two decimals, whole roubles (an empty text
// reads as 0).
std::string D060Money(std::string_view text);
std::string D060Whole(std::string_view text);

class TRazd1Model {
 public:
  std::string EditStav;  // 010 rate in per cent
  std::string EditSumA;  // 020 accrued income
  std::string EditSumD;  // 025 of it dividends
  std::string EditSumV;  // 030 deductions
  std::string EditTaxA;  // 040 calculated tax
  std::string EditTaxD;  // 045 of it on dividends
  std::string EditTaxP;  // 050 fixed advance payments
  // The allowed difference of the calculated tax: line 060's persons, a
  // rouble each.
  std::string Allowed;
  std::string Focus;

  // What Execute does before the form shows: the allowed difference whole,
  // every edit formatted.
  void Prepare();
  // Every edit as its exit handler leaves it.
  void FormatAll();
  // The checks of "Сохранить" in their order; true when the line is accepted.
  bool CheckInput();
};
