/*
 * Connects the family's benefit editor to the 2010 clone. EditorSettings hands the editor a set of
 * hooks, and each hook takes what it needs from the clone: its accrual lists, its data folder or
 * the month's totals file. Calculation and the row buttons put amounts and days back through the
 * editor, while saving and deleting a record keep its lines in the totals file in step. The hooks
 * that need the 2010 lists first check that the clone is of this build's type.
 */
#include "modules/Brenik10a/Card.h"

#include <cstdint>
#include <set>

#include "library/records/QzBase.h"
#include "modules/Brenik/RefForms.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/documents/RowButtons.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace brenik10 {

// The entries of Lines are in a fixed order, the employer's line first and the fund's second; the
// tests read the fund's sum from Lines[1].
brenik::TEditorSettings EditorSettings() {
  brenik::TEditorSettings s;
  s.Reasons.assign(std::begin(kReasons), std::end(kReasons));
  s.EmployerLineShown = [](int reason) { return reason == 0; };
  s.Lines = {{"НЧ2"_cp, "НАЗ2"_cp, "ДН2"_cp, "СМ2"_cp}, {"НЧФ"_cp, "НАЗФ"_cp, "ДНФ"_cp, "СМФ"_cp}};
  s.CardPerson = true;
  s.Decimals = true;
  s.Withholdings = true;
  s.Source = true;
  s.EarningsCap = "415000";
  s.DurationNumber = brenik::SprDayNumber;
  s.SpRazHeight = 132;
  s.SpRazLines = &brenik::SpRazLinesTwelveMonths();
  s.ButtonCalcClick = Calculate;
  // The editor knows its clone only by a base type. If the cast gives null the click does nothing,
  // and the result of the pick is dropped because the row already holds any accepted sum.
  s.ButtonKClick = [](brenik::TBenefitEditor& e, int n) {
    if (auto* c = dynamic_cast<TBrenikItem*>(&e.Clone)) ButtonKClick(*c, e, n);
  };
  s.ButtonTClick = [](brenik::TBenefitEditor& e, int n) {
    if (auto* c = dynamic_cast<TBrenikItem*>(&e.Clone)) ButtonTClick(*c, e, n);
  };
  s.BenefitSheetWrite = SheetWrite;
  s.SovalUpdate = SovalUpdate;
  s.LinesRemove = LinesRemove;
  return s;
}

// The older payroll's list must stand before the code book's: both are passed as the same type, so
// a swap would compile and count the wrong codes.
brenik::TBenefitSources SourcesOf(const TBrenikItem& c) {
  return {c.PathData, lumev::SpisListed(c.SpisUse.get()), lumev::SpisListed(c.SpiNUse.get()), brenik::kOldPayroll2010};
}

void Calculate(brenik::TBenefitEditor& editor) {
  // the editor of this build runs on its clone
  auto* c = dynamic_cast<TBrenikItem*>(&editor.Clone);
  if (c) brenik::BenefitCalculate(editor, SourcesOf(*c));
}

// The form is a working copy of the editor's lines. It is taken back before the result is
// returned, on failure as well as on success, so the editor shows what the update left in it.
bool SovalUpdate(brenik::TBenefitEditor& editor) {
  brenik::TBenefitLinesForm f = brenik::LinesFormOf(editor);
  const bool ok = brenik::BenefitLinesUpdate(editor.Karsen, soval::TotalsMonthFile(editor.Clone), f);
  brenik::LinesFormTaken(editor, f);
  return ok;
}

// The lines are found by the record's own code and its КОД, so this has to run while the record
// can still be read.
bool LinesRemove(const TQzHeadVarItem& clone, TQzBase& record) {
  return brenik::BenefitLinesRemove(soval::TotalsMonthFile(clone), record.FieldGet(kQzFieldCode, ""),
                                    record.FieldGet("КОД"_cp, ""));
}

void SheetWrite(TQzFile& file, const brenik::TBenefitEditor& editor) {
  brenik::BenefitSheetWrite(file, brenik::SheetValuesOf(editor), brenik::SheetMonthsOf(editor));
}

// Rows are numbered from 1, so n = 1 reads Rows[0]; for a start of 15.03.2010 that row is
// "02.2010". With the older source, tab number "1007" is looked up as "007". A missing list gives
// an empty file name or an empty code set.
bool ButtonKClick(TBrenikItem& c, brenik::TBenefitEditor& m, int n) {
  if (!m.OldSource) return lumev::RowPaySlip(c, m, n, c.SpiNUse ? c.SpiNUse->FileName : std::string());
  const std::string path = brenik::zap_file(c.PathData, m.Rows[std::size_t(n - 1)].ButtonK);
  lumev::TFormDItg picker;
  if (!picker.Execute(path, brenik::OldPayrollNumber(m.EditTn, brenik::kOldPayroll2010),
                      c.SpisUse ? lumev::SpisCodes(*c.SpisUse) : std::set<std::string>()))
    return false;
  // SetEdit is used instead of writing the row directly, so that the total under the months
  // follows the new sum.
  m.SetEdit(n, picker.EditSum->Text());
  return true;
}

// The row's present days go in as the default and come back when there is no timesheet or the
// person is not in it, so a row reading "4" is then simply set to "4" again.
void ButtonTClick(TBrenikItem& c, brenik::TBenefitEditor& m, int n) {
  const brenik::TEditorMonth& r = m.Rows[std::size_t(n - 1)];
  m.SetEditT(
      n, lumev::MonthTimesheet(c, r.ButtonK, m.EditTn, r.EditT,
                               [](TDllGendo08a& gendo, const std::string& tn, std::uint8_t& flag, std::string& result) {
                                 return gendo.ShowTableBrenik("", tn, flag, result, 1023);
                               }));
}

}  // namespace brenik10
