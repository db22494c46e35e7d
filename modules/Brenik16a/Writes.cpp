/*
 * Carries a sheet's results from its model into the totals file and the personnel file.
 * SovalUpdate and SovalRemove both go through SheetMark with the trimmed key, so that removal
 * finds the lines the update wrote.
 */
#include "modules/Brenik16a/Writes.h"

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "modules/Brenik/Bestor.h"
#include "modules/Brenik/SheetLines.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"

namespace brenik16 {

std::string SheetMark(std::string_view key) { return std::string("БЛ_"_cp) + std::string(key); }

// KodOpened goes along with the present person, as the two can differ once another one has been
// picked in the card.
bool SovalUpdate(TBrenikItem& c, const TSheetModel& m) {
  const TBenefitModel& b = m.Calc;
  brenik::TSheetLines s{soval::TotalsMonthFile(c),
                        "",
                        StrTrim(m.LabelCod),
                        StrTrim(b.Kod),
                        m.KodOpened,
                        b.EditTn,
                        b.EditFio,
                        m.LabelKodOtd,
                        {}};
  s.Mark = SheetMark(s.Key);
  if (!StrTrim(b.EditSym_Or).empty())
    s.Lines.push_back({"_1", b.EditC_Or, b.EditNch_Or, b.EditSym_Or, true, b.EditD_Or});
  if (TextToNum(StrTrim(b.EditSNDFL)) != 0) s.Lines.push_back({"_2", b.EditKNDFL, b.EditNNDFL, b.EditSNDFL, false, {}});
  return brenik::SheetLinesUpdate(c.Karsen16a(), s);
}

bool SovalRemove(TBrenikItem& c, std::string_view key, std::string_view kod) {
  return soval::TotalsMarkRemove(soval::TotalsMonthFile(c), SheetMark(StrTrim(key)), StrTrim(kod));
}

// BestorToggle gets the flag and Kad to work on; the controls are then locked or freed by the flag
// as it comes back, not by an assumed success.
void BestorCommand(TBrenikItem& c, TSheetModel& m) {
  m.CancelEnabled = false;
  bool written = m.PeriodWritten();
  brenik::BestorToggle({c.PathData, m.Calc.Kod, m.Calc.EditSt, m.Calc.EditFn, m.Calc.ComboBox1}, written, m.Kad);
  m.PeriodWrittenSet(written);
}

}  // namespace brenik16
