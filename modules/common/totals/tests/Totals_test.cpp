// The totals unit on real files of both library generations: the layout,
// the line append and its keys, the marks, and the month arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/msg_script.h"
#include "modules/common/totals/Incomplete.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using namespace soval;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Every record after the header, field by field as stored.
std::vector<Fields> Lines(const std::string& path) {
  // A file that cannot be opened gives an empty list, the same answer as a file with only its
  // header. A test that expects no lines therefore does not prove by this alone that the file is
  // there.
  std::vector<Fields> out;
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return out;
  // Record 1 is the header, so the loop steps forward before its first read. It ends at the first
  // record that cannot be reached or read, and lines behind a spoilt record would be left out.
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) {
      Fields f;
      // The fields are taken in stored order, which lets a test compare whole lines and notice a
      // field that moved, not only one whose value changed.
      for (bool more = b.FieldFirst(); more; more = b.FieldNext()) f.emplace_back(b.FieldCodeGet(), b.FieldValueGet());
      out.push_back(std::move(f));
    }
  b.BaseClose();
  return out;
}

std::string FieldOf(const Fields& f, std::string_view code) {
  for (const auto& [c, v] : f)
    if (c == code) return v;
  return "<none>";
}

// Each test of this fixture starts with a freshly made month file holding only its header, in the
// library generation given by the parameter. The tests write through use() and check through Lines
// or Keys, which open the file anew by its path, so they see what was really stored and not what
// the writing object remembers.
class Totals : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override {
    // The build scope must stand before the file is made, because BasePrepare below is what lays
    // the file out in the chosen generation.
    scope_ = std::make_unique<QzBuildScope>(BuildWith(&QzBuild::generation, GetParam()));
    use_ = std::make_unique<TMainUse>();
    path = dir / "Soval03.QzB";
    use_->SetFileName(path);
    ASSERT_TRUE(use_->BasePrepare(true, true, true));
  }
  TMainUse& use() { return *use_; }
  // Only the fields most tests vary are taken. The others keep the defaults of the struct, and a
  // test that needs them sets them on the returned copy.
  static TTotalsLine Line(std::string kod, std::string nach, std::string sum, std::string kved = {}) {
    TTotalsLine l;
    l.Kod = std::move(kod);
    l.Nach = std::move(nach);
    l.Sum = std::move(sum);
    l.Kved = std::move(kved);
    return l;
  }
  // The keys come in file order, not sorted, so back() is the key of the line appended last.
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const Fields& f : Lines(path)) keys.push_back(FieldOf(f, kQzFieldCode));
    return keys;
  }

  // Members are destroyed in reverse order: first the record class, then the build scope, and the
  // temporary directory last. Keep this order, or the record class could outlive the scope or the
  // folder it works in.
  qztest::TempDir dir;
  std::string path;

 private:
  std::unique_ptr<QzBuildScope> scope_;
  std::unique_ptr<TMainUse> use_;
};

TEST_P(Totals, HeaderIsTheDictionaryInOrder) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  // Record 1 carries the layout: its field codes are the column codes and its values are their
  // captions.
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  std::vector<std::string> codes;
  for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  EXPECT_EQ(b.FieldGet(kTnm, ""), S("Табельный номер ???"_cp));
  EXPECT_EQ(b.FieldGet(kKNbf, ""), S("Код взносов"_cp));
  b.BaseClose();
  // Four codes stand ahead of the dictionary's own. The comparison covers the full list, so
  // adding, dropping or moving a dictionary entry changes the header and is seen here.
  std::vector<std::string> expected = {S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp)};
  for (const TQzFieldCaption& f : kDictionary) expected.push_back(S(f.Code));
  EXPECT_EQ(codes, expected);
}

