// The record file engine on real files: layout written, chains, packing,
// navigation, search and the two generations' hold byte and stamp.
#include "library/records/QzBase.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "library/base/QzSys.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

using qztest::Fields;
using qztest::Int;
using qztest::RawRead;
using qztest::ReadAll;

const std::string K(std::string("К"_cp));  // 0xCA
const std::string C(std::string("С"_cp));  // 0xD1
const std::string N(std::string("Н"_cp));

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// 2019-03-07 14:03:07.052, stored as 7E 33 3B 83 1C 34.
const plat::DateTime kMoment{2019, 3, 7, 14, 3, 7, 52, 4};
const std::string kMomentStamp = Bytes({0x7E, 0x33, 0x3B, 0x83, 0x1C, 0x34});

class QzBaseTest : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override {
    QzBuildSet(BuildWith(&QzBuild::generation, GetParam()));
    plat::SetNowForTest(kMoment);
    path = dir / "Test.QzB";
  }
  void TearDown() override {
    plat::SetNowForTest(std::nullopt);
    QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older));
  }

  // A new file, opened for work in `b`.
  void Open(TQzBase& b) {
    b.Assign(path);
    ASSERT_TRUE(b.BaseCreate());
    ASSERT_TRUE(b.BaseOpen());
  }

  static bool Append(TQzBase& b, const Fields& fields) {
    b.FieldsClear();
    for (const auto& [c, v] : fields) b.FieldAdd(c, v);
    return b.RecordAppend();
  }

  static std::string Dump(TQzBase& b) {
    std::string s;
    for (auto* p = b.FieldsHead(); p; p = p->Next) s += (s.empty() ? "" : " ") + p->Code + "=" + p->Value;
    return s;
  }

  qztest::RawFile Raw() { return RawRead(ReadAll(path)); }

  qztest::TempDir dir;
  std::string path;
};

INSTANTIATE_TEST_SUITE_P(Generations, QzBaseTest, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzBaseTest, NewFileIsHeaderAndZeroSystemBlock) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  EXPECT_FALSE(b.IsOpen);
  std::string f = ReadAll(path);
  ASSERT_EQ(f.size(), 176u);
  EXPECT_EQ(f.substr(0, 32), "QzBase  19990225" + std::string(16, ' '));
  EXPECT_EQ(Int(f, 32), 128);
  EXPECT_EQ(Int(f, 36), 0);
  EXPECT_EQ(f.substr(40, 6), kMomentStamp);
  EXPECT_EQ(f.substr(46, 2), std::string(2, '\0'));
  EXPECT_EQ(f.substr(48), std::string(128, '\0'));
  EXPECT_EQ(b.Stamp(), kMomentStamp);
  EXPECT_EQ(b.StampRead(), GetParam() == TQzGeneration::Newer ? kMomentStamp : "");
}

TEST_P(QzBaseTest, FirstRecordIsTheStreamOfCodesAndValues) {
  TQzBase b;
  Open(b);
  EXPECT_FALSE(b.RecordFirst());
  EXPECT_EQ(b.BlockPos(), 0);
  ASSERT_TRUE(Append(b, {{K, "1"}, {C, "100"}, {C, "250"}}));
  EXPECT_EQ(b.BlockPos(), 128);
  ASSERT_TRUE(b.BaseClose());

  std::string f = ReadAll(path);
  ASSERT_EQ(f.size(), 48u + 2 * 128);
  EXPECT_EQ(Int(f, 48 + 8), 128);  // system block: NextRecord
  EXPECT_EQ(Int(f, 48 + 12), 0);   // nothing free
  const std::size_t r = 48 + 128;
  EXPECT_EQ(f.substr(r, 16), std::string(16, '\0'));  // first record: all links 0
  const std::string stream = Bytes(
      {0xCA, 0x00, 0x31, 0x00, 0x00, 0xD1, 0x00, 0x31, 0x30, 0x30, 0x00, 0x32, 0x35, 0x30, 0x00, 0x00, 0x00});
  EXPECT_EQ(f.substr(r + 16), stream + std::string(95, '\0'));
}

TEST_P(QzBaseTest, StreamGroupsConsecutiveCodes) {
  struct Case {
    Fields fields;
    std::string stream;
  };
  const Case cases[] = {
      {{{K, "1"}}, K + Bytes({0, '1', 0, 0, 0})},
      {{{"A", "1"}, {"A", "2"}, {"B", "3"}},
       std::string("A\0"
                   "1\0"
                   "2\0\0"
                   "B\0"
                   "3\0\0\0\0",
                   14)},
      {{{"A", "1"}, {"B", "2"}, {"A", "3"}},
       std::string("A\0"
                   "1\0\0"
                   "B\0"
                   "2\0\0"
                   "A\0"
                   "3\0\0\0",
                   16)},
  };
  for (const auto& c : cases) {
    TQzBase b;
    Open(b);
    ASSERT_TRUE(Append(b, c.fields));
    ASSERT_TRUE(b.BaseClose());
    auto raw = Raw();
    ASSERT_EQ(raw.records.size(), 1u);
    EXPECT_EQ(raw.records[0].stream.substr(0, c.stream.size()), c.stream);
    EXPECT_EQ(raw.records[0].stream.find_first_not_of('\0', c.stream.size()), std::string::npos);
    EXPECT_EQ(raw.records[0].fields, c.fields);
  }
}

