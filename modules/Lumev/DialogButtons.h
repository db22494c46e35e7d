#pragma once
// The closing buttons of the card's small dialogs: OK (the default, with
// this caption) and "Отменить" on the bottom panel "PanelDown", from the
// right.
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace lumev {

struct TDialogButtons {
  plat::ui::BitBtn *OK, *Cancel;
};

inline TDialogButtons DialogButtons(TQzFormMain& form, std::string_view okCaption) {
  namespace ui = plat::ui;
  auto* panel = RefPanel(&form, &form, "PanelDown", ui::Align::Bottom);
  panel->SetHeight(40);
  ui::BitBtn* ok = RefButton(&form, panel, "BitBtnOK", okCaption, "Завершить и принять изменения"_cp, 0, 100);
  ok->SetDefault(true);
  ok->ModalResult = ui::mrOk;
  ui::BitBtn* cancel = RefButton(&form, panel, "BitBtnCancel", "Отменить"_cp, "Завершить и отменить изменения"_cp, 0,
                                 100);
  cancel->SetCancel(true);
  cancel->ModalResult = ui::mrCancel;
  RefButtonsFromRight(panel, ok, cancel);
  return {ok, cancel};
}

}  // namespace lumev
