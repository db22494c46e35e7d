// The built sick-leave module through its binding class: the clone array
// and its defaults, the cut stem, Alarm and Retreat nesting, the three
// sisters (kit fakes) bound one by one with their own set-up, a missing
// one silent; Execute shows the list of the month's sheets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik11a/tests/brenik_host.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/ref_calls.h"

namespace {

using namespace qztest;
using ::testing::ElementsAre;

class BrenikFrame : public BrenikFixture {
 protected:
  std::vector<std::string> Calls(const FakeJournal& j) const {
    std::vector<std::string> out;
    for (const std::string& l : j.Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }
};

TEST_F(BrenikFrame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto stem = m.Get<void (*)(std::int32_t, const char*)>("FileNameSet");
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  std::int32_t n[3] = {-1, -1, -1};
  create(&n[0]);
  create(&n[1]);
  stem(0, "Other");
  m.Get<void (*)(std::int32_t, std::int32_t)>("MROTSet")(0, 4330);
  release(0);
  create(&n[2]);
  EXPECT_THAT(n, ElementsAre(0, 1, 0));
  auto whole = RawCall(m, 0, "FileNameGet", {}, "", 1023);
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(whole.text, "Brenik");
  auto cut = RawCall(m, 0, "FileNameGet", {}, "", 3);
  EXPECT_EQ(cut.text, "Bre");
  EXPECT_EQ(cut.length, 6);
  // Alarm always 1; a Retreat past the last still True
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(alarm(0), 1);
  EXPECT_EQ(retreat(0), 1);
  for (std::int32_t c : {0, 1}) release(c);
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20181011");
}

TEST_F(BrenikFrame, TheSistersAreBoundOneByOneWithTheirSetUp) {
  for (const char* s : {"Karsen08a", "Gendo08a", "Nolve08a"}) PlaceFakeAs("FakeOlderSister", s);
  Place({"Brenik11a"});
  FakeJournal journal(Root() + "journal.txt");
  TDllBrenik11a dll;
  LogOn(dll);
  Raise(dll, 2013, 5);
  std::vector<std::string> want;
  const std::vector<const char*> common = {"CloneCreate", "LogPathSet", "LogLevelSet",
                                           "LogDefine",   "LogEnable",  "AppIconDefine"};
  for (const char* m : {"Karsen08a", "Gendo08a", "Nolve08a"}) {
    for (const char* call : common) want.push_back(std::string(m) + ": " + call);
    const std::vector<const char*> own =
        std::string(m) == "Karsen08a"
            ? std::vector<const char*>{"PathAppSet", "PathDataSet", "YearSet", "MonthSet"}
            : std::vector<const char*>{"PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet",
                                       "YearSet",    "MonthSet",      "PrnAppSet",    "PrnPathSet"};
    for (const char* call : own) want.push_back(std::string(m) + ": " + call);
  }
  EXPECT_EQ(Calls(journal), want);
  for (const std::string& l : journal.Lines()) {
    if (l.rfind("Karsen08a: PathDataSet(", 0) == 0) {
      EXPECT_EQ(l, "Karsen08a: PathDataSet(0,\"" + Data() + "\")");
    }
    if (l.rfind("Nolve08a: YearSet(", 0) == 0) {
      EXPECT_EQ(l, "Nolve08a: YearSet(0,2013)");
    }
  }
  // a second Alarm only counts
  journal.Clear();
  EXPECT_NE(dll.Alarm(), 0);
  EXPECT_NE(dll.Retreat(), 0);
  EXPECT_TRUE(journal.Lines().empty());
  // the last Retreat releases them in the same order
  EXPECT_NE(dll.Retreat(), 0);
  std::vector<std::string> released;
  for (const std::string& c : Calls(journal))
    if (c.find("LogDisable") != std::string::npos || c.find("CloneFree") != std::string::npos) released.push_back(c);
  EXPECT_EQ(released, (std::vector<std::string>{"Karsen08a: LogDisable", "Karsen08a: CloneFree", "Gendo08a: LogDisable",
                                                "Gendo08a: CloneFree", "Nolve08a: LogDisable", "Nolve08a: CloneFree"}));
  dll.Unload();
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
  TempDir dir;
  std::filesystem::create_directories(dir / "2013");
  const ProgramRun r = RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "",
                                  {"--year", "2013", "--month", "5", "call MROTSet i:4611", "Alarm", "Alarm",
                                   "find FileNameGet b:3", "Retreat", "Retreat", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "MROTSet -\nAlarm 1\nAlarm 1\nFileNameGet true 3 \"Bre\"\nRetreat 1\nRetreat 1\nRetreat 1\n");
}

}  // namespace
