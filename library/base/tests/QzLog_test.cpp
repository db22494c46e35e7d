/*
 * Checks the daily text log: the exact form of a line, which lines are written, and what happens
 * when the day's file has changed or cannot be had. LogSetup gives the folder, the prefix and the
 * highest level written, and a counter raised by LogBegin and lowered by LogEnd switches writing
 * on. Each LogWrite takes the time from the platform clock and appends to the file named after
 * that day. Setup, counter, clock and hook are shared by the process, so the fixture sets or
 * resets them round each test.
 */
#include "library/base/QzLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "library/tests/other_program.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

using qztest::OtherProgram;
using qztest::TempDir;

namespace {

// Monday, 6 May 2024, 14:03:07.052, so the lines start with "14:03:07.052" and go to 20240506.txt.
const plat::DateTime kMoment{2024, 5, 6, 14, 3, 7, 52, 1};

class QzLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetNowForTest(kMoment);
    // With the counter at 0 the log is off, so each test has to call LogBegin before a line can be
    // written.
    LogSetCounterForTest(0);
    LogSetup(Folder(), "Orvel[1]: ", 0, 0);
  }
  void TearDown() override {
    LogSetCounterForTest(0);
    // The hook may refer to an object of the test that has just ended, so it must not stay
    // installed.
    LogSetAttemptHookForTest(nullptr);
    plat::SetNowForTest(std::nullopt);
  }
  // The log folder in the suite's form, ending with its separator.
  std::string Folder() const { return plat::Utf8ToCp1251(dir.path()) + "\\"; }
  std::string Day(const std::string& yyyymmdd) const { return dir.Read(yyyymmdd + ".txt"); }
  bool DayExists(const std::string& yyyymmdd) const { return std::filesystem::exists(dir / (yyyymmdd + ".txt")); }
  TempDir dir;
};

}  // namespace

TEST_F(QzLogTest, LineFormatByteForByte) {
  LogBegin();
  LogWrite(0, "Старт программы"_cp);
  plat::SetNowForTest(plat::DateTime{2024, 5, 6, 9, 0, 0, 5, 1});
  LogSetup(Folder(), "Soval16a: ", 0, 20);  // takes effect with the next line
  // No second LogBegin is needed, since LogSetup leaves the counter alone. Level 20 passes only
  // because the new threshold is 20.
  LogWrite(20, "QzBase: Soval01.QzB открыт"_cp);
  EXPECT_EQ(Day("20240506"), std::string("14:03:07.052 Orvel[1]: (0) ") + std::string("Старт программы"_cp) + "\r\n" +
                                 "09:00:00.005 Soval16a: (20) " + std::string("QzBase: Soval01.QzB открыт"_cp) +
                                 "\r\n");
}

TEST_F(QzLogTest, AppendsToTheDaysFile) {
  dir.Write("20240506.txt", "earlier\r\n");
  LogBegin();
  LogWrite(0, "");
  // An empty text still gives a full line, which ends in the space after the level.
  EXPECT_EQ(Day("20240506"), "earlier\r\n14:03:07.052 Orvel[1]: (0) \r\n");
}

// Each line goes to the file the day's name holds at that moment, however
// the file was changed, removed or replaced since the line before.
TEST_F(QzLogTest, EachLineFindsTheDaysFileAsItIsNow) {
  const std::string head = "14:03:07.052 Orvel[1]: (0) ";
  LogBegin();
  LogWrite(0, "a");
  dir.Write("20240506.txt", "other\r\n");  // rewritten in place
  LogWrite(0, "b");
  EXPECT_EQ(Day("20240506"), "other\r\n" + head + "b\r\n");
  std::filesystem::remove(dir / "20240506.txt");
  LogWrite(0, "c");
  EXPECT_EQ(Day("20240506"), head + "c\r\n");
  dir.Write("new.txt", "moved in\r\n");
  // The name now belongs to a different file, so anything remembered from the line before would
  // send this one astray.
  std::filesystem::rename(dir / "new.txt", dir / "20240506.txt");
  LogWrite(0, "d");
  EXPECT_EQ(Day("20240506"), "moved in\r\n" + head + "d\r\n");
  std::filesystem::remove(dir / "20240506.txt");
  std::filesystem::create_directories(dir / "20240506.txt");  // a folder in its place
  LogWrite(0, "e");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "20240506.txt"));
  // The line is lost without an error, and nothing is created inside the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "20240506.txt"));
}

