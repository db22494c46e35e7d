// The install rules: cmake --install into an empty folder gives the installed
// tree; a second install replaces programs, libraries and the first run's set,
// keeps a System book a user edited and never writes into the data folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/tests/qzbase_files.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class InstallTree : public ::testing::Test {
 protected:
  qztest::ProgramRun Install() {
    return qztest::RunProgram(logs, QZ_CMAKE, {"--install", QZ_BINARY_DIR, "--prefix", tree.path(), "--strip"});
  }
  std::string At(const std::string& relative) const { return tree / relative; }
  qztest::TempDir tree, logs;
};

TEST_F(InstallTree, AnEmptyFolderGetsTheTree) {
  const auto r = Install();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* file :
       {"WinOrvel/Dll/Tessar16a.so", "WinOrvel/Dll/Karsen16a.so", "WinOrvel/Dll/Jelko08a.so", "WinOrvel/Dll/Nolve08a.so",
        "SysDll/libqzplatform.so", "SysDll/QzBs10a.so", "SysDll/Kimsa08a.so", "Bestor/Dll/Dramin16a.so",
        "Bestor/Dll/Zesta09a.so", "Bestor/Dramin08a.so", "Bestor/Dramin07a.so", "Tiral10/Mirel16a.so", "Tiral10/Drovan16a.so",
        "Ulmar/Gorva218a.so", "Ulmar/Gavro08a.so",
        "System/NDFLPro.QzB", "System/Mirel.QzB", "System/TaxPFRF.QzB", "System/TaxFOMS.QzB", "System/TaxFSS.QzB",
        "System/VozPf.QzB", "System/Brimo.QzB", "System/FssTax.QzB", "System/Drovan14.QzB", "System/Drovan15.QzB",
        "System/TaxFSS15.QzB",
        "WinOrvel/1st/Jelko.QzB", "WinOrvel/1st/Init.QzB", "WinOrvel/1st/2011/Tessar.QzB",
        "WinOrvel/1st/2017/Modify161227._OK", "Ulmar/Ulmarsk", "Ulmar/Gavro08a.so", "SysDll/Lisko08a.so",
        "Bestor/Bestor"})
    EXPECT_TRUE(fs::is_regular_file(At(file))) << file;
  for (const auto& e : fs::recursive_directory_iterator(std::string(QZ_STAGE_DIR) + "/WinOrvel/1st"))
    if (e.is_regular_file()) {
      const std::string relative = fs::relative(e.path(), QZ_STAGE_DIR).string();
      EXPECT_EQ(qztest::ReadAll(At(relative)), qztest::ReadAll(e.path().string())) << relative;
    }
  for (const char* data : {"WinOrvel/Data", "Bestor/Data", "Tiral10/Data", "Main", "People", "TaxCard", "Orvel"}) {
    EXPECT_TRUE(fs::is_directory(At(data))) << data;
    EXPECT_TRUE(fs::is_empty(At(data))) << data;
  }
  // a module finds the platform layer in SysDll/
  const auto ldd = qztest::RunProgram(logs, "/usr/bin/ldd", {At("WinOrvel/Dll/Karsen16a.so")});
  EXPECT_NE(ldd.out.find("libqzplatform.so => " + At("WinOrvel/Dll/../../SysDll/libqzplatform.so")), std::string::npos)
      << ldd.out;
  const auto report = qztest::RunProgram(logs, "/usr/bin/ldd", {At("Ulmar/Gorva218a.so")});
  EXPECT_NE(report.out.find("libqzplatform.so => " + At("Ulmar/../SysDll/libqzplatform.so")), std::string::npos)
      << report.out;
}

TEST_F(InstallTree, ASecondInstallKeepsWhatUsersOwn) {
  ASSERT_EQ(Install().exitCode, 0);
  tree.Write("System/NDFLPro.QzB", "edited by the user");
  tree.Write("System/Mirel.QzB", "tariffs the user changed");
  fs::remove(At("System/NDFLTax.QzB"));
  tree.Write("WinOrvel/Data/Init.QzB", "the user's settings");
  tree.Write("WinOrvel/Data/2019/Karsen01.QzB", "the user's cards");
  tree.Write("Bestor/Data/2019/Main.QzB", "the user's personnel");
  tree.Write("WinOrvel/1st/Jelko.QzB", "stale");
  tree.Write("WinOrvel/1st/2011/Gone01.QzB", "of an older installation");
  tree.Write("WinOrvel/Dll/Tessar16a.so", "broken");
  const auto r = Install();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(tree.Read("System/NDFLPro.QzB"), "edited by the user");
  EXPECT_EQ(tree.Read("System/Mirel.QzB"), "tariffs the user changed");
  EXPECT_EQ(tree.Read("System/NDFLTax.QzB"), qztest::ReadAll(std::string(QZ_STAGE_DIR) + "/System/NDFLTax.QzB"));
  EXPECT_EQ(tree.Read("WinOrvel/Data/Init.QzB"), "the user's settings");
  EXPECT_EQ(tree.Read("WinOrvel/Data/2019/Karsen01.QzB"), "the user's cards");
  EXPECT_EQ(tree.Read("Bestor/Data/2019/Main.QzB"), "the user's personnel");
  EXPECT_EQ(tree.Read("WinOrvel/1st/Jelko.QzB"), qztest::ReadAll(std::string(QZ_STAGE_DIR) + "/WinOrvel/1st/Jelko.QzB"));
  EXPECT_FALSE(fs::exists(At("WinOrvel/1st/2011/Gone01.QzB")));
  EXPECT_GT(fs::file_size(At("WinOrvel/Dll/Tessar16a.so")), 10000u);
}

}  // namespace
