// Membership of personnel numbers in the card module's ranges.
#include <gtest/gtest.h>

#include <string>

#include "modules/common/QzRanges.h"

namespace {

TEST(QzRanges, NumbersOfTheirOwnWidth) {
  struct Case {
    std::string number, ranges;
    bool in;
  };
  const Case cases[] = {
      {"2", "1-3,5,10-11", true},     {"5", "1-3,5,10-11", true},     {"4", "1-3,5,10-11", false},
      {"10", "1-3,5,10-11", true},    {"11", "1-3,5,10-11", true},    {"12", "1-3,5,10-11", false},
      {"1", "10-11", false},          {"002", "001-003", true},       {"2", "001-003", false},
      {"0002", "001-003", false},     {" 3 ", "1-3", true},           {"", "1-3", false},
      {"9", "", false},               {"100", "1-3,099-101", true},    {"099", "1-3,099-101", true},
      {"100", "1-3,100-199", true},   {"20", "1-3", false},           {"3", "3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + " in " + c.ranges);
    EXPECT_EQ(NumberInRanges(c.number, c.ranges), c.in);
  }
}

}  // namespace
