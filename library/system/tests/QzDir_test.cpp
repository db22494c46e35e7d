#include "library/system/QzDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzLog.h"
#include "library/tests/msg_answer.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

using qztest::MsgAnswers;
using qztest::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Cp(std::string_view s) { return std::string(s); }

// A native folder in the suite's form: 1251, "\" between names and at the end.
std::string Suite(const std::string& native) {
  std::string s = plat::Utf8ToCp1251(native);
  for (char& c : s)
    if (c == '/') c = '\\';
  if (s.back() != '\\') s += '\\';
  return s;
}

class QzDirTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "base/sub"); }

  plat::ui::HeadlessScope ui;
  MsgAnswers msgs{ui};
  TempDir dir;
};

TEST_F(QzDirTest, StartsAtCurrentFolderQuiet) {
  qztest::ChangeDir cd(dir.path());
  TQzDir d;
  EXPECT_EQ(d.Path, Suite(dir.path()));
  EXPECT_TRUE(d.Quiet);
  EXPECT_EQ(d.LastResult, 0);
}

TEST_F(QzDirTest, EnterResolvesAgainstPathAndKeepsCurrentFolder) {
  qztest::ChangeDir cd(dir.path());
  fs::create_directories(dir / "elsewhere");
  TQzDir d;
  ASSERT_TRUE(d.Enter(plat::Utf8ToCp1251(dir / "base")));
  EXPECT_EQ(d.Path, Suite(dir / "base"));
  // "sub" exists below Path, not below the process's current folder.
  fs::current_path(dir / "elsewhere");
  ASSERT_TRUE(d.Enter("sub"));
  EXPECT_EQ(d.Path, Suite(dir / "base/sub"));
  EXPECT_EQ(fs::current_path(), fs::path(dir / "elsewhere"));
  ASSERT_TRUE(d.Enter("..\\"));
  EXPECT_EQ(d.Path, Suite(dir / "base"));
  // Letter case of a name need not match.
  ASSERT_TRUE(d.Enter("SUB"));
  EXPECT_EQ(d.Path, Suite(dir / "base/sub"));

  // A missing folder: false, Path as it was, and no question when quiet.
  EXPECT_FALSE(d.Enter("nothing"));
  EXPECT_NE(d.LastResult, 0);
  EXPECT_EQ(d.Path, Suite(dir / "base/sub"));
  EXPECT_FALSE(d.Enter("C:\\WINDOWS"));
  EXPECT_EQ(d.Path, Suite(dir / "base/sub"));
  EXPECT_TRUE(msgs.seen.empty());
  EXPECT_EQ(fs::current_path(), fs::path(dir / "elsewhere"));
}

TEST_F(QzDirTest, ChangeDirAsksUnlessQuiet) {
  qztest::ChangeDir cd(dir.path());
  TQzDir d;
  d.Quiet = false;
  const std::string missing = plat::Utf8ToCp1251(dir / "late");
  // "Повтор" after the folder appeared succeeds.
  msgs.Next(Cp("Повтор"_cp), [&] { fs::create_directory(dir / "late"); });
  EXPECT_TRUE(d.ChangeDir(missing));
  EXPECT_EQ(d.LastResult, 0);
  EXPECT_EQ(fs::current_path(), fs::path(dir / "late"));
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].title, Cp("QzDir - Сообщение"_cp));
  EXPECT_EQ(msgs.seen[0].text, Cp("\rПапка (каталог):\r"_cp) + missing + Cp("\rне может стать текущей!"_cp) +
                                   Cp("\rВозможно диск неисправен или отсутсвует."_cp) +
                                   Cp("\r\rУстраните неисправность и нажмите \"Повтор\"."_cp) +
                                   Cp("\rЕсли ошибка повторяется, нажмите \"Отмена\","_cp) +
                                   Cp("\rа затем закройте программу и запустите заново.\r"_cp));
  msgs.Next(Cp("Отмена"_cp));
  EXPECT_FALSE(d.ChangeDir(plat::Utf8ToCp1251(dir / "never")));
  EXPECT_NE(d.LastResult, 0);
  EXPECT_EQ(msgs.seen.size(), 2u);
}

