// The timesheet's queries through its binding class, with the real sisters
// beside it: a person's row by card key or tab number, one value by its
// column code, the stem, and what a clone that is unknown or not open answers.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "library/modules/bindings/DllRindo08a.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

using qztest::BufferAnswer;
using qztest::CallBuffer;
using qztest::SheetRow;

// The rows are chosen for the lookups: K1 occurs twice with different tab numbers, and K2 has tab
// number 0 and no hours.
class RindoQueries : public qztest::SheetFixture {
 protected:
  void SetUp() override {
    PlaceAll();
    // February 2015
    qztest::MakeSheet(Sheet(2015, 2, "1"), {SheetRow("1", "K1", "7", S("ИВАНОВ И.И."_cp), "20", "160",
                                                     {{S("Т05"_cp), "8"}, {S("Т40"_cp), "3"}}),
                                            SheetRow("2", "K2", "0", S("БЕЗ НОМЕРА"_cp), "5", ""),
                                            SheetRow("3", "K1", "8", S("ИВАНОВ ВТОРАЯ СТРОКА"_cp), "1", "8")});
    Raise(dll_, 2015, 2, "1");
  }
  // FindTableDayHourOf with both buffers of the test's own.
  std::tuple<bool, std::string, std::int32_t, std::string, std::int32_t> DaysHours(const char* key, const char* tn,
                                                                                   std::int32_t capacity) {
    // The export is called directly so that buffers and lengths can be seen. The cast is not
    // checked against the library, so this signature must be kept equal to the export's.
    auto f = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*,
                                         std::int32_t*)>(plat::FindExport(dll_.Handle, "FindTableDayHourOf"));
    // The marks d? and h? tell a buffer that was left alone from one that was written.
    char days[64] = "d?", hours[64] = "h?";
    // The lengths go in as capacities and come back as text lengths. The capacity does not count
    // the closing zero, so 63 is the largest that fits these buffers.
    std::int32_t dl = capacity, hl = capacity;
    const bool ok = AsBool(f(dll_.Clone, key, tn, days, &dl, hours, &hl));
    return {ok, days, dl, hours, hl};
  }
  TDllRindo08a dll_;
};

