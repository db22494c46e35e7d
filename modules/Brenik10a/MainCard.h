#pragma once
// The benefit editor of the 2010 build (740 by 584): the family's editor
// window over this build's settings (Card.h).
#include "modules/Brenik/EditorForm.h"
#include "modules/Brenik10a/Card.h"

namespace brenik10 {

class TFormMainJob : public brenik::TFormBenefit {
 public:
  TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone, const TQzModule* module,
               brenik::TEditorSettings settings = EditorSettings());
};

}  // namespace brenik10