TEST_P(QzBaseTest, GroupFillingTheDataAreaGetsASecondBlockForTheEndByte) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, std::string(108, 'x')}}));  // 2 + 108 + 1 + 1 = 112 bytes
  ASSERT_TRUE(b.BaseClose());
  std::string f = ReadAll(path);
  ASSERT_EQ(f.size(), 48u + 3 * 128);
  EXPECT_EQ(Int(f, 48 + 128 + 12), 256);  // NextBlock of the first block
  EXPECT_EQ(Int(f, 48 + 256 + 0), 128);   // PrevBlock of the second
  EXPECT_EQ(f.substr(48 + 128 + 16, 112), K + std::string(1, '\0') + std::string(108, 'x') + std::string(2, '\0'));
  EXPECT_EQ(f.substr(48 + 256 + 16), std::string(112, '\0'));  // only the end byte, then zeros

  TQzBase r;
  r.Assign(path);
  ASSERT_TRUE(r.BaseOpen());
  ASSERT_TRUE(r.RecordGo(1));
  ASSERT_TRUE(r.RecordRead());
  EXPECT_EQ(r.FieldGet(K, ""), std::string(108, 'x'));
}

TEST_P(QzBaseTest, RemovingTheOnlyRecordFreesItsBlocksAndTheLastIsReusedFirst) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, std::string(250, 'a')}}));  // three blocks: 128, 256, 384
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordDelete());
  EXPECT_EQ(b.BlockPos(), 0);  // the system block is current
  EXPECT_TRUE(b.FieldsEmpty());
  ASSERT_TRUE(b.BaseClose());

  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  EXPECT_TRUE(raw.records.empty());
  EXPECT_EQ(raw.freeBlocks, (std::vector<std::int32_t>{128, 256, 384}));
  std::string f = ReadAll(path);
  EXPECT_EQ(f.substr(48 + 256 + 16, 8), "aaaaaaaa");  // the data of a freed block is stale

  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(Append(b, {{K, "2"}}));
  EXPECT_EQ(b.BlockPos(), 384);
  ASSERT_TRUE(b.BaseClose());
  raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 1u);
  EXPECT_EQ(raw.records[0].blocks, (std::vector<std::int32_t>{384}));
  EXPECT_EQ(raw.freeBlocks, (std::vector<std::int32_t>{128, 256}));
  EXPECT_EQ(ReadAll(path).size(), 48u + 4 * 128);  // no block added
}

// The only record removed while nothing was free: its blocks start the free
// chain, which the system block (current after the removal) names. An append
// right after, from there or after going to the system block again, takes the
// last of them and leaves the other free: the same blocks as when the file is
// closed and opened in between.
TEST_P(QzBaseTest, AppendRightAfterRemovingTheOnlyRecordLeavesTheOtherBlockFree) {
  enum Between { Reopen, Nothing, System, First };
  std::string reopened;
  for (Between between : {Reopen, Nothing, System, First}) {
    SCOPED_TRACE(int(between));
    TQzBase b;
    Open(b);
    ASSERT_TRUE(Append(b, {{K, "1"}, {N, std::string(150, 'a')}}));  // 128, 256
    ASSERT_TRUE(b.RecordGo(1));
    ASSERT_TRUE(b.RecordDelete());
    EXPECT_EQ(b.BlockPos(), 0);
    EXPECT_EQ(b.Block().Links.NextBlock, 128);  // as the file holds it
    switch (between) {
      case Reopen:
        ASSERT_TRUE(b.BaseClose());
        ASSERT_TRUE(b.BaseOpen());
        break;
      case Nothing: break;
      case System: ASSERT_TRUE(b.GoSystem()); break;
      case First: EXPECT_FALSE(b.RecordFirst()); break;
    }
    ASSERT_TRUE(Append(b, {{K, "2"}}));
    EXPECT_EQ(b.BlockPos(), 256);
    ASSERT_TRUE(b.BaseClose());

    auto raw = Raw();
    EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
    ASSERT_EQ(raw.records.size(), 1u);
    EXPECT_EQ(raw.records[0].blocks, (std::vector<std::int32_t>{256}));
    EXPECT_EQ(raw.records[0].fields, (Fields{{K, "2"}}));
    // The free chain block by block: the system block names 128, the only
    // free block, whose links are all 0.
    const std::string f = ReadAll(path);
    ASSERT_EQ(f.size(), 48u + 3 * 128);
    EXPECT_EQ(Int(f, 48 + 8), 256);
    EXPECT_EQ(Int(f, 48 + 12), 128);
    EXPECT_EQ(f.substr(48 + 128, 16), std::string(16, '\0'));
    EXPECT_EQ(raw.freeBlocks, (std::vector<std::int32_t>{128}));
    EXPECT_EQ(f.substr(48 + 256, 16), std::string(16, '\0'));
    if (between == Reopen) reopened = f.substr(48);
    else EXPECT_EQ(f.substr(48), reopened);
  }
}

