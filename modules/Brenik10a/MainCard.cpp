/*
 * Passes the family's window this clone's employee cards, null while no modules are bound, and the
 * settings.
 */
#include "modules/Brenik10a/MainCard.h"

namespace brenik10 {

TFormMainJob::TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone, const TQzModule* module,
                           brenik::TEditorSettings settings)
    : TFormBenefit(owner, clone, module, clone.Karsen(), std::move(settings), 584) {}

}  // namespace brenik10
