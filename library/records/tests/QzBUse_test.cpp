// The record-file user base on real files: preparing a missing or existing
// file, header records with the field dictionary, initial records and their
// index, freeing a held file, and the stamp-driven refresh of the record
// cache, also when a second program changes the file.
#include "library/records/QzBUse.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "library/tests/msg_answer.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::kG;
using qztest::kK;
using qztest::kN;
using qztest::RawRead;
using qztest::ReadAll;

const std::string kCode(S("Код"_cp));
const std::string kName(S("Имя"_cp));
const std::string kX(S("Х"_cp));
const std::string kSystemError(S("Системная ошибка"_cp));
// The tail of the system-error texts: a test expects the message's own sentence followed by this
// one.
const std::string kTell(S("\r\rСообщите об этом обслуживающему персоналу.\r"_cp));
// Initial records of the cache tests.
const std::vector<Fields> kOne{{{kK, "1"}, {kN, "one"}}};
// The cache tests rename record 2 and delete record 3. Record 1, where it is cached, stays
// untouched and shows that a refresh leaves the other records alone.
const std::vector<Fields> kOneTwoThree{{{kK, "1"}, {kN, "one"}}, {{kK, "2"}, {kN, "two"}}, {{kK, "3"}, {kN, "three"}}};

// A record-type class: К and Н in its dictionary, a second header record
// when asked, and initial records as given.
class TUse : public TQzBUse {
 public:
  // Becomes header record 1. Tests add a code to it between two updates so that the stored header
  // record differs from what the class now wants.
  Fields dictionary{{kK, kCode}, {kN, kName}};
  // InitFill indexes this without a bounds check, so it needs at least InitCount entries unless
  // OnInitFill is set.
  std::vector<Fields> initial;
  int headerFills = 0;

  // n counts from 1. FieldSet replaces the value of a code already present and leaves codes the
  // dictionary does not name: a stored К "Old", Х "kept" becomes К "Код", Х "kept", Н "Имя". For n
  // = 2 the record gets Х "header 2".
  void HeaderFill(TQzBase& base, int n) override {
    ++headerFills;
    if (n == 1)
      for (const auto& [c, v] : dictionary) base.FieldSet(c, v);
    else base.FieldSet(kX, "header " + std::to_string(n));
  }
  // n counts from 1, so n = 1 writes initial[0].
  void InitFill(TQzBase& base, int n) override {
    for (const auto& [c, v] : initial[std::size_t(n - 1)]) base.FieldAdd(c, v);
  }
};

