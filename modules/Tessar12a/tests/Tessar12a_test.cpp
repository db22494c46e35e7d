// The 2012 code book loaded through its binding class by a host that hands it
// ready-made folders: look-ups and the income-tax data of a code on a book of
// the older field set and on one of 2017, with the buffer's own text back
// where a look-up fails, and the rates in use.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Cp;

class Tessar12a : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    const int year = GetParam();
    qztest::WriteCodeBook(qztest::CodeBookFile(root_, year), year >= 2016,
                          year >= 2016 ? qztest::Book2017() : qztest::Book2015());
    dll_.Candidates.push_back(QZ_MODULE_DLL);
    ASSERT_TRUE(dll_.LoadQuiet());
    const std::string r = plat::Utf8ToCp1251(root_.path()) + "\\";
    TLordFolders f;
    f.App = r + "WinOrvel\\";
    f.Data = r + "WinOrvel\\Data\\";
    f.System = r + "System\\";
    dll_.SetUpOlder(f, "", year, 3);
    ASSERT_TRUE(dll_.Alarm());
  }
  void TearDown() override {
    dll_.Retreat();
    dll_.Unload();
  }
  qztest::TempDir root_;
  plat::ui::HeadlessScope ui_;
  TDllTessar12a dll_;
};

TEST_P(Tessar12a, LookUpsAndTaxDataOfEveryYear) {
  EXPECT_EQ(dll_.FindNameOfNU("101", "-"), Cp("Оклад"_cp));
  EXPECT_EQ(dll_.FindKOfNU("101", "-"), "1");
  EXPECT_EQ(dll_.FindNUOf("1", "-"), "101");
  EXPECT_EQ(dll_.FindNameOfNU("999", "default"), "default");  // made always: the buffer's own text
  std::string pro = "p", red = "r", join = "j", sum = "s", tax = "t";
  EXPECT_TRUE(dll_.FindDataset1OfNU("101", pro, red, join, sum, tax));
  EXPECT_EQ(pro, "2000");
  EXPECT_EQ(tax, "13");
  EXPECT_EQ(red, "r");  // absent: the caller's text
}

INSTANTIATE_TEST_SUITE_P(Years, Tessar12a, ::testing::Values(2015, 2017));

}  // namespace