// The block steps write the current block as the file holds it. What the
// position stack gives back after a record write, or what was current before
// going to another block, is an older copy: it is read again, not put back.
TEST_P(QzBaseTest, BlockWritesNeverPutBackAnOlderCopy) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "1"}, {N, std::string(250, 'n')}}));  // 128, 256, 384
  ASSERT_TRUE(Append(b, {{K, "2"}}));                              // 512
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordEdit());
  b.FieldSet(N, "short");
  ASSERT_TRUE(b.RecordPost());  // 256 and 384 go free
  const std::string posted = ReadAll(path);
  EXPECT_TRUE(b.BlockWrite());
  EXPECT_TRUE(b.BlockHeaderWrite());
  EXPECT_TRUE(b.BlockDataWrite());
  ASSERT_TRUE(b.BlockGo(512));  // not read: what is current is still a copy of 128
  EXPECT_TRUE(b.BlockWrite());
  EXPECT_EQ(ReadAll(path), posted);
  ASSERT_TRUE(b.BaseClose());
  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 2u);
  EXPECT_EQ(raw.records[0].fields, (Fields{{K, "1"}, {N, "short"}}));
  EXPECT_EQ(raw.records[1].fields, (Fields{{K, "2"}}));
}

// RecordPost writes what RecordEdit loaded only while the file is the one it
// was loaded from: not after the file was made anew and opened again.
TEST_P(QzBaseTest, PostIntoAFileMadeAnewSinceTheEditIsRefused) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "1"}, {N, std::string(250, 'n')}}));
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordEdit());
  ASSERT_TRUE(b.BaseCreate());
  ASSERT_TRUE(b.BaseOpen());
  const std::string made = ReadAll(path);
  b.FieldSet(N, "short");
  EXPECT_FALSE(b.RecordPost());
  EXPECT_EQ(ReadAll(path), made);
  ASSERT_TRUE(b.BaseClose());
  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  EXPECT_TRUE(raw.records.empty());
}

TEST_P(QzBaseTest, RewritingAThreeBlockRecordWithOneBlockFreesTwo) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "1"}}));
  ASSERT_TRUE(Append(b, {{K, "2"}, {N, std::string(250, 'n')}}));  // 256, 384, 512
  ASSERT_TRUE(Append(b, {{K, "3"}}));                              // 640
  ASSERT_TRUE(b.RecordGo(2));
  ASSERT_TRUE(b.RecordEdit());
  EXPECT_EQ(Dump(b), K + "=2 " + N + "=" + std::string(250, 'n'));
  b.FieldSet(N, "short");
  ASSERT_TRUE(b.RecordPost());
  ASSERT_TRUE(b.BaseClose());

  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 3u);
  EXPECT_EQ(raw.records[1].blocks, (std::vector<std::int32_t>{256}));  // keeps its place
  EXPECT_EQ(raw.records[1].fields, (Fields{{K, "2"}, {N, "short"}}));
  EXPECT_EQ(raw.freeBlocks, (std::vector<std::int32_t>{384, 512}));

  // a 2-block record takes the last free block first
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(Append(b, {{K, "4"}, {N, std::string(150, 'm')}}));
  ASSERT_TRUE(b.BaseClose());
  raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 4u);
  EXPECT_EQ(raw.records[3].blocks, (std::vector<std::int32_t>{512, 384}));
  EXPECT_TRUE(raw.freeBlocks.empty());
  EXPECT_EQ(raw.records[3].fields, (Fields{{K, "4"}, {N, std::string(150, 'm')}}));
}

TEST_P(QzBaseTest, RecordGrowsIntoFreeAndNewBlocks) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "1"}, {N, std::string(200, 'a')}}));  // 128, 256
  ASSERT_TRUE(Append(b, {{K, "2"}}));                              // 384
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordDelete());
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordEdit());
  b.FieldAdd(N, std::string(350, 'b'));  // 1 block -> 4: its own, the two free ones, a new one
  ASSERT_TRUE(b.RecordPost());
  ASSERT_TRUE(b.BaseClose());
  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 1u);
  EXPECT_EQ(raw.records[0].blocks, (std::vector<std::int32_t>{384, 256, 128, 512}));
  EXPECT_EQ(raw.records[0].fields, (Fields{{K, "2"}, {N, std::string(350, 'b')}}));
  EXPECT_TRUE(raw.freeBlocks.empty());
}

