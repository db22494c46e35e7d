// The stamp watch and the fresh read between looks: a change made by another
// writer, a file replaced or removed is seen at the next look, though the
// file is held between the looks.
#include "library/records/QzFresh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

const std::string K(std::string("К"_cp));

class QzFreshTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::SetNowForTest(std::nullopt); }
  // A record file at name whose last record holds value, written at the
  // second given: made anew, or the record added to the file there.
  void Make(const std::string& name, const std::string& value, int second, bool anew = true) {
    plat::SetNowForTest(plat::DateTime{2019, 3, 7, 14, 3, second, 0, 4});
    TQzBase b;
    b.Assign(dir / name);
    if (anew) {
      ASSERT_TRUE(b.BaseCreate());
    }
    ASSERT_TRUE(b.BaseOpen());
    b.FieldAdd(K, value);
    ASSERT_TRUE(b.RecordAppend());
    ASSERT_TRUE(b.BaseClose());
  }
  // What a fresh read holds after a look: the value read, "" when unchanged.
  std::string Look(TQzFreshRead& fresh) {
    std::string seen;
    if (!fresh.Fresh([&](TQzBase& b) {
          seen = "read";
          return QzRecordsEach(b, 0, [&](TQzBase& r) { seen = r.FieldGet(K, ""); });
        }))
      return "missing";
    return seen;
  }
  qztest::TempDir dir;
};

TEST_F(QzFreshTest, EveryLookSeesTheFileAsItIsNow) {
  Make("A.QzB", "1", 1);
  TQzFreshRead fresh(dir / "A.QzB");
  EXPECT_TRUE(fresh.Exists());
  EXPECT_EQ(Look(fresh), "1");
  EXPECT_EQ(Look(fresh), "");  // the same stamp: nothing read
  EXPECT_TRUE(fresh.Exists());
  EXPECT_EQ(Look(fresh), "");
  Make("A.QzB", "2", 2, false);  // another writer's record
  EXPECT_EQ(Look(fresh), "2");
  Make("A.QzB", "2b", 3);  // made anew
  EXPECT_EQ(Look(fresh), "2b");
  Make("B.QzB", "3", 4);
  std::filesystem::rename(dir / "B.QzB", dir / "A.QzB");  // replaced
  EXPECT_TRUE(fresh.Exists());
  EXPECT_EQ(Look(fresh), "3");
  std::filesystem::remove(dir / "A.QzB");
  EXPECT_FALSE(fresh.Exists());
  Make("A.QzB", "4", 5);
  EXPECT_TRUE(fresh.Exists());
  EXPECT_EQ(Look(fresh), "4");
  // a watch of its own sees the same stamps
  TQzStampWatch watch(dir / "A.QzB");
  EXPECT_EQ(watch.Look(), TQzStampWatch::TLook::Changed);
  watch.Take();
  EXPECT_EQ(watch.Look(), TQzStampWatch::TLook::Same);
  Make("A.QzB", "5", 6, false);
  EXPECT_EQ(watch.Look(), TQzStampWatch::TLook::Changed);
}

}  // namespace
