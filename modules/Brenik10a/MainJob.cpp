/*
 * Builds the 2010 settings without calculation or row-button hooks and opens the family's editor
 * window with them. A save passes through SovalUpdate.
 */
#include "modules/Brenik10a/MainJob.h"

#include "modules/Brenik/RefForms.h"

namespace brenik10 {

brenik::TEditorSettings EditorSettings() {
  brenik::TEditorSettings s;
  s.Reasons.assign(std::begin(kReasons), std::end(kReasons));
  // Only the first reason, item 0, shows the employer's line; an unchosen reason, -1, does not.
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
  s.SovalUpdate = SovalUpdate;
  return s;
}

// Reports success without reading the editor or writing lines.
bool SovalUpdate(brenik::TBenefitEditor&) { return true; }

TFormMainJob::TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone, const TQzModule* module,
                           brenik::TEditorSettings settings)
    : TFormBenefit(owner, clone, module, clone.Karsen(), std::move(settings), 584) {}

}  // namespace brenik10
