#pragma once
// The coefficient dialog ("Коэф-ты для расчета отпуска"): twelve months, each
// a label and an edit of its coefficient; and the step behind the card's
// "Коэф." button over the month's parameter file.
#include <array>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "library/modules/QzModule.h"
#include "platform/ui/controls.h"

namespace lumev {

class TFormPlusFSS : public TQzFormMain {
 public:
  explicit TFormPlusFSS(plat::ui::Component* owner = nullptr);

  std::array<plat::ui::Label*, 12> Labels{};
  std::array<plat::ui::Edit*, 12> Edits{};  // "Edit1" .. "Edit12"
  plat::ui::BitBtn *BitBtnOK = nullptr, *BitBtnCancel = nullptr;
};

// Reads the twelve values of <data folder><YYYY>\Parm<MM>.QzB, shows them
// under the card's month captions and, on OK, writes them back and hands
// them over in `values`; true on OK. An empty value shows as `emptyShown`
// (the 2010 build the designed "0.000", the 2008 build an empty edit).
// Cancel changes nothing.
bool PlusFssRun(const TQzHeadVarItem& c, const std::array<std::string, 12>& captions,
                std::array<std::string, 12>& values, std::string_view emptyShown = "0.000");

}  // namespace lumev