TEST_P(QzBaseTest, FindTakesTheFirstGroupOfTheCodeWithExactlyTheValue) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "7"}, {K, "8"}}));  // one group with two values
  ASSERT_TRUE(Append(b, {{K, "70"}}));
  ASSERT_TRUE(Append(b, {{K, "5"}, {N, "x"}, {K, "7"}}));  // the first group of К decides
  ASSERT_TRUE(Append(b, {{N, "7"}, {K, "7"}}));            // found after another code
  ASSERT_TRUE(Append(b, {{K, "7"}}));
  ASSERT_TRUE(b.GoSystem());
  ASSERT_TRUE(b.RecordFind(K, "7"));
  ASSERT_TRUE(b.RecordRead());
  EXPECT_EQ(Dump(b), N + "=7 " + K + "=7");
  ASSERT_TRUE(b.RecordFind(K, "7"));  // from a record: only those after it
  EXPECT_EQ(b.BlockPos(), 128 * 5);
  EXPECT_FALSE(b.RecordFind(K, "7"));
  EXPECT_TRUE(b.Error.Ok());
  ASSERT_TRUE(b.RecordGo(0));
  EXPECT_FALSE(b.RecordFind(std::string("к"_cp), "7"));  // codes compare byte for byte
  ASSERT_TRUE(b.RecordGo(0));
  EXPECT_TRUE(b.RecordFind(K, "70"));
  EXPECT_EQ(b.BlockPos(), 256);
}

TEST_P(QzBaseTest, FindDecidesOnGroupsThatCrossTheBlockBoundary) {
  // The К group begins at every place around the end of the first data area.
  for (int filler = 100; filler <= 113; ++filler) {
    TQzBase b;
    Open(b);
    ASSERT_TRUE(Append(b, {{N, std::string(filler, 'f')}, {K, "77"}, {K, "8"}}));  // one group, two values
    ASSERT_TRUE(Append(b, {{N, std::string(filler, 'f')}, {K, "7"}}));
    ASSERT_TRUE(Append(b, {{N, std::string(filler, 'f')}, {K, "77"}}));
    auto found = [&](const char* value) {
      std::string v;
      if (!b.GoSystem() || !b.RecordFind(K, value)) return std::string("none");
      return b.RecordFieldRead(K, v) ? v : "unreadable";
    };
    EXPECT_EQ(found("77"), "77") << filler;  // not the record whose group holds 77 and 8
    EXPECT_EQ(found("7"), "7") << filler;
    EXPECT_EQ(found("8"), "none") << filler;
    ASSERT_TRUE(b.BaseClose());
  }
}

TEST_P(QzBaseTest, FindReadsRecordsOfSeveralBlocks) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{N, std::string(200, 'z')}, {K, "1"}}));
  ASSERT_TRUE(Append(b, {{N, std::string(300, 'z')}, {K, "2"}}));
  ASSERT_TRUE(b.GoSystem());
  ASSERT_TRUE(b.RecordFind(K, "2"));
  std::string v;
  ASSERT_TRUE(b.RecordFieldGet(K, v));
  EXPECT_EQ(v, "2");
  ASSERT_TRUE(b.RecordFieldRead(N, v));
  EXPECT_EQ(v, std::string(300, 'z'));
}

TEST_P(QzBaseTest, FieldReadsWithoutLoadingTheRecord) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "1"}, {C, "100"}, {C, "250"}, {N, "name"}}));
  const std::int32_t at = b.BlockPos();
  std::string v, code;
  ASSERT_TRUE(b.RecordFieldRead(C, v));
  EXPECT_EQ(v, std::string("100\0"
                           "250",
                           7));
  EXPECT_FALSE(b.RecordFieldRead("Q", v));
  EXPECT_EQ(v, "");
  ASSERT_TRUE(b.RecordFindAnyField(N + std::string(1, '\0') + C, code, v));  // the first listed group in record order
  EXPECT_EQ(code, C);
  ASSERT_TRUE(b.RecordFindAnyField(N, code, v));  // a list without its zero byte gets one
  EXPECT_EQ(code + "=" + v, N + "=name");
  EXPECT_EQ(b.BlockPos(), at);
}

TEST_P(QzBaseTest, ReadSomeKeepsListedGroups) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{"A", "1"}, {"A", "2"}, {"B", "3"}, {"C", "4"}, {"A", "5"}, {"AB", "6"}}));
  struct Case {
    std::string codes;
    bool once;
    std::string fields;
  };
  const Case cases[] = {
      {std::string("A\0", 2), false, "A=1 A=2 A=5"},
      {std::string("A\0", 2), true, "A=1 A=2"},  // only from its first group
      {std::string("B\0A", 3), true, "A=1 A=2 B=3"},
      {std::string("AB\0C\0", 5), false, "C=4 AB=6"},
      {std::string("Q\0", 2), false, ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(b.RecordGo(1));
    ASSERT_TRUE(b.RecordReadSome(c.codes, c.once));
    EXPECT_EQ(Dump(b), c.fields) << c.codes;
  }
}

