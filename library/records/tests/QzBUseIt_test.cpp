// The record-use class of coded records: its header record, nouns, refusal
// message, access code, new free codes, look-ups through the cache or the
// file, the write of one field by code, and the count of records.
#include "library/records/QzBUseIt.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "library/records/QzKey.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/other_program.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Fields;
using qztest::kBusy;
using qztest::kClaim;
using qztest::kEdit;
using qztest::kK;
using qztest::kN;
using qztest::MsgScript;
using qztest::U;

const std::string kG(S("Г"_cp));
const std::string kCh(S("Ч"_cp));
const std::string kHeaderCode(S("Код"_cp));

// The base fixture: a record file path in a directory of its own, one object under test, and a
// script that answers the messages it shows. A derived fixture that overrides SetUp has to call
// this one first, because the file name is set here.
class UseIt : public ::testing::Test {
 protected:
  void SetUp() override {
    // SIGALRM ends the process after 60 seconds, so a look-up stuck on a held file or an
    // unanswered question cannot hang the run. TearDown cancels it with alarm(0), and each test
    // starts the count anew.
    alarm(60);
    path = dir / "Use.QzB";
    use.SetFileName(path);
  }
  void TearDown() override {
    alarm(0);
    // The build setting outlives the test object, and one test switches it to NoCodesExtra.
    // Putting Full back here works even when that test stops early at a failed ASSERT, since
    // TearDown still runs then.
    QzBuildSet(BuildWith(&QzBuild::useIt, TQzBUseItBuild::Full));
  }

  // The file made by the class, then these records appended.
  void Make(const std::vector<Fields>& records) {
    // BasePrepare writes the header record, so the given records follow it in the file. A failed
    // ASSERT here leaves just this helper; the calling test goes on.
    ASSERT_TRUE(use.BasePrepare(false, false, false));
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    for (const auto& r : records) qztest::AppendRecord(b, r);
    ASSERT_TRUE(b.BaseClose());
    clock.Tick();
  }
  // Changes a record of the file the way another program would.
  void Change(const std::string& code, const std::function<void(TQzBase&)>& change) {
    clock.Tick();
    qztest::ChangeRecord(path, kK, code, change);
    clock.Tick();
  }
  // The text starts as "old", so an empty result shows that CodeNew cleared it and did not merely
  // leave it alone. The checks are EXPECT because ASSERT returns without a value and does not
  // compile in a function that returns one.
  std::string CodeNewNow() {
    TQzBase b;
    b.Assign(path);
    EXPECT_TRUE(b.BaseOpen());
    std::string code = "old";
    use.CodeNew(0, b, code);
    EXPECT_TRUE(b.BaseClose());
    return code;
  }

  qztest::TempDir dir;
  qztest::TestClock clock;
  plat::ui::HeadlessScope ui;
  // Built from ui, so it must stay declared after it: members are constructed in the order of
  // declaration and destroyed in reverse.
  MsgScript msgs{ui};
  TQzBUseIt use;
  std::string path;
};

// ---- Header, nouns, code of a record ----

class UseWithName : public TQzBUseIt {
 public:
  // The base class fills its own fields first. FieldSet appends when the code is not in the list
  // yet, so the extra field lands behind the counters; calling the base last would change the
  // order the header test expects.
  void HeaderFill(TQzBase& record, int n) override {
    TQzBUseIt::HeaderFill(record, n);
    if (n == 1) record.FieldSet(kN, S("Наименование"_cp));
  }
};

// Reads the bytes back with the tests' own reader, not with TQzBase, and compares the fields in
// order. A field that is right but in another place fails the test.
TEST_F(UseIt, HeaderRecordDescribesTheCodeAndTheCountersBeforeTheClassFields) {
  UseWithName named;
  named.SetFileName(path);
  ASSERT_TRUE(named.BasePrepare(false, false, false));
  auto raw = qztest::RawRead(qztest::ReadAll(path));
  ASSERT_EQ(raw.records.size(), 1u);
  EXPECT_EQ(raw.records[0].fields, (Fields{{kK, kHeaderCode},
                                           {kClaim, S("Востребованность"_cp)},
                                           {kEdit, S("Исправление"_cp)},
                                           {kBusy, S("Занятость"_cp)},
                                           {kN, S("Наименование"_cp)}}));
}

// Numbers 0 to 5 give the six singular forms and 256 + n gives the plural of form n: 3 is
// "карточку", 259 = 256 + 3 is "карточки". The numbers just outside both ranges (-1, 6, 255, 262)
// and the next multiple, 512, must give an empty text.
TEST_F(UseIt, NounInEveryCase) {
  const std::vector<std::pair<int, std::string>> cases = {{0, S("карточка"_cp)},
                                                          {1, S("карточки"_cp)},
                                                          {2, S("карточке"_cp)},
                                                          {3, S("карточку"_cp)},
                                                          {4, S("карточкой"_cp)},
                                                          {5, S("карточке"_cp)},
                                                          {256, S("карточки"_cp)},
                                                          {257, S("карточек"_cp)},
                                                          {258, S("карточкам"_cp)},
                                                          {259, S("карточки"_cp)},
                                                          {260, S("карточками"_cp)},
                                                          {261, S("карточках"_cp)},
                                                          {6, ""},
                                                          {-1, ""},
                                                          {255, ""},
                                                          {262, ""},
                                                          {512, ""}};
  for (const auto& [c, text] : cases) EXPECT_EQ(use.Noun(0, c), text) << c;
  EXPECT_EQ(use.NounCapital(0, 0), S("Карточка"_cp));
  EXPECT_EQ(use.CodeField(0), kK);
}

