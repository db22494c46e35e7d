// The built sick-leave module through its binding class: the clone array
// and its defaults, the cut stem, Alarm and Retreat nesting, the three
// sisters (kit fakes) bound one by one with their own set-up, a missing
// one silent; Execute shows the list of the month's sheets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik11a/tests/brenik_host.h"
#include "modules/common/tests/frame_cases.h"

namespace {

using namespace qztest;

class BrenikFrame : public FrameCases<BrenikFixture, TDllBrenik11a> {};

TEST_F(BrenikFrame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  CloneRowsReused(
      RawModule(QZ_MODULE_DLL),
      {.Stem = "Brenik",
       .Version = "20181011",
       .BeforeFree = [](const RawModule& m) { m.Get<void (*)(std::int32_t, std::int32_t)>("MROTSet")(0, 4330); },
       .AfterNesting =
           [](const RawModule& m) {
             EXPECT_EQ(m.Get<QzBool (*)(std::int32_t)>("Alarm")(0), 1);
             EXPECT_EQ(m.Get<QzBool (*)(std::int32_t)>("Retreat")(0), 1);
           }});
}

TEST_F(BrenikFrame, TheSistersAreBoundOneByOneWithTheirSetUp) {
  SistersBoundOneByOne({.Build = "Brenik11a",
                        .Sisters = {{"Karsen08a", kAppDataSetUp}, {"Gendo08a", kOlderSetUp}, {"Nolve08a", kOlderSetUp}},
                        .Year = 2013,
                        .Month = 5,
                        .Lines = {{"Karsen08a: PathDataSet(", "Karsen08a: PathDataSet(0,\"{data}\")"},
                                  {"Nolve08a: YearSet(", "Nolve08a: YearSet(0,2013)"}}});
}

TEST_F(BrenikFrame, AMissingSisterIsSilent) {
  for (const char* s : {"Karsen08a", "Nolve08a"}) PlaceFakeAs("FakeOlderSister", s);
  Place({"Brenik11a"});
  FakeJournal journal(Root() + "journal.txt");
  TDllBrenik11a dll;
  Raise(dll, 2013, 5);
  bool gendo = false, nolve = false;
  for (const std::string& c : Calls(journal)) {
    gendo = gendo || c.rfind("Gendo08a", 0) == 0;
    nolve = nolve || c == "Nolve08a: PrnPathSet";
  }
  EXPECT_FALSE(gendo);
  EXPECT_TRUE(nolve);
  EXPECT_TRUE(said_.said.empty());
  EXPECT_NE(dll.Retreat(), 0);
  dll.Unload();
}

// The module test host as the main program drives the module: the older
// set-up, the minimum wage kept, the cut stem (the host shows the text
// it got).
TEST(BrenikHost, TheProtocolThroughTheModuleTestHost) {
  HostProtocol(QZ_MODULE_HOST, QZ_MODULE_DLL,
               {.Arguments = {"--year", "2013", "--month", "5", "call MROTSet i:4611", "Alarm", "Alarm",
                              "find FileNameGet b:3", "Retreat", "Retreat", "Retreat"},
                .Out = "MROTSet -\nAlarm 1\nAlarm 1\nFileNameGet true 3 \"Bre\"\nRetreat 1\nRetreat 1\nRetreat 1\n",
                .YearFolder = true,
                .Year = 2013});
}

}  // namespace
