#pragma once
// The benefit editor of the 2008 build (740 by 500): the family's editor
// window over this build's model (Card.h), with the four maximum labels and
// the minimum-wage panel of the special-regime reason under the rows.
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "modules/Brenik/EditorForm.h"
#include "modules/Brenik08a/Card.h"

namespace brenik08 {

class TFormMainJob : public brenik::TFormBenefit {
 public:
  TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone, const TQzModule* module,
               const TModelSlot& slot = std::make_shared<TBenefit08*>());

  TBenefit08 Model;

  plat::ui::Panel* Panel1 = nullptr;
  std::array<plat::ui::Label*, 4> MaxLabels{};
  plat::ui::Label *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
  struct TPanelControls {
    plat::ui::Label* LabelM;
    plat::ui::Edit *EditMin, *EditF, *EditOt, *EditS;
    plat::ui::Button* ButtonM;
  };
  std::array<TPanelControls, 3> PanelRows{};
  plat::ui::Edit* EditMIt = nullptr;

  void FromModel() override;

 private:
  // The edit's typed text to `set` instead of the family's rule.
  void Rebind(plat::ui::Edit* e, std::function<void(std::string_view)> set);
};

}  // namespace brenik08