// A record without its code field still gets a text to show to the user, so callers need no check
// for an empty one. As soon as the field is there, its value is returned as it stands.
TEST_F(UseIt, CodeOfARecordWithoutCode) {
  TQzBase r;
  r.FieldAdd(kN, "x");
  EXPECT_EQ(use.CodeOfText(0, r), S("Ну, в общем, вот эта вот :-)"_cp));
  r.FieldAdd(kK, "12");
  EXPECT_EQ(use.CodeOfText(0, r), "12");
}

// ---- Access code and refusal ----

TEST_F(UseIt, AccessCodeSetsLengthAndEmptiness) {
  // The result tells whether the access code is empty, not whether the call succeeded: false for
  // "70", true for "". With "70" set, "701" begins with it and passes, "71" differs in the second
  // character, and "7" is refused for being shorter than the prefix.
  EXPECT_FALSE(use.CodePrefixSet("70"));
  EXPECT_EQ(use.CodePrefix, "70");
  EXPECT_EQ(use.CodePrefixLength, 2);
  EXPECT_FALSE(use.CodePrefixEmpty);
  EXPECT_FALSE(use.CodeRefused("701"));
  EXPECT_TRUE(use.CodeRefused("71"));
  EXPECT_TRUE(use.CodeRefused("7"));
  EXPECT_TRUE(use.CodePrefixSet(""));
  EXPECT_TRUE(use.CodePrefixEmpty);
  EXPECT_EQ(use.CodePrefixLength, 0);
  EXPECT_FALSE(use.CodeRefused("71"));
  // other prefixes accepted beside a prefix of its own
  use.CodePrefixSet("70");
  // Has to follow CodePrefixSet, which sets this flag from the text and has just made it false.
  // With the flag true, the prefix 70 refuses neither 71 nor a blank.
  use.CodePrefixEmpty = true;
  EXPECT_FALSE(use.CodeRefused("71"));
  EXPECT_FALSE(use.CodeRefused(" "));
}

// The action number picks the opening words, and the rest of the message is the same for each.
// Action 9 has no words of its own, so the bare noun stands there.
TEST_F(UseIt, RefusalNamesTheActionTheAccessCodeAndTheCode) {
  use.CodePrefixSet("7");
  const std::string tail = std::string(
      " невозможно!\r\rОбратитесь к обслуживающему персоналу.\rКод доступа: (7)\rКод карточки: (12)\r"_cp);
  const std::vector<std::pair<int, std::string>> cases = {
      {0, S("\rДействие над карточкой"_cp) + tail},   {1, S("\rДобавление карточки"_cp) + tail},
      {2, S("\rИсправление карточки"_cp) + tail},     {3, S("\rУдаление карточки"_cp) + tail},
      {4, S("\rРазблокирование карточки"_cp) + tail}, {9, S("\rкарточки"_cp) + tail}};
  for (const auto& [action, text] : cases) {
    // The answer is queued before the call because the message is shown and answered inside
    // DoActionRefused.
    msgs.Then(S("Отмена"_cp));
    use.DoActionRefused(0, "12", action);
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().title, S("Внимание!"_cp));
    EXPECT_EQ(msgs.shown.back().text, text) << action << ": " << U(msgs.shown.back().text);
    EXPECT_EQ(msgs.shown.back().buttons, std::vector<std::string>{S("Отмена"_cp)});
  }
}

// With a handler set, the handler gets the refusal and no message appears. That is why no answer
// is queued here.
TEST_F(UseIt, RefusalEventReplacesTheMessage) {
  TQzBUseIt* seen = nullptr;
  int seenAction = -1;
  std::string seenCode;
  use.OnActionRefused = [&](TQzBUseIt& sender, int kind, const std::string& code, int action) {
    seen = &sender;
    // Packs both numbers into one so that swapped arguments show: action 3 and kind 1 give 3 * 10
    // + 1 = 31, the other way round they would give 13.
    seenAction = action * 10 + kind;
    seenCode = code;
  };
  use.DoActionRefused(1, "55", 3);
  EXPECT_EQ(seen, &use);
  EXPECT_EQ(seenAction, 31);
  EXPECT_EQ(seenCode, "55");
  EXPECT_TRUE(msgs.shown.empty());
}

// ---- New codes ----

struct CodeNewCase {
  const char* name;
  std::string prefix;
  // The lengths count the characters after the prefix. With prefix "9", lengths 1 to 1 and
  // characters '0' to '1', the candidates are 90 and 91, and when both are used nothing is free.
  int minLen, maxLen;
  char minChar, maxChar;
  std::vector<std::string> codes;
  // Empty when each code within the bounds is taken.
  std::string expected;
};

class CodeNewTable : public UseIt, public ::testing::WithParamInterface<CodeNewCase> {};

// Writes the case's codes to a real file and asks for a new one. The expected value fixes the
// search order; the loop at the end checks separately that the code given is not in use.
TEST_P(CodeNewTable, GivesAFreeCode) {
  const auto& c = GetParam();
  use.CodePrefixSet(c.prefix);
  use.CodeMinLength = std::uint8_t(c.minLen);
  use.CodeMaxLength = std::uint8_t(c.maxLen);
  use.CodeMinChar = c.minChar;
  use.CodeMaxChar = c.maxChar;
  std::vector<Fields> recs;
  for (const auto& code : c.codes) recs.push_back({{kK, code}, {kN, "x"}});
  // A record that lacks the code field must neither stop the search nor take up a code.
  recs.push_back({{kN, "without code"}});
  Make(recs);
  const std::string code = CodeNewNow();
  EXPECT_EQ(code, c.expected);
  if (!code.empty()) {
    for (const auto& existing : c.codes) EXPECT_NE(code, existing);
  }
}

