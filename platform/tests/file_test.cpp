/*
 * Runs plat's file functions against real files in a temporary folder: name resolution, masks,
 * locked opens, held files, attributes, times, copies and searches. Names go in as 1251 text,
 * mostly with Windows separators, and results are checked through the native paths that TempDir
 * gives. The Paths and Files fixtures write their starting files before each test, so a test may
 * change or delete them. The lock tests need a second opener, which is another descriptor, a
 * forked child or a started program.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

using namespace plat;
using qztest::ChangeDir;
using qztest::TempDir;

namespace {

// The suite's form of a native folder: 1251, Windows separators.
std::string Suite(const std::string& native) {
  // An absolute folder such as /tmp/x becomes \tmp\x, which NativePath takes as starting at the
  // root.
  std::string s = Utf8ToCp1251(native);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// "Отчеты" in UTF-8 (its native name) and in 1251 lower case.
const std::string kReportsNative = "\xD0\x9E\xD1\x82\xD1\x87\xD0\xB5\xD1\x82\xD1\x8B";
const std::string kReportsLower(std::string("отчеты"_cp));

// Pair holds two names that differ in case alone, so these tests need a file system that tells
// case apart: elsewhere the second write would land in the first file. Work stays empty and serves
// as a start for ".." steps.
class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("Data/Soval01.QzB", "x");
    dir.Write(kReportsNative + "/Kore.rtf", "x");
    dir.Write("Pair/a.txt", "x");
    dir.Write("Pair/A.txt", "x");
    std::filesystem::create_directories(dir / "Work");
  }
  TempDir dir;
};

}  // namespace

TEST_F(Paths, ResolvedCaseInsensitivelyWhenTheExactNameIsMissing) {
  struct Case {
    std::string given, native;
  };
  // Names resolve part by part. In data\New\soval01.qzb the first part finds Data, New is not
  // there, and the rest is kept as given even though Data itself holds Soval01.QzB. For pair\a.TXT
  // neither file is exact, and A.txt wins because 'A' (0x41) sorts before 'a' (0x61).
  const Case cases[] = {
      {"Data\\Soval01.QzB", "Data/Soval01.QzB"},
      {"data\\soval01.qzb", "Data/Soval01.QzB"},
      {"DATA/SOVAL01.QZB", "Data/Soval01.QzB"},
      {"Data\\\\.\\Soval01.QzB", "Data/Soval01.QzB"},
      {"Work\\..\\Data\\Soval01.QzB", "Data/Soval01.QzB"},
      {"data\\absent.QzB", "Data/absent.QzB"},  // a new file keeps its given name
      {"data\\New\\soval01.qzb", "Data/New/soval01.qzb"},
      {kReportsLower + "\\KORE.RTF", kReportsNative + "/Kore.rtf"},
      {"data\\", "Data/"},
      {"Pair\\a.txt", "Pair/a.txt"},  // the exact name wins
      {"Pair\\A.txt", "Pair/A.txt"},
      {"pair\\a.TXT", "Pair/A.txt"},  // else the first in byte order
  };
  for (const auto& c : cases) {
    auto got = NativePath(Suite(dir.path()) + "\\" + c.given);
    ASSERT_TRUE(got) << c.given;
    EXPECT_EQ(*got, dir / c.native) << c.given;
  }
}

// Opens and existence looks take a path as given when it is there and resolve
// it otherwise: either way the file NativePath names.
TEST_F(Paths, OpensAndLooksReachTheFileNativePathNames) {
  dir.Write("Pair/a.txt", "lower");
  dir.Write("Pair/A.txt", "upper");
  dir.Write(kReportsNative + "/Kore.rtf", "reports");
  struct Case {
    std::string given, content;
  };
  const Case cases[] = {
      {"Pair\\a.txt", "lower"},
      {"Pair\\A.txt", "upper"},
      {"pair\\a.TXT", "upper"},
      {"Work\\..\\.\\Pair\\\\a.txt", "lower"},
      {kReportsLower + "\\KORE.RTF", "reports"},
      {"Pair\\..\\" + kReportsLower + "\\Kore.rtf", "reports"},
  };
  for (const auto& c : cases) {
    const std::string path = Suite(dir.path()) + "\\" + c.given;
    EXPECT_TRUE(FileExists(path)) << c.given;
    const int fd = OpenFile(path, OpenMode::Read);
    ASSERT_GE(fd, 0) << c.given;
    char buf[16] = {};
    const ssize_t got = read(fd, buf, sizeof buf);
    CloseFile(fd);
    EXPECT_EQ(std::string(buf, got > 0 ? std::size_t(got) : 0), c.content) << c.given;
  }
  EXPECT_FALSE(FileExists(Suite(dir.path()) + "\\Pair\\a.txt\\"));
  EXPECT_FALSE(FileExists(Suite(dir.path()) + "\\Pair\\b.txt"));
  EXPECT_EQ(OpenFile(Suite(dir.path()) + "\\Pair\\a.txt\\", OpenMode::Read), -1);
}

TEST_F(Paths, RelativeToTheCurrentFolder) {
  ChangeDir into(dir / "Work");
  EXPECT_EQ(NativePath("..\\Data\\X.QzB"), dir / "Data/X.QzB");
  EXPECT_EQ(NativePath("..\\data\\soval01.qzb"), dir / "Data/Soval01.QzB");
  // Sub does not exist in Work, yet ".." after it cancels it: the path goes back to Work, up to
  // the parent, and into Data. The kernel would fail on the same path at the missing Sub.
  EXPECT_EQ(NativePath("Sub\\..\\..\\Data"), dir / "Data");
  EXPECT_EQ(NativePath("."), dir / "Work");
}

TEST(PathRefusal, DriveLettersEmptyAndNulAreRefused) {
  for (std::string_view p : {std::string_view("C:\\WinOrvel\\Data\\"), std::string_view("c:x"), std::string_view(""),
                             std::string_view("a\0b", 3)})
    EXPECT_FALSE(NativePath(p)) << p;
  EXPECT_EQ(NativePath("\\..\\..\\tmp"), "/tmp");
  EXPECT_EQ(NativePath("\\"), "/");
}

TEST(PathRefusal, DataBuiltNamesMustBeOnePlainComponent) {
  struct Case {
    std::string_view name;
    bool plain;
  };
  // A plain name is neither empty nor a dot name and holds no separator, colon or zero byte, so
  // that joined to a folder it names an entry directly in it. "..x" passes because two dots are
  // special only as the whole name.
  const Case cases[] = {
      {"Kore.rtf", true}, {"0042", true},  {"a b", true},  {"..x", true},
      {"", false},        {".", false},    {"..", false},  {"..\\x", false},
      {"a/b", false},     {"a\\b", false}, {"C:x", false}, {std::string_view("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(Mask, WindowsRules) {
  struct Case {
    std::string_view mask, name;
    bool match;
  };
  // The dot before a final '*' may be absent from the name: "*.*" matches noext and "abc.*"
  // matches abc. "*." takes noext but not a.b. Elsewhere the dot counts, so "*.QzB" refuses xQzB.
  // A '?' does not stretch to two characters, while '*' may take none.
  const Case cases[] = {
      {"*.*", "Soval01.QzB", true}, {"*.*", "noext", true},   {"*.QzB", "x.qzb", true},   {"*.QzB", "x.QzB.bak", false},
      {"*.QzB", "xQzB", false},     {"?.txt", "c.txt", true}, {"?.txt", "cc.txt", false}, {"2*.*", "2024", true},
      {"2*.*", "12024", false},     {"abc.*", "abc", true},   {"*.", "noext", true},      {"*.", "a.b", false},
      {"F*.*", "f042.xml", true},   {"*", "", true},          {"a*b*c", "aXbYbZc", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskMatch(c.mask, c.name), c.match) << c.mask << " " << c.name;
  // Cyrillic letters without case.
  EXPECT_TRUE(MaskMatch("ПФР*.*"_cp, "пфр_2024.xml"_cp));
}

// ---- Exclusive opens ----

class Files : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write("Data/Soval01.QzB", "0123456789"); }
  std::string Path(const std::string& rel) const { return Suite(dir / rel); }
  TempDir dir;
};

// The conflict is expected between two opens of one process. flock gives this, because its lock
// belongs to the open file description; fcntl record locks belong to the process and would let the
// second open through.
TEST_F(Files, NoSharingConflictsInsideOneProcess) {
  std::string p = Path("Data/Soval01.QzB");
  int first = OpenFile(p, OpenMode::ReadWriteExclusive);
  ASSERT_GE(first, 0);
  for (OpenMode m : {OpenMode::ReadWriteExclusive, OpenMode::ReadExclusive, OpenMode::ReadWrite, OpenMode::Read}) {
    // Cleared first, so a value left by an earlier call cannot pass for the reason of this
    // refusal.
    errno = 0;
    EXPECT_EQ(OpenFile(p, m), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
  }
  EXPECT_FALSE(LockIsFree(p));
  EXPECT_TRUE(CloseFile(first));
  EXPECT_TRUE(LockIsFree(p));
  int second = OpenFile(p, OpenMode::ReadExclusive);
  EXPECT_GE(second, 0);
  CloseFile(second);
}

// Read and ReadWrite hold the file together, even though one of them may write. An exclusive open
// needs the file to itself, so one fails while a and b are open and another works once both are
// closed.
TEST_F(Files, SharedOpensShareButExcludeNoSharing) {
  std::string p = Path("Data/Soval01.QzB");
  int a = OpenFile(p, OpenMode::Read);
  int b = OpenFile(p, OpenMode::ReadWrite);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_EQ(OpenFile(p, OpenMode::ReadExclusive), -1);
  CloseFile(a);
  CloseFile(b);
  int c = OpenFile(p, OpenMode::ReadWriteExclusive);
  EXPECT_GE(c, 0);
  CloseFile(c);
}

// The two pipes keep the processes in step. The child opens, reports 'y' or 'n' and blocks; the
// parent checks while the lock is held, sends a byte, and waits for the second report, which comes
// after CloseFile. Without it the parent's last open could run before the child let go.
TEST_F(Files, NoSharingConflictsBetweenProcesses) {
  std::string p = Path("data\\soval01.qzb");
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Opened after the fork, so the lock sits on the child's own open file description; a
    // descriptor opened before it would be shared by both processes.
    int fd = OpenFile(p, OpenMode::ReadWriteExclusive);
    char c = fd >= 0 ? 'y' : 'n';
    (void)!write(toParent[1], &c, 1);
    (void)!read(toChild[0], &c, 1);  // hold until told
    CloseFile(fd);
    (void)!write(toParent[1], &c, 1);
    // _exit leaves without running exit handlers or flushing copied stdio buffers, and keeps the
    // child out of the parent's checks and the fixture's cleanup.
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(OpenFile(p, OpenMode::ReadWriteExclusive), -1);
  EXPECT_EQ(OpenFile(p, OpenMode::Read), -1);
  EXPECT_FALSE(LockIsFree(p));
  EXPECT_FALSE(DeleteFile(p));  // in use elsewhere
  ASSERT_EQ(write(toChild[1], &c, 1), 1);
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  int fd = OpenFile(p, OpenMode::ReadWriteExclusive);
  EXPECT_GE(fd, 0);
  CloseFile(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Files, StartedProgramsDoNotInheritTheLock) {
  std::string p = Path("Data/Soval01.QzB");
  int fd = OpenFile(p, OpenMode::ReadWriteExclusive);
  ASSERT_GE(fd, 0);
  // If the started program inherited the descriptor, the open file description and its lock would
  // outlive CloseFile. The check means something only while sleep is still running, so it has to
  // come within the three seconds.
  StartResult r = StartProgram("sleep", {"3"}, false);
  ASSERT_TRUE(r.started);
  CloseFile(fd);
  EXPECT_TRUE(LockIsFree(p));
  // nor one locked on a descriptor another library opened without close-on-exec
  const std::string native = dir / "Data/Soval01.QzB";
  // Without O_CLOEXEC the kernel would pass this descriptor on at exec, so StartProgram has to
  // keep it from the new program itself.
  int raw = open(native.c_str(), O_RDWR);
  ASSERT_GE(raw, 0);
  ASSERT_EQ(flock(raw, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(StartProgram("sleep", {"3"}, false).started);
  close(raw);
  EXPECT_TRUE(LockIsFree(p));
}

// A lock file another program removed between its creation and its lock is
// told apart from the file the path names now.
TEST_F(Files, PathNamesTheFileHeld) {
  std::string p = Path("Data/0._X_");
  int fd = CreateFileNew(p, OpenMode::ReadWriteExclusive);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(PathNamesFile(p, fd));
  EXPECT_TRUE(PathNamesFile(Path("data\\0._x_"), fd));
  ASSERT_EQ(unlink((dir / "Data/0._X_").c_str()), 0);
  EXPECT_FALSE(PathNamesFile(p, fd));
  // fd stays open while the second file is made, so the system cannot give the new file the inode
  // number of the removed one, and the two can be told apart.
  int other = CreateFileNew(p, OpenMode::ReadWriteExclusive);
  ASSERT_GE(other, 0);
  EXPECT_FALSE(PathNamesFile(p, fd));
  EXPECT_TRUE(PathNamesFile(p, other));
  CloseFile(other);
  CloseFile(fd);
}

// A file held between uses is taken only where an open would open that very
// file with that lock; every other case is left to an ordinary open.
TEST_F(Files, KeptFileTakenOnlyWhileThePathNamesItUnchanged) {
  const std::string p = Path("Data/Soval01.QzB");
  const std::filesystem::path native = dir / "Data/Soval01.QzB";
  constexpr OpenMode kMode = OpenMode::ReadExclusive;
  // Holds the file as an open of p gives it; false when the open fails.
  auto hold = [&](KeptFile& kept) {
    const int fd = OpenFile(p, kMode);
    if (fd < 0) return false;
    // The descriptor passes to kept here: the test no longer closes it and gets it back only
    // through Take.
    kept.Keep(p, kMode, fd);
    return true;
  };
  std::string head;
  KeptFile kept;
  EXPECT_FALSE(kept.Peek(p, kMode, 4, head));  // nothing held yet
  ASSERT_TRUE(hold(kept));
  EXPECT_TRUE(LockIsFree(p));  // held unlocked between uses
  EXPECT_TRUE(kept.Peek(p, kMode, 4, head));
  EXPECT_EQ(head, "0123");
  EXPECT_FALSE(kept.Peek(p, kMode, 11, head));  // shorter than asked
  // Path and mode both have to match those given to Keep. A mismatch does not drop the held file:
  // the next Peek with the right pair still answers.
  EXPECT_FALSE(kept.Peek(Path("Data/Other.QzB"), kMode, 4, head));
  EXPECT_FALSE(kept.Peek(p, OpenMode::ReadWriteExclusive, 4, head));
  EXPECT_TRUE(kept.Exists(p));
  EXPECT_TRUE(kept.Peek(p, kMode, 4, head));
  // locked elsewhere: refused as an open would be, and kept
  const int other = OpenFile(p, OpenMode::Read);
  ASSERT_GE(other, 0);
  // The other reader's lock stands in the way of the exclusive one, so Take fails as OpenFile
  // would. The file stays held, which is why the next Take works without another hold.
  EXPECT_EQ(kept.Take(p, kMode), -1);
  CloseFile(other);
  const int fd = kept.Take(p, kMode);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(LockIsFree(p));  // taken with the open's lock
  kept.Keep(p, kMode, fd);
  EXPECT_TRUE(LockIsFree(p));
  // the content changed in place: still the file, read as it is now
  dir.Write("Data/Soval01.QzB", "abcdefghij");
  EXPECT_FALSE(kept.Peek(p, kMode, 4, head)) << "changed status time: let go";
  ASSERT_TRUE(hold(kept));
  EXPECT_TRUE(kept.Peek(p, kMode, 4, head));
  EXPECT_EQ(head, "abcd");
  // permissions changed, the file replaced, or gone: let go, never read
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"permissions",
       [&] {
         std::filesystem::permissions(native, std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
       }},
      {"replaced",
       [&] {
         // After the rename the held descriptor still reads the old ten digits, and the new file
         // has the same size, so neither shows that the path now names another file.
         dir.Write("Data/New.QzB", "ZZZZZZZZZZ");
         std::filesystem::rename(dir / "Data/New.QzB", native);
       }},
      {"deleted", [&] { std::filesystem::remove(native); }},
  };
  for (const Change& c : changes) {
    // Undoes the permissions round, after which an ordinary user could not open the file for
    // writing. The call throws when the file is missing, so "deleted" has to stay last in the
    // table.
    std::filesystem::permissions(native, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    dir.Write("Data/Soval01.QzB", "0123456789");
    ASSERT_TRUE(hold(kept)) << c.what;
    c.make();
    EXPECT_EQ(kept.Take(p, kMode), -1) << c.what;
    EXPECT_FALSE(kept.Peek(p, kMode, 4, head)) << c.what;
  }
  EXPECT_FALSE(kept.Exists(p));
  dir.Write("Data/Soval01.QzB", "0123456789");
  ASSERT_TRUE(hold(kept));
  // The open descriptor keeps the removed file alive, so Exists has to go by the path and not by
  // what is held.
  std::filesystem::remove(native);
  EXPECT_FALSE(kept.Exists(p));
  EXPECT_EQ(kept.Take(p, kMode), -1);
}

// After looks that found nothing new a held file may answer from what the
// system tells of it: whatever happens to the file, to its name or to a
// folder of its path, and any open of it, the next look answers what it
// answered when every look went to the file.
TEST_F(Files, KeptFileAfterQuietLooksMeetsEveryChange) {
  const std::string p = Path("Data/Soval01.QzB");
  const std::filesystem::path native = dir / "Data/Soval01.QzB";
  const std::filesystem::path data = dir / "Data";
  constexpr OpenMode kMode = OpenMode::ReadExclusive;
  namespace fs = std::filesystem;
  // Another program writes its bytes over the start of the file.
  auto otherWrites = [&](const std::string& bytes) {
    // The write comes from a forked child, so it passes through no file function of this process.
    // It covers the first bytes only: "abcd" leaves abcd456789, still ten bytes long, so the size
    // gives no hint.
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(native.c_str(), O_WRONLY);
      _exit(fd >= 0 && pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()) ? 0 : 1);
    }
    // Starts as a value that does not read as a normal exit, so a failed fork or waitpid fails the
    // check below.
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  int other = -1;                    // a descriptor another opener holds
  std::unique_ptr<KeptFile> beside;  // another holder of the file in this process
  struct Change {
    const char* what;
    std::function<void()> make;
    bool read;          // the next Peek reads the held file
    std::string bytes;  // and finds these
  };
  // In the false rows the file was written, locked or given other permissions, or the path no
  // longer leads to it; writing the same bytes back counts as a change too. The true rows leave
  // the file itself as it was, whatever happens around it, and it must go on answering.
  const Change changes[] = {
      {"nothing", [] {}, true, "0123"},
      {"written by another program", [&] { otherWrites("abcd"); }, false, ""},
      {"written with the same bytes", [&] { otherWrites("0123"); }, false, ""},
      {"held by another opener", [&] { other = OpenFile(p, OpenMode::Read); }, false, ""},
      {"opened and closed, nothing changed", [&] { CloseFile(OpenFile(p, OpenMode::Read)); }, true, "0123"},
      {"permissions", [&] { fs::permissions(native, fs::perms::owner_write, fs::perm_options::remove); }, false, ""},
      {"replaced",
       [&] {
         dir.Write("Data/New.QzB", "ZZZZZZZZZZ");
         fs::rename(dir / "Data/New.QzB", native);
       },
       false, ""},
      {"deleted", [&] { fs::remove(native); }, false, ""},
      {"its folder moved away and another made in its place",
       [&] {
         fs::rename(data, dir / "Old");
         dir.Write("Data/Soval01.QzB", "0123456789");
       },
       false, ""},
      {"its folder moved away and back",
       [&] {
         fs::rename(data, dir / "Old");
         fs::rename(dir / "Old", data);
       },
       true, "0123"},
      {"another file made beside it", [&] { dir.Write("Data/Other.QzB", "x"); }, true, "0123"},
      {"another holder let go, then written by another program",
       [&] {
         // beside holds the same file. Letting one holder go must not stop kept from noticing what
         // happens afterwards.
         beside.reset();
         otherWrites("abcd");
       },
       false, ""},
  };
  // grouped: the looks before the change are one group's, those after it
  // another's, as a print's looks of one person and of the next
  for (const bool grouped : {false, true}) {
    for (const bool existsFirst : {false, true}) {
      for (const Change& c : changes) {
        SCOPED_TRACE(std::string(c.what) + (existsFirst ? ", Exists first" : "") + (grouped ? ", grouped" : ""));
        // Leftovers of the round before are cleared ahead of Keep, so none of this counts as a
        // change to the held file. The file may be missing after "deleted", and after
        // "permissions" it needs its write bit back before it can be rewritten.
        fs::remove_all(dir / "Old");
        if (fs::exists(native)) fs::permissions(native, fs::perms::owner_write, fs::perm_options::add);
        dir.Write("Data/Soval01.QzB", "0123456789");
        fs::remove(dir / "Data/Other.QzB");
        KeptFile kept;
        const int fd = OpenFile(p, kMode);
        ASSERT_GE(fd, 0);
        kept.Keep(p, kMode, fd);
        beside = std::make_unique<KeptFile>();
        const int fd2 = OpenFile(p, kMode);
        ASSERT_GE(fd2, 0);
        beside->Keep(p, kMode, fd2);
        std::string head;
        {
          // The optional lets one loop body run with or without a group, and the enclosing block
          // ends the group before the change is made.
          std::optional<KeptLookGroup> before;
          if (grouped) before.emplace();
          for (int look = 0; look < 3; ++look) {  // the later ones find nothing new
            ASSERT_TRUE(kept.Exists(p));
            ASSERT_TRUE(kept.Peek(p, kMode, 4, head));
            ASSERT_EQ(head, "0123");
            ASSERT_TRUE(beside->Peek(p, kMode, 4, head));
          }
        }
        c.make();
        std::optional<KeptLookGroup> after;
        if (grouped) after.emplace();
        if (existsFirst) {
          EXPECT_EQ(kept.Exists(p), FileExists(p));
        }
        // A marker, so that a refused Peek is also shown to leave head untouched.
        head = "none";
        EXPECT_EQ(kept.Peek(p, kMode, 4, head), c.read);
        EXPECT_EQ(head, c.read ? c.bytes : "none");
        if (other >= 0) {
          // refused as an open is while the other holds it, and read once it lets go
          EXPECT_FALSE(kept.Peek(p, kMode, 4, head));
          CloseFile(other);
          other = -1;
          // Works without a new Keep: a refusal due to a lock does not drop the held file, unlike
          // one due to a change.
          EXPECT_TRUE(kept.Peek(p, kMode, 4, head));
          EXPECT_EQ(head, "0123");
        }
        EXPECT_FALSE(kept.Peek(p, kMode, 11, head));  // still never more than the file holds
      }
    }
  }
}

TEST_F(Files, OpenFailures) {
  errno = 0;
  EXPECT_EQ(OpenFile(Path("Data/Absent.QzB"), OpenMode::Read), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(OpenFile(Path("Data"), OpenMode::Read), -1);
  EXPECT_EQ(OpenFile("C:\\Data\\Soval01.QzB", OpenMode::Read), -1);
  EXPECT_FALSE(LockIsFree(Path("Data/Absent.QzB")));
  // Read-only refuses writing, whoever runs the program.
  ASSERT_TRUE(SetFileAttr(Path("Data/Soval01.QzB"), kAttrReadOnly));
  errno = 0;
  // Permission bits do not stop root, for whom a plain open would succeed, so OpenFile has to
  // refuse by looking at the read-only state itself.
  EXPECT_EQ(OpenFile(Path("Data/Soval01.QzB"), OpenMode::ReadWriteExclusive), -1);
  EXPECT_EQ(errno, EACCES);
  int fd = OpenFile(Path("Data/Soval01.QzB"), OpenMode::ReadExclusive);
  EXPECT_GE(fd, 0);
  CloseFile(fd);
}

TEST_F(Files, CreateNewFailsWhenTheFileExists) {
  int fd = CreateFileNew(Path("Data/New.QzB"), OpenMode::ReadWriteExclusive);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(OpenFile(Path("Data/New.QzB"), OpenMode::Read), -1);  // held from creation on
  CloseFile(fd);
  // New.QzB is found without regard to case, so new.qzb counts as taken even where the file system
  // would allow both names. In the next check the missing folder is not created.
  EXPECT_EQ(CreateFileNew(Path("data/new.qzb"), OpenMode::ReadWrite), -1);
  EXPECT_EQ(CreateFileNew(Path("Absent/New.QzB"), OpenMode::ReadWrite), -1);
}

// ---- Names on disk ----

TEST_F(Files, ExistsDeleteAndCreateFolder) {
  EXPECT_TRUE(FileExists(Path("DATA/SOVAL01.QZB")));
  EXPECT_FALSE(FileExists(Path("Data")));
  EXPECT_TRUE(FolderExists(Path("data")));
  EXPECT_FALSE(FolderExists(Path("Data/Soval01.QzB")));

  EXPECT_TRUE(CreateFolder(Path("data/2024")));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Data/2024"));
  EXPECT_TRUE(CreateFolder(Path("Data/2024")));  // already there
  EXPECT_FALSE(CreateFolder(Path("Absent/2024")));
  EXPECT_FALSE(CreateFolder(Path("Data/Soval01.QzB")));

  ASSERT_TRUE(SetFileAttr(Path("Data/Soval01.QzB"), kAttrReadOnly));
  // unlink looks at the rights of the folder and not of the file, so DeleteFile has to check for
  // read-only itself.
  EXPECT_FALSE(DeleteFile(Path("Data/Soval01.QzB")));  // read-only stays, as on Windows
  ASSERT_TRUE(SetFileAttr(Path("Data/Soval01.QzB"), 0));
  EXPECT_TRUE(DeleteFile(Path("data/soval01.qzb")));
  EXPECT_FALSE(std::filesystem::exists(dir / "Data/Soval01.QzB"));
  EXPECT_FALSE(DeleteFile(Path("Data/Soval01.QzB")));
  EXPECT_FALSE(DeleteFile(Path("Data/2024")));
}

TEST_F(Files, DeleteRefusedWhileHeldInThisProcess) {
  int fd = OpenFile(Path("Data/Soval01.QzB"), OpenMode::ReadExclusive);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(DeleteFile(Path("Data/Soval01.QzB")));
  CloseFile(fd);
  EXPECT_TRUE(DeleteFile(Path("Data/Soval01.QzB")));
}

TEST_F(Files, AttributesAsFarAsTheyMeanAnything) {
  std::string p = Path("Data/Soval01.QzB");
  EXPECT_EQ(GetFileAttr(p), 0);
  EXPECT_EQ(GetFileAttr(Path("Data")), kAttrDirectory);
  EXPECT_EQ(GetFileAttr(Path("Absent")), -1);
  // Hidden and system have no counterpart in the mode bits: they are accepted without error and
  // dropped, so the next read gives read-only alone.
  EXPECT_TRUE(SetFileAttr(p, kAttrReadOnly | kAttrHidden | kAttrSystem));
  EXPECT_EQ(GetFileAttr(p), kAttrReadOnly);
  // Masks off the read and execute bits, so just the write bits can remain: 0444 gives 0, whereas
  // 0644 would give 0200.
  EXPECT_EQ(std::filesystem::status(dir / "Data/Soval01.QzB").permissions() & std::filesystem::perms::all &
                ~std::filesystem::perms::owner_read & ~std::filesystem::perms::group_read &
                ~std::filesystem::perms::others_read & ~std::filesystem::perms::owner_exec &
                ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec,
            std::filesystem::perms::none);  // no write bit left
  EXPECT_TRUE(SetFileAttr(p, kAttrHidden));
  EXPECT_EQ(GetFileAttr(p), 0);
  EXPECT_FALSE(SetFileAttr(Path("Absent"), 0));
}

TEST_F(Files, DateAndTimeGetAndSet) {
  std::string p = Path("Data/Soval01.QzB");
  FileTime t{1234567890, 123456789};
  ASSERT_TRUE(SetFileTime(p, t));
  EXPECT_EQ(GetFileTime(Path("data/soval01.qzb")), t);
  int fd = OpenFile(p, OpenMode::ReadWriteExclusive);
  ASSERT_GE(fd, 0);
  FileTime u{1700000000, 5};
  EXPECT_TRUE(SetFileTime(fd, u));
  EXPECT_EQ(GetFileTime(fd), u);
  CloseFile(fd);
  EXPECT_EQ(GetFileTime(p), u);
  EXPECT_FALSE(GetFileTime(Path("Absent")));
  EXPECT_FALSE(SetFileTime(Path("Absent"), t));
}

TEST_F(Files, CopyKeepsTheDateAndNeverOverwrites) {
  FileTime t{1234567890, 0};
  ASSERT_TRUE(SetFileTime(Path("Data/Soval01.QzB"), t));
  std::string big(100000, 'z');
  dir.Write("Big.bin", big);

  EXPECT_TRUE(CopyFileNoOverwrite(Path("data/soval01.qzb"), Path("Data/Copy.QzB")));
  EXPECT_EQ(dir.Read("Data/Copy.QzB"), "0123456789");
  EXPECT_EQ(GetFileTime(Path("Data/Copy.QzB")), t);
  EXPECT_TRUE(CopyFileNoOverwrite(Path("Big.bin"), Path("Big2.bin")));
  EXPECT_EQ(dir.Read("Big2.bin"), big);

  dir.Write("Data/Other.QzB", "keep");
  EXPECT_FALSE(CopyFileNoOverwrite(Path("Data/Soval01.QzB"), Path("Data/Other.QzB")));
  EXPECT_EQ(dir.Read("Data/Other.QzB"), "keep");
  EXPECT_FALSE(CopyFileNoOverwrite(Path("Data/Absent.QzB"), Path("Data/New.QzB")));
  EXPECT_FALSE(std::filesystem::exists(dir / "Data/New.QzB"));
}

// ---- Find by mask ----

TEST_F(Files, FindByMask) {
  dir.Write("Data/B.qzb", "12");
  dir.Write("Data/c.txt", "");
  dir.Write("Data/noext", "");
  std::filesystem::create_directories(dir / "Data/2024");
  std::filesystem::create_directories(dir / "Data/2025x");
  std::filesystem::create_directories(dir / "Data/Old");
  auto names = [](const std::vector<FoundEntry>& found) {
    std::vector<std::string> out;
    for (const auto& f : found) out.push_back(f.name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(FindFiles(Path("data") + "\\*.QZB", 0)), (V{"B.qzb", "Soval01.QzB"}));
  // The order ignores case: noext comes before Soval01.QzB, although 'S' (0x53) is below 'n'
  // (0x6E) in byte order. Without kAttrDirectory the folders are left out.
  EXPECT_EQ(names(FindFiles(Path("Data") + "\\*.*", 0)), (V{"B.qzb", "c.txt", "noext", "Soval01.QzB"}));
  EXPECT_EQ(names(FindFiles(Path("Data") + "\\2*.*", kAttrDirectory)), (V{"2024", "2025x"}));
  // kAttrDirectory adds folders to the files and does not ask for folders alone; "*.*" then also
  // gives "." and "..".
  EXPECT_EQ(names(FindFiles(Path("Data") + "\\*.*", kAttrDirectory)),
            (V{".", "..", "2024", "2025x", "B.qzb", "c.txt", "noext", "Old", "Soval01.QzB"}));
  EXPECT_EQ(names(FindFiles(Path("Data") + "\\?.txt", 0)), (V{"c.txt"}));
  EXPECT_TRUE(FindFiles(Path("Absent") + "\\*.*", kAttrDirectory).empty());
  EXPECT_TRUE(FindFiles(Path("Data") + "\\", 0).empty());

  auto found = FindFiles(Path("Data") + "\\b.QzB", kAttrDirectory);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size, 2);
  EXPECT_EQ(found[0].attr, 0);
  EXPECT_EQ(found[0].time, GetFileTime(Path("Data/B.qzb")));
  auto years = FindFiles(Path("Data") + "\\2024", kAttrDirectory);
  ASSERT_EQ(years.size(), 1u);
  EXPECT_EQ(years[0].attr, kAttrDirectory);

  ChangeDir into(dir / "Data");
  EXPECT_EQ(names(FindFiles("*.txt", 0)), (V{"c.txt"}));
}