TEST_P(QzBaseTest, NavigationAndThePositionStack) {
  TQzBase b;
  Open(b);
  for (const char* k : {"1", "2", "3"}) ASSERT_TRUE(Append(b, {{K, k}, {N, std::string(150, *k)}}));
  // records at 128 (+256), 384 (+512), 640 (+768)
  ASSERT_TRUE(b.RecordLast());
  EXPECT_EQ(b.BlockPos(), 640);
  EXPECT_FALSE(b.RecordNext());
  EXPECT_EQ(b.BlockPos(), 640);
  ASSERT_TRUE(b.RecordPrev());
  EXPECT_EQ(b.BlockPos(), 384);
  ASSERT_TRUE(b.RecordPrev());
  EXPECT_FALSE(b.RecordPrev());  // the first record has no previous one
  EXPECT_EQ(b.BlockPos(), 128);
  EXPECT_TRUE(b.Error.Ok());

  EXPECT_FALSE(b.RecordGo(4));  // fails after moving to the last record
  EXPECT_EQ(b.BlockPos(), 640);
  ASSERT_TRUE(b.RecordGo(2));
  ASSERT_TRUE(b.BlockNext());
  EXPECT_EQ(b.BlockPos(), 512);
  EXPECT_FALSE(b.BlockNext());
  ASSERT_TRUE(b.GoRecordStart());
  EXPECT_EQ(b.BlockPos(), 384);
  ASSERT_TRUE(b.BlockGo(768));
  ASSERT_TRUE(b.RecordRead());  // from a continuation block: the whole record
  EXPECT_EQ(b.FieldGet(K, ""), "3");

  ASSERT_TRUE(b.RecordGo(1));
  b.PosPush();
  ASSERT_TRUE(b.RecordGo(3));
  b.PosPush();
  ASSERT_TRUE(b.GoSystem());
  EXPECT_EQ(b.PosDepth(), 2u);
  ASSERT_TRUE(b.PosRestore());
  EXPECT_EQ(b.BlockPos(), 640);
  ASSERT_TRUE(b.PosDrop());
  ASSERT_TRUE(b.PosPop());
  EXPECT_EQ(b.BlockPos(), 128);
  EXPECT_FALSE(b.PosPop());
  b.PosPush();
  b.PosStackClear();
  EXPECT_EQ(b.PosDepth(), 0u);
  ASSERT_TRUE(b.RecordNext());
  EXPECT_EQ(b.BlockPos(), 384);
}

TEST_P(QzBaseTest, PostOfAnEmptyListAndDeleteLeaveTheDocumentedPositions) {
  TQzBase b;
  Open(b);
  for (const char* k : {"1", "2", "3"}) ASSERT_TRUE(Append(b, {{K, k}}));
  ASSERT_TRUE(b.RecordGo(2));
  ASSERT_TRUE(b.RecordEdit());
  b.FieldsClear();
  ASSERT_TRUE(b.RecordPost());
  EXPECT_EQ(b.BlockPos(), 256);  // the removed record's first block, now free
  EXPECT_FALSE(b.RecordNext());  // whose NextRecord is 0
  EXPECT_TRUE(b.Error.Ok());
  EXPECT_FALSE(b.RecordEdit());  // not a record any more: nothing is written
  EXPECT_FALSE(b.RecordDelete());

  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(Append(b, {{K, "4"}}));  // reuses 256
  ASSERT_TRUE(b.RecordGo(2));          // record "3"
  ASSERT_TRUE(b.RecordDelete());
  EXPECT_EQ(b.BlockPos(), 128);  // the previous record is current
  ASSERT_TRUE(b.RecordNext());
  ASSERT_TRUE(b.RecordRead());
  EXPECT_EQ(b.FieldGet(K, ""), "4");
  ASSERT_TRUE(b.BaseClose());
  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 2u);
  EXPECT_EQ(raw.records[1].fields, (Fields{{K, "4"}}));
}

TEST_P(QzBaseTest, WritesThatWouldLoseDataAreRefused) {
  TQzBase b;
  Open(b);
  ASSERT_TRUE(Append(b, {{K, "1"}}));
  const std::string before = ReadAll(path);
  b.FieldsClear();
  EXPECT_FALSE(b.RecordAppend());  // a record without fields is not stored
  b.FieldAdd(K, std::string("a\0b", 3));
  EXPECT_FALSE(b.RecordAppend());  // a zero byte would split the value
  b.FieldsClear();
  b.FieldAdd("", "x");
  EXPECT_FALSE(b.RecordAppend());  // an empty code would end the record
  ASSERT_TRUE(b.RecordGo(1));
  b.FieldsClear();
  b.FieldAdd(K, "2");
  EXPECT_FALSE(b.RecordPost());  // no RecordEdit before it
  ASSERT_TRUE(b.RecordEdit());
  ASSERT_TRUE(b.RecordRead());
  EXPECT_FALSE(b.RecordPost());  // another record operation came in between
  EXPECT_EQ(ReadAll(path), before);
  ASSERT_TRUE(b.RecordEdit());
  b.FieldSet(K, "2");
  EXPECT_TRUE(b.RecordPost());
  EXPECT_FALSE(b.RecordPost());  // a second post needs a new RecordEdit
}