// Both ends are included: Range(0, 8) gives the nine codes "0" to "8".
std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// The cases show shorter codes tried before longer ones, each length from the lowest character up.
// With 0 to 9 used, the next candidate is "00". With prefix 7 and the codes 70, 71, 5, 72 and 7,
// the code 5 lies outside the prefix and 7 has nothing after it, so 70, 71 and 72 count and 73 is
// the first free one.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeNewTable,
    ::testing::Values(CodeNewCase{"EmptyFile", "", 1, 32, '0', '9', {}, "0"},
                      CodeNewCase{"AfterTheUsedOnes", "", 1, 32, '0', '9', Range(0, 8), "9"},
                      CodeNewCase{"Gap", "", 1, 32, '0', '9', {"0", "1", "3"}, "2"},
                      CodeNewCase{"AllOneDigitUsed", "", 1, 32, '0', '9', Range(0, 9), "00"},
                      CodeNewCase{"WithPrefix", "7", 1, 32, '0', '9', {"70", "71", "5", "72", "7"}, "73"},
                      CodeNewCase{"OtherCodesDoNotCount", "7", 1, 32, '0', '9', {"0", "1", "2"}, "70"},
                      CodeNewCase{"LettersOutsideTheBounds", "", 1, 32, '0', '9', {"AB", "0"}, "1"},
                      CodeNewCase{"LettersInsideTheBounds", "", 1, 32, 'A', 'Z', {"A", "B"}, "C"},
                      CodeNewCase{"NothingFree", "", 1, 1, '0', '1', {"0", "1"}, ""},
                      CodeNewCase{"NothingFreeWithPrefix", "9", 1, 1, '0', '1', {"90", "91"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class UseWithExtra : public TQzBUseIt {
 public:
  // Marks "0" as taken although no record holds it, and counts its calls so that the test can tell
  // a hook that was skipped from one whose mark was ignored.
  void CodesExtra(TQzBUseIt& sender, int kind, TQzKey& set) override {
    ++calls;
    EXPECT_EQ(&sender, this);
    EXPECT_EQ(kind, 0);
    set.Add("0");
  }
  int calls = 0;
};

// The file holds the header record alone, so "0" is free as far as the file goes. The first
// result, "1", can therefore come only from the mark the hook set.
TEST_F(UseIt, CodesExtraMarksCodesInTheFullBuildOnly) {
  UseWithExtra extra;
  extra.SetFileName(path);
  ASSERT_TRUE(extra.BasePrepare(false, false, false));
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  std::string code;
  extra.CodeNew(0, b, code);
  EXPECT_EQ(code, "1");
  EXPECT_EQ(extra.calls, 1);
  // From here CodeNew does not call the hook: the code is "0" again and the call count stays at 1.
  // TearDown puts the full build back.
  QzBuildSet(BuildWith(&QzBuild::useIt, TQzBUseItBuild::NoCodesExtra));
  extra.CodeNew(0, b, code);
  EXPECT_EQ(code, "0");
  EXPECT_EQ(extra.calls, 1);
  ASSERT_TRUE(b.BaseClose());
}

class UseOfGroups : public TQzBUseIt {
 public:
  // Gives kind 1 a code field of its own and leaves the other kinds to the base class, so one file
  // can hold two independent sets of codes.
  std::string CodeField(int kind) override { return kind == 1 ? kG : TQzBUseIt::CodeField(kind); }
};

// Kind 0 sees 0 and 1 under kK and gives 2. Kind 1 sees only the 0 under kG and gives 1; had the
// kK codes counted there too, 1 would be taken.
TEST_F(UseIt, EachKindCountsItsOwnCodeField) {
  UseOfGroups groups;
  groups.SetFileName(path);
  Make({{{kK, "0"}}, {{kK, "1"}}, {{kG, "0"}}});
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  std::string code;
  groups.CodeNew(0, b, code);
  EXPECT_EQ(code, "2");
  groups.CodeNew(1, b, code);
  EXPECT_EQ(code, "1");
  // a file error that the user gave up on gives no code
  msgs.Then(S("Отмена"_cp));
  // The error is planted by hand, so no damaged file is needed. The code still holds "1" from the
  // call before, which makes the empty result below a real change.
  b.Error.Include(kQzErrTruncate);
  groups.CodeNew(0, b, code);
  EXPECT_EQ(code, "");
  EXPECT_EQ(msgs.shown.size(), 1u);
  // The test planted the error, so it also removes it before it expects the close to succeed.
  b.Error.Clear();
  ASSERT_TRUE(b.BaseClose());
}

// ---- Look-ups ----

// Each look-up with the cache on and off, with and without the file's index.
enum LookupMode { kUncached, kCached, kUncachedIndexed, kCachedIndexed };

// Runs the same look-ups in four set-ups and expects the same answers, so neither the cache nor
// the index may change what a caller sees. Where the cache does matter, as with a held file, the
// test works out the expectation from the parameter.
class Lookups : public UseIt, public ::testing::WithParamInterface<LookupMode> {
 protected:
  void SetUp() override {
    UseIt::SetUp();
    if (GetParam() == kUncached || GetParam() == kUncachedIndexed) use.CacheCount = 0;
    use.IndexUse = GetParam() == kUncachedIndexed || GetParam() == kCachedIndexed;
    // Each record serves an edge case: the first has kN twice, the second has no kCh, the third
    // has no code, and the last has kCh twice.
    Make({{{kK, "1"}, {kN, "a"}, {kN, "b"}, {kCh, "5"}},
          {{kK, "2"}, {kN, "c"}},
          {{kN, "z"}},
          {{kK, "3"}, {kN, "e"}, {kCh, "6"}, {kCh, "7"}}});
    // Comes after Make, since an index made before the records were appended would be stale and
    // the look-ups would pass it by.
    if (use.IndexUse) qztest::MakeIndex(path);
  }
};

TEST_P(Lookups, ByCode) {
  for (int round = 0; round < 2; ++round) {  // the second round may come from the cache
    EXPECT_TRUE(use.CodeExists(0, "2"));
    EXPECT_FALSE(use.CodeExists(0, "9"));
    EXPECT_FALSE(use.CodeExists(0, ""));
    std::string v = "keep";
    EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
    EXPECT_EQ(v, "a");
    // The result tells whether the record exists, not whether it has the field. Record 2 has no
    // kCh, so the call returns true and the text stays "keep"; a caller has to set its own default
    // first or use FieldOfCodeDef.
    v = "keep";
    EXPECT_TRUE(use.FieldOfCode(0, "2", kCh, v));
    EXPECT_EQ(v, "keep");
    EXPECT_FALSE(use.FieldOfCode(0, "9", kN, v));
    EXPECT_EQ(v, "keep");
    // This form writes the text in both cases, a missing field and a missing record; the result
    // still tells the two apart.
    EXPECT_TRUE(use.FieldOfCodeDef(0, "2", kCh, "d", v));
    EXPECT_EQ(v, "d");
    EXPECT_FALSE(use.FieldOfCodeDef(0, "9", kN, "e", v));
    EXPECT_EQ(v, "e");
    TQzBase r;
    // A leftover field in the target shows that RecordOfCode replaces the list and does not add to
    // it.
    r.FieldAdd(kN, "old");
    EXPECT_TRUE(use.RecordOfCode(0, "3", r));
    EXPECT_EQ(qztest::RawRead(qztest::ReadAll(path)).problems.size(), 0u);
    std::vector<std::pair<std::string, std::string>> got;
    for (auto* f = r.FieldsHead(); f; f = f->Next) got.emplace_back(f->Code, f->Value);
    EXPECT_EQ(got, (Fields{{kK, "3"}, {kN, "e"}, {kCh, "6"}, {kCh, "7"}}));
    // The values are appended to what the text already holds, each followed by the separator: "x;"
    // becomes "x;a;b;". When the code is not found, the text is left as it was.
    std::string list = "x;";
    EXPECT_TRUE(use.FieldListOfCode(0, "1", kN, ";", list));
    EXPECT_EQ(list, "x;a;b;");
    EXPECT_FALSE(use.FieldListOfCode(0, "9", kN, ";", list));
    EXPECT_EQ(list, "x;a;b;");
  }
}

// The look-up the other way round: from a field's value to the code of its record. Only the first
// occurrence of the field in a record is compared, so "b", the second kN of record 1, finds
// nothing, while RecordOfFields below does find it.
TEST_P(Lookups, ByFieldValue) {
  for (int round = 0; round < 2; ++round) {
    std::string code = "keep";
    EXPECT_TRUE(use.FieldOfField(0, kN, "c", code));
    EXPECT_EQ(code, "2");
    code = "keep";
    EXPECT_FALSE(use.FieldOfField(0, kN, "z", code));  // only a record without code has it
    EXPECT_FALSE(use.FieldOfField(0, kN, "b", code));  // not the first value
    EXPECT_FALSE(use.FieldOfField(0, kN, "", code));
    EXPECT_EQ(code, "keep");
    EXPECT_FALSE(use.FieldOfFieldDef(0, kN, "q", "def", code));
    EXPECT_EQ(code, "def");
    EXPECT_TRUE(use.FieldOfFieldDef(0, kCh, "6", "def", code));
    EXPECT_EQ(code, "3");
  }
}

// The first character of the text is the separator, here a tab or a semicolon, and after it field
// and value take turns. Record 3 fits both pairs of the first call, the second one through its
// second kCh value.
TEST_P(Lookups, ByPairs) {
  std::string code;
  EXPECT_TRUE(use.RecordOfFields(0, "\t" + kN + "\te\t" + kCh + "\t7", code));
  EXPECT_EQ(code, "3");
  EXPECT_TRUE(use.RecordOfFields(0, ";" + kN + ";b", code));  // any occurrence of the field
  EXPECT_EQ(code, "1");
  EXPECT_TRUE(use.RecordOfFields(0, "\t" + kN + "\tc", code));
  EXPECT_EQ(code, "2");
  code = "keep";
  EXPECT_FALSE(use.RecordOfFields(0, "\t" + kN + "\tz", code));
  EXPECT_FALSE(use.RecordOfFields(0, "\t" + kN, code));  // a missing value counts as empty
  EXPECT_EQ(code, "keep");
}

// The holder serves as a detector: opening a held file brings up a question, so an empty list of
// messages shows that the file was not touched.
TEST_P(Lookups, NoPairsOpensNoFile) {
  qztest::OtherProgram holder(path);
  ASSERT_TRUE(holder.holding());
  std::string code = "keep";
  EXPECT_FALSE(use.RecordOfFields(0, "\t", code));
  EXPECT_FALSE(use.RecordOfFields(0, "", code));
  EXPECT_EQ(code, "keep");
  EXPECT_TRUE(msgs.shown.empty());
}

// A look-up or a write must not create the file it misses. ItemCount gives -1 here, which keeps
// "no file" apart from a file with 0 records.
TEST_P(Lookups, MissingFileOrNameFindsNothingQuietly) {
  std::string v = "keep";
  TQzBUseIt none;
  EXPECT_FALSE(none.FieldOfCode(0, "1", kN, v));
  none.SetFileName(dir / "Missing.QzB");
  EXPECT_FALSE(none.FieldOfCode(0, "1", kN, v));
  EXPECT_FALSE(none.FieldOfField(0, kN, "a", v));
  EXPECT_FALSE(none.FieldSetOfCode(0, "1", kN, "q"));
  EXPECT_EQ(none.ItemCount(0), -1);
  EXPECT_EQ(v, "keep");
  EXPECT_FALSE(std::filesystem::exists(dir / "Missing.QzB"));
  EXPECT_TRUE(msgs.shown.empty());
}

// BaseChanged compares the file with the remembered stamp. After Clear it reports a change until a
// look-up stores the stamp anew; FieldListOfCode does not, FieldOfCode does.
TEST_P(Lookups, RememberTheStampExceptTheListOfValues) {
  use.Stamp.Clear();
  std::string list;
  EXPECT_TRUE(use.FieldListOfCode(0, "1", kN, ";", list));
  EXPECT_TRUE(use.BaseChanged());
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_FALSE(use.BaseChanged());
}

// With the cache on, the first look-up leaves a copy of record 1 in memory, and that copy must not
// answer once the file has changed. The second half does the same with the record removed, where
// the right answer is nothing at all.
TEST_P(Lookups, AnotherProgramsChangeIsSeenAtOnce) {
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "a");
  Change("1", [](TQzBase& b) { b.FieldSet(kN, "q"); });
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "q");
  std::string code;
  EXPECT_TRUE(use.FieldOfField(0, kN, "q", code));
  EXPECT_EQ(code, "1");
  Change("1", [](TQzBase& b) { b.FieldsClear(); });  // removed
  v = "keep";
  EXPECT_FALSE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "keep");
  EXPECT_FALSE(use.CodeExists(0, "1"));
  EXPECT_FALSE(use.FieldOfField(0, kN, "q", code));
}

