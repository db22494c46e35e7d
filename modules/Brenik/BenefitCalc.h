#pragma once
// The twelve-month editor's "Расчитать " and what its sheet and its totals
// lines take from it, as the older builds share them: the four checks, the
// rows filled from the current payroll (only rows that read "0.00") or from
// the older dBase payroll (always replaced, "Не найден" where the month's
// file is missing), each fill running the row's change rule; the editor's
// texts as the sheet prints them and as the totals lines are made of them.
#include <string>

#include "modules/Brenik/BenefitLines.h"
#include "modules/Brenik/MonthSources.h"
#include "modules/Brenik/SheetRtf.h"

namespace brenik {

class TBenefitEditor;

// Where a build's calculation reads: the data folder, the two code lists
// (the older payroll's and the code book's), the older payroll's rules.
struct TBenefitSources {
  std::string PathData;
  lumev::TCodeListed ListOld, ListNew;
  TOldPayrollRules Rules = kOldPayroll2010;
};

// The checks in order, each with its message and the focus on its
// control: the name, a start date of 10 characters, the reason, the
// percentage; true when all pass.
bool BenefitCalcAccepted(TBenefitEditor& m);

// "Расчитать ": the editor disabled for the run and enabled again on every
// path; the checks, then the twelve rows from the source the editor shows
// (the older payroll in a build without the choice).
void BenefitCalculate(TBenefitEditor& m, const TBenefitSources& s);

// The editor's texts where the sheet prints them.
TSheetPrint SheetValuesOf(const TBenefitEditor& m);
TSheetLeft SheetMonthsOf(const TBenefitEditor& m);

// The editor's texts the totals lines are made of; and the employer's sum
// the lines' writer cleared put back on the editor.
TBenefitLinesForm LinesFormOf(const TBenefitEditor& m);
void LinesFormTaken(TBenefitEditor& m, const TBenefitLinesForm& f);

}  // namespace brenik