// A size set is clamped to 32..256; a header's size is read as it is (one
// outside that range is no record file at all: QzBase_msg_test).
TEST_P(QzBaseTest, BlockSizeIsClampedWhenSetAndReadAsStored) {
  struct Case {
    std::int32_t stored, used;
  };
  for (const auto c : {Case{20, 32}, Case{1000, 256}, Case{64, 64}, Case{32, 32}, Case{256, 256}, Case{100, 100}}) {
    TQzBase b;
    b.Assign(path);
    b.SetBlockSize(c.stored);
    EXPECT_EQ(b.BlockSize(), c.used);
    ASSERT_TRUE(b.BaseCreate());
    TQzBase r;
    r.Assign(path);
    ASSERT_TRUE(r.BaseOpen());
    EXPECT_EQ(r.BlockSize(), c.used);
    EXPECT_EQ(r.DataSize(), c.used);  // the system block, as created
    ASSERT_TRUE(Append(r, {{K, "1"}, {N, std::string(100, 'q')}}));
    ASSERT_TRUE(r.RecordGo(1));
    ASSERT_TRUE(r.RecordRead());
    EXPECT_EQ(r.FieldGet(N, ""), std::string(100, 'q'));
    ASSERT_TRUE(r.BaseClose());
  }
}

// Records are found by their first block's number in the file; at a block
// size that is no power of two as well as at one.
TEST_P(QzBaseTest, RecordsAtABlockSizeThatIsNoPowerOfTwo) {
  TQzBase b;
  b.Assign(path);
  b.SetBlockSize(100);
  ASSERT_TRUE(b.BaseCreate());
  ASSERT_TRUE(b.BaseOpen());
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(Append(b, {{K, std::to_string(i)}, {N, std::string(std::size_t(60 * i), 'q')}}));
  ASSERT_TRUE(b.RecordGo(3));
  ASSERT_TRUE(b.RecordDelete());
  ASSERT_TRUE(b.RecordGo(2));
  ASSERT_TRUE(b.RecordEdit());
  b.FieldSet(N, std::string(500, 'r'));
  ASSERT_TRUE(b.RecordPost());
  ASSERT_TRUE(Append(b, {{K, "6"}, {N, "s"}}));
  ASSERT_TRUE(b.BaseClose());
  TQzBase r;
  r.Assign(path);
  ASSERT_TRUE(r.BaseOpen());
  std::string seen;
  ASSERT_TRUE(r.GoSystem());
  while (r.RecordNext()) {
    ASSERT_TRUE(r.RecordRead());
    seen += r.FieldGet(K, "") + ":" + std::to_string(r.FieldGet(N, "").size()) + " ";
  }
  EXPECT_EQ(seen, "1:60 2:500 4:240 5:300 6:1 ");
  ASSERT_TRUE(r.BaseClose());
}

// A rewrite switches a record to its new blocks with one write of its first
// block, so a new record's first block lies where one 4 KiB page holds it
// (behind the 48-byte header the block at 3968 is the first that does not):
// a block passed over goes on as the record's second block, or, for a
// record of one block, to the free chain.
TEST_P(QzBaseTest, NoNewRecordStartsInABlockAcrossTwoPages) {
  auto whole = [](std::int32_t at) { return (48 + at) / 4096 == (48 + at + 127) / 4096; };
  {
    TQzBase b;
    Open(b);
    for (int k = 1; k <= 30; ++k) ASSERT_TRUE(Append(b, {{K, std::to_string(k)}}));  // 128 .. 3840
    ASSERT_TRUE(Append(b, {{K, "31"}}));
    ASSERT_TRUE(Append(b, {{K, "32"}, {N, std::string(150, 'n')}}));  // the free 3968 goes on it
    ASSERT_TRUE(Append(b, {{K, "33"}, {N, std::string(150, 'n')}}));
    ASSERT_TRUE(b.BaseClose());
    const auto raw = Raw();
    EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
    ASSERT_EQ(raw.records.size(), 33u);
    EXPECT_EQ(raw.records[30].blocks, (std::vector<std::int32_t>{4096}));
    EXPECT_EQ(raw.records[31].blocks, (std::vector<std::int32_t>{4224, 3968}));
    EXPECT_EQ(raw.records[32].blocks, (std::vector<std::int32_t>{4352, 4480}));
    EXPECT_TRUE(raw.freeBlocks.empty());
  }
  // records of every size appended, removed, rewritten and appended again
  TQzBase b;
  Open(b);
  std::mt19937 g(11);
  int next = 1;
  for (int round = 0; round < 2000; ++round) {
    const unsigned what = g() % 10;
    if (what < 5 || next < 20) {
      ASSERT_TRUE(Append(b, {{K, std::to_string(next++)}, {N, std::string(g() % 400 + 1, 'a')}}));
      continue;
    }
    ASSERT_TRUE(b.RecordGo(int(g() % 15) + 1));
    if (what < 7) {
      ASSERT_TRUE(b.RecordDelete());
      continue;
    }
    ASSERT_TRUE(b.RecordEdit());
    b.FieldSet(N, std::string(g() % 400 + 1, 'b'));
    ASSERT_TRUE(b.RecordPost());
  }
  ASSERT_TRUE(b.BaseClose());
  const auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  for (const auto& r : raw.records) EXPECT_TRUE(whole(r.first)) << r.first;
}

