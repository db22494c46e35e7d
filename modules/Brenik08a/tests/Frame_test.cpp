// The built 2008 sick-leave module through its binding class: the clone
// array and its defaults, the cut stem, Alarm and Retreat nesting, the
// timesheet list bound quietly with its set-up (a kit fake where the calls
// are watched, the real one found), missing silent; the print program's
// fallback; the files a clone names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik08a/tests/brenik08_host.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/ref_calls.h"

namespace {

using namespace qztest;
using ::testing::ElementsAre;

class Brenik08Frame : public Brenik08Fixture {
 protected:
  std::vector<std::string> Calls(const FakeJournal& j) const {
    std::vector<std::string> out;
    for (const std::string& l : j.Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }
};

TEST_F(Brenik08Frame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto stem = m.Get<void (*)(std::int32_t, const char*)>("FileNameSet");
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  auto execute = m.Get<QzBool (*)(std::int32_t)>("Execute");
  ASSERT_NE(execute, nullptr);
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
// (nothing is opened or made); the list's extension stays ".QzB".
TEST_F(Brenik08Frame, TheDefaultsAndTheFilesOfAClone) {
  std::int32_t n = -1;
  module_.CloneCreate(&n);
  auto* c = module_.FindAs<brenik08::TBrenikItem>(n);
  c->Year = 2001;
  c->FileName = "X";
  module_.CloneFree(n);
  module_.CloneCreate(&n);
  EXPECT_EQ(n, 0);
  c = module_.FindAs<brenik08::TBrenikItem>(n);
  EXPECT_EQ(c->Year, 2008);
  EXPECT_EQ(c->Month, 1);
  EXPECT_EQ(c->FileName, "Brenik");
  EXPECT_EQ(c->FileExt, ".QzB");
  EXPECT_EQ(c->Use, nullptr);  // nothing until Alarm
  c->PathApp = App();
  c->PathData = Data();
  c->Month = 3;
  ASSERT_NE(module_.Alarm(n), 0);
  EXPECT_EQ(c->Use->FileName, Data() + "2008\\Brenik03.QzB");
  EXPECT_EQ(c->Use->CloneNo, n);
  EXPECT_EQ(c->SpisUse->FileName, Data() + "2008\\SpHs03.QzB");
  EXPECT_FALSE(std::filesystem::exists(Data() + "2008"));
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
  PlaceFakeAs("FakeOlderSister", "Gendo08a");
  Place({"Brenik08a"});
  FakeJournal journal(Root() + "journal.txt");
  TDllBrenik08a dll;
  LogOn(dll);
  Raise(dll, 2008, 3);
  EXPECT_THAT(Calls(journal), ElementsAre("Gendo08a: CloneCreate", "Gendo08a: LogPathSet", "Gendo08a: LogLevelSet",
                                          "Gendo08a: LogDefine", "Gendo08a: LogEnable", "Gendo08a: AppIconDefine",
                                          "Gendo08a: PathAppSet", "Gendo08a: PathSystemSet", "Gendo08a: PathKimsaSet",
                                          "Gendo08a: PathSysDllSet", "Gendo08a: PathDataSet", "Gendo08a: YearSet",
                                          "Gendo08a: MonthSet", "Gendo08a: PrnAppSet", "Gendo08a: PrnPathSet"));
  for (const std::string& l : journal.Lines()) {
    if (l.rfind("Gendo08a: PathDataSet(", 0) == 0) {
      EXPECT_EQ(l, "Gendo08a: PathDataSet(0,\"" + Data() + "\")");
    }
    if (l.rfind("Gendo08a: YearSet(", 0) == 0) {
      EXPECT_EQ(l, "Gendo08a: YearSet(0,2008)");
    }
    if (l.rfind("Gendo08a: MonthSet(", 0) == 0) {
      EXPECT_EQ(l, "Gendo08a: MonthSet(0,3)");
    }
  }
  // a second Alarm only counts
  journal.Clear();
  EXPECT_NE(dll.Alarm(), 0);
  EXPECT_NE(dll.Retreat(), 0);
  EXPECT_TRUE(journal.Lines().empty());
  // the last Retreat releases it
  EXPECT_NE(dll.Retreat(), 0);
  EXPECT_THAT(Calls(journal), ElementsAre("Gendo08a: LogDisable", "Gendo08a: CloneFree"));
  dll.Unload();
  EXPECT_TRUE(said_.said.empty());
}

// The real timesheet list is found and loaded, and no other sister.
TEST_F(Brenik08Frame, TheRealTimesheetListIsFound) {
  Place({"Karsen08a", "Gendo08a", "Soval08a", "Brenik08a"});
  TDllBrenik08a dll;
  Raise(dll, 2008, 3);
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  EXPECT_NE(all.str().find("/Gendo08a.so"), std::string::npos);
  EXPECT_EQ(all.str().find("/Karsen08a.so"), std::string::npos);
  EXPECT_EQ(all.str().find("/Soval08a.so"), std::string::npos);
  EXPECT_NE(dll.Retreat(), 0);
  dll.Unload();
  EXPECT_TRUE(said_.said.empty());
}

// The module test host as the main program drives it: the timesheet list
// missing, Alarm still true; the cut stem.
TEST(Brenik08Host, TheProtocolThroughTheModuleTestHost) {
  TempDir dir;
  const ProgramRun r = RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "",
                                  {"--year", "2008", "--month", "3", "Alarm", "Alarm", "find FileNameGet b:3",
                                   "Retreat", "Retreat", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Bre\"\nRetreat 1\nRetreat 1\nRetreat 1\n");
}

// An empty print program falls back (here on nothing: "Start"); a text
// given is kept.
TEST_F(Brenik08Frame, AnEmptyPrintProgramBecomesStart) {
  brenik08::TBrenikModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  module.PrnAppSet(n, "");
  EXPECT_EQ(module.FindAs<brenik08::TBrenikItem>(n)->PrnApp, "Start");
  module.PrnAppSet(n, "viewer");
  EXPECT_EQ(module.FindAs<brenik08::TBrenikItem>(n)->PrnApp, "viewer");
  module.CloneFree(n);
}

}  // namespace
