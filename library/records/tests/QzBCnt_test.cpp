// Use and lock counters on one record, and the collector that applies claim
// and busy changes to records of other files: through the index, by a scan,
// with the retry question and the reports of what was left.
#include "library/records/QzBCnt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/other_program.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Fields;
using qztest::kBusy;
using qztest::kClaim;
using qztest::kEdit;
using qztest::kK;
using qztest::MsgScript;
using qztest::U;
using qztest::ValuesOf;

const std::string kAttention(std::string("Внимание!"_cp));
// Used both as a scripted answer and as the expected button text, so it has to match the text of
// the real button exactly.
const std::string kRetry(std::string("Повтор"_cp));
const std::string kCancel(std::string("Отмена"_cp));

// ---- Counters on one record ----

struct CounterCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits,
  // without spaces.
  const char* name;
  std::vector<std::string> before;  // values of the field; empty: absent
  std::int32_t delta;
  std::string after;  // the one value left; empty: absent
};

class CounterAddCase : public ::testing::TestWithParam<CounterCase> {};

// The counter stands between two other fields, and both are checked afterwards: a change may
// neither drop nor alter its neighbours. With {"2", "7"} and delta 1 the first value gives 3 and
// the second one goes away.
TEST_P(CounterAddCase, KeepsOnePositiveValueOrNone) {
  const CounterCase& c = GetParam();
  TQzBase r;
  r.FieldAdd(kK, "1");
  for (auto& v : c.before) r.FieldAdd(kBusy, v);
  r.FieldAdd(qztest::kN, "x");
  CounterAdd(r, kBusy, c.delta);
  if (c.after.empty()) {
    // FieldCount tells an absent field from one that is present but empty; FieldGet with "" as its
    // default would give the same answer for both.
    EXPECT_EQ(r.FieldCount(kBusy), 0);
  } else {
    EXPECT_EQ(r.FieldCount(kBusy), 1);
    EXPECT_EQ(r.FieldGet(kBusy, ""), c.after);
  }
  EXPECT_EQ(r.FieldGet(kK, ""), "1");
  EXPECT_EQ(r.FieldGet(qztest::kN, ""), "x");
}

