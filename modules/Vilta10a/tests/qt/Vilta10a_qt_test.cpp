// The social-insurance rates' list window under the Qt driver offscreen,
// choosing a rate: <build>/screenshots/vilta10a_list.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Vilta10a/tests/vilta_files.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

TEST(ViltaQt, ListWindowChoosingARate) {
  qztest::TempDir dir;
  qztest::WriteFssRates(dir / "FssTax.QzB",
                        {{"1", S("Основной тариф"_cp), "2010", "2010", "415000", "0", "2.9", "0", "01"},
                         {"2", S("Инвалиды"_cp), "2010", "2010", "", "0", "0.2", "", "03"},
                         {"3", S("Основной тариф"_cp), "2011", "2011", "463000", "0", "2.9", "0", "01"}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  auto dll = qztest::RefRaised<TDllVilta10a>(QZ_MODULE_DLL, dir.path(), "FssTax");
  // opened on the edit's rate
  EXPECT_EQ(qztest::ChosenWithShot(*qt, person, *dll, "0.2", "vilta10a_list"), "0.2");
  dll->Retreat();
}

}  // namespace
