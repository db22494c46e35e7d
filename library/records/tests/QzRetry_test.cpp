/*
 * Checks the helpers that repeat a file operation up to three times, judging a try by the error
 * flags left in the TQzFile. The fixture tests share a ten-byte file whose digits equal their
 * offsets, so a misplaced write shows at once in the bytes read back.
 */
#include "library/records/QzRetry.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

using qztest::TempDir;

namespace {

class QzRetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("f.bin", "0123456789");
    file.Assign(plat::Utf8ToCp1251(dir / "f.bin"));
  }
  TempDir dir;
  TQzFile file;
};

}  // namespace

// The first action fails once and then clears the error, so two runs are enough. The second fails
// each time and is stopped after the third.
TEST_F(QzRetryTest, ThriceStopsAtTheFirstCleanRunAndGivesUpAfterThree) {
  int runs = 0;
  EXPECT_TRUE(qzretry::Thrice(file, [&] {
    if (++runs == 1) file.Error.Include(kQzErrRead);
    else file.Error.Clear();
  }));
  EXPECT_EQ(runs, 2);

  runs = 0;
  EXPECT_FALSE(qzretry::Thrice(file, [&] {
    ++runs;
    file.Error.Include(kQzErrWrite);
  }));
  EXPECT_EQ(runs, 3);
}

// A result of 0 means the kind is not known yet and is tried again even without an error. The -1
// of the second run ends the tries with the file open, so the test closes it.
TEST_F(QzRetryTest, OpenForWorkLeavesTheFileOpenOnlyWhenItsKindIsKnown) {
  int runs = 0;
  EXPECT_EQ(qzretry::OpenForWork(file, [&] { return ++runs == 2 ? -1 : 0; }), -1);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(file.IsOpen);
  file.Close();

  runs = 0;
  EXPECT_EQ(qzretry::OpenForWork(file,
                                 [&] {
                                   ++runs;
                                   file.Error.Include(kQzErrRead);
                                   return 0;
                                 }),
            0);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(file.IsOpen);
}

TEST_F(QzRetryTest, HeadReadReadsTheFirstBytesAndCloses) {
  std::string head;
  EXPECT_TRUE(qzretry::HeadRead(file, 4, head));
  EXPECT_EQ(head, "0123");
  EXPECT_FALSE(file.IsOpen);
}

// 255 goes to offset 9 as the byte 0xFF, and "ab" replaces the digits 2 and 3.
TEST_F(QzRetryTest, HoldAndStampWritesLandAtTheirPositions) {
  file.OpenReadWrite();
  EXPECT_TRUE(qzretry::HoldWrite(file, 9, 255));
  EXPECT_TRUE(qzretry::StampWriteAndClose(file, 2, "ab", true));
  EXPECT_FALSE(file.IsOpen);
  EXPECT_EQ(dir.Read("f.bin"), "01ab45678\xFF");

  // Without the stamp only the close happens.
  file.OpenReadWrite();
  EXPECT_TRUE(qzretry::StampWriteAndClose(file, 2, "cd", false));
  EXPECT_FALSE(file.IsOpen);
  EXPECT_EQ(dir.Read("f.bin"), "01ab45678\xFF");
}

// Error flags left from the earlier try must not keep the stamp from being written.
TEST_F(QzRetryTest, StampIsWrittenOnTheTryAfterAFailedOne) {
  // As a failed try leaves it: the write failed and the close was refused.
  file.OpenReadWrite();
  file.Error.Include(kQzErrWrite | kQzErrClose);
  EXPECT_TRUE(qzretry::StampWriteAndClose(file, 2, "ab", true));
  EXPECT_FALSE(file.IsOpen);
  EXPECT_EQ(dir.Read("f.bin"), "01ab456789");
}

TEST(QzRetryTexts, SaidFramesTheSentenceAndTheFileName) { EXPECT_EQ(qzretry::Said("A!", "x.QzB"), "\rA!\rx.QzB\r"); }
