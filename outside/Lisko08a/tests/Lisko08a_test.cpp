// The dBase reference module's stand-in through its binding, as the annual
// certificates' window uses it: loaded, an empty parameter, the log and the
// icon, raised and lowered, unloaded.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

TEST(Lisko08a, LoadedSetUpRaisedAndReleasedByItsBinding) {
  qztest::TempDir dir;
  qztest::TestClock clock;
  TDllLisko08a lisko;
  lisko.Candidates = {QZ_LISKO08A};
  ASSERT_TRUE(lisko.Load());
  EXPECT_EQ(lisko.Version(), "20161209");
  lisko.ParamSetClone("");
  lisko.LogPathSet(dir.path() + "/");
  lisko.LogLevelSet(0);
  lisko.LogDefine();
  lisko.LogEnable();
  lisko.AppIconDefine(plat::ui::Bitmap(16, 16));
  EXPECT_NE(lisko.Alarm(), 0);
  EXPECT_NE(lisko.Retreat(), 0);
  lisko.LogDisable();
  lisko.Unload();
  EXPECT_TRUE(lisko.Unloaded());
}

}  // namespace