// Each test runs once per generation on a file in its own temporary folder, with a test clock
// behind the stamps and queued answers for the message boxes.
class QzBUseTest : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  // The generation is set before the test body creates its TUse. The alarm ends the whole process
  // by SIGALRM if a test hangs, for instance while waiting for the forked child.
  void SetUp() override {
    QzBuildSet(BuildWith(&QzBuild::generation, GetParam()));
    path = dir / "Use.QzB";
    alarm(60);
  }
  // The generation is process-wide, so it is put back to Older for whatever test runs next. The
  // pending alarm is cancelled for the same reason.
  void TearDown() override {
    alarm(0);
    QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older));
  }
  bool Newer() const { return GetParam() == TQzGeneration::Newer; }

  qztest::RawFile Raw() { return RawRead(ReadAll(path)); }
  // Records in file order, header records included: with one header record, index 0 is the
  // dictionary and the first data record is at index 1.
  std::vector<Fields> Records() {
    std::vector<Fields> out;
    for (const auto& r : Raw().records) out.push_back(r.fields);
    return out;
  }

  // What a look-up by key finds in the cache after the cache pattern (the
  // value of Н, or "-" when the key is not cached); never reads the file.
  static std::string CachedName(TQzBUse& u, const std::string& key) {
    // Must come before the walk: this is where a changed stamp brings the cached records up to
    // date. Without it the loop would show the old values.
    u.CacheCheck();
    TQzBase* r = nullptr;
    for (bool more = u.Cache.First(r); more; more = u.Cache.Next(r))
      if (r->FieldGet(kK, "") == key) return r->FieldGet(kN, "");
    // Differs from the empty string, which means that the key is cached but its record has no Н.
    return "-";
  }

  // Reads the records of these keys into the cache, as a look-up does, and
  // remembers the file's stamp.
  static void Cache(TQzBUse& u, const std::vector<std::string>& keys) {
    // A separate base object reads the file, so u learns of the records only through its cache and
    // stamp. The ASSERT macros leave just this helper, and a caller that must stop on a failure
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    TQzBase b;
    b.Assign(u.FileName);
    ASSERT_TRUE(b.BaseOpen());
    for (const auto& key : keys) {
      // Going back to the last header record for each key lets the keys come in any order.
      ASSERT_TRUE(b.RecordGo(u.HeaderCount));
      ASSERT_TRUE(b.RecordFind(kK, key)) << key;
      ASSERT_TRUE(b.RecordRead());
      u.Cache.Add(1, b, true);
    }
    ASSERT_TRUE(b.BaseClose());
    // Without the current stamp the next CacheCheck would take the file as changed and refresh the
    // cache, and the tests of an unchanged file would prove nothing.
    u.Stamp.SetStamp(b.Stamp());
  }

  // The file prepared with these initial records, then the records of these
  // keys read into the cache.
  void PrepareCached(TUse& u, const std::vector<Fields>& records, const std::vector<std::string>& keys) {
    u.FileName = path;
    // InitCount and initial are set together so that InitFill stays within the vector. Three
    // records give a file of four, the header record first.
    u.InitCount = static_cast<std::int32_t>(records.size());
    u.initial = records;
    ASSERT_TRUE(u.BasePrepare(true, true, true));
    Cache(u, keys);
  }

  qztest::TempDir dir;
  qztest::TestClock clock;
  ui::HeadlessScope ui;
  // Holds on to ui, so it has to be declared after it: members are built in the order of
  // declaration and destroyed in reverse.
  qztest::MsgAnswers answers{ui};
  std::string path;
};

// The name function makes the generation readable in the test name, as in
// Generations/QzBUseTest.CreatedWithDefaults/Older.
INSTANTIATE_TEST_SUITE_P(Generations, QzBUseTest, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzBUseTest, CreatedWithDefaults) {
  TUse u;
  EXPECT_EQ(u.HeaderCount, 1);
  EXPECT_EQ(u.InitCount, 0);
  EXPECT_TRUE(u.CacheEnabled());
  EXPECT_FALSE(u.IndexUse);
  EXPECT_EQ(u.Cache.Code1, kK);
  EXPECT_EQ(u.Cache.Code2, kG);
  EXPECT_FALSE(u.BasePrepare(true, true, true));  // no name
  EXPECT_FALSE(u.BaseExists());
  // The refusal for the empty name is silent: BasePrepare returns false without a message.
  EXPECT_TRUE(answers.seen.empty());
}

TEST_P(QzBUseTest, PrepareCreatesAMissingFileWithHeaderInitialRecordsAndIndex) {
  TUse u;
  u.FileName = path;
  u.InitCount = 3;
  u.IndexUse = true;
  // One record with К, one with neither key, one with Г: the index has to take the first and the
  // third and pass over the second.
  u.initial = {{{kK, "1"}, {kN, "one"}}, {{kN, "no key"}}, {{kG, "7"}, {kN, "group"}}};
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  EXPECT_TRUE(u.BaseExists());
  auto raw = Raw();
  ASSERT_EQ(raw.Problems(), "");
  // One header record and three initial records.
  ASSERT_EQ(raw.records.size(), 4u);
  EXPECT_EQ(raw.records[0].fields, (Fields{{kK, kCode}, {kN, kName}}));
  EXPECT_EQ(raw.records[1].fields, u.initial[0]);
  EXPECT_EQ(raw.records[3].fields, u.initial[2]);
  // Prepare also remembers the stamp of the file it has just written, so its own writing does not
  // count as a change.
  EXPECT_EQ(u.Stamp.GetStamp(), qztest::DiskStamp(path));

  TQzIndUs x;
  x.SetBaseName(path);
  ASSERT_TRUE(x.IndxOpen());
  ASSERT_TRUE(x.IndxLoad());
  ASSERT_EQ(x.EntryCount(), 2);  // the record without К or Г has none
  EXPECT_EQ(x.Entry(0).Key, kK);
  EXPECT_EQ(x.Entry(0).Ints[0], raw.records[1].first);
  EXPECT_EQ(x.Entry(1).Key, kG);
  EXPECT_EQ(x.Entry(1).Value, "7");
  // Index entry 1 points to the first block of file record 3, not 2, because the record without a
  // key lies between them.
  EXPECT_EQ(x.Entry(1).Ints[0], raw.records[3].first);
  // The stamp to compare with is given from outside, here straight from the disk. StampValid then
  // tells whether the index belongs to this state of the file.
  x.BaseStamp = qztest::DiskStamp(path);
  EXPECT_TRUE(x.StampValid());
  ASSERT_TRUE(x.IndxClose());
  EXPECT_TRUE(answers.seen.empty());
}

