// The free-code set: adding codes, merging ranges, the first free code and
// the set written as ranges.
#include "library/records/QzKey.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Codes of 1 to 32 digits. This is far more than any test fills, so a free code is always left in
// this set.
TQzKey Digits() { return TQzKey(1, 32, '0', '9'); }

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper. The
// calling test goes on with the codes added so far.
void AddAll(TQzKey& k, const std::vector<std::string>& codes) {
  for (const auto& c : codes) ASSERT_TRUE(k.Add(c)) << c;
}

// Both ends are included and nothing is padded: Numbers(0, 9) gives ten codes, and "00" never
// comes out of it. When from is above to, the list is empty.
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// One row of the table: codes to add, then the first free code and the range text expected. The
// name becomes part of the test's name, so it may hold only letters and digits.
struct SetCase {
  const char* name;
  std::vector<std::string> codes;
  std::string firstFree;
  std::string ranges;
};

class QzKeySets : public ::testing::TestWithParam<SetCase> {};

TEST_P(QzKeySets, FirstFreeAndRanges) {
  const auto& c = GetParam();
  TQzKey k = Digits();
  AddAll(k, c.codes);
  EXPECT_EQ(k.FirstFree(), c.firstFree);
  EXPECT_EQ(k.RangesText(), c.ranges);
}

