// The code cards of the 2012, 2010 and 2008 builds under the Qt driver
// offscreen, each on an accrual of a 2011 book:
// <build>/screenshots/tessar12a_card.png, tessar10a_card.png, tessar08a_card.png.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Tessar16a/tests/tessar_host.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Code;
using qztest::P;

template <class TDll>
void CardScreenshot(const char* path, const std::string& name) {
  qztest::TempDir root;
  qztest::InstallTree(root);
  // False picks the older field set without types, as a 2011 book has; the single accrual becomes
  // row 0, which the window handler selects.
  qztest::WriteCodeBook(
      qztest::CodeBookFile(root, 2011), false,
      {Code("1", "101", std::string("Оклад"_cp),
            {P("НУД"_cp, "2000"), P("НУПФ"_cp, "01"), P("НУФС"_cp, "01"), P("НУЕ"_cp, "07"), P("НДФЛ"_cp, "13")})});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // Declared after the folder, the Qt scope and the person, so an early return from a failed
  // ASSERT destroys the binding before them.
  TDll dll;
  dll.Candidates.push_back(path);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.SetUpOlder(qztest::HostFolders(root), "", 2011, 3);
  ASSERT_TRUE(dll.Alarm());
  // Both answers are registered before Execute, which opens the windows they handle; the edit
  // click leads to the card, whose own answer takes the picture and cancels.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 0);
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, name);
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
  dll.Unload();
}

// A failed ASSERT leaves only its own CardScreenshot call, so the remaining builds still run.
TEST(OlderTessarQt, CodeCards) {
  CardScreenshot<TDllTessar12a>(QZ_MODULE_DLL, "tessar12a_card");
  CardScreenshot<TDllTessar10a>(QZ_TESSAR10_DLL, "tessar10a_card");
  CardScreenshot<TDllTessar08a>(QZ_TESSAR08_DLL, "tessar08a_card");
}

}  // namespace
