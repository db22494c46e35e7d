/*
 * Exercises the system layer against the real machine: loading shared libraries, starting
 * programs, opening documents, the clock, GUID texts and the program's own folder. Paths and
 * arguments go in as 1251 text, often spelled with backslashes or in another case, and the results
 * are checked in native UTF-8. Environment variables and the fixed time and GUID belong to the
 * whole process, so a value left set would reach later tests in the same run.
 */
#include "platform/system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

using namespace plat;
using qztest::TempDir;

namespace {

std::string ProbeDir() { return std::filesystem::path(QZ_PROBE_LIB).parent_path().string(); }

// Waits (bounded) for a file that a started program writes.
bool WaitForFile(const std::string& native) {
  // 500 looks with 10 ms between them give the program about five seconds.
  for (int i = 0; i < 500; ++i) {
    if (std::filesystem::exists(native)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(Library, LoadFindAndFreeByPathInAnyCase) {
  // The suite spells paths Windows-style and not always in the file's own case.
  std::string path = ProbeDir() + "\\qz_probe.SO";
  // Both the backslash and the capital SO differ from the real file, so loading works only if the
  // path is converted and matched without regard to case.
  LibHandle lib = LoadLib(path);
  ASSERT_NE(lib, nullptr) << LibLastError();
  auto answer = reinterpret_cast<int (*)()>(FindExport(lib, "ProbeAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(FindExport(lib, "NoSuchExport"), nullptr);
  EXPECT_TRUE(FreeLib(lib));
}

TEST(Library, MissingLibraryAndDrivePathFail) {
  EXPECT_EQ(LoadLib(ProbeDir() + "/Absent.so"), nullptr);
  EXPECT_FALSE(LibLastError().empty());
  EXPECT_EQ(LoadLib("C:\\WinOrvel\\Dll\\Qz_Probe.so"), nullptr);
  EXPECT_EQ(FindExport(nullptr, "ProbeAnswer"), nullptr);
  EXPECT_FALSE(FreeLib(nullptr));
}

// The two standard commands do nothing but exit with 0 and 1, and they are given by bare name, so
// the search path is used too.
TEST(Program, WaitsAndReportsExitCode) {
  StartResult ok = StartProgram("true", {}, true);
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitCode, 0);
  StartResult bad = StartProgram("false", {}, true);
  EXPECT_TRUE(bad.started);
  EXPECT_EQ(bad.exitCode, 1);
}

TEST(Program, StartFailureIsReported) {
  TempDir dir;
  // A bare name goes through the search path and the other is a full path; both must report
  // ENOENT.
  for (const std::string& program : {std::string("qz-no-such-program"), dir / "absent"}) {
    StartResult r = StartProgram(program, {}, true);
    EXPECT_FALSE(r.started) << program;
    EXPECT_EQ(r.error, ENOENT) << program;
  }
  EXPECT_FALSE(StartProgram("C:\\Windows\\notepad.exe", {}, false).started);
}

TEST(Program, ArgumentsPassUnchangedAndUnInterpreted) {
  // One argument with blanks, shell characters and Cyrillic (1251 inside, UTF-8 outside).
  TempDir dir;
  std::string name = std::string("a b;$(x)*'") + std::string("Отчет"_cp);
  // A shell would split this name at the semicolon and expand $(x). The file can appear under the
  // exact name only if the argument arrives whole and is converted to UTF-8.
  StartResult r = StartProgram("touch", {Utf8ToCp1251(dir.path()) + "/" + name}, true);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "a b;$(x)*'\xD0\x9E\xD1\x82\xD1\x87\xD0\xB5\xD1\x82"));
}

TEST(Program, StartWithoutWaitingRuns) {
  TempDir dir;
  StartResult r = StartProgram("touch", {Utf8ToCp1251(dir / "done")}, false);
  ASSERT_TRUE(r.started);
  // Nobody waited for the program, so there is no exit code and -1 stands in its place.
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_TRUE(WaitForFile(dir / "done"));
}

TEST(Document, OpenedWithTheDesktopOpenerAndThePathAsOneArgument) {
  // A stand-in opener on the search path records the arguments it was given.
  TempDir dir;
  // The script writes the number of its arguments and then each one, with a bar after every item.
  // It writes to a temporary name and renames it, so the waiting test cannot read a half-written
  // file.
  dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
                            "mv \"$0.args.tmp\" \"$0.args\"\n");
  chmod((dir / "bin/xdg-open").c_str(), 0755);
  dir.Write("Doc Folder/Kore.rtf", "{\\rtf1}");
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", ((dir / "bin") + ":" + oldPath).c_str(), 1);
  // The opener must receive the folder and file in their real case, as the recorded path shows.
  bool opened = OpenDocument(Utf8ToCp1251(dir.path()) + "\\doc folder\\KORE.RTF");
  bool missing = OpenDocument(Utf8ToCp1251(dir.path()) + "\\absent.rtf");
  // The search path is put back before the checks, since a failed ASSERT leaves the test at once.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(missing);
  ASSERT_TRUE(WaitForFile(dir / "bin/xdg-open.args"));
  EXPECT_EQ(dir.Read("bin/xdg-open.args"), "1|" + (dir / "Doc Folder/Kore.rtf") + "|");
}

TEST(Clock, NowCanBeFixedForTests) {
  DateTime fixed{2024, 12, 31, 23, 59, 59, 999, 2};
  SetNowForTest(fixed);
  EXPECT_EQ(Now(), fixed);
  SetNowForTest(std::nullopt);
  DateTime now = Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

// Now() converts a second once; a time zone set anew within it still shows.
TEST(Clock, NowFollowsATimeZoneSetAnew) {
  const char* was = getenv("TZ");
  // The value is copied because a later setenv may invalidate the pointer from getenv.
  const std::string old = was ? was : "";
  for (int tries = 0; tries < 5; ++tries) {
    setenv("TZ", "UTC0", 1);
    tzset();
    const DateTime a = Now();
    // In this notation the sign is reversed: MSK-3 is three hours ahead of UTC.
    setenv("TZ", "MSK-3", 1);
    tzset();
    const DateTime b = Now();
    setenv("TZ", "UTC0", 1);
    tzset();
    const DateTime c = Now();
    // The readings before and after must agree, otherwise the hour changed during the try and the
    // comparison would prove nothing; then it is tried again.
    if (a.hour != c.hour || a.day != c.day) continue;  // an hour went by in between
    // The remainder handles midnight: 22 in UTC becomes 1.
    EXPECT_EQ(b.hour, (a.hour + 3) % 24);
    break;
  }
  if (was) setenv("TZ", old.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(Guid, UpperCaseGroupsWithoutBracesEachNewUnlessFixed) {
  const std::string a = NewGuidText(), b = NewGuidText();
  for (const std::string& g : {a, b}) {
    ASSERT_EQ(g.size(), 36u) << g;
    for (std::size_t i = 0; i < g.size(); ++i) {
      if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(g[i], '-') << g;
      else EXPECT_NE(std::string_view("0123456789ABCDEF").find(g[i]), std::string_view::npos) << g;
    }
    EXPECT_EQ(g[14], '4') << g;  // version 4
    // The first digit of the fourth group carries the variant in its top two bits, 10, which
    // leaves 8, 9, A or B.
    EXPECT_NE(std::string_view("89AB").find(g[19]), std::string_view::npos) << g;
  }
  EXPECT_NE(a, b);
  SetGuidForTest("0A1B2C3D-0000-4000-8000-00000000002A");
  EXPECT_EQ(NewGuidText(), "0A1B2C3D-0000-4000-8000-00000000002A");
  EXPECT_EQ(NewGuidText(), "0A1B2C3D-0000-4000-8000-00000000002A");
  SetGuidForTest(std::nullopt);
  EXPECT_NE(NewGuidText(), "0A1B2C3D-0000-4000-8000-00000000002A");
}

// The last field is the weekday counted from Sunday as 0, so Thursday is 4. Nanoseconds are cut to
// milliseconds, not rounded: 987654321 gives 987.
TEST(Clock, LocalDateTimeOfAMoment) {
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(LocalDateTime(0, 0), (DateTime{1970, 1, 1, 0, 0, 0, 0, 4}));
  // 2024-02-29 23:59:59.987 UTC, a Thursday.
  EXPECT_EQ(LocalDateTime(1709251199, 987654321), (DateTime{2024, 2, 29, 23, 59, 59, 987, 4}));
  setenv("TZ", "MSK-3", 1);  // no time-zone data needed
  tzset();
  // Three hours on, the same second falls on the next day, so the leap day turns into 1 March and
  // the weekday into 5.
  EXPECT_EQ(LocalDateTime(1709251199, 0), (DateTime{2024, 3, 1, 2, 59, 59, 0, 5}));
}

TEST(Program, FolderIsTheFolderOfTheRunningExecutable) {
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  // Adding 1 keeps the last slash, as ProgramFolder does.
  EXPECT_EQ(Cp1251ToUtf8(folder), exe.substr(0, exe.rfind('/') + 1));
}