TEST_P(Totals, AppendWritesEveryFieldInOrderWithBlanks) {
  TTotalsLine l = Line("12", "100", "30000.00");
  l.Tnm = "7";
  l.Fio = "Ivanov I I";
  l.Otd = "3";
  ASSERT_TRUE(TotalsLineAppend(use(), l));
  // The same struct is appended again with two changes, so any other difference between the two
  // stored lines would come from the writer.
  l.DiscountFixed = true;
  l.Kskd = "503";
  ASSERT_TRUE(TotalsLineAppend(use(), l));
  const std::vector<Fields> lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  const std::string b = " ";
  // A value left empty is stored as one blank and its field is still written, which gives 19
  // fields with the key in front.
  const Fields first = {{S(kQzFieldCode), "0"}, {S(kKod), "12"},   {S(kTnm), "7"},
                        {S(kNuk), b},           {S(kNach), "100"}, {S(kNaz), b},
                        {S(kSum), "30000.00"},  {S(kDeb), b},      {S(kKrd), b},
                        {S(kSskd), b},          {S(kKskd), b},     {S(kSvych), b},
                        {S(kKvych), b},         {S(kPrVych), b},   {S(kKved), b},
                        {S(kOtd), "3"},         {S(kKzr), b},      {S(kFio), "Ivanov I I"},
                        {S(kKNbf), b}};
  EXPECT_EQ(lines[0], first);
  // РСКД only with the flag, right after КСКД; never БЮД or ПРМ
  EXPECT_EQ(lines[1][11], (std::pair<std::string, std::string>{S(kRskd), "1"}));
  // КСКД keeps index 10 in both lines. The extra РСКД takes index 11 and pushes СВЫЧ from 11 to
  // 12, so the second line has 20 fields.
  EXPECT_EQ(lines[1][10].second, "503");
  EXPECT_EQ(lines[1].size(), first.size() + 1);
  for (const Fields& f : lines) {
    EXPECT_EQ(FieldOf(f, kBud), "<none>");
    EXPECT_EQ(FieldOf(f, kPrm), "<none>");
  }
  // a blank КВЕД still counts as unmarked
  EXPECT_TRUE(TotalsLineUnmarked(FieldOf(lines[0], kKved)));
}

TEST_P(Totals, RefusalsWriteNothing) {
  // This file is prepared and named, so the empty КОД is the only reason for the refusal. The two
  // calls below have a valid line and fail on the file instead.
  EXPECT_FALSE(TotalsLineAppend(use(), Line("", "100", "1.00")));
  TMainUse nameless;
  EXPECT_FALSE(TotalsLineAppend(nameless, Line("1", "100", "1.00")));
  // the routine never creates the month's file
  TMainUse missing;
  missing.SetFileName(dir / "Soval04.QzB");
  EXPECT_FALSE(TotalsLineAppend(missing, Line("1", "100", "1.00")));
  EXPECT_TRUE(Lines(path).empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "Soval04.QzB"));
}

TEST_P(Totals, KeysAreTheShortestFreeAfterThePrefix) {
  // Ten appends use up the one-character keys "0" to "9". The eleventh has to go to two characters
  // and starts again from the lowest, "00".
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "1")));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "00"}));
  // With a prefix the search runs over what follows it: the rest "0" gives "70", then the rest "1"
  // gives "71". The eleven older keys stay as they are.
  use().CodePrefixSet("7");
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "1")));
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "1")));
  // "7" itself is taken by an unprefixed key: its rest "" is no code
  EXPECT_EQ(Keys().back(), "71");
  EXPECT_EQ(Keys()[Keys().size() - 2], "70");
}

