// The built average-earnings module through its binding class: the clone
// array and its defaults, the cut stem, Alarm and Retreat nesting, the five
// sisters (kit fakes) bound one by one with the older set-up, missing ones
// silent until a command needs them, the log left off without a folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/Madrel12a/tests/madrel_host.h"
#include "modules/common/tests/frame_cases.h"

namespace {

using namespace qztest;

const std::vector<std::string> kSisters = {"Karsen08a", "Gendo08a", "Tessar12a", "Nolve08a", "Soval08a"};

class MadrelFrame : public FrameCases<MadrelFixture, TDllMadrel12a> {};

TEST_F(MadrelFrame, ClonesReuseTheLowestFreeRowWithItsDefaults) {
  CloneRowsReused(RawModule(QZ_MODULE_DLL),
                  {.Stem = "Madrel", .Version = "20121128", .BeforeFree = [](const RawModule& m) {
                     m.Get<void (*)(std::int32_t, std::int32_t)>("YearSet")(0, 2017);
                   }});
}

TEST_F(MadrelFrame, TheFiveSistersAreBoundOneByOneWithTheOlderSetUp) {
  SistersCase k{.Build = "Madrel12a",
                .Year = 2013,
                .Month = 5,
                .Lines = {{"Soval08a: PathDataSet(", "Soval08a: PathDataSet(0,\"{data}\")"},
                          {"Tessar12a: MonthSet(", "Tessar12a: MonthSet(0,5)"}},
                // the first Alarm names the files, opening none
                .AfterRaise = [this] { EXPECT_FALSE(std::filesystem::exists(Data() + "2013/Madrel05.QzB")); }};
  for (const std::string& s : kSisters) k.Sisters.push_back({s, kOlderSetUp});
  SistersBoundOneByOne(k);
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
  HostProtocol(QZ_MODULE_HOST, QZ_MODULE_DLL,
               {.Arguments = {"--year", "2013", "--month", "5", "Alarm", "Alarm", "find FileNameGet b:3", "Execute",
                              "Retreat", "Retreat", "Retreat"},
                .Out = "Alarm 1\nAlarm 1\nFileNameGet true 3 \"Mad\"\nExecute 0\nRetreat 1\nRetreat 1\nRetreat 1\n",
                .Script = "window \"" + plat::Cp1251ToUtf8("Расчет"_cp) + "\"\n  click BitBtnCancel\nend\n",
                .YearFolder = true,
                .Year = 2013});
}

}  // namespace