// After look-ups that found the file unchanged, each change another process
// makes (the record rewritten in place, one removed, one added) is met by the
// very next look-up, by code and by field alike.
TEST_P(Lookups, AnotherProcessChangeAfterQuietLookUpsIsSeenAtOnce) {
  auto elsewhere = [&](const std::function<void()>& change) {
    clock.Tick();
    const pid_t pid = fork();
    if (pid == 0) {
      change();
      // _exit skips the destructors and exit handlers the child copied from the parent, which
      // would otherwise act on things the parent still uses. Failed checks in the child are not
      // seen by the parent, so the exit status carries them over.
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    clock.Tick();
  };
  // Repeats the look-up so that the later rounds run over a file already known to be unchanged;
  // the change that follows then has to break through that state. The ASSERTs leave only this
  // lambda, not the test.
  auto quiet = [&](const std::string& code, const std::string& want) {
    for (int round = 0; round < 3; ++round) {
      std::string v;
      ASSERT_TRUE(use.FieldOfCode(0, code, kN, v));
      ASSERT_EQ(v, want);
    }
  };
  std::string v, code;
  for (const char* value : {"p", "q", "r"}) {
    quiet("1", "a");
    elsewhere([&] { qztest::ChangeRecord(path, kK, "1", [&](TQzBase& b) { b.FieldSet(kN, value); }); });
    EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
    EXPECT_EQ(v, value);
    EXPECT_TRUE(use.FieldOfField(0, kN, value, code));
    EXPECT_EQ(code, "1");
    quiet("1", value);
    // Puts "a" back so that the next round starts from the same record, and makes a second change
    // to be noticed in each round.
    elsewhere([&] { qztest::ChangeRecord(path, kK, "1", [](TQzBase& b) { b.FieldSet(kN, "a"); }); });
    EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
    EXPECT_EQ(v, "a");
    // The value just replaced must find nothing, or a cached record would still be answering under
    // its old text.
    EXPECT_FALSE(use.FieldOfField(0, kN, value, code));
  }
  quiet("2", "c");
  elsewhere([&] { qztest::ChangeRecord(path, kK, "2", [](TQzBase& b) { b.FieldsClear(); }); });
  v = "keep";
  EXPECT_FALSE(use.FieldOfCode(0, "2", kN, v));
  EXPECT_EQ(v, "keep");
  EXPECT_FALSE(use.CodeExists(0, "2"));
  // Misses are repeated too: having found no code 4 three times must not hide the record added
  // next.
  for (int round = 0; round < 3; ++round) ASSERT_FALSE(use.CodeExists(0, "4"));
  elsewhere([&] {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    qztest::AppendRecord(b, {{kK, "4"}, {kN, "new"}});
    ASSERT_TRUE(b.BaseClose());
  });
  EXPECT_TRUE(use.CodeExists(0, "4"));
  EXPECT_TRUE(use.FieldOfCode(0, "4", kN, v));
  EXPECT_EQ(v, "new");
}

// Look-ups one after another over an unchanged file may take its stamp from
// what the system told of it. A holder of the file, its removal and another
// file put in its place meet the next look-up at once, as they met it when
// every look went to the file: the holder with the open's question (then the
// cache answers, or nothing), the removal with nothing found, the new file
// with its own records.
TEST_P(Lookups, HoldersAndChangesBetweenLookUpsAreMetAtOnce) {
  // Decides what the user gets after giving up on a held file: the cached copy when there is one,
  // otherwise nothing.
  const bool cached = GetParam() == kCached || GetParam() == kCachedIndexed;
  std::string v;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(use.FieldOfCode(0, "1", kN, v));
    ASSERT_EQ(v, "a");
  }
  {
    qztest::OtherProgram holder(path);
    ASSERT_TRUE(holder.holding());
    msgs.Then(S("Отмена"_cp));
    v = "keep";
    EXPECT_EQ(use.FieldOfCode(0, "1", kN, v), cached);
    EXPECT_EQ(v, cached ? "a" : "keep");
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.Done());
  }
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(use.FieldOfCode(0, "1", kN, v));
    ASSERT_EQ(v, "a");
  }
  // A missing file differs from a held one: here even the cached set-ups must answer with nothing,
  // and no question is asked.
  std::filesystem::remove(path);
  v = "keep";
  EXPECT_FALSE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_FALSE(use.CodeExists(0, "2"));
  EXPECT_EQ(v, "keep");
  clock.Tick();
  // The new file is built under another name and then renamed into place, so the path changes
  // files in one step. It has no record 2, so a leftover of the old file would show in the
  // CodeExists check.
  qztest::MakeRecordFile(dir / "New.QzB", {{{kK, kHeaderCode}}, {{kK, "1"}, {kN, "other"}}});
  std::filesystem::rename(dir / "New.QzB", path);
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "other");
  EXPECT_FALSE(use.CodeExists(0, "2"));
  clock.Tick();
  // This time the file is replaced while the one before it has just been looked up, without a gap.
  // "other" and "third" are equally long, so the length of the data gives no hint of the change.
  qztest::MakeRecordFile(dir / "New.QzB", {{{kK, kHeaderCode}}, {{kK, "1"}, {kN, "third"}}});
  std::filesystem::rename(dir / "New.QzB", path);
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "third");
  EXPECT_EQ(msgs.shown.size(), 1u);
}