// A found row answers true even when it lacks the code: the buffer keeps its entry text and the
// length becomes that text's, 5 for "entry". When the answer is false the length still holds the
// capacity, 1023. An answer that is too long is cut and its cut length returned: "160" with
// capacity 2 gives "16" and 2.
TEST_F(RindoQueries, OneTableOfQueries) {
  struct Case {
    const char* what;
    const char* name;
    std::string key, second;
    std::int32_t capacity;
    bool ok;
    std::string text;
    std::int32_t length;
  } cases[] = {
      {"days worked by TTD", "FindValueOf_KKarsen_KFerrin", "K1", S("ТТД"_cp), 1023, true, "20", 2},
      {"hours worked by TTCh", "FindValueOf_KKarsen_KFerrin", "K1", S("ТТЧ"_cp), 1023, true, "160", 3},
      {"a day", "FindValueOf_KKarsen_KFerrin", "K1", S("Т05"_cp), 1023, true, "8", 1},
      {"a parameter", "FindValueOf_KKarsen_KFerrin", "K1", S("Т40"_cp), 1023, true, "3", 1},
      {"a code the row lacks: the entry text", "FindValueOf_KKarsen_KFerrin", "K2", S("Т05"_cp), 1023, true, "entry",
       5},
      {"the person's first row", "FindValueOf_KKarsen_KFerrin", "K1", S("ТТД"_cp), 1023, true, "20", 2},
      {"an empty key", "FindValueOf_KKarsen_KFerrin", "", S("ТТД"_cp), 1023, false, "entry", 1023},
      {"an empty code", "FindValueOf_KKarsen_KFerrin", "K1", "", 1023, false, "entry", 1023},
      {"no such person", "FindValueOf_KKarsen_KFerrin", "K5", S("ТТД"_cp), 1023, false, "entry", 1023},
      {"a capacity below the answer", "FindValueOf_KKarsen_KFerrin", "K1", S("ТТЧ"_cp), 2, true, "16", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BufferAnswer a = CallBuffer(dll_, dll_.Clone, c.name, "entry", c.capacity, c.key.c_str(), c.second.c_str());
    EXPECT_EQ(a.ok, c.ok);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.length, c.length);
    // On false neither the buffer nor the length may be written, so a caller can keep its own
    // value without a copy.
    if (!c.ok) {
      EXPECT_TRUE(a.untouched);
    }
  }

  // a person's row: by the key, else by the tab number as stored
  struct Row {
    const char* what;
    const char* key;
    const char* tn;
    std::int32_t capacity;
    bool in;
    std::tuple<bool, std::string, std::int32_t, std::string, std::int32_t> daysHours;
  } rows[] = {
      {"key and number together: the key", "K1", "8", 63, true, {true, "20", 2, "160", 3}},
      {"no key: 007 finds tab number 7", "", "007", 63, true, {true, "20", 2, "160", 3}},
      {"no key, no number: tab number 0; no hours: the entry text", "", "", 63, true, {true, "5", 1, "h?", 2}},
      {"an unknown key", "K5", "7", 63, false, {false, "d?", 63, "h?", 63}},
      {"cut to the capacity", "K1", "", 1, true, {true, "2", 1, "1", 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // InTable has no buffers and reports whether the row exists. Its answer must agree with the
    // one from FindTableDayHourOf for the same person.
    auto inTable = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*)>(
        plat::FindExport(dll_.Handle, "InTable"));
    EXPECT_EQ(AsBool(inTable(dll_.Clone, r.key, r.tn)), r.in);
    EXPECT_EQ(DaysHours(r.key, r.tn, r.capacity), r.daysHours);
  }
  // the binding takes the texts over only on true
  std::string days, hours;
  EXPECT_TRUE(dll_.FindTableDayHourOf("K2", "", days, hours));
  EXPECT_EQ(days, "5");
  EXPECT_EQ(hours, "");
  // The mark x shows that a failed lookup leaves the caller's string as it was.
  days = "x";
  EXPECT_FALSE(dll_.FindTableDayHourOf("K5", "", days, hours));
  EXPECT_EQ(days, "x");
}

TEST_F(RindoQueries, MissingFileKeyNeverSetAndBadKey) {
  // no file: false and no message of its own
  TDllRindo08a missing;
  // No timesheet was written for key 9. Raising it is accepted, and the lack shows up as false
  // from the queries.
  Raise(missing, 2015, 2, "9");
  EXPECT_FALSE(
      CallBuffer(missing, missing.Clone, "FindValueOf_KKarsen_KFerrin", "e", 1023, "K1", S("Т05"_cp).c_str()).ok);
  std::string days, hours;
  EXPECT_FALSE(missing.FindTableDayHourOf("K1", "", days, hours));
  // the key never set: Rindo02_.QzB
  qztest::MakeSheet(Sheet(2015, 2, ""), {SheetRow("1", "K7", "17", S("БЕЗ КЛЮЧА"_cp), "3", "24")});
  TDllRindo08a unset;
  Raise(unset, 2015, 2);
  EXPECT_TRUE(unset.FindTableDayHourOf("K7", "", days, hours));
  EXPECT_EQ(days, "3");
  // a key that would leave the year folder is a missing file
  TDllRindo08a bad;
  // The key spells a way through the parent folder to the timesheet the fixture wrote, which does
  // hold K1. The lookup must answer false all the same.
  Raise(bad, 2015, 2, "../2015/Rindo02_1");
  EXPECT_FALSE(bad.FindTableDayHourOf("K1", "", days, hours));
  for (TDllRindo08a* d : {&missing, &unset, &bad}) d->Retreat();
}

TEST_F(RindoQueries, UnknownOrClosedClonesTouchNothing) {
  auto create = reinterpret_cast<void (*)(std::int32_t*)>(plat::FindExport(dll_.Handle, "CloneCreate"));
  auto free = reinterpret_cast<void (*)(std::int32_t)>(plat::FindExport(dll_.Handle, "CloneFree"));
  // This clone is created but never given a timesheet, so it is known to the library without being
  // open.
  std::int32_t closed = -1;
  create(&closed);
  ASSERT_NE(closed, dll_.Clone);
  // The queries must treat both numbers alike: the clone with nothing open and 99, which was not
  // handed out here.
  for (std::int32_t clone : {closed, std::int32_t(99)}) {
    SCOPED_TRACE(clone);
    EXPECT_TRUE(
        CallBuffer(dll_, clone, "FindValueOf_KKarsen_KFerrin", "entry", 1023, "K1", S("ТТД"_cp).c_str()).untouched);
    // 7 is neither of the flag's own values 0 and 1, so any write to it would show.
    std::uint8_t edited = 7;
    BufferAnswer shown = CallBuffer(dll_, clone, "ShowTableBrenik", "entry", 1023, "K1", "", &edited);
    EXPECT_FALSE(shown.ok);
    EXPECT_TRUE(shown.untouched);
    EXPECT_EQ(edited, 7);
  }
  // the stem before Alarm, cut with its full length; nothing for an unknown clone
  EXPECT_EQ(CallBuffer(dll_, closed, "FileNameGet", "", 3).text, "Rin");
  // Unlike the value queries, this one returns the full length, 5 for Rindo, when 3 characters
  // were copied. A caller can learn from it how large a buffer is needed.
  EXPECT_EQ(CallBuffer(dll_, closed, "FileNameGet", "", 3).length, 5);
  EXPECT_TRUE(CallBuffer(dll_, 99, "FileNameGet", "entry", 3).untouched);
  // Once freed, the number that answered a moment ago is unknown and its buffer is left alone like
  // that of 99.
  free(closed);
  EXPECT_TRUE(CallBuffer(dll_, closed, "FileNameGet", "entry", 3).untouched);
}

}  // namespace