TEST_P(Totals, AnotherWritersLineIsNeverLostNorItsKeyReused) {
  // This line takes key "0". The two writers below take "1" and "2", so the next append through
  // use() must get "3", which it can only find by looking at the file again and not by counting
  // its own appends.
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "1")));
  {
    // another program's class appends, and a third writes a key by itself
    TMainUse other;
    other.SetFileName(path);
    ASSERT_TRUE(TotalsLineAppend(other, Line("2", "100", "2")));
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, "2");
    b.FieldAdd(kKod, "3");
    ASSERT_TRUE(b.RecordAppend());
    // The raw handle is closed before use() appends again, so that append does not meet a file
    // that is still open elsewhere.
    ASSERT_TRUE(b.BaseClose());
  }
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "4")));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"0", "1", "2", "3"}));
  // a deleted line frees its key for the next append
  int deleted = 0;
  // This line gets key "4" and is the only one with the mark ОТ_9. Deleting it leaves "0" to "3",
  // and the append after that receives "4" once more.
  ASSERT_TRUE(TotalsLineAppend(use(), Line("5", "100", "5", S("ОТ_9"_cp))));
  ASSERT_TRUE(TotalsDeleteByMark(use(), "ОТ_9"_cp, "5", deleted));
  EXPECT_EQ(deleted, 1);
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "6")));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_P(Totals, HeldAppendsWriteTheSameLines) {
  TMainUse held;
  held.SetFileName(dir / "Soval04.QzB");
  ASSERT_TRUE(held.BasePrepare(true, true, true));
  // Between Hold and Release the class works on a file it keeps open. The same three lines go to a
  // second file without a hold, and the two files must match field by field, keys included.
  ASSERT_TRUE(held.Hold());
  for (const char* kod : {"1", "2", "3"}) {
    ASSERT_TRUE(TotalsLineAppend(use(), Line(kod, "100", "1.00")));
    ASSERT_TRUE(TotalsLineAppend(held, Line(kod, "100", "1.00")));
  }
  // The release comes before the file is read back and before another writer appends to it, since
  // both open it by themselves.
  held.Release();
  EXPECT_EQ(Lines(dir / "Soval04.QzB"), Lines(path));
  // after the release another writer's line is seen, its key kept
  {
    TMainUse other;
    other.SetFileName(dir / "Soval04.QzB");
    ASSERT_TRUE(TotalsLineAppend(other, Line("4", "100", "1.00")));
  }
  // The held object wrote "0" to "2" and the other writer "3". A second hold must not go on from
  // what the first one knew: a remembered next key would be "3" and would collide.
  ASSERT_TRUE(held.Hold());
  ASSERT_TRUE(TotalsLineAppend(held, Line("5", "100", "1.00")));
  held.Release();
  std::vector<std::string> keys;
  for (const Fields& f : Lines(dir / "Soval04.QzB")) keys.push_back(FieldOf(f, kQzFieldCode));
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  // nothing to hold without the file
  TMainUse missing;
  missing.SetFileName(dir / "Soval05.QzB");
  // A failed Hold leaves nothing behind, so a caller may test either its answer or Held() for
  // null.
  EXPECT_FALSE(missing.Hold());
  EXPECT_EQ(missing.Held(), nullptr);
}

TEST_P(Totals, DeleteByMarkTakesExactlyThePersonsLinesOfTheMark) {
  // `gone` is the expected fate of the row when the mark БЛ_15 is deleted for person "1".
  struct Row {
    const char* kod;
    std::string kved;
    bool gone;
  };
  const std::vector<Row> rows = {
      {"1", S("БЛ_15"_cp), true},      {"2", S("БЛ_15"_cp), false},   // another person's
      {"1", S("БЛА_15"_cp), false},    {"1", S(" БЛ_15 "_cp), true},  // trimmed
      {"1", S("БЛ_15_SF1"_cp), false}, {"1", "", false},
      {"1", S("БЛ_150"_cp), false},
  };
  // The seven rows differ from the wanted pair in one respect at a time: the person, a longer
  // prefix, a suffix, no mark, or one more digit. A match by the beginning of the text would
  // wrongly take БЛ_15_SF1 and БЛ_150.
  for (const Row& r : rows) ASSERT_TRUE(TotalsLineAppend(use(), Line(r.kod, "100", "1", r.kved)));
  int deleted = 0;
  ASSERT_TRUE(TotalsDeleteByMark(use(), "БЛ_15"_cp, "1", deleted));
  EXPECT_EQ(deleted, 2);
  std::vector<std::string> left, expected;
  for (const Fields& f : Lines(path)) left.push_back(FieldOf(f, kKod) + "/" + FieldOf(f, kKved));
  // An empty mark was stored as one blank, so the expected text needs the blank too. Padding
  // around a mark is stored untouched.
  for (const Row& r : rows)
    if (!r.gone) expected.push_back(std::string(r.kod) + "/" + (r.kved.empty() ? " " : r.kved));
  EXPECT_EQ(left, expected);
  // a statement's key goes for every person; an empty mark deletes nothing
  ASSERT_TRUE(TotalsDeleteByMark(use(), "БЛ_15"_cp, "", deleted));
  // Both lines of person "1" went in the first call, so only person "2" still has the mark. Five
  // lines were left before this call and four remain after it.
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(TotalsDeleteByMark(use(), " ", "1", deleted));
  EXPECT_EQ(Lines(path).size(), expected.size() - 1);
}