// Text is read by its leading digits: "3x" plus 1 gives 4, and "abc" counts as 0, so plus 2 gives
// 2. Both ends are held: 2 minus 5 stops at 0, which removes the field, and 2147483647 plus 1
// stays as it is instead of wrapping round to a negative value.
INSTANTIATE_TEST_SUITE_P(
    Counters, CounterAddCase,
    ::testing::Values(
        CounterCase{"ReleaseOfAbsentStaysAbsent", {}, -1, ""}, CounterCase{"ReleaseOfOneRemoves", {"1"}, -1, ""},
        CounterCase{"ClaimOfTwoGivesThree", {"2"}, 1, "3"}, CounterCase{"FirstClaim", {}, 1, "1"},
        CounterCase{"LargeReleaseClampsAtZero", {"2"}, -5, ""}, CounterCase{"ZeroDeltaKeeps", {"4"}, 0, "4"},
        CounterCase{"ZeroDeltaOnAbsent", {}, 0, ""}, CounterCase{"NoDigitsCountAsZero", {"abc"}, -1, ""},
        CounterCase{"NoDigitsThenClaim", {"abc"}, 2, "2"}, CounterCase{"DigitsThenText", {"3x"}, 1, "4"},
        CounterCase{"StoredZeroReleased", {"0"}, -1, ""}, CounterCase{"OnlyFirstValueCounts", {"2", "7"}, 1, "3"},
        CounterCase{"TopStaysAtLargest", {"2147483647"}, 1, "2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// Locks are counted, not just set: two acquires need two releases before EditGet turns false. The
// third release finds no field and must not leave a negative count that would swallow the next
// acquire.
TEST(Counters, GettersAndLocks) {
  TQzBase r;
  r.FieldAdd(kK, "1");
  EXPECT_FALSE(ClaimGet(r));
  EXPECT_FALSE(EditGet(r));
  EXPECT_FALSE(BusyGet(r));
  EditAcquire(r);
  EditAcquire(r);
  EXPECT_EQ(r.FieldGet(kEdit, ""), "2");
  EXPECT_TRUE(EditGet(r));
  EditRelease(r);
  EditRelease(r);
  EditRelease(r);
  EXPECT_FALSE(EditGet(r));
  EXPECT_EQ(r.FieldCount(kEdit), 0);
  r.FieldAdd(kBusy, "1");
  r.FieldAdd(kClaim, "5");
  EXPECT_TRUE(BusyGet(r));
  EXPECT_TRUE(ClaimGet(r));
  BusyRelease(r);
  EXPECT_FALSE(BusyGet(r));
  // Releasing the busy counter leaves the claim counter of the same record alone.
  EXPECT_EQ(CounterValue(r, kClaim), 5);
}

// ---- Collector ----

class BCnt : public ::testing::Test {
 protected:
  void SetUp() override {
    // A question or a file lock that waits for ever would hang the run; the alarm signal ends the
    // process after 60 seconds instead. TearDown calls it off, so the time does not run on into
    // the next test.
    alarm(60);
    main = dir / "Main.QzB";
    other = dir / "Other.QzB";
  }
  void TearDown() override { alarm(0); }

  // К 1..n, record 12 with В 2; records 1 to n for the other file too.
  void MakeFiles(int n = 14) {
    // Both files get the same keys, so a change that went to the wrong file would find a record
    // there and show up in the values.
    std::vector<Fields> recs;
    for (int i = 1; i <= n; ++i) {
      Fields f{{kK, std::to_string(i)}};
      if (i == 12) f.push_back({kClaim, "2"});
      recs.push_back(f);
    }
    qztest::MakeCoded(main, recs);
    qztest::MakeCoded(other, recs);
    clock.Tick();
  }

  // Declared first and therefore destroyed last, after the members that may still be using files
  // in it.
  qztest::TempDir dir;
  qztest::TestClock clock;  // every change gets a stamp of its own
  plat::ui::HeadlessScope ui;
  std::string main, other;
};

// Entries are merged by file, key field and key value. A claim of 1 followed by -1 sums to 0 and
// leaves no entry at all, so Apply has nothing to do and succeeds.
TEST_F(BCnt, AddMergesOneEntryPerRecordAndDropsWhatCancelsOut) {
  TQzBCnt c;
  c.Add("Main", kK, "5", 1, 0);
  c.Add("Main", kK, "5", -1, 0);
  EXPECT_EQ(c.PendingCount(), 0);
  EXPECT_TRUE(c.Empty());
  // nothing is opened: the file does not even exist, and no message is shown
  EXPECT_TRUE(c.Apply());

  c.Add("Main", kK, "5", 1, 0);
  c.Add("Main", kK, "6", 0, 1);
  // Joins the first entry although another was added in between: claim 1 + 2 = 3, busy 0 - 1 = -1.
  // The same key in "Other" makes an entry of its own, which gives three.
  c.Add("Main", kK, "5", 2, -1);
  c.Add("Other", kK, "5", 1, 0);
  ASSERT_EQ(c.PendingCount(), 3);
  // Entries stand in the order of their first Add and hold indexes into the Files and KeyValues
  // lists instead of texts. The value "5" is listed once, though entries of two files use it.
  const TQzBCntEntry* e = c.Head->Next;
  EXPECT_EQ(c.Files[std::size_t(e->FileIndex)], "Main");
  EXPECT_EQ(c.KeyValues[std::size_t(e->KeyValueIndex)], "5");
  EXPECT_EQ(e->ClaimDelta, 3);
  EXPECT_EQ(e->BusyDelta, -1);
  EXPECT_EQ(c.KeyValues[std::size_t(e->Next->KeyValueIndex)], "6");
  EXPECT_EQ(c.Files[std::size_t(e->Next->Next->FileIndex)], "Other");

  // empty texts and changes of nothing are not taken
  c.Add("", kK, "1", 1, 1);
  c.Add("Main", "", "1", 1, 1);
  c.Add("Main", kK, "", 1, 1);
  c.Add("Main", kK, "7", 0, 0);
  // A refused Add must not leave its texts behind either: neither "1" nor "7" appears in
  // KeyValues.
  EXPECT_EQ(c.PendingCount(), 3);
  EXPECT_EQ(c.Files, (std::vector<std::string>{"Main", "Other"}));
  EXPECT_EQ(c.KeyValues, (std::vector<std::string>{"5", "6"}));

  c.Clear();
  EXPECT_TRUE(c.Empty());
  EXPECT_EQ(c.Files.size(), 2u);  // the lists stay
}

// The index route has to do all the work here. Record 12 starts with a claim of 2 and ends with 3,
// and the index must still count as current after the records have changed.
TEST_F(BCnt, AppliesThroughACurrentIndexAndKeepsItCurrent) {
  MakeFiles();
  qztest::MakeIndex(main);
  ASSERT_TRUE(qztest::IndexCurrent(main));
  qztest::LogCapture log(dir / "log", 20);
  MsgScript msgs(ui);
  TQzBCnt c;
  c.Add(main, kK, "12", 1, 0);
  c.Add(main, kK, "3", 0, 2);
  c.Add(main, kK, "4", -1, -1);  // nothing to release: stays absent
  EXPECT_TRUE(c.Apply());
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(ValuesOf(main, "12", kClaim), "3");
  EXPECT_EQ(ValuesOf(main, "3", kBusy), "2");
  EXPECT_EQ(ValuesOf(main, "3", kClaim), "");
  EXPECT_EQ(ValuesOf(main, "4", kClaim), "");
  EXPECT_EQ(ValuesOf(main, "4", kBusy), "");
  EXPECT_TRUE(qztest::IndexCurrent(main));
  // Three entries, three updates: the one for record 4 counts as done too, although its counters
  // were absent and stay so. No line of the scan may appear, since nothing was left for it.
  EXPECT_EQ(log.Count(std::string("QzBCnt: ИФ Update=OK"_cp)), 3);
  EXPECT_EQ(log.Count(std::string("QzBCnt: БД Update=OK"_cp)), 0);
  EXPECT_EQ(log.Count(std::string("QzBCnt: ИФ p^=(К)=\"12\" Claim=1 Busy=0"_cp)), 1);
  EXPECT_EQ(log.Count("QzBCnt: Execute..."), 1);
  EXPECT_EQ(log.Count("QzBCnt: Execute Standard"), 1);
  EXPECT_EQ(log.Count("QzBCnt: Execute Done"), 1);
}

TEST_F(BCnt, WithoutIndexTheScanDoesTheWork) {
  MakeFiles();
  qztest::LogCapture log(dir / "log", 20);
  MsgScript msgs(ui);
  TQzBCnt c;
  // The claim goes 2 - 2 = 0, so its field disappears, while the busy counter starts at 1: one
  // entry changes both counters of a record.
  c.Add(main, kK, "12", -2, 1);
  c.Add(main, kK, "14", 1, 0);
  EXPECT_TRUE(c.Apply());
  EXPECT_EQ(ValuesOf(main, "12", kClaim), "");
  EXPECT_EQ(ValuesOf(main, "12", kBusy), "1");
  EXPECT_EQ(ValuesOf(main, "14", kClaim), "1");
  EXPECT_EQ(log.Count(std::string("QzBCnt: БД Update=OK"_cp)), 2);
  EXPECT_EQ(log.Count(std::string("QzBCnt: ИФ Update=OK"_cp)), 0);
  // Apply does not build an index for a file that had none.
  EXPECT_FALSE(qztest::IndexCurrent(main));
}

TEST_F(BCnt, IndexEntryOnAnotherRecordFallsThroughToTheScan) {
  MakeFiles();
  qztest::MakeIndex(main);
  {
    // the entry of 12 now names the block of 11, the stamp still current
    TQzIndUs i;
    i.SetBaseName(main);
    ASSERT_TRUE(i.IndxOpen());
    ASSERT_TRUE(i.IndxLoad());
    const int n12 = i.EntryFind(kK, "12");
    const int n11 = i.EntryFind(kK, "11");
    ASSERT_GE(n12, 0);
    i.EntryIntSet(n12, 0, i.Entry(n11).Ints[0]);
    ASSERT_TRUE(i.IndxSave());
    ASSERT_TRUE(i.IndxClose());
  }
  // The altered index must still pass as current. If it did not, Apply would go straight to the
  // scan and the wrong entry would never be tried.
  ASSERT_TRUE(qztest::IndexCurrent(main));
  qztest::LogCapture log(dir / "log", 20);
  MsgScript msgs(ui);
  TQzBCnt c;
  c.Add(main, kK, "12", 1, 0);
  EXPECT_TRUE(c.Apply());
  EXPECT_EQ(ValuesOf(main, "12", kClaim), "3");
  // Record 11 is the one the index led to. It stays unchanged because a record's own key has to
  // match before its counters are touched; the scan then finds record 12 and raises its claim from
  // 2 to 3.
  EXPECT_EQ(ValuesOf(main, "11", kClaim), "");
  EXPECT_EQ(log.Count(std::string("QzBCnt: ИФ vlist=p"_cp)), 1);
  EXPECT_EQ(log.Count(std::string("QzBCnt: БД Update=OK"_cp)), 1);
}

// The index is made first, then record 2 is changed through a plain TQzBase that knows nothing of
// it. Using that index could lead to the wrong place in the file, so the scan has to find record
// 5.
TEST_F(BCnt, StaleIndexIsNotUsed) {
  MakeFiles();
  qztest::MakeIndex(main);
  clock.Tick();
  {
    // a change made without the index leaves it behind
    TQzBase b;
    b.Assign(main);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(2));
    ASSERT_TRUE(b.RecordEdit());
    b.FieldSet(qztest::kN, "x");
    ASSERT_TRUE(b.RecordPost());
    ASSERT_TRUE(b.BaseClose());
  }
  ASSERT_FALSE(qztest::IndexCurrent(main));
  qztest::LogCapture log(dir / "log", 20);
  MsgScript msgs(ui);
  TQzBCnt c;
  c.Add(main, kK, "5", 0, 1);
  EXPECT_TRUE(c.Apply());
  EXPECT_EQ(ValuesOf(main, "5", kBusy), "1");
  // The stale index is turned down before it is loaded, not after a failed look-up in it.
  EXPECT_EQ(log.Count(std::string("QzBCnt: ИФ загружен"_cp)), 0);
  EXPECT_EQ(log.Count(std::string("QzBCnt: БД Update=OK"_cp)), 1);
  EXPECT_FALSE(qztest::IndexCurrent(main));  // not rebuilt
}

TEST_F(BCnt, ScanSkipsTheHeaderRecord) {
  MakeFiles();
  MsgScript msgs(ui);
  // Answers are used up in the order of the messages: "" for the report on the one entry, then
  // kCancel for the closing text.
  msgs.Then("").Then(kCancel);
  TQzBCnt c;
  // the header record's К is "Код": not a record the scan looks at
  c.Add(main, kK, std::string("Код"_cp), 1, 0);
  EXPECT_FALSE(c.Apply());
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].title, std::string("Нет карточки!"_cp));
}