// Takes the first list by value and appends to that copy, so calls can be nested inside the table.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Codes are text, so "0" and "00" are different codes, and shorter ones come first. With 0-9,
// 00-09 and 10-14 used, the next free one is "15". The text keeps 00-09 and 10-14 apart because
// the tens digit differs and the second group is not full. Once all codes of one and two digits
// are used, a single range 0-99 remains.
INSTANTIATE_TEST_SUITE_P(
    Digits, QzKeySets,
    ::testing::Values(SetCase{"Empty", {}, "0", ""},
                      SetCase{"RunsAndSingles",
                              {"1", "2", "3", "5", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"},
                              "0",
                              "1-3,5,10-19"},
                      SetCase{"AllOneDigitCodes", Numbers(0, 9), "00", "0-9"},
                      SetCase{"OneDigitsFullThenRun", Join(Numbers(0, 9), Numbers(10, 14)), "00", "0-9,10-14"},
                      SetCase{"TwoDigitRunFromZero",
                              Join(Join(Numbers(0, 9), {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}),
                                   Numbers(10, 14)),
                              "15", "0-9,00-09,10-14"},
                      // Only codes below which nothing is used: the smaller free code is taken.
                      SetCase{"SmallerFreeValueBelowUsedOnes", {"15", "16"}, "0", "15-16"},
                      SetCase{"GapInsideALength", {"0", "1", "3"}, "2", "0-1,3"},
                      SetCase{"ThreeDigitsHundreds", Numbers(100, 199), "0", "100-199"},
                      SetCase{"AllOfOneLengthAndMore",
                              Join(Numbers(0, 9),
                                   Join({"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}, Numbers(10, 99))),
                              "000", "0-99"}),
    [](const auto& info) { return std::string(info.param.name); });

// The set holds "5" as two nodes, one for the length and one for the range. "1a" starts with an
// allowed character, so the node count also proves that a refused code leaves no half-built path
// behind.
TEST(QzKey, AddRefusesCodesOutOfBoundsAndChangesNothing) {
  TQzKey k(1, 3, '0', '9');
  ASSERT_TRUE(k.Add("5"));
  EXPECT_FALSE(k.Add(""));      // too short
  EXPECT_FALSE(k.Add("1234"));  // too long
  EXPECT_FALSE(k.Add("1a"));    // a character above the bounds
  EXPECT_FALSE(k.Add("/"));     // below
  EXPECT_EQ(k.RangesText(), "5");
  EXPECT_EQ(k.NodeCount(), 2);
}

// Both pairs of bounds are given in reverse for a. For b the minimum length 0 is raised to 1, so
// the empty text is no code, and FirstFree can use it to mean that nothing is left.
TEST(QzKey, BoundsArePutInOrderAndLengthZeroBecomesOne) {
  TQzKey a(32, 1, '9', '0');
  EXPECT_EQ(a.MinLen(), 1);
  EXPECT_EQ(a.MaxLen(), 32);
  EXPECT_EQ(a.MinChar(), '0');
  EXPECT_EQ(a.MaxChar(), '9');
  EXPECT_TRUE(a.Add("7"));
  EXPECT_EQ(a.FirstFree(), "0");

  TQzKey b(0, 2, 'a', 'c');
  EXPECT_EQ(b.MinLen(), 1);
  EXPECT_FALSE(b.Add(""));
  EXPECT_EQ(b.FirstFree(), "a");
}

// 4 extends the range downwards and 6 upwards, 8 starts a second range, and 7 closes the gap
// between them. Adding a code again returns true, so true does not tell that the code was new.
TEST(QzKey, RangesMergeAsTheyTouch) {
  TQzKey k = Digits();
  AddAll(k, {"5", "4", "6"});
  EXPECT_EQ(k.RangesText(), "4-6");
  EXPECT_EQ(k.NodeCount(), 2);  // length 1 and one range 4..6
  AddAll(k, {"8", "7"});        // 7 joins 4-6 and 8 into one
  EXPECT_EQ(k.RangesText(), "4-8");
  EXPECT_EQ(k.NodeCount(), 2);
  EXPECT_TRUE(k.Add("6"));  // already there
  EXPECT_EQ(k.RangesText(), "4-8");
}

// Counting down makes the range grow at its lower end. When 0 completes it, the range node is
// dropped and the length node alone stands for all ten codes.
TEST(QzKey, AFullLengthBecomesOneChildlessNode) {
  TQzKey k = Digits();
  for (int i = 9; i >= 0; --i) ASSERT_TRUE(k.Add(std::to_string(i)));
  EXPECT_EQ(k.NodeCount(), 1);
  EXPECT_EQ(k.FirstFree(), "00");
}

// Two characters and lengths 1 to 2 allow 2 + 4 = 6 codes. Five are added, which leaves "11". The
// full set is then written from the first code of the shortest length to the last of the longest.
TEST(QzKey, EveryAllowedCodeUsedGivesEmpty) {
  TQzKey k(1, 2, '0', '1');
  AddAll(k, {"0", "1", "00", "01", "10"});
  EXPECT_EQ(k.FirstFree(), "11");
  ASSERT_TRUE(k.Add("11"));
  EXPECT_EQ(k.FirstFree(), "");
  EXPECT_EQ(k.RangesText(), "0-11");
  EXPECT_EQ(k.NodeCount(), 1);  // lengths 1..2 in one node
}

// With a single character there is one code per length, so any code fills its length. "xx" goes in
// first, to show that the shorter "x" is still offered before "xxx".
TEST(QzKey, OneAllowedCharacterFillsEachLengthAtOnce) {
  TQzKey k(1, 3, 'x', 'x');
  AddAll(k, {"xx"});
  EXPECT_EQ(k.FirstFree(), "x");
  AddAll(k, {"x"});
  EXPECT_EQ(k.RangesText(), "x-xx");
  EXPECT_EQ(k.FirstFree(), "xxx");
}

TEST(QzKey, FreeCodesMadeOneAfterAnotherAreDistinctShortestFirst) {
  TQzKey k = Digits();
  std::set<std::string> made;
  std::string previous;
  for (int i = 0; i < 1200; ++i) {
    std::string code = k.FirstFree();
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(made.insert(code).second) << code;
    if (!previous.empty()) {
      // A later code must be longer, or of equal length and greater as text. That also holds at
      // the change of length, where "00" follows "9".
      ASSERT_TRUE(code.size() > previous.size() || (code.size() == previous.size() && code > previous))
          << previous << " then " << code;
    }
    previous = code;
    ASSERT_TRUE(k.Add(code));
  }
  EXPECT_EQ(previous, "0089");  // 10 + 100 + 1000 + 90 codes
  EXPECT_EQ(k.RangesText(), "0-999,0000-0089");
}

// Adds 9999 codes, and the limit of 12 nodes fails if storage grows with their number. No code
// here starts with 0, so "0" is free at first. Once it is taken the one-digit codes are full, and
// "00" comes next.
TEST(QzKey, LargeRunsStaySmall) {
  TQzKey k = Digits();
  for (int i = 1; i <= 9999; ++i) ASSERT_TRUE(k.Add(std::to_string(i)));
  EXPECT_LE(k.NodeCount(), 12);
  EXPECT_EQ(k.RangesText(), "1-9,10-99,100-999,1000-9999");
  EXPECT_EQ(k.FirstFree(), "0");
  ASSERT_TRUE(k.Add("0"));
  EXPECT_EQ(k.FirstFree(), "00");
}

// 0xC2 is the gap between 0xC1 and 0xC3, so it is the first free code. 0xE0 is one above the upper
// bound 0xDF.
TEST(QzKey, CharactersAbove127AreOrderedAsBytes) {
  // 1251 capitals: 0xC0 .. 0xDF.
  TQzKey k(1, 2, '\xC0', '\xDF');
  AddAll(k, {"\xC0", "\xC1", "\xC3"});
  EXPECT_EQ(k.FirstFree(), "\xC2");
  EXPECT_EQ(k.RangesText(), "\xC0-\xC1,\xC3");
  EXPECT_FALSE(k.Add("\xE0"));  // a small letter lies above the bounds
}

// The bounds survive Clear: "0" is again the first free code, as in a new set.
TEST(QzKey, ClearEmptiesTheSet) {
  TQzKey k = Digits();
  AddAll(k, Numbers(0, 30));
  k.Clear();
  EXPECT_EQ(k.NodeCount(), 0);
  EXPECT_EQ(k.FirstFree(), "0");
  EXPECT_EQ(k.RangesText(), "");
}

}  // namespace