// The sick-leave, loan and work-order writers take their lines for a set of
// people, each line reported; a line written under its own key keeps it.
TEST_P(Totals, DeleteByMarkForASetOfPersonsReportsEachLine) {
  // Five of the six rows below carry this mark. The row a5 has БЛ_71, which begins with the same
  // text and must survive every case.
  const std::string mark = S("БЛ_7"_cp);
  // key, КОД, КВЕД; the keyed append writes an empty КОД as one blank
  struct Row {
    const char* key;
    const char* kod;
    std::string kved;
  };
  const std::vector<Row> rows = {
      {"a1", "1", mark}, {"a2", "2", mark},          {"a3", "3", mark},
      {"a4", "", mark},  {"a5", "1", S("БЛ_71"_cp)}, {"a6", "2", mark},
  };
  for (const Row& r : rows)
    ASSERT_TRUE(TotalsKeyedAppend(
        use(), r.key, {{kKod, r.kod}, {kTnm, "9"}, {kNach, "2300"}, {kSum, "10.00"}, {kKved, r.kved}, {kFio, "F"}}));
  // `persons` is the set handed to the delete and `gone` lists the keys expected to go, in file
  // order, because the reports are compared in order as well.
  struct Case {
    const char* name;
    std::vector<std::string> persons;
    std::vector<std::string> gone;
  } cases[] = {
      {"two persons of three", {"1", " 2 "}, {"a1", "a2", "a6"}},
      {"an empty key takes the blank person only", {""}, {"a4"}},
      {"the blank person beside another", {"3", ""}, {"a3", "a4"}},
      {"no set takes everybody", {}, {"a1", "a2", "a3", "a4", "a6"}},
      {"nobody of the mark", {"9"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is saved before each case and put back after it, so every case starts from the same
    // six lines and the order of the cases does not matter.
    std::filesystem::copy_file(path, dir / "kept.QzB", std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> reported;
    // The count starts at -1 so that the case where nobody matches proves the call sets it to 0
    // and does not merely leave it alone.
    int deleted = -1;
    ASSERT_TRUE(TotalsDeleteByMark(use(), mark, c.persons, deleted, [&](const TTotalsDeleted& l) {
      EXPECT_TRUE(l.Deleted);
      EXPECT_EQ(l.Kved, mark);
      EXPECT_EQ(l.Tnm, "9");
      EXPECT_EQ(l.Nach, "2300");
      EXPECT_EQ(l.Sum, "10.00");
      EXPECT_EQ(l.Fio, "F");
      reported.push_back(l.K);
    }));
    EXPECT_EQ(reported, c.gone);
    EXPECT_EQ(deleted, int(c.gone.size()));
    std::vector<std::string> left, expected;
    for (const Fields& f : Lines(path)) left.push_back(FieldOf(f, kQzFieldCode));
    for (const Row& r : rows)
      if (std::find(c.gone.begin(), c.gone.end(), r.key) == c.gone.end()) expected.push_back(r.key);
    EXPECT_EQ(left, expected);
    std::filesystem::copy_file(dir / "kept.QzB", path, std::filesystem::copy_options::overwrite_existing);
  }
  // the old form: an empty person alone still means everybody
  int deleted = 0;
  // An empty string here means no restriction, while a set holding one empty string, as in the
  // cases above, takes only the line whose КОД is blank. The two forms must not be exchanged for
  // each other.
  ASSERT_TRUE(TotalsDeleteByMark(use(), mark, "", deleted));
  EXPECT_EQ(deleted, 5);
  // The vector type is spelled out to choose the form that takes a set. A blank mark is refused
  // there too, even with a person given.
  EXPECT_FALSE(TotalsDeleteByMark(use(), " ", std::vector<std::string>{"1"}, deleted));
  TMainUse missing;
  missing.SetFileName(dir / "Soval09.QzB");
  EXPECT_FALSE(TotalsDeleteByMark(missing, mark, std::vector<std::string>{"1"}, deleted));
}

// A line is matched by its trimmed mark and person but reported with the
// values it holds: an empty value as its one blank, padding kept; the log
// texts of a deleted and of an appended line show them so.
TEST_P(Totals, DeleteByMarkReportsTheValuesAsTheLineHoldsThem) {
  ASSERT_TRUE(TotalsKeyedAppend(
      use(), S("МВ_3_1"_cp),
      {{kKod, " 7 "}, {kTnm, ""}, {kFio, ""}, {kNuk, ""}, {kNach, "2300 "}, {kSum, "10.00"}, {kKved, S(" МВ_3"_cp)}}));
  std::vector<TTotalsDeleted> reported;
  int deleted = 0;
  ASSERT_TRUE(TotalsDeleteByMark(use(), S("МВ_3"_cp), std::vector<std::string>{"7"}, deleted,
                                 [&](const TTotalsDeleted& l) { reported.push_back(l); }));
  ASSERT_EQ(reported.size(), 1u);
  const TTotalsDeleted& l = reported[0];
  EXPECT_EQ(l.K, S("МВ_3_1"_cp));
  EXPECT_EQ(l.Kod, " 7 ");
  EXPECT_EQ(l.Tnm, " ");
  EXPECT_EQ(l.Fio, " ");
  EXPECT_EQ(l.Nuk, " ");
  EXPECT_EQ(l.Nach, "2300 ");
  EXPECT_EQ(l.Kved, S(" МВ_3"_cp));
  // The text shows neither the key nor the КОД of the deleted line. Values go between the quotes
  // unchanged, so "2300 " keeps its trailing blank.
  EXPECT_EQ(TotalsDeletedText(l),
            S("ТНМ=\" \" ФИО=\" \" НУК=\" \" НАЧ=\"2300 \" СУМ=\"10.00\" КВЕД=\" МВ_3\" удалено"_cp));
  // Here the empty НУК and СУМ are given by the caller and not read from a file, yet they are
  // shown as one blank, just as a stored line would show them.
  EXPECT_EQ(TotalsAppendedText(S("БЛ_7_1"_cp), "200", ""), S("К=\"БЛ_7_1\" НУК=\" \" НАЧ=\"200\" СУМ=\" \""_cp));
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(Lines(path).empty());
}

// The record of that key with its second block's links spoilt: it cannot be
// read whole any more, the records around it still can.
void Damage(const std::string& path, const std::string& key) {
  // An ASSERT in a helper only returns from the helper. After a failure here the calling test goes
  // on, with the failure recorded.
  std::int32_t next = 0;
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, key));
    // The position of the record's second block is noted while the file is open through the
    // library. The file is closed again before the bytes are changed directly.
    next = b.Block().Links.NextBlock;
    ASSERT_TRUE(b.BaseClose());
  }
  // A record that fits in one block has no second block to spoil, so callers must use a record
  // long enough to need one.
  ASSERT_GT(next, 0);
  // Opening for both input and output keeps the present content; output alone would truncate the
  // file.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Block positions count from the end of the file header, so its size is added to get the offset
  // in the file.
  f.seekp(qzb::kHeaderSize + next);
  const std::string spoilt(16, '\xFF');
  f.write(spoilt.data(), std::streamsize(spoilt.size()));
}