// One missing record does not hold up the others: the claim on record 2 is written even though
// Apply returns false. The missing key comes first on purpose, so that stopping at it would be
// noticed.
TEST_F(BCnt, UnknownKeyIsReportedMissingAndChangesNothing) {
  MakeFiles();
  MsgScript msgs(ui);
  msgs.Then("").Then(kCancel);
  TQzBCnt c;
  c.Add(main, kK, "99", 1, 0);
  c.Add(main, kK, "2", 1, 0);
  EXPECT_FALSE(c.Apply());
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].title, std::string("Нет карточки!"_cp));
  EXPECT_EQ(msgs.shown[0].text, kK + ":99\r" + main);
  EXPECT_EQ(msgs.shown[0].buttons, std::vector<std::string>{""});
  EXPECT_EQ(msgs.shown[1].title, kAttention);
  EXPECT_EQ(msgs.shown[1].text, std::string(TQzBCnt::kMissingText));
  // Only kCancel is offered here, unlike the text for failed entries, which offers kRetry as well.
  EXPECT_EQ(msgs.shown[1].buttons, std::vector<std::string>{kCancel});
  EXPECT_EQ(ValuesOf(main, "2", kClaim), "1");
  // the missing entry stays pending with its deltas cleared
  ASSERT_EQ(c.PendingCount(), 1);
  EXPECT_EQ(c.Head->Next->ClaimDelta, 0);
  EXPECT_EQ(c.Head->Next->BusyDelta, 0);
  // MissingReport shows a message for the entry and so needs an answer ready. FailedReport counts
  // 0 and shows nothing, which keeps the total at three.
  msgs.Then("");
  EXPECT_EQ(c.MissingReport(), 1);
  EXPECT_EQ(c.FailedReport(), 0);
  EXPECT_EQ(msgs.shown.size(), 3u);
}

