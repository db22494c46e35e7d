#pragma once
// Record files for the index, cache and user-base tests: a clock that moves
// one second at a time (so every change gets a stamp of its own), files
// written through the engine, and the stamp a file carries on disk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace qztest {

inline const std::string kK(std::string("К"_cp));
inline const std::string kG(std::string("Г"_cp));
inline const std::string kN(std::string("Н"_cp));

// The clock of the test: fixed, moved on by Tick().
class TestClock {
 public:
  TestClock() { plat::SetNowForTest(now_); }
  ~TestClock() { plat::SetNowForTest(std::nullopt); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;
  void Tick() {
    ++now_.second;
    if (now_.second == 60) {
      now_.second = 0;
      ++now_.minute;
    }
    plat::SetNowForTest(now_);
  }

 private:
  plat::DateTime now_{2024, 5, 14, 10, 20, 0, 500, 2};
};

// The six stamp bytes of a record file on disk.
inline std::string DiskStamp(const std::string& path) { return ReadAll(path).substr(40, 6); }

// Appends one record of the given fields to an open file; its first block.
inline std::int32_t AppendRecord(TQzBase& b, const Fields& fields) {
  b.FieldsClear();
  for (const auto& [c, v] : fields) b.FieldAdd(c, v);
  EXPECT_TRUE(b.RecordAppend());
  return b.BlockPos();
}

// A new record file with the given records (the first usually a header record).
inline std::vector<std::int32_t> MakeRecordFile(const std::string& path, const std::vector<Fields>& records) {
  std::vector<std::int32_t> pos;
  TQzBase b;
  b.Assign(path);
  EXPECT_TRUE(b.BaseCreate());
  EXPECT_TRUE(b.BaseOpen());
  for (const auto& r : records) pos.push_back(AppendRecord(b, r));
  EXPECT_TRUE(b.BaseClose());
  return pos;
}

// Changes the record of the code, searched from the first record after the
// header record, the way another program would: opened, edited, posted, closed.
inline void ChangeRecord(const std::string& path, std::string_view field, std::string_view code,
                         const std::function<void(TQzBase&)>& change) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordFind(field, code));
  ASSERT_TRUE(b.RecordEdit());
  change(b);
  ASSERT_TRUE(b.RecordPost());
  ASSERT_TRUE(b.BaseClose());
}

}  // namespace qztest