TEST_P(Totals, DeleteByMarkPassesOverAnUnreadableRecord) {
  plat::ui::HeadlessScope ui;
  qztest::MsgScript msgs(ui);
  // Exactly one answer is prepared. Done() and the zero count of unexpected messages below
  // together prove that the question came once and that nothing else was asked.
  msgs.Then(S("Отмена"_cp));  // the library's read question about the spoilt record
  const std::string mark = S("МВ_3"_cp);
  // ПРМ is filled with 300 characters so that each record spreads over more than one block, which
  // Damage relies on.
  for (const char* key : {"1", "2", "3"})
    ASSERT_TRUE(TotalsKeyedAppend(use(), key, {{kKod, "4"}, {kKved, mark}, {kPrm, std::string(300, 'x')}}));
  Damage(path, "2");
  std::vector<std::string> reported;
  int deleted = 0;
  // The call still answers true: a record that cannot be read is neither reported nor counted, and
  // the search goes on to the third one.
  EXPECT_TRUE(TotalsDeleteByMark(use(), mark, std::vector<std::string>{"4"}, deleted,
                                 [&](const TTotalsDeleted& l) { reported.push_back(l.K); }));
  EXPECT_EQ(reported, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(deleted, 2);
  EXPECT_TRUE(msgs.Done());
  EXPECT_EQ(msgs.unexpected, 0);
}

TEST_P(Totals, KeyedAppendKeepsTheCallersKeyAndOrder) {
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "1")));
  // The list leaves out many dictionary fields and has ПРМ, which TotalsLineAppend does not write.
  // The stored line must hold just these seven after the key, without the missing ones filled in
  // as blanks.
  const std::vector<TTotalsField> fields = {{kKod, ""},     {kTnm, "7"},           {kNuk, ""}, {kNach, "2300"},
                                            {kSum, "5.00"}, {kKved, S("БЛ_7"_cp)}, {kPrm, "3"}};
  ASSERT_TRUE(TotalsKeyedAppend(use(), S("БЛ_7_2"_cp), fields));
  const std::vector<Fields> lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  const std::string b = " ";
  const Fields expected = {{S(kQzFieldCode), S("БЛ_7_2"_cp)},
                           {S(kKod), b},
                           {S(kTnm), "7"},
                           {S(kNuk), b},
                           {S(kNach), "2300"},
                           {S(kSum), "5.00"},
                           {S(kKved), S("БЛ_7"_cp)},
                           {S(kPrm), "3"}};
  EXPECT_EQ(lines[1], expected);
  // the class's free code is worked out from the file again
  ASSERT_TRUE(TotalsLineAppend(use(), Line("1", "100", "1")));
  // The caller's key lies between them in the file but does not disturb the numbering: "0" is
  // taken, so the next free key is "1".
  EXPECT_EQ(Keys(), (std::vector<std::string>{"0", S("БЛ_7_2"_cp), "1"}));
  // An empty key is refused outright; no free key is worked out in its place.
  EXPECT_FALSE(TotalsKeyedAppend(use(), "", fields));
  TMainUse missing;
  missing.SetFileName(dir / "Soval09.QzB");
  EXPECT_FALSE(TotalsKeyedAppend(missing, "x", fields));
  EXPECT_FALSE(std::filesystem::exists(dir / "Soval09.QzB"));
}