TEST_F(BCnt, FileThatCannotBeOpenedIsReportedAndRetried) {
  MakeFiles();
  MsgScript msgs(ui);
  qztest::OtherProgram holder(main);
  ASSERT_TRUE(holder.holding());
  // The file is opened once per pass for both entries, so there are two waits and not four. Each
  // entry then gets its own report. The last answer frees the file before Apply starts its second
  // round, which can then succeed.
  msgs.Then(kCancel)  // the open of pass 1 waits: given up
      .Then(kCancel)  // the open of pass 2 waits: given up
      .Then("")       // "Ошибка!" of the first entry
      .Then("")       // ... of the second
      .Then(kRetry, [&] { holder.Release(); });
  TQzBCnt c;
  c.Add(main, kK, "3", 1, 0);
  c.Add(main, kK, "4", 0, 1);
  EXPECT_TRUE(c.Apply());
  ASSERT_EQ(msgs.shown.size(), 5u);
  EXPECT_EQ(msgs.shown[0].title, std::string("QzBase - Сообщение"_cp));
  EXPECT_EQ(msgs.shown[2].title, std::string("Ошибка!"_cp));
  EXPECT_EQ(msgs.shown[2].text, kK + ":3\r" + main);
  EXPECT_EQ(msgs.shown[3].text, kK + ":4\r" + main);
  EXPECT_EQ(msgs.shown[4].title, kAttention);
  EXPECT_EQ(msgs.shown[4].text, std::string(TQzBCnt::kErrorText));
  EXPECT_EQ(msgs.shown[4].buttons, (std::vector<std::string>{kRetry, kCancel}));
  // Exactly 1: the failed round must not have applied anything that the second one adds again.
  EXPECT_EQ(ValuesOf(main, "3", kClaim), "1");
  EXPECT_EQ(ValuesOf(main, "4", kBusy), "1");
  EXPECT_TRUE(c.Empty());
}

