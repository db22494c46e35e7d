// Random runs of appends, rewrites, removals and moves on one record file, in
// both generations, with the file kept open as a program keeps it while it
// works, and now and then closed and opened again. After every operation the
// file's bytes, read on their own, hold the records the run expects, in their
// order, and every block lies in exactly one chain.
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

const std::string K(std::string("К"_cp));
const std::string N(std::string("Н"_cp));
const std::string R(std::string("Р"_cp));

// A record of one to four blocks.
Fields Content(int key, std::mt19937& g) {
  Fields f{{K, std::to_string(key)}};
  f.emplace_back(N, std::string(g() % 400 + 1, static_cast<char>('a' + g() % 26)));
  for (unsigned i = 0, rows = g() % 3; i < rows; ++i) f.emplace_back(R, std::to_string(g() % 1000));
  return f;
}

class QzBaseRandom : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override { QzBuildSet(BuildWith(&QzBuild::generation, GetParam())); }
  void TearDown() override { QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older)); }

  qztest::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Generations, QzBaseRandom, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzBaseRandom, EveryOperationLeavesTheExpectedRecordsAndEveryBlockInOneChain) {
  plat::ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << "a message: " << m; };
  const std::string path = dir / "Random.QzB";
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 g(seed * (GetParam() == TQzGeneration::Older ? 7919u : 104729u));
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseCreate());
    ASSERT_TRUE(b.BaseOpen());
    std::vector<Fields> records;
    int at = -1;  // the current record; -1 the system block, -2 the block of a removed record
    int nextKey = 1;
    std::string done;  // the run so far, for the failure message
    for (int step = 0; step < 250; ++step) {
      const int n = int(records.size());
      switch (g() % 9) {  // a move first, or none
        case 0:
          ASSERT_TRUE(b.GoSystem());
          at = -1;
          break;
        case 1:
          EXPECT_EQ(b.RecordFirst(), n > 0);
          at = n > 0 ? 0 : -1;
          break;
        case 2:
          EXPECT_EQ(b.RecordLast(), n > 0);
          at = n - 1;
          break;
        case 3: {
          const int k = int(g() % unsigned(n + 2));
          EXPECT_EQ(b.RecordGo(k), k <= n);
          at = std::min(k, n) - 1;
          break;
        }
        case 4:
          if (n > 0) {  // found by its key
            const int k = int(g() % unsigned(n));
            ASSERT_TRUE(b.GoSystem());
            ASSERT_TRUE(b.RecordFind(K, records[std::size_t(k)][0].second));
            at = k;
          }
          break;
        case 5:
          if (g() % 4 == 0) {
            ASSERT_TRUE(b.BaseClose());
            ASSERT_TRUE(b.BaseOpen());
            at = -1;
            done += 'C';
          }
          break;
        default: break;
      }
      const unsigned p = g() % 100;
      const bool append = n == 0 || (n < 10 && p < 40);
      if (!append && at < 0) {  // rewrites and removals need a record
        at = int(g() % unsigned(n));
        ASSERT_TRUE(b.RecordGo(at + 1));
      }
      // Now and then the position is kept over the operation and given back
      // after it: the copy of the block it holds is older than the write.
      const bool kept = g() % 4 == 0;
      int keptAt = at;
      if (kept) b.PosPush();
      if (append) {
        const Fields f = Content(nextKey++, g);
        qztest::FieldsSet(b, f);
        ASSERT_TRUE(b.RecordAppend()) << done;
        records.push_back(f);
        at = n;
        done += 'A';
      } else if (p < 70) {
        ASSERT_TRUE(b.RecordEdit()) << done;
        EXPECT_EQ(qztest::FieldsOf(b), records[std::size_t(at)]);
        const Fields f = Content(std::stoi(records[std::size_t(at)][0].second), g);
        qztest::FieldsSet(b, f);
        ASSERT_TRUE(b.RecordPost()) << done;
        records[std::size_t(at)] = f;
        done += 'R';
      } else if (p < 88) {
        ASSERT_TRUE(b.RecordDelete()) << done;
        records.erase(records.begin() + at);
        if (keptAt == at) keptAt = -2;
        else if (keptAt > at) --keptAt;
        --at;
        done += 'D';
      } else {
        ASSERT_TRUE(b.RecordEdit()) << done;
        b.FieldsClear();
        ASSERT_TRUE(b.RecordPost()) << done;
        records.erase(records.begin() + at);
        if (keptAt == at) keptAt = -2;
        else if (keptAt > at) --keptAt;
        at = -2;
        done += 'P';
      }
      if (kept) {
        ASSERT_TRUE(b.PosPop());
        at = keptAt;
        done += 'p';
      }
      if (at >= 0 && g() % 3 == 0) {
        ASSERT_TRUE(b.RecordRead());
        EXPECT_EQ(qztest::FieldsOf(b), records[std::size_t(at)]) << done;
      }
      auto raw = qztest::RawRead(qztest::ReadAll(path));
      ASSERT_TRUE(raw.problems.empty()) << "seed " << seed << ", after " << done << ":\n" << raw.Problems();
      ASSERT_EQ(raw.records.size(), records.size()) << done;
      for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(raw.records[i].fields, records[i]) << done;
    }
    ASSERT_TRUE(b.BaseClose());
  }
}

}  // namespace