// A stamp look asked again while one waits on its question (a list's timer,
// say) reads on its own and leaves the first one's answer whole.
TEST_F(UseIt, AStampLookAskedDuringAnothersQuestionReadsOnItsOwn) {
  Make({{{kK, "1"}, {kN, "a"}}});
  std::string v;
  for (int round = 0; round < 3; ++round) ASSERT_TRUE(use.FieldOfCode(0, "1", kN, v));
  ASSERT_FALSE(use.BaseChanged());
  // Starts as true, so the false expected below also proves that the inner look ran.
  bool inner = true;
  {
    qztest::OtherProgram holder(path);
    ASSERT_TRUE(holder.holding());
    // The outer look meets the held file and asks. While that question is open, the callback
    // starts a second look, whose own question takes the second answer. Both give up, both report
    // no change, and two messages have been shown.
    msgs.Then(S("Отмена"_cp), [&] { inner = use.BaseChanged(); }).Then(S("Отмена"_cp));
    EXPECT_FALSE(use.BaseChanged());
    EXPECT_FALSE(inner);
    EXPECT_EQ(msgs.shown.size(), 2u);
  }
  {
    // the inner look gives up; the holder lets go and another program changes
    // the file; the outer look, asked again, reads the new stamp
    qztest::OtherProgram holder(path);
    ASSERT_TRUE(holder.holding());
    msgs.Then(S("Повтор"_cp),
              [&] {
                // The order matters: the inner look has to run while the file is still held, and
                // the change can be made only after the release. The outer look then gets
                // "Повтор", reads the file again and reports the change. Two more messages make
                // four.
                inner = use.BaseChanged();
                holder.Release();
                Change("1", [](TQzBase& b) { b.FieldSet(kN, "q"); });
              })
        .Then(S("Отмена"_cp));
    EXPECT_TRUE(use.BaseChanged());
    EXPECT_FALSE(inner);
    EXPECT_EQ(msgs.shown.size(), 4u);
  }
  // Reads the changed record and remembers its stamp, after which BaseChanged is false again.
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "q");
  EXPECT_FALSE(use.BaseChanged());
  EXPECT_EQ(msgs.shown.size(), 4u);
}