TEST_P(QzBUseTest, HeaderRecordsAreAppendedOrRewrittenInPlace) {
  qztest::MakeRecordFile(path, {});
  TUse u;
  u.FileName = path;
  u.HeaderCount = 2;
  ASSERT_TRUE(u.HeaderUpdate());  // no records: both appended
  auto first = Raw();
  ASSERT_EQ(first.records.size(), 2u);
  EXPECT_EQ(first.records[1].fields, (Fields{{kX, "header 2"}}));
  {  // a data record behind them
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    qztest::AppendRecord(b, {{kK, "5"}});
    ASSERT_TRUE(b.BaseClose());
  }
  // A third field makes header record 1 larger than the stored one.
  u.dictionary.push_back({kG, S("Группа"_cp)});
  ASSERT_TRUE(u.HeaderUpdate());
  auto second = Raw();
  ASSERT_EQ(second.records.size(), 3u);
  // The same first block as before the update: the record was rewritten where it stood, not
  // deleted and appended. The data record behind it therefore keeps its place as the third.
  EXPECT_EQ(second.records[0].first, first.records[0].first);
  EXPECT_EQ(second.records[0].fields, (Fields{{kK, kCode}, {kN, kName}, {kG, S("Группа"_cp)}}));
  EXPECT_EQ(second.records[2].fields, (Fields{{kK, "5"}}));
}

TEST_P(QzBUseTest, PrepareBringsAnOldDictionaryUpToDate) {
  // Written by an older build of the class: an old caption, a code since dropped.
  qztest::MakeRecordFile(path, {{{kK, "Old"}, {kX, "kept"}}, {{kK, "1"}}});
  struct Case {
    bool check, open, update;
    bool updated;
  };
  // The cases share one file, so their order matters: the first two must leave it alone, and only
  // the last, with both check and update, rewrites the header. Placed earlier, it would spoil the
  // "Old" the others expect.
  for (const auto& c :
       {Case{true, true, false, false}, Case{false, false, true, false}, Case{true, false, true, true}}) {
    TUse u;
    u.FileName = path;
    ASSERT_TRUE(u.BasePrepare(c.check, c.open, c.update));
    // К keeps its place with the new caption, the dropped code Х survives, and Н, missing until
    // now, goes to the end.
    const Fields want = c.updated ? Fields{{kK, kCode}, {kX, "kept"}, {kN, kName}} : Fields{{kK, "Old"}, {kX, "kept"}};
    EXPECT_EQ(Records()[0], want) << c.check << c.open << c.update;
    EXPECT_EQ(Records()[1], (Fields{{kK, "1"}}));
  }
}

TEST_P(QzBUseTest, HeaderCheckDecidesWhichHeaderRecordsAreRewrittenInTheNewerGeneration) {
  qztest::MakeRecordFile(path, {{{kK, "Old"}}, {{kX, "old 2"}}});
  TUse u;
  u.FileName = path;
  u.HeaderCount = 2;
  std::vector<int> asked;
  // The handler answers through rewrite: false for header record 1, true for 2.
  u.OnHeaderCheck = [&](TQzBase&, int n, bool& rewrite) {
    asked.push_back(n);
    rewrite = n == 2;
  };
  ASSERT_TRUE(u.HeaderUpdate());
  // The newer generation asks about each header record in turn and leaves record 1 alone. The
  // older one does not call the event and rewrites both, so record 2 ends up the same either way.
  if (Newer()) {
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(Records()[0], (Fields{{kK, "Old"}}));
  } else {  // every header record each time
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Records()[0], (Fields{{kK, kCode}, {kN, kName}}));
  }
  EXPECT_EQ(Records()[1], (Fields{{kX, "header 2"}}));
}

