// The code books of 2012, 2010 and 2008 loaded through their binding classes
// by a host that hands them ready-made folders, on books of 2009 (older field
// set), 2015 and 2017: look-ups and the income-tax data of a code, with the
// buffer's own text back where a look-up fails.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Cp;

class OlderBooks : public ::testing::Test {
 protected:
  void SetUp() override { ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; }; }

  // The build bound on a book of the year, its look-ups checked.
  template <class TDll>
  void Check(const char* path, int year) {
    SCOPED_TRACE(std::string(TDll::Module) + " " + std::to_string(year));
    qztest::WriteCodeBook(qztest::CodeBookFile(root_, year), year >= 2016,
                          year >= 2016 ? qztest::Book2017() : qztest::Book2015());
    TDll dll;
    dll.Candidates.push_back(path);
    ASSERT_TRUE(dll.LoadQuiet());
    const std::string r = plat::Utf8ToCp1251(root_.path()) + "\\";
    TLordFolders f;
    f.App = r + "WinOrvel\\";
    f.Data = r + "WinOrvel\\Data\\";
    f.System = r + "System\\";
    dll.SetUpOlder(f, "", year, 3);
    ASSERT_TRUE(dll.Alarm());
    EXPECT_EQ(dll.FindNameOfNU("101", "-"), Cp("Оклад"_cp));
    EXPECT_EQ(dll.FindKOfNU("101", "-"), "1");
    EXPECT_EQ(dll.FindNUOf("1", "-"), "101");
    EXPECT_EQ(dll.FindNameOfNU("999", "default"), "default");  // made always: the buffer's own text
    std::string pro = "p", red = "r", join = "j", sum = "s", tax = "t";
    EXPECT_TRUE(dll.FindDataset1OfNU("101", pro, red, join, sum, tax));
    EXPECT_EQ(pro, "2000");
    EXPECT_EQ(tax, "13");
    EXPECT_EQ(red, "r");  // absent: the caller's text
    EXPECT_TRUE(dll.Retreat());
    dll.Unload();
  }

  qztest::TempDir root_;
  plat::ui::HeadlessScope ui_;
};

TEST_F(OlderBooks, LookUpsAndTaxDataOfEveryYear) {
  for (int year : {2009, 2015, 2017}) {
    Check<TDllTessar12a>(QZ_MODULE_DLL, year);
    Check<TDllTessar10a>(QZ_TESSAR10_DLL, year);
    Check<TDllTessar08a>(QZ_TESSAR08_DLL, year);
  }
}

}  // namespace
