#pragma once
// The settings and row dialogs' buttons: OK and Cancel at the right edge of
// their panel, Cancel 8 pixels from it, OK 4 pixels left of Cancel.
#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless.h"

namespace qztest {

inline void ExpectButtonsRight(plat::ui::Form& f) {
  auto* panel = plat::ui::FindIn<plat::ui::Panel>(f, "PanelDown");
  auto* ok = plat::ui::FindControl(f, "BitBtnOK");
  auto* cancel = plat::ui::FindControl(f, "BitBtnCancel");
  ASSERT_TRUE(panel && ok && cancel);
  EXPECT_EQ(cancel->Left() + cancel->Width(), panel->ClientWidth() - 8) << f.Name();
  EXPECT_EQ(ok->Left() + ok->Width(), cancel->Left() - 4) << f.Name();
}

}  // namespace qztest