TEST_F(QzDirTest, MakePathCreatesEachLevelAfterTheAnswer) {
  TQzDir d;
  d.Quiet = false;
  ASSERT_TRUE(d.Enter(plat::Utf8ToCp1251(dir / "base")));
  const std::string before = fs::current_path();
  // Each missing level is asked for while it does not exist yet.
  for (const char* level : {"a", "a/b", "a/b/c"}) {
    const std::string rel = std::string("base/") + level;
    msgs.Next(Cp("Создать"_cp), [&, rel] { EXPECT_FALSE(fs::exists(dir / rel)) << rel; });
  }
  ASSERT_TRUE(d.MakePath("a\\b\\c"));
  EXPECT_EQ(d.Path, Suite(dir / "base/a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "base/a/b/c"));
  ASSERT_EQ(msgs.seen.size(), 3u);
  EXPECT_EQ(msgs.seen[0].title, Cp("QzDir - Сообщение"_cp));
  EXPECT_EQ(msgs.seen[0].text, Cp("\rПапка (каталог):\r"_cp) + Suite(dir / "base/a") + Cp("\rне существует.\r"_cp));
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_TRUE(ui->UnusedAnswers().empty());
}

TEST_F(QzDirTest, MakePathRefusedLeavesPathAndCreatesNothingMore) {
  TQzDir d;
  d.Quiet = false;
  ASSERT_TRUE(d.Enter(plat::Utf8ToCp1251(dir / "base")));
  msgs.Next(Cp("Создать"_cp));
  msgs.Next(Cp("Отмена"_cp));
  EXPECT_FALSE(d.MakePath("x\\y\\z"));
  EXPECT_EQ(d.Path, Suite(dir / "base"));
  EXPECT_TRUE(fs::is_directory(dir / "base/x"));
  EXPECT_FALSE(fs::exists(dir / "base/x/y"));
  EXPECT_EQ(msgs.seen.size(), 2u);
}

TEST_F(QzDirTest, MakePathQuietCreatesWithoutQuestions) {
  TQzDir d;
  ASSERT_TRUE(d.Enter(plat::Utf8ToCp1251(dir / "base")));
  ASSERT_TRUE(d.MakePath("sub\\n1\\n2"));
  EXPECT_TRUE(fs::is_directory(dir / "base/sub/n1/n2"));
  EXPECT_EQ(d.Path, Suite(dir / "base/sub/n1/n2"));
  // A level that exists as a file cannot be made.
  dir.Write("base/file", "x");
  EXPECT_FALSE(d.MakePath(plat::Utf8ToCp1251(dir / "base/file/deeper")));
  EXPECT_NE(d.LastResult, 0);
  EXPECT_EQ(d.Path, Suite(dir / "base/sub/n1/n2"));
  EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(QzDirTest, DirIntoEntersOrCreates) {
  std::string path = plat::Utf8ToCp1251(dir / "base");
  EXPECT_TRUE(DirInto(path, "sub", false, true));
  EXPECT_EQ(path, Suite(dir / "base/sub"));

  path = Suite(dir / "base");
  EXPECT_FALSE(DirInto(path, "Data", false, true));
  EXPECT_EQ(path, Suite(dir / "base"));
  EXPECT_FALSE(fs::exists(dir / "base/Data"));

  EXPECT_TRUE(DirInto(path, "Data\\2011", true, true));
  EXPECT_EQ(path, Suite(dir / "base/Data/2011"));
  EXPECT_TRUE(fs::is_directory(dir / "base/Data/2011"));

  EXPECT_TRUE(DirInto(path, "..\\..\\Log", true, true));
  EXPECT_EQ(path, Suite(dir / "base/Log"));
  EXPECT_TRUE(msgs.seen.empty());

  // Not quiet: the missing folder is made only after "Создать".
  msgs.Next(Cp("Создать"_cp), [&] { EXPECT_FALSE(fs::exists(dir / "base/Rtf")); });
  EXPECT_TRUE(DirInto(path, "..\\Rtf", true, false));
  EXPECT_EQ(path, Suite(dir / "base/Rtf"));
  EXPECT_EQ(msgs.seen.size(), 1u);
}

TEST_F(QzDirTest, DirIntoMissingBaseAsks) {
  std::string path = plat::Utf8ToCp1251(dir / "gone");
  const std::string before = path;
  msgs.Next(Cp("Отмена"_cp));
  EXPECT_FALSE(DirInto(path, "sub", true, true));
  EXPECT_EQ(path, before);
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_NE(msgs.seen[0].text.find(Cp("не может стать текущей!"_cp)), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

class DirCopyTest : public QzDirTest {
 protected:
  void SetUp() override {
    QzDirTest::SetUp();
    dir.Write("src/Init.QzB", "init");
    dir.Write("src/.hidden", "h");
    dir.Write("src/2011/Kore01.QzB", "kore");
    dir.Write("src/2011/deep/x.txt", "x");
    dir.Write("src/.svn/entries", "e");
    fs::create_directories(dir / "log");
    for (const char* f : {"src/Init.QzB", "src/2011/Kore01.QzB", "src/2011/deep/x.txt"})
      ASSERT_TRUE(plat::SetFileTime(plat::Utf8ToCp1251(dir / f), plat::FileTime{1300000000, 0}));
    LogSetup(Suite(dir / "log"), "Orvel[1]: ", 0, 0);
    LogBegin();
  }
  void TearDown() override { LogEnd(); }

  std::string LogText() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(dir / "log"))
      all += plat::Cp1251ToUtf8(dir.Read("log/" + e.path().filename().string()));
    return all;
  }
  std::string source() const { return Suite(dir / "src"); }
};

TEST_F(DirCopyTest, CopiesTreeWithDates) {
  std::string target = Suite(dir / "dst");
  fs::create_directories(dir / "dst");
  ASSERT_TRUE(DirCopyAll(source(), target, "Orvel: "));
  EXPECT_EQ(dir.Read("dst/Init.QzB"), "init");
  EXPECT_EQ(dir.Read("dst/2011/Kore01.QzB"), "kore");
  EXPECT_EQ(dir.Read("dst/2011/deep/x.txt"), "x");
  EXPECT_FALSE(fs::exists(dir / "dst/.hidden"));
  EXPECT_FALSE(fs::exists(dir / "dst/.svn"));
  for (const char* f : {"dst/Init.QzB", "dst/2011/Kore01.QzB", "dst/2011/deep/x.txt"}) {
    auto t = plat::GetFileTime(plat::Utf8ToCp1251(dir / f));
    ASSERT_TRUE(t) << f;
    EXPECT_EQ(t->seconds, 1300000000) << f;
  }
  const std::string log = LogText();
  EXPECT_NE(log.find(plat::Cp1251ToUtf8(Cp("Orvel: Файл \""_cp) + source() + Cp("Init.QzB\" скопирован"_cp))),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(plat::Cp1251ToUtf8(Cp("Orvel: Папка \""_cp) + Suite(dir / "dst/2011") + Cp("\" создана"_cp))),
            std::string::npos)
      << log;
  EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(DirCopyTest, AFileThatCannotBeReadIsNamed) {
  ASSERT_TRUE(qztest::MakeUnopenable(dir / "src/2011/Broken.QzB"));
  fs::create_directories(dir / "dst");
  std::string failed;
  EXPECT_FALSE(DirCopyAll(source(), Suite(dir / "dst"), "", &failed));
  EXPECT_EQ(failed, source() + "2011\\Broken.QzB");
}

TEST_F(DirCopyTest, WithoutSubFoldersCopiesFilesOnly) {
  fs::create_directories(dir / "flat");
  ASSERT_TRUE(DirCopyTree(source(), Suite(dir / "flat"), "", false));
  EXPECT_TRUE(fs::exists(dir / "flat/Init.QzB"));
  EXPECT_FALSE(fs::exists(dir / "flat/2011"));
}

TEST_F(DirCopyTest, FirstFailureEndsTheWalk) {
  fs::create_directories(dir / "bad");
  dir.Write("bad/2011", "a file where the folder should go");
  std::string failed;
  EXPECT_FALSE(DirCopyAll(source(), Suite(dir / "bad"), "P: ", &failed));
  EXPECT_EQ(failed, Suite(dir / "bad") + "2011\\");
  EXPECT_FALSE(fs::exists(dir / "bad/2011/Kore01.QzB"));
  const std::string log = LogText();
  EXPECT_NE(log.find(plat::Cp1251ToUtf8(Cp("P: Папка \""_cp) + Suite(dir / "bad") + Cp("2011\\\" НЕ создана"_cp))),
            std::string::npos)
      << log;
}

TEST_F(QzDirTest, FindFirstFolder) {
  dir.Write("find/a.txt", "");
  fs::create_directories(dir / "find/.git");
  fs::create_directories(dir / "find/2017");
  std::string name;
  EXPECT_EQ(DirFindFirstFolder(plat::Utf8ToCp1251(dir / "find/*"), true, name), 0);
  EXPECT_EQ(name, "2017");
  name.clear();
  EXPECT_EQ(DirFindFirstFolder(plat::Utf8ToCp1251(dir / "find/2*"), false, name), 0);
  EXPECT_EQ(name, "2017");
  EXPECT_EQ(DirFindFirstFolder(plat::Utf8ToCp1251(dir / "find/*.txt"), true, name), kFindNoMoreFiles);
  EXPECT_EQ(DirFindFirstFolder(plat::Utf8ToCp1251(dir / "find/zz*"), true, name), kFindFileNotFound);
  EXPECT_EQ(name, "2017");
}

}  // namespace
