// Membership of personnel numbers in the card module's ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/QzRanges.h"

namespace {

TEST(QzRanges, NumbersOfTheirOwnWidth) {
  struct Case {
    std::string number, ranges;
    bool in;
  };
  const Case cases[] = {
      {"2", "1-3,5,10-11", true},
      {"5", "1-3,5,10-11", true},
      {"4", "1-3,5,10-11", false},
      {"10", "1-3,5,10-11", true},
      {"11", "1-3,5,10-11", true},
      {"12", "1-3,5,10-11", false},
      {"1", "10-11", false},
      {"002", "001-003", true},
      {"2", "001-003", false},
      {"0002", "001-003", false},
      {" 3 ", "1-3", true},
      {"", "1-3", false},
      {"9", "", false},
      {"100", "1-3,099-101", true},
      {"099", "1-3,099-101", true},
      {"100", "1-3,100-199", true},
      {"20", "1-3", false},
      {"3", "3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + " in " + c.ranges);
    EXPECT_EQ(NumberInRanges(c.number, c.ranges), c.in);
  }
}

// Every item a list gives, in order, and what the list holds after the first.
TEST(QzRanges, NumberListNextReadsRangesOneNumberAtATime) {
  struct Case {
    std::string list;
    std::vector<std::string> items;
    std::string afterFirst;
  };
  const Case cases[] = {
      {"1-3,7,", {"1", "2", "3", "7"}, "2-3,7,"},
      {"5-3,9,", {"5", "9"}, "9,"},
      {"17-15,", {"17"}, ""},
      {"001-003,", {"001", "002", "003"}, "002-003,"},
      {"01-03,", {"01", "02", "03"}, "02-03,"},
      {"098-101,5,", {"098", "099", "100", "101", "5"}, "099-101,5,"},
      {"8-11,", {"8", "9", "10", "11"}, "9-11,"},
      {"12,15-17,", {"12", "15", "16", "17"}, "15-17,"},
      {"0-2,", {"0", "1", "2"}, "1-2,"},  // a start of 0 is a start
      {"x-3,", {"3"}, ""},
      {"-3,", {"3"}, ""},
      {"1-2-4,", {"2", "3", "4"}, "3-4,"},
      {"007,7,", {"007", "7"}, "7,"},
      {"1-2", {"1", "2"}, "2,"},  // given its closing ","
      {",5,", {"", "5"}, "5,"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::string list = c.list;
    std::vector<std::string> items;
    std::string afterFirst;
    while (!list.empty()) {
      items.push_back(NumberListNext(list));
      if (items.size() == 1) afterFirst = list;
    }
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(afterFirst, c.afterFirst);
  }
}

// A range of many numbers is not written out: reading stays at the front.
TEST(QzRanges, AHugeRangeIsReadLazily) {
  std::string list = "1-99999999,";
  EXPECT_EQ(NumberListNext(list), "1");
  EXPECT_EQ(list, "2-99999999,");
  EXPECT_EQ(NumberListNext(list), "2");
  EXPECT_EQ(list, "3-99999999,");
}

}  // namespace
