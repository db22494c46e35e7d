// A contribution rate table's list window under the Qt driver offscreen,
// choosing an enterprise type: <build>/screenshots/drovan16a_list.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

TEST(DrovanQt, ListWindowChoosingAType) {
  qztest::TempDir dir;
  qztest::WriteRates(dir / "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"},
                                           {"2", "2017", "2017", "", "876000.01", "10", "192720.00", "01"},
                                           {"3", "2016", "2016", "796000", "0", "22", "0", "01"},
                                           {"4", "2017", "", "", "0", "20", "0", "02"}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  auto dll = qztest::RefRaised<TDllDrovan16a>(QZ_MODULE_DLL, dir.path() + "/", "TaxPFRF");
  // opened on the host's type
  EXPECT_EQ(qztest::ChosenWithShot(*qt, person, *dll, "01", "drovan16a_list"), "01");
  dll->Retreat();
}

}  // namespace