// The names are picked by the enum's number, so their order must follow LookupMode. They hold
// letters only because GoogleTest accepts just letters, digits and underscores in a test name.
std::string LookupModeName(const ::testing::TestParamInfo<LookupMode>& info) {
  constexpr const char* kNames[] = {"Uncached", "Cached", "UncachedIndexed", "CachedIndexed"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(CacheOnAndOff, Lookups,
                         ::testing::Values(kUncached, kCached, kUncachedIndexed, kCachedIndexed), LookupModeName);

// ---- Look-ups by code through the index ----

class IndexedLookups : public UseIt {
 protected:
  void SetUp() override {
    UseIt::SetUp();
    use.CacheCount = 0;  // every look-up goes to the file
    use.IndexUse = true;
    // two records with one code: which answers shows whether the index was asked
    Make({{{kK, "1"}, {kN, "a"}}, {{kK, "2"}, {kN, "first"}}, {{kK, "3"}, {kN, "c"}}, {{kK, "2"}, {kN, "second"}}});
    qztest::MakeIndex(path);
    index.SetBaseName(path);
  }
  // The index's entry for code 2 pointed at the record of `to`'s entry.
  void Repoint(const std::string& to) {
    // The entry is changed in memory between IndxLoad and IndxSave, so the saved file is a valid,
    // current index that merely leads elsewhere. Closing matters too: an index still held open is
    // not asked by look-ups.
    ASSERT_TRUE(index.IndxOpen());
    ASSERT_TRUE(index.IndxLoad());
    const int from = index.EntryFind(kK, "2");
    int target = -1;
    // Skips the entry being changed, so Repoint("2") picks the other of the two entries with code
    // 2, and Repoint("3") picks the one for record 3.
    for (int n = 0; n < index.EntryCount(); ++n)
      if (index.Entry(n).Value == to && n != from) target = n;
    ASSERT_GE(target, 0);
    index.EntryIntSet(from, 0, index.Entry(target).Ints[0]);
    ASSERT_TRUE(index.IndxSave());
    ASSERT_TRUE(index.IndxClose());
  }
  // Tells which way was taken: "second" when a repointed index answered, "first" when the file was
  // scanned from its start, "none" when nothing was found.
  std::string NameOf2() {
    std::string v = "none";
    use.FieldOfCode(0, "2", kN, v);
    return v;
  }
  std::string IndexBytes() { return qztest::ReadAll(index.FileName); }
  TQzIndUs index;
};

TEST_F(IndexedLookups, ACurrentIndexGivesTheRecordAndIsOnlyRead) {
  Repoint("2");  // to the second record with the code
  const std::string before = IndexBytes();
  EXPECT_EQ(NameOf2(), "second");
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "3", kN, v));
  EXPECT_EQ(v, "c");
  TQzBase r;
  EXPECT_TRUE(use.RecordOfCode(0, "2", r));
  EXPECT_EQ(r.FieldGet(kN, ""), "second");
  EXPECT_TRUE(use.CodeExists(0, "1"));
  EXPECT_FALSE(use.CodeExists(0, "7"));
  EXPECT_EQ(IndexBytes(), before);  // neither held nor stamped by a look-up
  EXPECT_TRUE(msgs.shown.empty());
}