TEST_F(QzLogTest, EnableCounterNests) {
  struct Step {
    void (*act)();
    bool writes;
  };
  // The counter runs 0, 1, 2, 1, 0, 0, 1. The extra LogEnd at 0 leaves no debt, so the last
  // LogBegin turns the log on at once.
  const Step steps[] = {
      {[] {}, false},   {LogBegin, true}, {LogBegin, true}, {LogEnd, true},  // still one LogBegin unmatched
      {LogEnd, false},  {LogEnd, false},                                     // at 0 it stays 0
      {LogBegin, true},
  };
  std::string expected;
  int n = 0;
  for (const auto& step : steps) {
    step.act();
    std::string text = "line " + std::to_string(n++);
    LogWrite(0, text);
    if (step.writes) expected += "14:03:07.052 Orvel[1]: (0) " + text + "\r\n";
    // LogWanted has to agree with what LogWrite does, so that callers can ask first.
    EXPECT_EQ(LogWanted(0), step.writes) << text;
  }
  EXPECT_EQ(Day("20240506"), expected);
}

TEST_F(QzLogTest, OffWritesNoFileAtAll) {
  LogWrite(0, "nothing");
  EXPECT_FALSE(DayExists("20240506"));
}

TEST_F(QzLogTest, CounterBounds) {
  LogEnd();
  EXPECT_EQ(LogCounterForTest(), 0u);
  constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
  LogSetCounterForTest(kMax);
  // At the largest value the counter stays put; wrapping to 0 would turn the log off.
  LogBegin();
  EXPECT_EQ(LogCounterForTest(), kMax);
  LogEnd();
  EXPECT_EQ(LogCounterForTest(), kMax - 1);
}

TEST_F(QzLogTest, LevelIsAThreshold) {
  LogSetup(Folder(), "P: ", 0, 10);
  LogBegin();
  struct Case {
    int level;
    bool wanted;
  };
  // A line is written when its level is at or below the threshold of 10, so 10 passes and 11 does
  // not.
  const Case cases[] = {{20, false}, {11, false}, {10, true}, {1, true}, {0, true}};
  std::string expected;
  for (const auto& c : cases) {
    EXPECT_EQ(LogWanted(c.level), c.wanted) << c.level;
    LogWrite(c.level, "x");
    if (c.wanted) expected += "14:03:07.052 P: (" + std::to_string(c.level) + ") x\r\n";
  }
  EXPECT_EQ(Day("20240506"), expected);
}

TEST_F(QzLogTest, LinesEitherSideOfMidnightGoToTheirOwnDays) {
  LogBegin();
  // The two moments are one millisecond apart and the log stays on between them, so the file must
  // be chosen anew for each line.
  plat::SetNowForTest(plat::DateTime{2024, 12, 31, 23, 59, 59, 999, 2});
  LogWrite(0, "old year");
  plat::SetNowForTest(plat::DateTime{2025, 1, 1, 0, 0, 0, 0, 3});
  LogWrite(0, "new year");
  EXPECT_EQ(Day("20241231"), "23:59:59.999 Orvel[1]: (0) old year\r\n");
  EXPECT_EQ(Day("20250101"), "00:00:00.000 Orvel[1]: (0) new year\r\n");
}

namespace {
// The hook receives nothing but the attempt number, so the holder and the moment of release reach
// it through these variables.
OtherProgram* g_holder = nullptr;
int g_releaseAt = -1;
void ReleaseHolderBeforeAttempt(int attempt) {
  if (attempt == g_releaseAt && g_holder) g_holder->Release();
}
}  // namespace

TEST_F(QzLogTest, RetriedWhileAnotherProgramHoldsTheFileAndMarked) {
  dir.Write("20240506.txt", "");
  OtherProgram other(plat::Utf8ToCp1251(dir / "20240506.txt"));
  ASSERT_TRUE(other.holding());
  g_holder = &other;
  g_releaseAt = 2;  // attempts 0 and 1 find it held; the third gets through
  LogSetAttemptHookForTest(ReleaseHolderBeforeAttempt);
  LogBegin();
  LogWrite(0, "busy");
  // The holder is about to go out of scope, while the hook stays installed until TearDown.
  g_holder = nullptr;
  // The mark at the end of the line counts the failed attempts before it got through, here two.
  EXPECT_EQ(Day("20240506"), "14:03:07.052 Orvel[1]: (0) busy [2]\r\n");
}

TEST_F(QzLogTest, LostSilentlyAfterFourAttempts) {
  dir.Write("20240506.txt", "kept\r\n");
  {
    // Nothing releases this hold during the write, so all attempts fail. The end of the block lets
    // go, and the next line is written without a mark or any trace of the lost one.
    OtherProgram other(plat::Utf8ToCp1251(dir / "20240506.txt"));
    ASSERT_TRUE(other.holding());
    LogBegin();
    LogWrite(0, "lost");
  }
  EXPECT_EQ(Day("20240506"), "kept\r\n");
  LogWrite(0, "next");
  EXPECT_EQ(Day("20240506"), "kept\r\n14:03:07.052 Orvel[1]: (0) next\r\n");
}

TEST_F(QzLogTest, MissingFolderLosesTheLineSilently) {
  LogSetup(Folder() + "Absent\\", "P: ", 0, 0);
  LogBegin();
  LogWrite(0, "nowhere");
  // The log does not create a missing folder; the line is dropped.
  EXPECT_FALSE(std::filesystem::exists(dir / "Absent"));
}