// A file that does not exist fails without the waiting question of a held one, so the first
// message is already the report on the entry.
TEST_F(BCnt, GivingUpLeavesTheFailedEntriesAndTheCounters) {
  MsgScript msgs(ui);
  msgs.Then("").Then(kCancel);
  TQzBCnt c;
  c.Add(dir / "Missing.QzB", kK, "3", 1, 0);
  EXPECT_FALSE(c.Apply());
  ASSERT_EQ(msgs.shown.size(), 2u);  // no missing text after giving up on failed ones
  EXPECT_EQ(msgs.shown[0].title, std::string("Ошибка!"_cp));
  EXPECT_EQ(msgs.shown[1].text, std::string(TQzBCnt::kErrorText));
  ASSERT_EQ(c.PendingCount(), 1);
  // A failed entry keeps its delta, so the change is not lost and can be applied later. An entry
  // whose record is missing has its deltas cleared instead.
  EXPECT_EQ(c.Head->Next->ClaimDelta, 1);
  // Trying to open the file must not create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "Missing.QzB"));
}

TEST_F(BCnt, FilesAreAppliedOneAfterTheOtherWithThePumpBetween) {
  MakeFiles();
  MsgScript msgs(ui);
  std::vector<std::string> seen;
  // Reads both files from disk at every pump, so each element shows which changes had been written
  // by then, as "main|other".
  ui->OnPump = [&] { seen.push_back(ValuesOf(main, "1", kClaim) + "|" + ValuesOf(other, "1", kClaim)); };
  TQzBCnt c;
  c.Add(main, kK, "1", 1, 0);
  c.Add(other, kK, "1", 1, 0);
  // Goes back to the first file after an entry for the second, to check that the entry is not left
  // out when the work is done file by file.
  c.Add(main, kK, "2", 1, 0);
  EXPECT_TRUE(c.Apply());
  // The callback holds a reference to the local list, while ui outlives this test body; it has to
  // go before the list does.
  ui->OnPump = nullptr;
  ASSERT_GE(seen.size(), 2u);
  // no index: pass 1 changes nothing; the scan does main, pumps, then other
  EXPECT_EQ(seen[0], "|");
  EXPECT_EQ(seen[1], "|");
  EXPECT_EQ(seen[2], "1|");
  EXPECT_EQ(seen[3], "1|1");
  EXPECT_EQ(ValuesOf(main, "2", kClaim), "1");
}

