// The code books of 2012, 2010 and 2008 loaded through their binding classes
// by a host that hands them ready-made folders, on books of 2009 (older field
// set), 2015 and 2017: look-ups and the income-tax data of a code, with the
// buffer's own text back where a look-up fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tessar16a/tests/tessar_host.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Cp;

class OlderBooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }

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

  // The build loaded from `path` with the older set-up of the year (no
  // SysDll folder handed over).
  template <class TDll>
  void Bind(TDll& dll, const char* path, int year = 2017, int month = 3) {
    dll.Candidates.push_back(path);
    ASSERT_TRUE(dll.LoadQuiet());
    dll.SetUpOlder(qztest::HostFolders(root_), "", year, month);
  }

  // The clone numbers two bindings of the build get, then the number a third
  // gets once the first has freed its clone.
  template <class TDll>
  std::vector<std::int32_t> Numbers(const char* path) {
    std::vector<std::int32_t> numbers;
    TDll a, b, c;
    Bind(a, path);
    Bind(b, path);
    numbers = {a.Clone, b.Clone};
    a.Unload();
    Bind(c, path);
    numbers.push_back(c.Clone);
    c.Unload();
    b.Unload();
    return numbers;
  }

  // Whether the reference module of the installed tree is mapped into this
  // process.
  bool Mapped() const {
    const std::string sister = root_ / "SysDll/QzBs10a.so";
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.ends_with(sister)) return true;
    return false;
  }

  template <class TDll>
  void CheckSister(const char* path) {
    SCOPED_TRACE(TDll::Module);
    TDll dll;
    Bind(dll, path);
    EXPECT_FALSE(Mapped());
    ASSERT_TRUE(dll.Alarm());
    EXPECT_TRUE(Mapped());
    EXPECT_TRUE(dll.Retreat());
    EXPECT_FALSE(Mapped());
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

// The 2012 build's two report data sets; the 2010 and 2008 builds have none.
TEST_F(OlderBooks, DataSetsOnlyInThe2012Build) {
  qztest::WriteCodeBook(qztest::CodeBookFile(root_, 2015), false, qztest::Book2015());
  TDllTessar12a dll;
  Bind(dll, QZ_MODULE_DLL, 2015, 12);
  ASSERT_TRUE(dll.Alarm());
  EXPECT_EQ(dll.QDatasetNDFL6(), "\r\t1\t101\t2000\t13\r\t2\t201\t\t30\r\t3\t682\t\t\r\t4\t640\t\t");
  EXPECT_EQ(dll.QDatasetNDFL2(),
            "\r\t1\t101\t2000\t\t\t\t13\r\t2\t201\t\t\t\t\t30\r\t3\t682\t\t\t\t\t\r\t4\t640\t\t\t\t\t");
  EXPECT_TRUE(dll.Retreat());
  dll.Unload();
  TDllTessar10a b10;
  Bind(b10, QZ_TESSAR10_DLL);
  TDllTessar08a b08;
  Bind(b08, QZ_TESSAR08_DLL);
  for (const char* name : {"QDatasetNDFL6Calculate", "QDatasetNDFL2Get"}) {
    EXPECT_FALSE(b10.ProcExists(name)) << name;
    EXPECT_FALSE(b08.ProcExists(name)) << name;
  }
  b08.Unload();
  b10.Unload();
}

// The 2010 and 2008 builds number their clones in an array that reuses the
// lowest free row; the 2012 build in a list.
TEST_F(OlderBooks, CloneNumbering) {
  const std::vector<std::int32_t> list = Numbers<TDllTessar12a>(QZ_MODULE_DLL);
  EXPECT_NE(list[2], list[0]);
  EXPECT_EQ(Numbers<TDllTessar10a>(QZ_TESSAR10_DLL), (std::vector<std::int32_t>{0, 1, 0}));
  EXPECT_EQ(Numbers<TDllTessar08a>(QZ_TESSAR08_DLL), (std::vector<std::int32_t>{0, 1, 0}));
}

// Without a SysDll folder the older builds find QzBs10a in "..\SysDll\"
// beside the System folder, from the first Alarm to the last Retreat.
TEST_F(OlderBooks, ReferenceModuleBesideTheSystemFolder) {
  qztest::InstallTree(root_);
  CheckSister<TDllTessar12a>(QZ_MODULE_DLL);
  CheckSister<TDllTessar10a>(QZ_TESSAR10_DLL);
  CheckSister<TDllTessar08a>(QZ_TESSAR08_DLL);
}

}  // namespace
