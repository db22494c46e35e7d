#pragma once
// Test helpers for files of coded records: make a record file with a header
// record and records given as field lists, build its index, read a record's
// fields back by its code, and collect the lines of the program log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/base/QzLog.h"
#include "library/records/QzBUse.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"

namespace qztest {

inline const std::string kClaim(std::string("В"_cp));
inline const std::string kEdit(std::string("И"_cp));
inline const std::string kBusy(std::string("З"_cp));

// A record file whose first record is a header record (К "Код") followed by
// the given records.
inline void MakeCoded(const std::string& path, const std::vector<Fields>& records) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  ASSERT_TRUE(b.BaseOpen());
  b.FieldsClear();
  b.FieldAdd(kK, std::string("Код"_cp));
  ASSERT_TRUE(b.RecordAppend());
  for (const auto& r : records) {
    b.FieldsClear();
    for (const auto& [c, v] : r) b.FieldAdd(c, v);
    ASSERT_TRUE(b.RecordAppend());
  }
  ASSERT_TRUE(b.BaseClose());
}

// A new record file at path made by a record class (its header and initial
// records), then the records given.
inline void MakeByUse(TQzBUse& use, const std::string& path, const std::vector<Fields>& records) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  use.SetFileName(path);
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  for (const Fields& r : records) AppendRecord(b, r);
  ASSERT_TRUE(b.BaseClose());
}

// Builds the index of a record file with one header record.
inline void MakeIndex(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  TQzIndUs i;
  i.SetBaseName(path);
  i.BaseStamp = b.Stamp();
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(i.IndxBuild(&b));
  ASSERT_TRUE(b.BaseClose());
}

// Whether the index is current for its record file.
inline bool IndexCurrent(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseStampRead()) return false;
  TQzIndUs i;
  i.SetBaseName(path);
  if (!i.Exists()) return false;
  i.BaseStamp = b.Stamp();
  return i.IndxStampRead() && i.StampValid();
}

// Every record after the header record, as fields.
inline std::vector<Fields> Records(const std::string& path) {
  RawFile f = RawRead(ReadAll(path));
  EXPECT_TRUE(f.problems.empty()) << f.Problems();
  std::vector<Fields> out;
  for (std::size_t i = 1; i < f.records.size(); ++i) out.push_back(f.records[i].fields);
  return out;
}

// The fields of the record whose first field К has the value.
inline std::optional<Fields> RecordOf(const std::string& path, const std::string& code) {
  for (auto& r : Records(path))
    for (auto& [c, v] : r)
      if (c == kK) {
        if (v == code) return r;
        break;
      }
  return std::nullopt;
}

// The values of a field of that record, joined by ",".
inline std::string ValuesOf(const std::string& path, const std::string& code, const std::string& field) {
  auto r = RecordOf(path, code);
  if (!r) return "<no record>";
  std::string out;
  for (auto& [c, v] : *r)
    if (c == field) out += (out.empty() ? "" : ",") + v;
  return out;
}

// The program log written into a folder of its own for the life of the object.
class LogCapture {
 public:
  LogCapture(const std::string& folder, int level) : folder_(folder + "/") {
    std::filesystem::create_directories(folder_);
    LogSetup(folder_, "T: ", 0, level);
    LogBegin();
  }
  ~LogCapture() {
    LogEnd();
    LogSetup("", "", 0, 0);
  }
  // Every line written so far (in 1251), in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder_)) {
      std::string all = ReadAll(e.path().string());
      std::size_t i = 0;
      while (i < all.size()) {
        std::size_t z = all.find("\r\n", i);
        if (z == std::string::npos) z = all.size();
        out.push_back(all.substr(i, z - i));
        i = z + 2;
      }
    }
    return out;
  }
  // Lines that contain the text.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : Lines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  std::string folder_;
};

}  // namespace qztest