// The entry for 2 now leads to record 3. The record read there has another code, so the look-up
// drops it and scans the file, where the first record with code 2 answers. Without that check the
// caller would get "c".
TEST_F(IndexedLookups, AnEntryNamingAnotherRecordIsCheckedAndTheScanAnswers) {
  Repoint("3");
  EXPECT_EQ(NameOf2(), "first");
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "3", kN, v));
  EXPECT_EQ(v, "c");
}

TEST_F(IndexedLookups, AStaleHeldOrMissingIndexIsNotAskedAndNothingIsMade) {
  // Makes the index answer differ from the scan answer. Without it both would give "first" and the
  // test could not tell which one was used.
  Repoint("2");
  // the record file changed since: the index is stale
  Change("1", [](TQzBase& b) { b.FieldSet(kN, "q"); });
  EXPECT_EQ(NameOf2(), "first");
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_EQ(v, "q");
  // current again but held by a program at work on it
  qztest::MakeIndex(path);
  Repoint("2");
  ASSERT_TRUE(index.IndxOpen());
  EXPECT_EQ(NameOf2(), "first");
  // Nothing but the hold has changed, so "second" after the close shows that the hold was the
  // reason the index was passed by.
  ASSERT_TRUE(index.IndxClose());
  EXPECT_EQ(NameOf2(), "second");
  // no index at all: the scan, and no index file made
  std::filesystem::remove(index.FileName);
  Change("3", [](TQzBase& b) { b.FieldSet(kN, "d"); });
  EXPECT_EQ(NameOf2(), "first");
  EXPECT_TRUE(use.FieldOfCode(0, "3", kN, v));
  EXPECT_EQ(v, "d");
  EXPECT_FALSE(std::filesystem::exists(index.FileName));
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(IndexedLookups, ARecordAddedOrRecodedSinceTheIndexIsFoundByTheScan) {
  // written by the list's jobs, which keep the index current without an entry for every change
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    // The stamp from before the append is noted first, then IndxStampUpdate moves the index on to
    // the stamp after it. The index thus counts as current although it has no entry for code 9.
    index.BaseStamp = b.Stamp();
    qztest::AppendRecord(b, {{kK, "9"}, {kN, "new"}});
    ASSERT_TRUE(index.IndxStampUpdate(b.Stamp()));
    ASSERT_TRUE(b.BaseClose());
  }
  // Without this check the test could pass for the wrong reason: a stale index would not be asked
  // at all.
  ASSERT_TRUE(qztest::IndexCurrent(path));
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "9", kN, v));
  EXPECT_EQ(v, "new");
  EXPECT_TRUE(use.FieldSetOfCode(0, "3", kK, "8"));  // recoded; the index still names it under 3
  ASSERT_TRUE(qztest::IndexCurrent(path));
  // The entry for 3 still leads to a record, but that record now holds code 8, so neither the
  // index nor the scan may report 3.
  EXPECT_FALSE(use.CodeExists(0, "3"));
  EXPECT_TRUE(use.FieldOfCode(0, "8", kN, v));
  EXPECT_EQ(v, "c");
}

// Both records are cached with a counter of 1, and the newer one comes first. The second look-up
// of 1 raises its counter to 2 and moves it ahead, so the order follows use and not just age.
TEST_F(UseIt, FoundRecordsAreCachedAndRaisedOnEveryHit) {
  Make({{{kK, "1"}, {kN, "a"}}, {{kK, "2"}, {kN, "b"}}});
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  EXPECT_TRUE(use.FieldOfCode(0, "2", kN, v));
  TQzBase* r = nullptr;
  ASSERT_TRUE(use.Cache.First(r));
  EXPECT_EQ(r->FieldGet(kK, ""), "2");  // the newer counter-1 entry first
  EXPECT_TRUE(use.FieldOfCode(0, "1", kN, v));
  ASSERT_TRUE(use.Cache.First(r));
  EXPECT_EQ(r->FieldGet(kK, ""), "1");
  EXPECT_EQ(use.Cache.Current()->Counter, 2);
}