TEST_P(Totals, NounAndCodeOf) {
  // The low part of the second argument picks the grammatical case and adding 256 picks the
  // plural, so 256 + 5 is the prepositional plural. A number past the last case, such as 6, gives
  // an empty text.
  EXPECT_EQ(use().Noun(0, 0), S("итоговая запись"_cp));
  EXPECT_EQ(use().Noun(0, 3), S("итоговую запись"_cp));
  EXPECT_EQ(use().Noun(0, 256 + 1), S("итоговых записей"_cp));
  EXPECT_EQ(use().Noun(0, 256 + 5), S("итоговых записях"_cp));
  EXPECT_EQ(use().Noun(0, 6), "");
  // The record is built in memory only, since CodeOf needs its fields and no file behind them.
  TQzBase r;
  r.FieldAdd(kKod, "12");
  r.FieldAdd(kNach, "100");
  r.FieldAdd(kNaz, "Oklad");
  std::string code;
  use().CodeOf(0, r, code);
  // КОД, НАЧ and НАЗ are joined by single blanks and the text is closed by a slash.
  EXPECT_EQ(code, "12 100 Oklad/");
}

// Every TEST_P above runs once for each generation. The plain TEST cases below do not use the
// fixture and run once.
INSTANTIATE_TEST_SUITE_P(Generations, Totals, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer));

TEST(TotalsRules, ClassesOfLinesByTheirCode) {
  // The two class columns are the answers under the two ways of treating a code that does not
  // begin with a digit. They differ only for А1: counted as zero it is an accrual, otherwise it
  // has no class. A blank code has no class either way.
  struct Case {
    std::string nach;
    TLineClass asZero, noClass;
    std::string rate;
  };
  const Case cases[] = {
      {"100", TLineClass::Accrual, TLineClass::Accrual, ""},
      {"499", TLineClass::Accrual, TLineClass::Accrual, ""},
      {" 200 ", TLineClass::Accrual, TLineClass::Accrual, ""},
      {"582", TLineClass::Advance, TLineClass::Advance, "13"},
      {"583", TLineClass::Advance, TLineClass::Advance, "9"},
      {"5931", TLineClass::Advance, TLineClass::Advance, "30"},
      {"595", TLineClass::Advance, TLineClass::Advance, "35"},
      {"584", TLineClass::Advance, TLineClass::Advance, ""},
      {"5", TLineClass::Advance, TLineClass::Advance, ""},
      {"600", TLineClass::Deduction, TLineClass::Deduction, ""},
      {"820", TLineClass::Deduction, TLineClass::Deduction, ""},
      {"982", TLineClass::Deduction, TLineClass::Deduction, ""},
      {S("А1"_cp), TLineClass::Accrual, TLineClass::None, ""},
      {"", TLineClass::None, TLineClass::None, ""},
      {"  ", TLineClass::None, TLineClass::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nach);
    EXPECT_EQ(TotalsLineClass(c.nach, TNonDigit::AsZero), c.asZero);
    EXPECT_EQ(TotalsLineClass(c.nach, TNonDigit::NoClass), c.noClass);
    // A rate exists only for certain advance codes: 582 gives "13", but 584, also an advance,
    // gives an empty text. Callers must expect an empty rate even for the right class.
    EXPECT_EQ(TotalsAdvanceRate(c.nach), c.rate);
  }
  // A line counts when its first value is blank and at least one of the other two is filled.
  // Blanks count as empty, and a filled first value rules the line out whatever the others hold.
  EXPECT_TRUE(TotalsTaxDeductionLine(" ", "104", ""));
  EXPECT_TRUE(TotalsTaxDeductionLine("", "", "1400"));
  EXPECT_FALSE(TotalsTaxDeductionLine("100", "104", "1400"));
  EXPECT_FALSE(TotalsTaxDeductionLine("", " ", " "));
}

