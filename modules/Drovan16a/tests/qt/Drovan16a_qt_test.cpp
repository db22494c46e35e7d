// A contribution rate table's list window under the Qt driver offscreen,
// choosing an enterprise type: <build>/screenshots/drovan16a_list.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

TEST(DrovanQt, ListWindowChoosingAType) {
  qztest::TempDir dir;
  qztest::WriteRates(dir / "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"},
                                           {"2", "2017", "2017", "", "876000.01", "10", "192720.00", "01"},
                                           {"3", "2016", "2016", "796000", "0", "22", "0", "01"},
                                           {"4", "2017", "", "", "0", "20", "0", "02"}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllDrovan16a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(dir.path() + "/");
  dll.PathDataSet(dir.path() + "/");
  dll.FileNameSet("TaxPFRF");
  ASSERT_TRUE(dll.Alarm());
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "drovan16a_list");  // opened on the host's type
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string type = "01";
  EXPECT_TRUE(dll.ExecuteTarlo(type));
  EXPECT_EQ(type, "01");
  dll.Retreat();
}

}  // namespace
