// The built average-earnings module through its binding class: the clone
// array and its defaults, the cut stem, Alarm and Retreat nesting, the five
// sisters (kit fakes) bound one by one with the older set-up, missing ones
// silent until a command needs them, the log left off without a folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Madrel12a/tests/madrel_host.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/ref_calls.h"

namespace {

using namespace qztest;
using ::testing::ElementsAre;

const std::vector<std::string> kSisters = {"Karsen08a", "Gendo08a", "Tessar12a", "Nolve08a", "Soval08a"};

class MadrelFrame : public MadrelFixture {
 protected:
  std::vector<std::string> Calls(const FakeJournal& j) const {
    std::vector<std::string> out;
    for (const std::string& l : j.Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }
};

TEST_F(MadrelFrame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto stem = m.Get<void (*)(std::int32_t, const char*)>("FileNameSet");
  auto year = m.Get<void (*)(std::int32_t, std::int32_t)>("YearSet");
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  std::int32_t n[3] = {-1, -1, -1};
  create(&n[0]);
  create(&n[1]);
  stem(0, "Other");
  year(0, 2017);
  release(0);
  create(&n[2]);
  EXPECT_THAT(n, ElementsAre(0, 1, 0));
  auto whole = RawCall(m, 0, "FileNameGet", {}, "", 1023);
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(whole.text, "Madrel");
  auto cut = RawCall(m, 0, "FileNameGet", {}, "", 3);
  EXPECT_EQ(cut.text, "Mad");
  EXPECT_EQ(cut.length, 6);
  // Alarm always 1; a Retreat of a closed clone still true
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  for (std::int32_t c : {0, 1}) release(c);
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20121128");
}

TEST_F(MadrelFrame, TheFiveSistersAreBoundOneByOneWithTheOlderSetUp) {
  for (const std::string& s : kSisters) PlaceFakeAs("FakeOlderSister", s);
  Place({"Madrel12a"});
  FakeJournal journal(Root() + "journal.txt");
  TDllMadrel12a dll;
  LogOn(dll);
  Raise(dll, 2013, 5);
  std::vector<std::string> want;
  for (const std::string& m : kSisters)
    for (const char* call : {"CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable", "AppIconDefine",
                             "PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet", "YearSet",
                             "MonthSet", "PrnAppSet", "PrnPathSet"})
      want.push_back(m + ": " + call);
  EXPECT_EQ(Calls(journal), want);
  for (const std::string& l : journal.Lines()) {
    if (l.rfind("Soval08a: PathDataSet(", 0) == 0) {
      EXPECT_EQ(l, "Soval08a: PathDataSet(0,\"" + Data() + "\")");
    }
    if (l.rfind("Tessar12a: MonthSet(", 0) == 0) {
      EXPECT_EQ(l, "Tessar12a: MonthSet(0,5)");
    }
  }
  // the first Alarm names the files, opening none
  EXPECT_FALSE(std::filesystem::exists(Data() + "2013/Madrel05.QzB"));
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
  for (const std::string& m : kSisters) {
    order.push_back(m + ": LogDisable");
    order.push_back(m + ": CloneFree");
  }
  EXPECT_EQ(released, order);
  dll.Unload();
}

TEST_F(MadrelFrame, MissingSistersLeaveAlarmTrueAndSilent) {
  Place({"Madrel12a"});
  TDllMadrel12a dll;
  Raise(dll, 2013, 5);
  EXPECT_TRUE(said_.said.empty());
  EXPECT_NE(dll.Retreat(), 0);
  dll.Unload();
}

// The first command needing a missing sister tells its text: the lines of
// a saved calculation need the employee card module.
TEST_F(MadrelFrame, TheFirstCommandNeedingAMissingSisterTellsIt) {
  Totals(2013, 5);
  madrel::TMadrelItem& c = Clone(2013, 5);
  ASSERT_NE(c.Karsen(), nullptr);
  EXPECT_TRUE(c.Karsen()->Unloaded());
  madrel::TCalcModel m;
  m.LabelCod = "7";
  m.Kod = "K7";
  EXPECT_FALSE(madrel::SovalUpdate(c, m));
  ASSERT_EQ(said_.said.size(), 1u);
  EXPECT_NE(said_.said[0].find(S("Необходим модуль \"Karsen08a"_cp)), std::string::npos) << said_.said[0];
  module_.Retreat(c.Clone);
}

// LogEnable before any log folder leaves the log off: no log file appears.
TEST_F(MadrelFrame, LogEnableWithoutAFolderLeavesTheLogOff) {
  Place({"Madrel12a"});
  TDllMadrel12a dll;
  dll.Candidates.push_back(App() + "Dll/Madrel12a.so");
  ASSERT_TRUE(dll.LoadQuiet());
  plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
  dll.LogLevelSet(10);
  dll.LogDefine();
  dll.LogEnable();
  dll.SetUpOlder(Folders(), "", 2013, 5);
  std::filesystem::create_directories(Data() + "2013");
  ASSERT_TRUE(dll.Alarm());
  ui_->Answer("FormMain", [](plat::ui::Form& f) { plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel")); });
  EXPECT_FALSE(dll.Execute());
  EXPECT_NE(dll.Retreat(), 0);
  dll.LogDisable();
  dll.Unload();
  plat::SetNowForTest(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Root() + "log"));
  // Execute prepared the calculation file
  EXPECT_TRUE(std::filesystem::exists(Data() + "2013/Madrel05.QzB"));
}

// The module test host as the main program drives the module: Execute
// shows the list "Расчет", closed with Cancel.
TEST(MadrelHost, TheProtocolThroughTheModuleTestHost) {
  TempDir dir;
  std::filesystem::create_directories(dir / "2013");
  const ProgramRun r = RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "",
                                  {"--year", "2013", "--month", "5", "Alarm", "Alarm", "find FileNameGet b:3",
                                   "Execute", "Retreat", "Retreat", "Retreat"},
                                  "window \"" + plat::Cp1251ToUtf8("Расчет"_cp) + "\"\n  click BitBtnCancel\nend\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Mad\"\nExecute 0\nRetreat 1\nRetreat 1\nRetreat 1\n");
}

}  // namespace