TEST_P(QzBUseTest, EventsReplaceTheVirtualOperations) {
  TUse u;
  u.FileName = path;
  // The vector initial stays empty, so the virtual InitFill would read past its end. The test
  // relies on OnInitFill being called in its place.
  u.InitCount = 1;
  std::vector<std::string> calls;
  u.OnHeaderFill = [&](TQzBase& b, int n) {
    calls.push_back("fill " + std::to_string(n));
    b.FieldSet(kK, "event");
  };
  u.OnInitFill = [&](TQzBase& b, int n) {
    calls.push_back("init " + std::to_string(n));
    b.FieldSet(kK, "i");
  };
  u.OnHeaderDone = [&](TQzBase&) { calls.push_back("header done"); };
  u.OnInitDone = [&](TQzBase&) { calls.push_back("init done"); };
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  // Each "done" event follows its own group of records, and the header is finished before the
  // first initial record.
  EXPECT_EQ(calls, (std::vector<std::string>{"fill 1", "header done", "init 1", "init done"}));
  EXPECT_EQ(u.headerFills, 0);
  EXPECT_EQ(Records(), (std::vector<Fields>{{{kK, "event"}}, {{kK, "i"}}}));
}

TEST_P(QzBUseTest, PrepareRefusesAFileThatIsNoRecordFile) {
  qztest::WriteAll(path, std::string(100, 'z'));
  TUse u;
  u.FileName = path;
  // Not checked: taken as it is; only the stamp check of the cache finds out.
  answers.Next(S("Отмена"_cp));
  EXPECT_TRUE(u.BasePrepare(false, true, true));
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].title, S("QzBase - Сообщение"_cp));
  answers.Next(S("Завершить"_cp));
  EXPECT_FALSE(u.BasePrepare(true, true, true));
  ASSERT_EQ(answers.seen.size(), 2u);
  EXPECT_EQ(answers.seen[1].title, kSystemError);
  EXPECT_EQ(answers.seen[1].text, S("\rФайл не является Базой Данных!"_cp) + kTell);
  // Neither call wrote to the foreign file, not even the one that accepted it.
  EXPECT_EQ(ReadAll(path), std::string(100, 'z'));
}

TEST_P(QzBUseTest, PrepareReportsAFileThatCannotBeCreated) {
  TUse u;
  // The folder does not exist, so the file cannot be created.
  u.FileName = dir / "missing folder/Use.QzB";
  answers.Next(S("Отмена"_cp));     // the engine's own retrying message
  answers.Next(S("Завершить"_cp));  // then ours
  EXPECT_FALSE(u.BasePrepare(true, true, true));
  ASSERT_EQ(answers.seen.size(), 2u);
  EXPECT_EQ(answers.seen[1].title, kSystemError);
  EXPECT_EQ(answers.seen[1].text,
            std::string("\rОшибка создания файла базы данных!\rВозможно на диске нет свободного места"_cp
                        "\rили диск неисправен!"_cp) +
                kTell);
}

