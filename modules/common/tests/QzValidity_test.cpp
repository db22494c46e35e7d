// Validity of a dated reference record: shortened and open ends.
#include "modules/common/QzValidity.h"

#include <gtest/gtest.h>

namespace {

TEST(QzValidity, EndsArePaddedToEightCharacters) {
  EXPECT_EQ(QzValidFrom(""), "00000000");
  EXPECT_EQ(QzValidFrom("2017"), "20170000");
  EXPECT_EQ(QzValidFrom("201703"), "20170300");
  EXPECT_EQ(QzValidFrom("2017030512"), "20170305");
  EXPECT_EQ(QzValidTo(""), "99999999");
  EXPECT_EQ(QzValidTo("2016"), "20169999");
  EXPECT_EQ(QzValidTo("20161225"), "20161225");
}

TEST(QzValidity, DateWithinBothEndsInclusive) {
  struct Case {
    const char* start;
    const char* end;
    const char* date;
    bool valid;
  };
  for (const Case& c : {
           Case{"2017", "", "20180101", true},        // open end
           Case{"", "2017", "20180101", false},       // a year's end is its last day
           Case{"", "2017", "20171231", true},
           Case{"20180101", "", "20180101", true},    // the first day itself
           Case{"20180102", "", "20180101", false},
           Case{"2012", "20161225", "20161225", true},  // the last day itself
           Case{"2012", "20161225", "20161226", false},
           Case{"", "", "00010101", true},            // open on both sides
           Case{"201505", "201505", "20150531", true},  // one month
           Case{"201505", "201505", "20150601", false},
       }) {
    SCOPED_TRACE(std::string(c.start) + ".." + c.end + " at " + c.date);
    EXPECT_EQ(QzValidAt(c.start, c.end, c.date), c.valid);
  }
}

}  // namespace
