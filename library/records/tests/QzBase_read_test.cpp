// Reading records from the pages the engine holds while it has the file: a
// file of several pages, records of one to several blocks, codes of different
// lengths. Every read gives what the file's bytes, decoded on their own, say;
// fields read stay as they were read when the file is written or closed
// afterwards, or when they are handed to another list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Fields;

const std::vector<std::string> kCodes = {S("К"_cp), S("О"_cp), S("ОТД"_cp), S("ОКЛ"_cp), S("СЧ"_cp), "NAMECODE1"};

// Fields of one record: groups of one code with one or more values, codes
// again in later groups, values long enough now and then to need more blocks.
Fields Content(int key, std::mt19937& g) {
  Fields f{{kCodes[0], std::to_string(key)}};
  for (unsigned groups = g() % 8; groups > 0; --groups) {
    const std::string& code = kCodes[1 + g() % (kCodes.size() - 1)];
    for (unsigned values = g() % 3 + 1; values > 0; --values) {
      std::string v = std::to_string(g() % 50);
      if (g() % 6 == 0) v += std::string(g() % 200, 'v');
      f.emplace_back(code, v);
    }
  }
  return f;
}

// The values of the first group with the code, as a search compares them;
// false when the record has none.
bool FirstGroup(const Fields& f, const std::string& code, std::string& values) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i].first != code) continue;
    values = f[i].second;
    for (std::size_t j = i + 1; j < f.size() && f[j].first == code; ++j) values += std::string(1, '\0') + f[j].second;
    return true;
  }
  return false;
}

// The fields of the listed codes in record order; with once, each code only
// from its first group, and nothing after the last listed code was taken.
Fields Some(const Fields& f, std::vector<std::string> listed, bool once) {
  Fields out;
  for (std::size_t i = 0, j = 0; i < f.size(); i = j) {
    for (j = i; j < f.size() && f[j].first == f[i].first; ++j) {
    }
    auto it = std::find(listed.begin(), listed.end(), f[i].first);
    if (it == listed.end()) continue;
    out.insert(out.end(), f.begin() + std::ptrdiff_t(i), f.begin() + std::ptrdiff_t(j));
    if (!once) continue;
    listed.erase(it);
    if (listed.empty()) break;
  }
  return out;
}

class QzBaseRead : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override { QzBuildSet(BuildWith(&QzBuild::generation, GetParam())); }
  void TearDown() override { QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older)); }

  // A file of `n` records, left open in b; the records as written.
  std::vector<Fields> Make(TQzBase& b, int n, std::mt19937& g) {
    std::vector<Fields> records;
    b.Assign(dir / "Read.QzB");
    EXPECT_TRUE(b.BaseCreate());
    EXPECT_TRUE(b.BaseOpen());
    for (int i = 0; i < n; ++i) {
      records.push_back(Content(i + 1, g));
      qztest::FieldsSet(b, records.back());
      EXPECT_TRUE(b.RecordAppend());
    }
    return records;
  }

  qztest::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Generations, QzBaseRead, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzBaseRead, EveryReadGivesWhatTheBytesHold) {
  plat::ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << "a message: " << m; };
  std::mt19937 g(2024);
  TQzBase b;
  const std::vector<Fields> records = Make(b, 1500, g);  // several pages of 64 KiB
  ASSERT_TRUE(b.BaseClose());
  const auto raw = qztest::RawRead(qztest::ReadAll(dir / "Read.QzB"));
  ASSERT_EQ(raw.Problems(), "");
  ASSERT_EQ(raw.records.size(), records.size());
  ASSERT_TRUE(b.BaseOpen());

  ASSERT_TRUE(b.GoSystem());
  for (std::size_t i = 0; i < records.size(); ++i) {
    ASSERT_TRUE(b.RecordNext()) << i;
    ASSERT_EQ(b.BlockPos(), raw.records[i].first);
    const std::string& code = kCodes[g() % kCodes.size()];
    std::string want, got;
    const bool has = FirstGroup(records[i], code, want);
    ASSERT_EQ(b.RecordFieldRead(code, got), has) << i;
    EXPECT_EQ(got, has ? want : "") << i;
    std::string anyCode;
    ASSERT_EQ(b.RecordFindAnyField(code + std::string(1, '\0') + "zz", anyCode, got), has) << i;
    EXPECT_EQ(anyCode, has ? code : "") << i;
    ASSERT_TRUE(b.RecordRead()) << i;
    ASSERT_EQ(qztest::FieldsOf(b), records[i]) << i;
    EXPECT_EQ(b.Block().Data, raw.records[i].stream.substr(0, std::size_t(b.DataBytes()))) << i;
  }
  EXPECT_FALSE(b.RecordNext());

  // A search finds the first record whose first group of the code holds exactly the value.
  for (int round = 0; round < 300; ++round) {
    const std::size_t k = g() % records.size();
    const std::string& code = kCodes[g() % kCodes.size()];
    std::string value;
    if (!FirstGroup(records[k], code, value)) continue;
    std::size_t first = 0;
    std::string v;
    while (!(FirstGroup(records[first], code, v) && v == value)) ++first;
    ASSERT_TRUE(b.GoSystem());
    ASSERT_TRUE(b.RecordFind(code, value)) << round;
    EXPECT_EQ(b.BlockPos(), raw.records[first].first) << round;
  }
  ASSERT_TRUE(b.GoSystem());
  EXPECT_FALSE(b.RecordFind(kCodes[0], "no such key"));

  // Only some codes, each from its first group when once.
  const std::vector<std::string> listed = {kCodes[2], kCodes[1]};
  const std::string codes = listed[0] + std::string(1, '\0') + listed[1];
  for (std::size_t k = 0; k < 40; ++k) {
    ASSERT_TRUE(b.RecordGo(int(k) + 1));
    ASSERT_TRUE(b.RecordReadSome(codes, false));
    EXPECT_EQ(qztest::FieldsOf(b), Some(records[k], listed, false)) << k;
    ASSERT_TRUE(b.RecordReadSome(codes, true));
    EXPECT_EQ(qztest::FieldsOf(b), Some(records[k], listed, true)) << k;
  }
  ASSERT_TRUE(b.BaseClose());
}