TEST_P(QzBUseTest, HoldLeftByABrokenRunIsFreedOnlyWithConsent) {
  qztest::MakeRecordFile(path, {{{kK, kCode}}, {{kK, "1"}}});
  const std::string question = std::string(
      "\rЗакрыт доступ к Базе Данных!\r\rЕсли ошибка возникла после сбоя программы, то"_cp
      "\rдля восстановления доступа нажмите \"Разрешить\".\r"_cp);
  struct Case {
    std::string answer;
    bool result;
  };
  // Refusal comes first, then consent. Each round sets the hold again and clears the messages
  // seen, so neither depends on the other.
  for (const auto& c : {Case{S("Отменить"_cp), false}, Case{S("Разрешить"_cp), true}}) {
    // Byte 47 carries the hold: FF marks the file as held, and the checks below expect it to
    // remain FF after a refusal and to be 0 after consent.
    qztest::Patch(path, 47, "\xFF");
    answers.seen.clear();
    answers.Next(S("Отмена"_cp));  // the engine's "already open" message
    answers.Next(c.answer);
    // A refusal brings a third message, the report that access was not restored, and its answer
    // has to be queued before the call as well.
    if (!c.result) answers.Next(S("Завершить"_cp));
    TUse u;
    u.FileName = path;
    EXPECT_EQ(u.BasePrepare(true, true, false), c.result) << c.answer;
    ASSERT_EQ(answers.seen.size(), c.result ? 2u : 3u) << c.answer;
    EXPECT_EQ(answers.seen[1].title, S("Внимание!"_cp));
    EXPECT_EQ(answers.seen[1].text, question);
    if (!c.result) {
      EXPECT_EQ(answers.seen[2].text, S("\rОшибка восстановления доступа к Базе Данных!"_cp) + kTell);
      EXPECT_EQ(ReadAll(path)[47], '\xFF');
    } else {
      EXPECT_EQ(ReadAll(path)[47], '\0');
    }
  }
}

TEST_P(QzBUseTest, CurrentIndexStaysCurrentWhenOnlyHeaderRecordsChange) {
  TUse u;
  u.FileName = path;
  u.InitCount = 2;
  u.IndexUse = true;
  u.initial = {{{kK, "1"}}, {{kK, "2"}}};
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  // In the index file the stamp takes bytes 24 to 29 and the part compared here starts at byte 32,
  // so stamp and entries can be checked apart.
  const std::string entries = ReadAll(dir / "Use.Qzi").substr(32);
  // Moves the clock so that the header update gives the file a new stamp. With the same time the
  // old index stamp would still match, and the check below would pass without the index having
  // been touched.
  clock.Tick();
  u.dictionary.push_back({kG, "g"});
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  const std::string index = ReadAll(dir / "Use.Qzi");
  EXPECT_EQ(index.substr(24, 6), qztest::DiskStamp(path));  // moved on with the file
  EXPECT_EQ(index.substr(32), entries);
  EXPECT_EQ(u.Stamp.GetStamp(), qztest::DiskStamp(path));

  // A stale index is not made current by a header update.
  qztest::Patch(dir / "Use.Qzi", 24, "\x01\x01\x01\x01\x01\x01");
  clock.Tick();
  u.dictionary.push_back({kX, "x"});
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  EXPECT_EQ(ReadAll(dir / "Use.Qzi").substr(24, 6), "\x01\x01\x01\x01\x01\x01");
}

// ---- the cache and the stamp ----

TEST_P(QzBUseTest, CacheIsRefreshedWhenAnotherWriterChangedTheFile) {
  TUse u;
  ASSERT_NO_FATAL_FAILURE(PrepareCached(u, kOneTwoThree, {"1", "2", "3"}));
  // The helper Cache has just remembered the file's stamp, so nothing counts as changed yet.
  EXPECT_FALSE(u.BaseChanged());
  EXPECT_EQ(CachedName(u, "2"), "two");

  // The other writer needs a later time, or its stamp would equal the remembered one and the
  // change would go unnoticed.
  clock.Tick();
  {  // another writer: 2 renamed (and grown to a second block), 3 removed
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1) && b.RecordFind(kK, "2") && b.RecordEdit());
    // 13 + 150 = 163 characters. The refreshed value is compared in full, so the refresh has to
    // follow the record into its second block.
    b.FieldSet(kN, "two, renamed " + std::string(150, '.'));
    ASSERT_TRUE(b.RecordPost());
    ASSERT_TRUE(b.RecordGo(1) && b.RecordFind(kK, "3") && b.RecordDelete());
    ASSERT_TRUE(b.BaseClose());
  }
  EXPECT_TRUE(u.BaseChanged());
  EXPECT_EQ(CachedName(u, "2"), "two, renamed " + std::string(150, '.'));
  EXPECT_EQ(CachedName(u, "3"), "-");  // its block is on the free chain now: dropped
  EXPECT_EQ(CachedName(u, "1"), "one");
  // The check inside CachedName took over the new stamp along with the records, so the same change
  // is not reported twice.
  EXPECT_FALSE(u.BaseChanged());
  EXPECT_EQ(u.Stamp.GetStamp(), qztest::DiskStamp(path));
}