// ---- Writing one field ----

class FieldSet : public UseIt, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    UseIt::SetUp();
    use.IndexUse = GetParam();
    Make({{{kK, "1"}, {kN, "a"}}, {{kK, "2"}, {kN, "b"}}, {{kK, "3"}, {kN, "c"}}});
  }
};

// After a write of its own, the object must agree with the file without reading it again: the
// cached copy already holds "B" and BaseChanged stays false.
TEST_P(FieldSet, WritesRemovesAndKeepsTheCacheAndIndexCurrent) {
  if (GetParam()) qztest::MakeIndex(path);
  std::string v;
  EXPECT_TRUE(use.FieldOfCode(0, "2", kN, v));  // cached now
  EXPECT_TRUE(use.FieldSetOfCode(0, "2", kN, "B"));
  EXPECT_EQ(qztest::ValuesOf(path, "2", kN), "B");
  TQzBase* r = nullptr;
  ASSERT_TRUE(use.Cache.First(r));
  EXPECT_EQ(r->FieldGet(kN, ""), "B");
  EXPECT_FALSE(use.BaseChanged());
  EXPECT_TRUE(use.FieldOfCode(0, "2", kN, v));
  EXPECT_EQ(v, "B");
  EXPECT_TRUE(use.FieldSetOfCode(0, "3", kCh, "9"));
  EXPECT_EQ(qztest::ValuesOf(path, "3", kCh), "9");
  // An empty value removes the field from the record, as FieldSet does in the list.
  EXPECT_TRUE(use.FieldSetOfCode(0, "3", kN, ""));
  EXPECT_EQ(qztest::ValuesOf(path, "3", kN), "");
  EXPECT_FALSE(use.FieldSetOfCode(0, "9", kN, "x"));
  EXPECT_FALSE(use.FieldSetOfCode(0, "", kN, "x"));
  // With an index, the writes above must leave it current; without one, they must not have made
  // it.
  EXPECT_EQ(qztest::IndexCurrent(path), GetParam());
  EXPECT_TRUE(msgs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(IndexOnAndOff, FieldSet, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Indexed" : "Plain"; });

TEST_F(UseIt, FieldSetTrustsNoIndexThatNamesAnotherRecord) {
  use.IndexUse = true;
  Make({{{kK, "1"}, {kN, "a"}}, {{kK, "2"}, {kN, "b"}}, {{kK, "3"}, {kN, "c"}}});
  qztest::MakeIndex(path);
  {
    TQzIndUs i;
    i.SetBaseName(path);
    ASSERT_TRUE(i.IndxOpen());
    ASSERT_TRUE(i.IndxLoad());
    // Leads the entry for 3 to the record of 1. A write that followed it unchecked would overwrite
    // the wrong record, which is why the test looks at both records afterwards.
    i.EntryIntSet(i.EntryFind(kK, "3"), 0, i.Entry(i.EntryFind(kK, "1")).Ints[0]);
    ASSERT_TRUE(i.IndxSave());
    ASSERT_TRUE(i.IndxClose());
  }
  EXPECT_TRUE(use.FieldSetOfCode(0, "3", kN, "C"));
  EXPECT_EQ(qztest::ValuesOf(path, "3", kN), "C");
  EXPECT_EQ(qztest::ValuesOf(path, "1", kN), "a");
}

TEST_F(UseIt, RecordFindGoesThroughTheIndexAndChecksTheCode) {
  use.IndexUse = true;
  Make({{{kK, "1"}}, {{kK, "2"}}, {{kK, "3"}}});
  qztest::MakeIndex(path);
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  TQzIndUs i;
  i.SetBaseName(path);
  // The test opens the record file itself but gives the index just its name. RecordFind leaves the
  // file at the record found, and RecordRead then loads it.
  ASSERT_TRUE(use.RecordFind(b, i, "2", kK));
  ASSERT_TRUE(b.RecordRead());
  EXPECT_EQ(b.FieldGet(kK, ""), "2");
  EXPECT_FALSE(use.RecordFind(b, i, "7", kK));
  ASSERT_TRUE(b.BaseClose());
}

// ---- Count ----

TEST_F(UseIt, ItemCountCountsCodedRecordsAfterTheHeader) {
  Make({{{kK, "1"}}, {{kN, "x"}}, {{kK, "2"}}, {{kG, "5"}}});
  EXPECT_EQ(use.ItemCount(0), 2);
  UseOfGroups groups;
  groups.SetFileName(path);
  EXPECT_EQ(groups.ItemCount(1), 1);
  {
    qztest::LogCapture log(dir / "log", 11);
    EXPECT_EQ(use.ItemCount(0), 2);
    EXPECT_EQ(log.Count("(11) ItemCount(0)..."), 1);
    EXPECT_EQ(log.Count("(10) ItemCount(0)=2"), 1);
  }
  {
    // At 10 neither line is written, not even the one marked (10), while the count itself stays
    // the same.
    qztest::LogCapture log(dir / "log10", 10);
    EXPECT_EQ(use.ItemCount(0), 2);
    EXPECT_EQ(log.Count("ItemCount"), 0);
  }
}

}  // namespace