TEST(TotalsRules, MarksByTheirExactPrefix) {
  struct Case {
    std::string kved;
    TMarkKind kind;
    std::string prefix;
  };
  // The underscore belongs to the prefix: БЛ_15 is a document's mark, while БЛ15 is a statement's.
  // ПРНУ must match whole after trimming, so ПРНУ1 falls among the statements too.
  const Case cases[] = {
      {"", TMarkKind::None, ""},
      {"   ", TMarkKind::None, ""},
      {S("БЛ_15"_cp), TMarkKind::Document, S("БЛ_"_cp)},
      {S("БЛА_15"_cp), TMarkKind::Document, S("БЛА_"_cp)},
      {S("БС_7"_cp), TMarkKind::Document, S("БС_"_cp)},
      {S("ОТ_3_SF2"_cp), TMarkKind::Document, S("ОТ_"_cp)},
      {S("Д1Н_1"_cp), TMarkKind::Document, S("Д1Н_"_cp)},
      {S("Д2_1"_cp), TMarkKind::Document, S("Д2_"_cp)},
      {S("МВ_4"_cp), TMarkKind::Document, S("МВ_"_cp)},
      {S(" ПРНУ "_cp), TMarkKind::Other, ""},
      {S("ПРНУ1"_cp), TMarkKind::Statement, ""},
      {S("БЛ15"_cp), TMarkKind::Statement, ""},
      {S("ОТПУСК"_cp), TMarkKind::Statement, ""},
      {"123", TMarkKind::Statement, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kved);
    EXPECT_EQ(TotalsMarkKind(c.kved), c.kind);
    EXPECT_EQ(std::string(TotalsMarkPrefix(c.kved)), c.prefix);
    // The unmarked test and the kind must agree on every row, or a line could be unmarked to one
    // caller and marked to another.
    EXPECT_EQ(TotalsLineUnmarked(c.kved), c.kind == TMarkKind::None);
  }
}