TEST_P(QzBUseTest, UnchangedStampLeavesTheCacheAsItIs) {
  TUse u;
  ASSERT_NO_FATAL_FAILURE(PrepareCached(u, kOne, {"1"}));
  const std::string remembered = qztest::DiskStamp(path);
  {  // a change behind the stamp's back (the old stamp put back) is not seen
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    // Record 1 is the header, so the next one is the only data record.
    ASSERT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordEdit());
    b.FieldSet(kN, "changed");
    ASSERT_TRUE(b.RecordPost());
    ASSERT_TRUE(b.BaseClose());
  }
  // The file's stamp lies at offset 40. With the old bytes back in place the file differs in
  // content but not in stamp.
  qztest::Patch(path, 40, remembered);
  ASSERT_EQ(u.Stamp.GetStamp(), qztest::DiskStamp(path));
  // The old value is the expected result: the check compares stamps, not contents.
  EXPECT_EQ(CachedName(u, "1"), "one");
  u.Stamp.Clear();  // a cleared stamp makes the file count as changed
  EXPECT_TRUE(u.BaseChanged());
  EXPECT_EQ(CachedName(u, "1"), "changed");
}

TEST_P(QzBUseTest, ChangedBlockSizeEmptiesTheCache) {
  TUse u;
  ASSERT_NO_FATAL_FAILURE(PrepareCached(u, kOne, {"1"}));
  clock.Tick();
  {  // the file made anew with blocks of 64 bytes
    TQzBase b;
    b.Assign(path);
    // Set before BaseCreate, which lays out the file with this block size.
    b.SetBlockSize(64);
    ASSERT_TRUE(b.BaseCreate());
    ASSERT_TRUE(b.BaseOpen());
    qztest::AppendRecord(b, {{kK, kCode}});
    qztest::AppendRecord(b, {{kK, "1"}, {kN, "one"}});
    ASSERT_TRUE(b.BaseClose());
  }
  EXPECT_TRUE(u.FindCacheUpdate());
  // The new file also has a record with key 1, yet the cache is emptied rather than refreshed:
  // positions counted in blocks of the old size mean nothing in the new file.
  EXPECT_TRUE(u.Cache.Empty());
  // The cache has taken over the sizes of the new file, ready for records read from it later.
  EXPECT_EQ(u.Cache.RecordSize(), 64);
  EXPECT_EQ(u.Cache.HeaderSize(), 48);
  EXPECT_FALSE(u.FindCacheUpdate());  // nothing cached: nothing to refresh
}

TEST_P(QzBUseTest, SecondProgramChangingTheFileIsSeenByTheCachedLookUp) {
  TUse u;
  // Only the two records that the other program changes are cached.
  ASSERT_NO_FATAL_FAILURE(PrepareCached(u, kOneTwoThree, {"2", "3"}));
  ASSERT_EQ(CachedName(u, "2"), "two");

  // The child gets a copy of the memory, so its clock and base objects are separate from the
  // parent's. The two share only the file on disk.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {  // the other program, a second later
    plat::SetNowForTest(plat::DateTime{2024, 5, 14, 10, 20, 1, 0, 2});
    TQzBase b;
    b.Assign(path);
    // The child leaves through _exit, so it runs neither the fixture's destructors, which belong
    // to the parent, nor the rest of the test program. An ASSERT here would not reach the parent,
    // so each step has its own exit code.
    if (!b.BaseOpen()) _exit(1);
    if (!(b.RecordGo(1) && b.RecordFind(kK, "2") && b.RecordEdit())) _exit(2);
    b.FieldSet(kN, "two from the other program");
    if (!b.RecordPost()) _exit(3);
    if (!(b.RecordGo(1) && b.RecordFind(kK, "3") && b.RecordDelete())) _exit(4);
    _exit(b.BaseClose() ? 0 : 5);
  }
  int status = 0;
  // The look-ups below must wait for the child's end, when it has closed the file.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  EXPECT_EQ(CachedName(u, "2"), "two from the other program");
  EXPECT_EQ(CachedName(u, "3"), "-");
  EXPECT_TRUE(answers.seen.empty());
}