// Only main has an index, so the same deltas go through both routes: the index for main, the scan
// for other. Claim 2 - 5 stops at 0 and removes the field, and releasing more than was held still
// counts as success.
TEST_F(BCnt, CountersNeverGoBelowZero) {
  MakeFiles();
  qztest::MakeIndex(main);
  MsgScript msgs(ui);
  TQzBCnt c;
  c.Add(main, kK, "12", -5, -3);
  c.Add(other, kK, "12", -5, -3);
  c.Add(main, kK, "1", -1, -1);
  EXPECT_TRUE(c.Apply());
  for (const auto& f : {main, other}) {
    EXPECT_EQ(ValuesOf(f, "12", kClaim), "");
    EXPECT_EQ(ValuesOf(f, "12", kBusy), "");
  }
  EXPECT_EQ(ValuesOf(main, "1", kClaim), "");
  // a later claim starts again from nothing
  c.Add(main, kK, "12", 1, 0);
  EXPECT_TRUE(c.Apply());
  // Had the surplus release been remembered as 2 - 5 = -3, this claim would give -2 instead of 1.
  EXPECT_EQ(ValuesOf(main, "12", kClaim), "1");
}

// The value "1" stands under both key fields, in different records. The entries for it must
// neither be merged nor land on the other's record, so the field has to be compared along with the
// value.
TEST_F(BCnt, OtherKeyFieldsAreMatchedByTheirOwnField) {
  qztest::MakeCoded(main, {{{kK, "1"}}, {{std::string("Г"_cp), "1"}}, {{kK, "2"}, {std::string("Г"_cp), "7"}}});
  MsgScript msgs(ui);
  TQzBCnt c;
  c.Add(main, std::string("Г"_cp), "1", 1, 0);
  c.Add(main, std::string("Г"_cp), "7", 0, 1);
  c.Add(main, kK, "1", 0, 1);
  EXPECT_TRUE(c.Apply());
  auto recs = qztest::Records(main);
  ASSERT_EQ(recs.size(), 3u);
  // Whole records are compared, which also shows that a new counter is put behind the existing
  // fields and that no other field is added.
  EXPECT_EQ(recs[0], (Fields{{kK, "1"}, {kBusy, "1"}}));
  EXPECT_EQ(recs[1], (Fields{{std::string("Г"_cp), "1"}, {kClaim, "1"}}));
  EXPECT_EQ(recs[2], (Fields{{kK, "2"}, {std::string("Г"_cp), "7"}, {kBusy, "1"}}));
}

TEST_F(BCnt, NothingIsLoggedBelowItsLevel) {
  MakeFiles();
  // One below the level of the collector's lines, which the other tests capture at 20. The work
  // itself must go on as usual with logging off.
  qztest::LogCapture log(dir / "log", 19);
  MsgScript msgs(ui);
  TQzBCnt c;
  c.Add(main, kK, "1", 1, 0);
  EXPECT_TRUE(c.Apply());
  EXPECT_EQ(log.Count("QzBCnt"), 0);
}

}  // namespace
