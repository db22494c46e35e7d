// The OKTMO and KPP choice under the Qt driver offscreen, saved as
// <build>/screenshots/soval_selndfl1.png: the four pairs of one department,
// "any" in the empty halves, the current pair preselected; Enter chooses it,
// Esc cancels.
#include <gtest/gtest.h>

#include "modules/Soval/SelNDFL1.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

TEST(SelNDFL1Qt, ShownChosenAndCancelled) {
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  const std::string list = "\r\t\t\r\t45000\t\r\t\t7701\r\t45000\t7701";
  struct Case {
    ui::Key key;
    int answer;
  };
  for (const Case& c : {Case{ui::key::Return, 1}, Case{ui::key::Escape, -1}}) {
    qt->Answer("FormSelNDFL1", [&](ui::Form& f) {
      auto& form = dynamic_cast<soval::TFormSelNDFL1&>(f);
      EXPECT_EQ(form.VisIt->SelectedRow(), 2);  // sorted: "", "" / "", 7701 / 45000, "" / ...
      EXPECT_TRUE(form.BitBtnOK->Enabled());
      if (c.key == ui::key::Return) qztest::SaveWindow(*qt, f, "soval_selndfl1");
      person.Press(c.key);
    });
    std::string oktmo = "45000", kpp;
    EXPECT_EQ(soval::SelNDFL1Choose(list, oktmo, kpp), c.answer);
    EXPECT_EQ(oktmo, "45000");
    EXPECT_EQ(kpp, "");
  }
}

}  // namespace