TEST(TotalsRules, MonthBoundsSpansAndProration) {
  const TMonthBounds april = TotalsMonthBounds(2019, 4);
  EXPECT_EQ(april.First, "20190401");
  EXPECT_EQ(april.Last, "20190430");
  EXPECT_EQ(april.Days, 30);
  EXPECT_EQ(TotalsMonthBounds(2020, 2).Days, 29);
  struct Case {
    std::string first, last;
    bool empty, partial;
    int days;
    std::string from, to;
  };
  // The span is the row's dates cut to the month, with an empty date leaving that side open. From
  // 11 to 30 April both ends count: 30 - 11 + 1 = 20 days. Dates are trimmed first.
  const Case cases[] = {
      {"", "", false, false, 30, "20190401", "20190430"},
      {"20180101", "20991231", false, false, 30, "20190401", "20190430"},
      {"20190411", "", false, true, 20, "20190411", "20190430"},
      {" 20190405 ", "20190405", false, true, 1, "20190405", "20190405"},
      {"", "20190331", true, false, 0, "20190401", "20190331"},
      {"20190501", "", true, false, 0, "20190501", "20190430"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + ".." + c.last);
    const TRowSpan s = TotalsRowSpan(april, c.first, c.last);
    EXPECT_EQ(s.Empty, c.empty);
    EXPECT_EQ(s.From, c.from);
    EXPECT_EQ(s.To, c.to);
    // An empty span keeps its crossed ends, for example From 20190501 and To 20190430. Its Partial
    // and Days are not checked, so nothing should be built on them.
    if (!c.empty) {
      EXPECT_EQ(s.Partial, c.partial);
      EXPECT_EQ(s.Days, c.days);
    }
  }
  // The sum is multiplied by the days and divided by the length of the month: 30000.00 * 20 / 30 =
  // 20000.00.
  EXPECT_EQ(TotalsProrate("30000.00", 20, 30), "20000.00");
  EXPECT_EQ(TotalsProrate("1000", 1, 3), "333.33");
  EXPECT_EQ(TotalsProrate("0.05", 1, 2), "0.03");  // half away from zero
  EXPECT_EQ(TotalsRound2("0.004"), "0.00");
  // As a binary double 2.675 lies slightly below its written value and could round to 2.67. The
  // expected 2.68 holds the routine to the decimal digits, and -1.005 shows the same for negative
  // sums.
  EXPECT_EQ(TotalsRound2("2.675"), "2.68");
  EXPECT_EQ(TotalsRound2("-1.005"), "-1.01");
  EXPECT_TRUE(NumStrIsZero(TotalsRound2("0.004")));
}

// The incomplete month's mark beside its totals file: what it holds comes
// back as written, and a document of the month warns only while it is there.
TEST(TotalsIncomplete, TheMarkBesideTheMonthAndItsWarning) {
  plat::ui::HeadlessScope ui;
  qztest::TempDir dir;
  const std::string totals = dir.path() + "/2019\\Soval04.QzB";
  std::filesystem::create_directories(dir.path() + "/2019");
  EXPECT_EQ(TotalsIncompleteMark(totals), dir.path() + "/2019\\Soval04._Incomplete");
  // Only a dot after the last separator starts an extension. The dot in the folder name "a.b" is
  // left alone and the ending is simply added.
  EXPECT_EQ(TotalsIncompleteMark("a.b\\Soval04"), "a.b\\Soval04._Incomplete");
  // The struct is filled beforehand to show that a failed read empties both fields, so old people
  // or an old path cannot pass for the month's.
  TTotalsIncomplete mark{"x", {"y"}};
  EXPECT_FALSE(TotalsIncomplete(totals, mark));
  EXPECT_TRUE(mark.Reserve.empty() && mark.People.empty());
  {
    // No answer is prepared because without a mark no message may appear, and the warning answers
    // false.
    qztest::MsgScript none(ui);
    EXPECT_FALSE(TotalsIncompleteWarn(totals));
    EXPECT_TRUE(none.shown.empty());
  }
  // The path has backslashes and Cyrillic letters, so reading it back also checks that the mark
  // file keeps the text unchanged.
  const std::string copy = S("C:\\Данные\\2019save\\Soval04\\190305_142530_045.QzB"_cp);
  ASSERT_TRUE(TotalsIncompleteSet(totals, {copy, {"1", "20150"}}));
  ASSERT_TRUE(TotalsIncomplete(totals, mark));
  EXPECT_EQ(mark.Reserve, copy);
  EXPECT_EQ(mark.People, (std::vector<std::string>{"1", "20150"}));
  qztest::MsgScript warning(ui);
  warning.Then(S("Продолжить"_cp));
  EXPECT_TRUE(TotalsIncompleteWarn(totals));
  ASSERT_EQ(warning.shown.size(), 1u);
  EXPECT_EQ(warning.shown[0].title, S("Внимание!"_cp));
  EXPECT_NE(warning.shown[0].text.find(S("Итоги месяца НЕПОЛНЫ!"_cp)), std::string::npos);
  EXPECT_NE(warning.shown[0].text.find("\"" + copy + "\""), std::string::npos);
  EXPECT_TRUE(TotalsIncompleteClear(totals));
  // Clearing succeeds when there is no mark, so a caller need not check for one first.
  EXPECT_TRUE(TotalsIncompleteClear(totals));  // none left
  EXPECT_FALSE(TotalsIncomplete(totals, mark));
}

}  // namespace
