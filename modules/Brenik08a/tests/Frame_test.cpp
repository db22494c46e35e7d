// The built 2008 sick-leave module through its binding class: the clone
// array and its defaults, the cut stem, Alarm and Retreat nesting, the
// timesheet list bound quietly with its set-up (a kit fake where the calls
// are watched, the real one found), missing silent; the print program's
// fallback; the files a clone names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik/tests/frame08_cases.h"
#include "modules/Brenik08a/tests/brenik08_host.h"

namespace {

using namespace qztest;
class Brenik08Frame
    : public Frame08Cases<Brenik08Fixture, TDllBrenik08a, brenik08::TBrenikModule, brenik08::TBrenikItem> {};

TEST_F(Brenik08Frame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  ASSERT_NE(m.Get<QzBool (*)(std::int32_t)>("Execute"), nullptr);
  CloneRowsReused(m, {.Stem = "Brenik", .Version = "20110511", .RetreatFirst = true, .VersionBytes = 9});
}

// The defaults of a row taken again, and the files the first Alarm names
// (nothing is opened or made); the list's extension stays ".QzB".
TEST_F(Brenik08Frame, TheDefaultsAndTheFilesOfAClone) {
  std::int32_t n = -1;
  brenik08::TBrenikItem* c = nullptr;
  ASSERT_NO_FATAL_FAILURE(DefaultsRaised(2008, c, n));
  ASSERT_NE(c->Gendo(), nullptr);
  EXPECT_TRUE(c->Gendo()->Unloaded());  // none placed: not loaded, nothing said
  EXPECT_TRUE(said_.said.empty());
  // a nested Alarm makes nothing new
  const brenik08::TMainUse* use = c->Use.get();
  ASSERT_NE(module_.Alarm(n), 0);
  EXPECT_EQ(c->Use.get(), use);
  EXPECT_NE(module_.Retreat(n), 0);
  EXPECT_EQ(c->Use.get(), use);
  EXPECT_NE(module_.Retreat(n), 0);
  EXPECT_EQ(c->Use, nullptr);
  EXPECT_EQ(c->SpisUse, nullptr);
  EXPECT_EQ(c->Gendo(), nullptr);
  // another extension moves the calculations only
  c->FileExt = ".Q08";
  ASSERT_NE(module_.Alarm(n), 0);
  EXPECT_EQ(c->Use->FileName, Data() + "2008\\Brenik03.Q08");
  EXPECT_EQ(c->SpisUse->FileName, Data() + "2008\\SpHs03.QzB");
  EXPECT_NE(module_.Retreat(n), 0);
  module_.CloneFree(n);
}

TEST_F(Brenik08Frame, TheTimesheetListIsBoundWithItsSetUp) {
  SistersBoundOneByOne({.Build = "Brenik08a",
                        .Sisters = {{"Gendo08a", kOlderSetUp}},
                        .Year = 2008,
                        .Month = 3,
                        .Lines = {{"Gendo08a: PathDataSet(", "Gendo08a: PathDataSet(0,\"{data}\")"},
                                  {"Gendo08a: YearSet(", "Gendo08a: YearSet(0,2008)"},
                                  {"Gendo08a: MonthSet(", "Gendo08a: MonthSet(0,3)"}},
                        .ReleasesAlone = true,
                        .NothingSaid = true});
}

// The real timesheet list is found and loaded, and no other sister.
TEST_F(Brenik08Frame, TheRealTimesheetListIsFound) {
  RealSistersFound({"Karsen08a", "Gendo08a", "Soval08a", "Brenik08a"}, {"Gendo08a"}, {"Karsen08a", "Soval08a"}, 2008,
                   3);
}

// The module test host as the main program drives it: the timesheet list
// missing, Alarm still true; the cut stem.
TEST(Brenik08Host, TheProtocolThroughTheModuleTestHost) {
  HostProtocol(QZ_MODULE_HOST, QZ_MODULE_DLL,
               {.Arguments = {"--year", "2008", "--month", "3", "Alarm", "Alarm", "find FileNameGet b:3", "Retreat",
                              "Retreat", "Retreat"},
                .Out = "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Bre\"\nRetreat 1\nRetreat 1\nRetreat 1\n"});
}

// An empty print program falls back (here on nothing: "Start"); a text
// given is kept.
TEST_F(Brenik08Frame, AnEmptyPrintProgramBecomesStart) { EmptyPrintProgramBecomesStart(); }

}  // namespace
