// The built 2010 sick-leave module through its binding class: the clone
// array and its defaults, the cut stem, Alarm and Retreat nesting, the four
// sisters bound one by one with their own set-up (kit fakes where the calls
// are watched, the real ones found), every one missing silent; the print
// program's fallback; the files a clone names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik/tests/frame08_cases.h"
#include "modules/Brenik10a/tests/brenik10_host.h"

namespace {

using namespace qztest;

class Brenik10Frame
    : public Frame08Cases<Brenik10Fixture, TDllBrenik10a, brenik10::TBrenikModule, brenik10::TBrenikItem> {};

TEST_F(Brenik10Frame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  CloneRowsReused(RawModule(QZ_MODULE_DLL),
                  {.Stem = "Brenik", .Version = "20110511", .RetreatFirst = true, .VersionBytes = 9});
}

// The defaults of a row taken again, and the files the first Alarm names
// (nothing is opened or made).
TEST_F(Brenik10Frame, TheDefaultsAndTheFilesOfAClone) {
  std::int32_t n = -1;
  brenik10::TBrenikItem* c = nullptr;
  ASSERT_NO_FATAL_FAILURE(DefaultsRaised(2010, c, n));
  EXPECT_EQ(c->SpiNUse->FileName, Data() + "2010\\SpHn03.QzB");
  ASSERT_NE(c->Karsen(), nullptr);
  EXPECT_TRUE(c->Karsen()->Unloaded());  // none placed: not loaded, nothing said
  EXPECT_TRUE(said_.said.empty());
  EXPECT_NE(module_.Retreat(n), 0);
  EXPECT_EQ(c->Use, nullptr);
  EXPECT_EQ(c->SpiNUse, nullptr);
  module_.CloneFree(n);
}

TEST_F(Brenik10Frame, TheSistersAreBoundOneByOneWithTheirSetUp) {
  SistersBoundOneByOne({.Build = "Brenik10a",
                        .Sisters = {{"Karsen08a", kAppDataSetUp},
                                    {"Gendo08a", kOlderSetUp},
                                    {"Soval08a", kOlderSetUp},
                                    {"Nolve08a", kOlderSetUp}},
                        .Year = 2010,
                        .Month = 5,
                        .Lines = {{"Karsen08a: PathDataSet(", "Karsen08a: PathDataSet(0,\"{data}\")"},
                                  {"Soval08a: MonthSet(", "Soval08a: MonthSet(0,5)"},
                                  {"Nolve08a: YearSet(", "Nolve08a: YearSet(0,2010)"}}});
}

// The real employee cards, timesheet list and totals are found and loaded.
TEST_F(Brenik10Frame, TheRealSistersAreFound) {
  RealSistersFound({"Karsen08a", "Gendo08a", "Soval08a", "Brenik10a"}, {"Karsen08a", "Gendo08a", "Soval08a"}, {}, 2010,
                   3);
}

// The module test host as the main program drives it: every sister
// missing, Alarm still true; the cut stem.
TEST(Brenik10Host, TheProtocolThroughTheModuleTestHost) {
  HostProtocol(QZ_MODULE_HOST, QZ_MODULE_DLL,
               {.Arguments = {"--year", "2010", "--month", "3", "Alarm", "Alarm", "find FileNameGet b:3", "Retreat",
                              "Retreat", "Retreat"},
                .Out = "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Bre\"\nRetreat 1\nRetreat 1\nRetreat 1\n"});
}

// An empty print program falls back (here on nothing: "Start"); a text
// given is kept.
TEST_F(Brenik10Frame, AnEmptyPrintProgramBecomesStart) { EmptyPrintProgramBecomesStart(); }

}  // namespace
