// The build table each deliverable reads when it starts.

#include "library/modules/QzBuildData.h"

#include <gtest/gtest.h>

namespace {

TEST(QzBuildData, NewerGenerationOnlyInTheNewestDeliverables) {
  for (const char* d : {"Orvel", "Dramin16a", "Gorva218a", "Tiral18a", "Soval16a", "Pelkor18a", "Gorva617a", "orvel"})
    EXPECT_EQ(QzBuildOf(d).generation, TQzGeneration::Newer) << d;
  // The number in a name does not decide the generation: Dramin16a and Soval16a are newer while
  // Karsen16a and Tessar16a are older, and Tiral17a and Tiral18a fall on different sides.
  for (const char* d : {"Karsen16a", "Karsen08a", "Tiral10", "Tiral17a", "Tessar16a", "Brimo_060"})
    EXPECT_EQ(QzBuildOf(d).generation, TQzGeneration::Older) << d;
}

TEST(QzBuildData, OutsideStandInsReadInTheNewerGeneration) {
  // QzTestMod is the unknown name here, so these four must share the sys build that any unlisted
  // deliverable gets and differ from it at most elsewhere.
  for (const char* d : {"Nolve08a", "QzBs10a", "Dramin08a", "Dramin07a"}) {
    EXPECT_EQ(QzBuildOf(d).generation, TQzGeneration::Newer) << d;
    // nothing else of theirs changes
    EXPECT_EQ(QzBuildOf(d).sys, QzBuildOf("QzTestMod").sys) << d;
  }
}

TEST(QzBuildData, UnknownNameCarriesTheCurrentBuilds) {
  // The expected value starts from the defaults and changes one field, then the whole QzBuild is
  // compared, so a changed default shows here as well.
  QzBuild want;
  want.sys.msecMode1 = StampMsecMode1::CharToo;  // only the newest write the digits alone
  EXPECT_EQ(QzBuildOf("QzTestMod"), want);
}

TEST(QzSysBuild, DeliverablesCarryTheirBuilds) {
  EXPECT_EQ(QzBuildOf("Orvel").sys, QzSysBuild{});
  EXPECT_EQ(QzBuildOf("Soval16a").sys, QzSysBuild{});

  // the vacation build and both older sick-leave builds
  for (const char* d : {"Lumev08a", "Brenik08a", "Brenik10a"}) {
    QzSysBuild older = QzBuildOf(d).sys;
    EXPECT_EQ(older.rounding, NumToTextRounding::AddHalf) << d;
    EXPECT_EQ(older.minus, NumToTextMinus::AnyNegative) << d;
    EXPECT_EQ(older.reading, TextToNumReading::DigitWalk) << d;
    EXPECT_EQ(older.msecMode1, StampMsecMode1::CharToo) << d;
  }

  QzSysBuild karsen = QzBuildOf("Karsen08a").sys;
  EXPECT_EQ(karsen.rounding, NumToTextRounding::Decimal18);
  EXPECT_EQ(karsen.msecMode1, StampMsecMode1::CharToo);

  // Madrel12a rounds and reads like the three older builds above but differs in the minus sign, so
  // these fields have to stay independent of one another.
  QzSysBuild madrel = QzBuildOf("Madrel12a").sys;
  EXPECT_EQ(madrel.rounding, NumToTextRounding::AddHalf);
  EXPECT_EQ(madrel.minus, NumToTextMinus::NonZeroOnly);
  EXPECT_EQ(madrel.reading, TextToNumReading::DigitWalk);

  EXPECT_EQ(QzBuildOf("Vilta10a").sys.reading, TextToNumReading::DigitWalk);
  EXPECT_EQ(QzBuildOf("Gorva617a").sys.msecMode1, StampMsecMode1::DigitsAlone);
}

TEST(UseItBuilds, DeliverablesAndTheirBuilds) {
  EXPECT_EQ(QzBuildOf("Dramin16a").useIt, TQzBUseItBuild::Full);
  // Karsen16a is of the older generation and still has the full build, so useIt cannot be derived
  // from the generation.
  EXPECT_EQ(QzBuildOf("Karsen16a").useIt, TQzBUseItBuild::Full);
  EXPECT_EQ(QzBuildOf("Orvel").useIt, TQzBUseItBuild::Full);
  EXPECT_EQ(QzBuildOf("Vesto08a").useIt, TQzBUseItBuild::NoCodesExtra);
  EXPECT_EQ(QzBuildOf("Brimo_060").useIt, TQzBUseItBuild::NoCodesExtra);
  EXPECT_EQ(QzBuildOf("Karsen08a").useIt, TQzBUseItBuild::NoCodesExtra);
}

TEST(VisItBuilds, OfEachDeliverable) {
  struct Case {
    const char* deliverable;
    // The flags build on one another in these rows: check is set only where beginEnd is, and
    // keepNegative only where both are. Orvel has all three, Calvo08a two, Vesto08a one and
    // Brimo_060 none.
    bool check, beginEnd, keepNegative;
  };
  const Case cases[] = {
      {"Soval16a", true, true, true},     {"Dramin16a", true, true, true},    {"Karsen16a", true, true, false},
      {"Calvo08a", true, true, false},    {"Tessar10a", false, true, false},  {"Vesto08a", false, true, false},
      {"Brenik10a", false, false, false}, {"Brimo_060", false, false, false}, {"Orvel", true, true, true},
  };
  for (const Case& c : cases) {
    QzBVisItBuild b = QzBuildOf(c.deliverable).visit;
    EXPECT_EQ(b.timerCheck, c.check) << c.deliverable;
    EXPECT_EQ(b.fillBeginEnd, c.beginEnd) << c.deliverable;
    EXPECT_EQ(b.lockKeepsNegative, c.keepNegative) << c.deliverable;
  }
}

}  // namespace
