// The build table read by each deliverable at start: the generation rows (the
// other parts are checked beside the units that follow them).

#include "library/modules/QzBuildData.h"

#include <gtest/gtest.h>

namespace {

TEST(QzBuildData, NewerGenerationOnlyInTheNewestDeliverables) {
  for (const char* d : {"Orvel", "Dramin16a", "Gorva218a", "Tiral18a", "Soval16a", "Pelkor18a", "Gorva617a",
                        "orvel"})
    EXPECT_EQ(QzBuildOf(d).generation, TQzGeneration::Newer) << d;
  for (const char* d : {"Karsen16a", "Karsen08a", "Tiral10", "Tiral17a", "Tessar16a", "Brimo_060"})
    EXPECT_EQ(QzBuildOf(d).generation, TQzGeneration::Older) << d;
}

TEST(QzBuildData, UnknownNameCarriesTheCurrentBuilds) {
  QzBuild want;
  want.sys.msecMode1 = StampMsecMode1::CharToo;  // only the newest write the digits alone
  EXPECT_EQ(QzBuildOf("QzTestMod"), want);
}

}  // namespace
