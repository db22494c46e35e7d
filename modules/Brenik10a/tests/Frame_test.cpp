// The built 2010 sick-leave module through its binding class: the clone
// array and its defaults, the cut stem, Alarm and Retreat nesting, the four
// sisters bound one by one with their own set-up (kit fakes where the calls
// are watched, the real ones found), every one missing silent; the print
// program's fallback; the files a clone names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik10a/tests/brenik10_host.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/ref_calls.h"

namespace {

using namespace qztest;
using ::testing::ElementsAre;

class Brenik10Frame : public Brenik10Fixture {
 protected:
  std::vector<std::string> Calls(const FakeJournal& j) const {
    std::vector<std::string> out;
    for (const std::string& l : j.Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }
};

TEST_F(Brenik10Frame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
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
  release(0);
  create(&n[2]);
  EXPECT_THAT(n, ElementsAre(0, 1, 0));
  auto whole = RawCall(m, 0, "FileNameGet", {}, "", 1023);
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(whole.text, "Brenik");
  auto cut = RawCall(m, 0, "FileNameGet", {}, "", 3);
  EXPECT_EQ(cut.text, "Bre");
  EXPECT_EQ(cut.length, 6);
  EXPECT_EQ(retreat(1), 1);  // at 0: nothing changes
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  for (std::int32_t c : {0, 1}) release(c);
  char version[16];
  std::memset(version, '~', sizeof version);
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_EQ(std::string(version, 9), std::string("20110511\0", 9));
}

// The defaults of a row taken again, and the files the first Alarm names
// (nothing is opened or made).
TEST_F(Brenik10Frame, TheDefaultsAndTheFilesOfAClone) {
  std::int32_t n = -1;
  module_.CloneCreate(&n);
  auto* c = module_.FindAs<brenik10::TBrenikItem>(n);
  c->Year = 2001;
  c->FileName = "X";
  module_.CloneFree(n);
  module_.CloneCreate(&n);
  EXPECT_EQ(n, 0);
  c = module_.FindAs<brenik10::TBrenikItem>(n);
  EXPECT_EQ(c->Year, 2010);
  EXPECT_EQ(c->Month, 1);
  EXPECT_EQ(c->FileName, "Brenik");
  EXPECT_EQ(c->FileExt, ".QzB");
  EXPECT_EQ(c->Use, nullptr);  // nothing until Alarm
  c->PathApp = App();
  c->PathData = Data();
  c->Month = 3;
  ASSERT_NE(module_.Alarm(n), 0);
  EXPECT_EQ(c->Use->FileName, Data() + "2010\\Brenik03.QzB");
  EXPECT_EQ(c->Use->CloneNo, n);
  EXPECT_EQ(c->SpisUse->FileName, Data() + "2010\\SpHs03.QzB");
  EXPECT_EQ(c->SpiNUse->FileName, Data() + "2010\\SpHn03.QzB");
  EXPECT_FALSE(std::filesystem::exists(Data() + "2010"));
  ASSERT_NE(c->Karsen(), nullptr);
  EXPECT_TRUE(c->Karsen()->Unloaded());  // none placed: not loaded, nothing said
  EXPECT_TRUE(said_.said.empty());
  EXPECT_NE(module_.Retreat(n), 0);
  EXPECT_EQ(c->Use, nullptr);
  EXPECT_EQ(c->SpiNUse, nullptr);
  module_.CloneFree(n);
}

TEST_F(Brenik10Frame, TheSistersAreBoundOneByOneWithTheirSetUp) {
  const std::vector<const char*> sisters = {"Karsen08a", "Gendo08a", "Soval08a", "Nolve08a"};
  for (const char* s : sisters) PlaceFakeAs("FakeOlderSister", s);
  Place({"Brenik10a"});
  FakeJournal journal(Root() + "journal.txt");
  TDllBrenik10a dll;
  LogOn(dll);
  Raise(dll, 2010, 5);
  std::vector<std::string> want;
  const std::vector<const char*> common = {"CloneCreate", "LogPathSet", "LogLevelSet",
                                           "LogDefine",   "LogEnable",  "AppIconDefine"};
  for (const char* m : sisters) {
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
    if (l.rfind("Soval08a: MonthSet(", 0) == 0) {
      EXPECT_EQ(l, "Soval08a: MonthSet(0,5)");
    }
    if (l.rfind("Nolve08a: YearSet(", 0) == 0) {
      EXPECT_EQ(l, "Nolve08a: YearSet(0,2010)");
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
  std::vector<std::string> order;
  for (const char* m : sisters) {
    order.push_back(std::string(m) + ": LogDisable");
    order.push_back(std::string(m) + ": CloneFree");
  }
  EXPECT_EQ(released, order);
  dll.Unload();
}

// The real employee cards, timesheet list and totals are found and loaded.
TEST_F(Brenik10Frame, TheRealSistersAreFound) {
  Place({"Karsen08a", "Gendo08a", "Soval08a", "Brenik10a"});
  TDllBrenik10a dll;
  Raise(dll, 2010, 3);
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  for (const char* m : {"Karsen08a", "Gendo08a", "Soval08a"})
    EXPECT_NE(all.str().find("/" + std::string(m) + ".so"), std::string::npos) << m;
  EXPECT_NE(dll.Retreat(), 0);
  dll.Unload();
  EXPECT_TRUE(said_.said.empty());
}

// The module test host as the main program drives it: every sister
// missing, Alarm still true; the cut stem; an empty print program falls
// back (here on nothing: "Start"); PrnAppSet keeps a text given.
TEST(Brenik10Host, TheProtocolThroughTheModuleTestHost) {
  TempDir dir;
  const ProgramRun r = RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "",
                                  {"--year", "2010", "--month", "3", "Alarm", "Alarm", "find FileNameGet b:3",
                                   "Retreat", "Retreat", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Bre\"\nRetreat 1\nRetreat 1\nRetreat 1\n");
}

TEST_F(Brenik10Frame, AnEmptyPrintProgramBecomesStart) {
  brenik10::TBrenikModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  module.PrnAppSet(n, "");
  EXPECT_EQ(module.FindAs<brenik10::TBrenikItem>(n)->PrnApp, "Start");
  module.PrnAppSet(n, "viewer");
  EXPECT_EQ(module.FindAs<brenik10::TBrenikItem>(n)->PrnApp, "viewer");
  module.CloneFree(n);
}

}  // namespace
