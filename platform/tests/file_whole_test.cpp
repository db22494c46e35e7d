/*
 * Checks that WriteFileWhole either puts the whole content under the name or changes nothing. Each
 * test works in its own temporary folder, compares the result with Written, Exists or Failed, and
 * lists the folder with Entries where a leftover would show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

using namespace plat;
using qztest::TempDir;

namespace {

class WriteWholeTest : public ::testing::Test {
 protected:
  std::string Name(const std::string& rel) const { return Utf8ToCp1251(dir / rel); }
  // Everything in the folder, so a temporary file left behind shows.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    // directory_iterator gives no set order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }
  TempDir dir;
};

}  // namespace

TEST_F(WriteWholeTest, NewFileGetsTheBytesAndNothingElseStays) {
  // The length is given because the bytes hold a zero, where the string would otherwise end.
  std::string bytes("a\r\n\xC0\0b", 6);
  const std::string name = Cp1251ToUtf8("Отчет.xml"_cp);
  EXPECT_EQ(WriteFileWhole(Name(name), bytes, false), WriteWholeResult::Written);
  EXPECT_EQ(dir.Read(name), bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
  struct stat st;
  ASSERT_EQ(stat((dir / name).c_str(), &st), 0);
  // umask has no call that just reads it, so the old value goes straight back. With 022 the file
  // must end as 0644.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(WriteWholeTest, ExistingFileIsKeptUnlessReplacing) {
  dir.Write("f.txt", "old");
  EXPECT_EQ(WriteFileWhole(Name("f.txt"), "new", false), WriteWholeResult::Exists);
  EXPECT_EQ(dir.Read("f.txt"), "old");
  EXPECT_EQ(WriteFileWhole(Name("F.TXT"), "new", true), WriteWholeResult::Written);
  EXPECT_EQ(dir.Read("f.txt"), "new");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f.txt"});
}

TEST_F(WriteWholeTest, FailuresChangeNothing) {
  dir.Write("ro.txt", "keep");
  ASSERT_TRUE(SetFileAttr(Name("ro.txt"), kAttrReadOnly));
  // A rename over the file needs rights to the folder alone, so read-only has to be checked for
  // separately.
  EXPECT_EQ(WriteFileWhole(Name("ro.txt"), "new", true), WriteWholeResult::Failed);
  EXPECT_EQ(dir.Read("ro.txt"), "keep");

  std::filesystem::create_directory(dir / "sub");
  EXPECT_EQ(WriteFileWhole(Name("sub"), "x", true), WriteWholeResult::Failed);
  // A folder under the name is Failed even without replacing, not Exists.
  EXPECT_EQ(WriteFileWhole(Name("sub"), "x", false), WriteWholeResult::Failed);
  EXPECT_EQ(WriteFileWhole(Name("missing/f.txt"), "x", true), WriteWholeResult::Failed);
  EXPECT_EQ(WriteFileWhole("C:\\f.txt", "x", true), WriteWholeResult::Failed);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ro.txt", "sub"}));
}

TEST_F(WriteWholeTest, FolderWithoutWriteRightLeavesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  std::filesystem::create_directory(dir / "locked");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(WriteFileWhole(Name("locked/f.txt"), "x", false), WriteWholeResult::Failed);
  EXPECT_EQ(errno, EACCES);
}