TEST_P(QzBUseTest, AnotherFileEmptiesTheCacheOnlyInTheNewerGeneration) {
  const std::string other = dir / "Other.QzB";
  TUse u;
  u.FileName = path;
  u.InitCount = 2;
  u.initial = {{{kK, "1"}, {kN, "one"}}, {{kK, "2"}, {kN, "two"}}};
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  u.FileName = other;
  u.initial = {{{kK, "5"}, {kN, "five"}}, {{kK, "1"}, {kN, "one elsewhere"}}};
  // Gives the second file a different stamp from the first. The refresh in the older generation
  // depends on that difference.
  clock.Tick();
  ASSERT_TRUE(u.BasePrepare(true, true, true));
  u.SetFileName(path);
  Cache(u, {"1", "2"});

  // In the newer generation SetFileName itself empties the cache, before any look-up.
  u.SetFileName(other);
  if (Newer()) {
    EXPECT_TRUE(u.Cache.Empty());
  } else {
    // Kept, then refreshed by position: the other file's records at those blocks.
    EXPECT_FALSE(u.Cache.Empty());
    // Keys 1 and 2 were cached from file records 2 and 3. In the other file those places hold key
    // 5 "five" and key 1 "one elsewhere", so key 2 is no longer found.
    EXPECT_EQ(CachedName(u, "5"), "five");
    EXPECT_EQ(CachedName(u, "1"), "one elsewhere");
    EXPECT_EQ(CachedName(u, "2"), "-");
  }
}

TEST_P(QzBUseTest, NewFileWithOnlyTheHeaderRecordOfAnother) {
  const std::string next = dir / "Next.QzB";
  // Н appears twice, so the copy has to keep repeated codes and their order, not just one value
  // for each code.
  const Fields dictionary{{kK, kCode}, {kN, kName}, {kN, "second caption"}};
  qztest::MakeRecordFile(path, {dictionary, {{kK, "1"}, {kN, "one"}}, {{kK, "2"}}});
  ASSERT_TRUE(BaseCreateWithHeaderOf(path, next));
  auto raw = RawRead(ReadAll(next));
  ASSERT_EQ(raw.Problems(), "");
  // Only the header record came across; the two data records stayed behind.
  ASSERT_EQ(raw.records.size(), 1u);
  EXPECT_EQ(raw.records[0].fields, dictionary);
  EXPECT_TRUE(raw.freeBlocks.empty());

  const std::string before = ReadAll(next);
  EXPECT_FALSE(BaseCreateWithHeaderOf(path, next));  // never over an existing file
  EXPECT_EQ(ReadAll(next), before);

  const std::string empty = dir / "Empty.QzB";  // no record 1: nothing is made
  qztest::MakeRecordFile(empty, {});
  EXPECT_FALSE(BaseCreateWithHeaderOf(empty, dir / "None.QzB"));
  EXPECT_FALSE(plat::FileExists(dir / "None.QzB"));
  EXPECT_TRUE(answers.seen.empty());
}

TEST_P(QzBUseTest, CacheEnableCountsAndStopsAtItsLargestValue) {
  TUse u;
  u.CacheCount = 0;
  TQzBase r;
  r.FieldSet(kK, "1");
  u.Cache.Add(1, r, false);
  u.CacheEnable();  // from 0: the cache starts empty
  EXPECT_EQ(u.CacheCount, 1u);
  EXPECT_TRUE(u.Cache.Empty());
  u.Cache.Add(1, r, false);
  u.CacheEnable();
  EXPECT_EQ(u.CacheCount, 2u);
  EXPECT_FALSE(u.Cache.Empty());
  // The largest 32-bit value: one more would wrap to 0, the state from which CacheEnable empties
  // the cache. The count stays where it is instead.
  u.CacheCount = 0xFFFFFFFFu;
  u.CacheEnable();
  EXPECT_EQ(u.CacheCount, 0xFFFFFFFFu);
  EXPECT_TRUE(u.CacheEnabled());
  // The setters replace the default key codes К and Г in the cache itself.
  u.CacheCode1Set("A");
  u.CacheCode2Set("B");
  EXPECT_EQ(u.Cache.Code1, "A");
  EXPECT_EQ(u.Cache.Code2, "B");
}

}  // namespace