// What the engine knew of a file at its close serves the next open in this
// program only while nobody else wrote it meanwhile: here another program
// removes the last record (the file keeps its size) and another object of
// this one appends, and each later append still goes after the record that
// is last by then.
TEST_P(QzBaseTest, ChainsKnownAtACloseServeTheNextOpenOnlyIfNobodyWroteMeanwhile) {
  {
    TQzBase b;
    Open(b);
    for (const char* k : {"1", "2", "3"}) ASSERT_TRUE(Append(b, {{K, k}, {N, std::string(150, *k)}}));
    ASSERT_TRUE(b.BaseClose());
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TQzBase b;
    b.Assign(path);
    _exit(b.BaseOpen() && b.RecordGo(3) && b.RecordDelete() && b.BaseClose() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* k : {"4", "5"}) {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(Append(b, {{K, k}}));
    ASSERT_TRUE(b.BaseClose());
  }
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1));
    ASSERT_TRUE(b.RecordDelete());
    ASSERT_TRUE(b.BaseClose());
  }
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(Append(b, {{K, "6"}, {N, std::string(150, '6')}}));  // into the blocks record 1 gave back
  ASSERT_TRUE(b.BaseClose());
  const auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  std::vector<std::string> keys;
  for (const auto& r : raw.records) keys.push_back(r.fields.front().second);
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "4", "5", "6"}));
  EXPECT_EQ(raw.records.back().blocks, (std::vector<std::int32_t>{256, 128}));
}

TEST_P(QzBaseTest, NewBlocksContinueAfterTheLastByte) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  std::string f = ReadAll(path);
  qztest::WriteAll(path, f + "xyz");  // a length that is no whole number of blocks
  ASSERT_TRUE(b.BaseOpen());
  EXPECT_EQ(b.DataSize(), 131);
  ASSERT_TRUE(Append(b, {{K, "1"}}));
  EXPECT_EQ(b.BlockPos(), 131);
  ASSERT_TRUE(b.BaseClose());
  EXPECT_EQ(ReadAll(path).size(), 48u + 131 + 128);
  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 1u);
  EXPECT_EQ(raw.records[0].fields, (Fields{{K, "1"}}));
}

// Records off the grid of whole blocks are linked, rewritten and unlinked as
// those on it are.
TEST_P(QzBaseTest, RecordsOffTheGridAreRewrittenAndDeleted) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  qztest::WriteAll(path, ReadAll(path) + "xyz");
  ASSERT_TRUE(b.BaseOpen());
  std::vector<std::int32_t> at;
  for (const char* v : {"1", "2", "3", "4"}) {
    ASSERT_TRUE(Append(b, {{K, v}}));
    at.push_back(b.BlockPos());
  }
  EXPECT_EQ(at, (std::vector<std::int32_t>{131, 259, 387, 515}));
  ASSERT_TRUE(b.BlockGo(at[1]));
  ASSERT_TRUE(b.RecordDelete());
  ASSERT_TRUE(b.BlockGo(at[3]));
  ASSERT_TRUE(b.RecordEdit());
  b.FieldSet(K, std::string(200, 'x'));  // two blocks: one off the free chain
  ASSERT_TRUE(b.RecordPost());
  ASSERT_TRUE(b.BlockGo(at[0]));
  ASSERT_TRUE(b.RecordDelete());
  ASSERT_TRUE(Append(b, {{K, "5"}}));
  std::vector<std::string> seen;
  ASSERT_TRUE(b.GoSystem());
  while (b.RecordNext()) {
    ASSERT_TRUE(b.RecordRead());
    seen.push_back(b.FieldGet(K, ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", std::string(200, 'x'), "5"}));
  ASSERT_TRUE(b.BaseClose());
  auto raw = Raw();
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  EXPECT_EQ(raw.records.size(), 3u);
}

// The file walker of the tests: every block in exactly one chain, stray bytes
// (fewer than a block) before a block or at the end, blocks off the grid.
TEST(QzBaseWalker, NamesEveryBlockInNoChainAndNoStrayBytes) {
  const std::string head = qzb::HeaderBytes(qzb::kSignature, 128, "", 0) + std::string(128, '\0');
  auto block = [](std::int32_t prevBlock, std::int32_t prevRecord, std::int32_t nextRecord, std::int32_t nextBlock,
                  const std::string& data) {
    std::string b = qztest::IntBytes(prevBlock) + qztest::IntBytes(prevRecord) + qztest::IntBytes(nextRecord) +
                    qztest::IntBytes(nextBlock) + data;
    b.resize(128, '\0');
    return b;
  };
  auto links = [&](std::string f, std::int32_t nextRecord, std::int32_t nextBlock) {
    f.replace(48 + 8, 8, qztest::IntBytes(nextRecord) + qztest::IntBytes(nextBlock));
    return f;
  };
  const std::string one = K + std::string(1, '\0') + "1" + std::string(3, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::int32_t> unreachable;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"new file", head, {}, {}},
      {"stray bytes at the end", head + "xyz", {}, {}},
      {"a record off the grid after stray bytes", links(head + "xyz" + block(0, 0, 0, 0, one), 131, 0), {}, {}},
      {"a block in no chain", head + block(0, 0, 0, 0, one), {128}, {"block in no chain: 128"}},
      {"a block off the grid in no chain", head + "xyz" + block(0, 0, 0, 0, one), {131}, {"block in no chain: 131"}},
      {"a record left out of the record chain",
       links(head + block(0, 0, 256, 0, one) + block(0, 128, 0, 0, one), 256, 0),
       {128},
       {"block in no chain: 128"}},
      {"free blocks", links(head + block(0, 0, 0, 256, "") + block(128, 0, 0, 0, ""), 0, 128), {}, {}},
      {"a free link into the system block",
       links(head + block(0, 0, 0, 0, ""), 0, 64),
       {},
       {"blocks overlap: 0 and 64"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto raw = RawRead(c.bytes);
    EXPECT_EQ(raw.unreachable, c.unreachable);
    EXPECT_EQ(raw.problems, c.problems);
    // Blocks a broken-off write may leave are not named when allowed.
    raw = RawRead(c.bytes, [&](std::int32_t k) { return k == 128 || k == 131; });
    for (const auto& p : raw.problems) EXPECT_EQ(p.find("no chain"), std::string::npos) << p;
  }
}

TEST_P(QzBaseTest, CheckHeaderLooksAtTheFirstSixteenBytesOnly) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  EXPECT_TRUE(b.BaseCheckHeader());
  qztest::Patch(path, 16, "not checked here");
  EXPECT_TRUE(b.BaseCheckHeader());
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.BaseClose());
  qztest::Patch(path, 0, "QzBase  19990226");
  EXPECT_FALSE(b.BaseCheckHeader());
}

// ---- the two generations ----

TEST_P(QzBaseTest, HoldByteWhileOpen) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  ASSERT_TRUE(b.BaseOpen());
  const bool older = GetParam() == TQzGeneration::Older;
  EXPECT_EQ(ReadAll(path)[47], older ? '\xFF' : '\0');
  ASSERT_TRUE(b.BaseClose());
  EXPECT_EQ(ReadAll(path)[47], '\0');
  EXPECT_EQ(b.Opened(), 0);
}