TEST_P(QzBaseRead, FieldsReadStayAsReadWhenTheFileIsWrittenOrClosed) {
  plat::ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << "a message: " << m; };
  std::mt19937 g(77);
  TQzBase b;
  std::vector<Fields> records = Make(b, 900, g);
  const int n = int(records.size());
  // The current record, record k, rewritten with new content.
  auto rewrite = [&](int k) {
    if (!b.RecordEdit()) return false;
    records[std::size_t(k)] = Content(k + 1, g);
    qztest::FieldsSet(b, records[std::size_t(k)]);
    return b.RecordPost();
  };
  for (int round = 0; round < 200; ++round) {
    const int k = int(g() % unsigned(n));
    const Fields was = records[std::size_t(k)];
    ASSERT_TRUE(b.RecordGo(k + 1));
    ASSERT_TRUE(b.RecordRead());
    switch (g() % 4) {
      case 0:  // the fields read are what a new record is written from
        ASSERT_TRUE(b.RecordAppend());
        records.push_back(was);
        EXPECT_EQ(qztest::FieldsOf(b), was) << round;
        break;
      case 1: {  // handed to another list, then some record rewritten
        TQzBFieldList keep;
        keep.FieldsMoveFrom(b);
        const int other = int(g() % unsigned(n));
        ASSERT_TRUE(b.RecordGo(other + 1));
        ASSERT_TRUE(rewrite(other));
        EXPECT_EQ(qztest::FieldsOf(keep), was) << round;
        break;
      }
      case 2: {  // copied to another list, then this record rewritten
        TQzBFieldList copy;
        copy.FieldsCopyFrom(b);
        ASSERT_TRUE(rewrite(k));
        EXPECT_EQ(qztest::FieldsOf(copy), was) << round;
        break;
      }
      default:  // the file closed: what it held goes, the fields stay
        ASSERT_TRUE(b.BaseClose());
        EXPECT_EQ(qztest::FieldsOf(b), was) << round;
        ASSERT_TRUE(b.BaseOpen());
        break;
    }
  }
  ASSERT_TRUE(b.BaseClose());
  const auto raw = qztest::RawRead(qztest::ReadAll(dir / "Read.QzB"));
  ASSERT_EQ(raw.Problems(), "");
  ASSERT_EQ(raw.records.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(raw.records[i].fields, records[i]) << i;
}

}  // namespace