TEST_P(QzBaseTest, StampIsWrittenAtCloseAsTheGenerationSays) {
  const bool older = GetParam() == TQzGeneration::Older;
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  // Opened and closed without a change: the older generation writes its stamp
  // again (what it read), the newer one writes nothing. A stamp put on disk
  // behind the engine's back shows which.
  const std::string foreign = Bytes({0x7E, 0x10, 0, 0, 0, 0});
  ASSERT_TRUE(b.BaseOpen());
  EXPECT_EQ(b.Stamp(), kMomentStamp);
  EXPECT_EQ(b.StampRead(), older ? "" : kMomentStamp);
  qztest::Patch(path, 40, foreign);
  ASSERT_TRUE(b.BaseClose());
  EXPECT_EQ(ReadAll(path).substr(40, 6), older ? kMomentStamp : foreign);

  // A change: both write the time of the change.
  const plat::DateTime later{2020, 12, 31, 23, 59, 58, 999, 4};
  ASSERT_TRUE(b.BaseOpen());
  plat::SetNowForTest(later);
  ASSERT_TRUE(Append(b, {{K, "1"}}));
  ASSERT_TRUE(b.BaseClose());
  TD_Class t;
  t.SetStamp(ReadAll(path).substr(40, 6));
  EXPECT_EQ(t.ToTextStd(), "2020.12.31 23:59:58.999");

  // Stamp read without opening for work.
  TQzBase r;
  r.Assign(path);
  ASSERT_TRUE(r.BaseStampRead());
  EXPECT_EQ(r.Stamp(), ReadAll(path).substr(40, 6));
  EXPECT_EQ(r.StampRead(), older ? "" : r.Stamp());
  EXPECT_FALSE(r.IsOpen);
}

TEST_P(QzBaseTest, ChangesWithinOneMillisecondStillGetLaterStamps) {
  // The clock stands still: each change must still move the stamp on, or a
  // cache or index that compares stamps would miss it.
  TQzBase b;
  Open(b);
  ASSERT_TRUE(b.BaseClose());
  std::string last = ReadAll(path).substr(40, 6);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(Append(b, {{K, std::to_string(i)}}));
    ASSERT_TRUE(b.BaseClose());
    const std::string now = ReadAll(path).substr(40, 6);
    TD_Class a, c;
    a.SetStamp(last);
    c.SetStamp(now);
    EXPECT_GT(c.Compare(a), 0) << a.ToTextStd() << " then " << c.ToTextStd();
    last = now;
  }
}

TEST_P(QzBaseTest, HoldFreeGivesAccessBack) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  EXPECT_FALSE(b.BaseHoldCheck());
  EXPECT_TRUE(b.BaseHoldFree());  // not held: opened and closed
  EXPECT_FALSE(b.IsOpen);
  qztest::Patch(path, 47, "\xFF");  // left by a program that ended without closing
  EXPECT_TRUE(b.BaseHoldCheck());
  EXPECT_TRUE(b.BaseHoldFree());
  EXPECT_FALSE(b.BaseHoldCheck());
  EXPECT_EQ(ReadAll(path)[47], '\0');
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.BaseClose());
}

}  // namespace
