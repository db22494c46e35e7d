// The 2008 vacation module as a host drives it through its binding class,
// in an installed tree: clone numbers and their defaults, the version and
// the cut file name, Alarm and Retreat nesting, the file names of a clone,
// the log left off before a folder, the timesheet list bound quietly and
// set up at Alarm, and Execute around the personnel module: missing (its
// message, false, no window), refusing its Alarm (false, unloaded), or the
// stand-in over a personnel file: its set-up, the list, then its Retreat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/msg_script.h"
#include "modules/Lumev08a/HeadVar.h"
#include "modules/common/documents/Records.h"
#include "modules/common/tests/frame_cases.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using ::testing::ElementsAre;

class Lumev08Frame : public qztest::InstalledModuleFixture<TDllLumev08a> {
 protected:
  Lumev08Frame() : InstalledModuleFixture("Lumev08a") {}
  // The personnel file of the year as the personnel module writes it: one
  // card, key 20090, number 7.
  void Personnel(int year) {
    qztest::DraminBuild build;
    const std::string file = root_ + "Bestor/Data/" + std::to_string(year) + "/Main.QzB";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    qztest::MakePersonnel(file, {{{S("К"_cp), "20090"},
                                  {S("П"_cp), " "},
                                  {S("ФН"_cp), "7"},
                                  {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                  {S("ФИ"_cp), S("ИВАН"_cp)},
                                  {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}}});
  }
};

TEST_F(Lumev08Frame, ClonesTheVersionAndTheCutFileName) { CloneRowsQuiet("Lumev", "20110511", 9); }

// The two files of a clone as the first Alarm names them (nothing opened).
TEST_F(Lumev08Frame, TheFilesOfAClone) {
  lumev08::TLumevModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<lumev08::TLumevItem>(n);
  c->PathApp = root_ + "WinOrvel/";
  c->PathData = Data();
  c->Year = 2009;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  EXPECT_EQ(c->Use->FileName, Data() + "2009\\Lumev03.QzB");
  EXPECT_EQ(c->SpisUse->FileName, Data() + "2009\\SpOt03.QzB");
  EXPECT_EQ(c->Use->Noun(0, 0), S("расчет"_cp));
  EXPECT_TRUE(c->Dramin()->Unloaded());  // made, not loaded
  const std::string ext(kQzDllExt);
  EXPECT_EQ(c->Dramin()->Candidates,
            (std::vector<std::string>{root_ + "WinOrvel/..\\Bestor\\Dramin07a" + ext,
                                      root_ + "WinOrvel/..\\Bestor\\Dll\\Dramin07a" + ext,
                                      root_ + "WinOrvel/..\\Bestor\\Dll\\Dramin07a\\Dramin07a" + ext}));
  module.Retreat(n);
  EXPECT_EQ(c->Use, nullptr);
  module.CloneFree(n);
  std::int32_t m = -1;
  module.CloneCreate(&m);
  c = module.FindAs<lumev08::TLumevItem>(m);
  c->PathData = Data();
  c->Year = 2009;
  c->Month = 3;
  c->FileName = "X";
  c->FileExt = ".tmp";
  ASSERT_NE(module.Alarm(m), 0);
  EXPECT_EQ(c->Use->FileName, Data() + "2009\\X03.tmp");
  EXPECT_FALSE(std::filesystem::exists(Data() + "2009"));
  module.Retreat(m);
}

TEST_F(Lumev08Frame, LogEnableBeforeAFolderLeavesTheLogOff) {
  TDllLumev08a dll;
  dll.Candidates.push_back(Module());
  ASSERT_TRUE(dll.LoadQuiet());
  dll.LogLevelSet(10);
  dll.LogDefine();
  dll.LogEnable();
  dll.LogPathSet(log_);  // too late for the enable before it
  dll.SetUpOlder(Folders(), "", 2009, 3);
  ASSERT_TRUE(dll.Alarm());
  EXPECT_NE(dll.Retreat(), 0);
  dll.LogDisable();
  dll.Unload();
  EXPECT_TRUE(LogLines(log_).empty());
}

// The timesheet list made, loaded quietly and set up with the older
// set-up at the first Alarm; released at the last Retreat.
TEST_F(Lumev08Frame, TheTimesheetListAtAlarm) {
  PlaceFake("FakeOlder", root_ + "WinOrvel/Gendo08a/", "Gendo08a");
  qztest::MsgScript messages(ui_);
  auto host = Host(2009, 3);
  auto q = [](const std::string& t) { return FakeQuote(t); };
  const TLordFolders f = Folders();
  std::vector<std::string> calls;
  for (const std::string& l : Of("Gendo08a")) calls.push_back(l.substr(0, l.find(')') + 1));
  // the log first, the icon, then the older set-up in its order
  std::vector<std::string> setUp;
  for (const std::string& c : calls)
    if ((c.starts_with("Path") && !c.starts_with("PathLogSet")) || c.starts_with("Year") || c.starts_with("Month") ||
        c.starts_with("Prn"))
      setUp.push_back(c);
  EXPECT_EQ(setUp,
            (std::vector<std::string>{"PathAppSet(0," + q(f.App) + ")", "PathSystemSet(0," + q(f.System) + ")",
                                      "PathKimsaSet(0," + q(f.Kimsa) + ")", "PathSysDllSet(0," + q(f.SysDll) + ")",
                                      "PathDataSet(0," + q(f.Data) + ")", "YearSet(0,2009)", "MonthSet(0,3)",
                                      "PrnAppSet(0," + q(f.PrnApp) + ")", "PrnPathSet(0," + q(f.PrnPath) + ")"}));
  const auto at = [&](const std::string& prefix) {
    return std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }) -
           calls.begin();
  };
  EXPECT_LT(at("PathLogSet"), at("LogEnable"));
  EXPECT_LT(at("LogEnable"), at("ApplicationDefineIcon"));
  EXPECT_LT(at("ApplicationDefineIcon"), at("PathAppSet"));
  journal_->Clear();
  EXPECT_EQ(host->Dll().Alarm(), 1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_NE(host->Dll().Retreat(), 0);
  EXPECT_TRUE(Calls().empty());
  EXPECT_NE(host->Dll().Retreat(), 0);
  EXPECT_THAT(Calls(), ElementsAre("Gendo08a: LogDisable", "Gendo08a: CloneFree"));
  EXPECT_TRUE(messages.Done());
}

TEST_F(Lumev08Frame, TheRealTimesheetListIsFound) {
  Place("Gendo08a", "root/WinOrvel/Dll/Gendo08a.so");
  qztest::MsgScript messages(ui_);
  auto host = Host(2009, 3);
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  EXPECT_THAT(all.str(), ::testing::HasSubstr("root/WinOrvel/Dll/Gendo08a.so"));
  host->Finish();
  EXPECT_TRUE(messages.Done());
}

TEST_F(Lumev08Frame, ExecuteWithoutThePersonnelModule) {
  auto host = Host(2009, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_EQ(host->Dll().Execute(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(messages.shown[0].text, S("\rВыполнение невозможно!\rНеобходим модуль \"Dramin07a"_cp) + kQzDllExt +
                                        S("\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
  EXPECT_TRUE(messages.Done());
  EXPECT_FALSE(std::filesystem::exists(Data() + "2009/Lumev03.QzB"));  // no window
}

TEST_F(Lumev08Frame, ThePersonnelModuleRefusingItsAlarm) {
  PlaceFake("FakeOlder", root_ + "Bestor/", "Dramin07a");
  std::ofstream(root_ + "Bestor/Dramin07a.answers") << "Alarm=0\n";
  auto host = Host(2009, 3);
  journal_->Clear();
  qztest::MsgScript messages(ui_);
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_TRUE(messages.Done());
  const auto calls = Calls();
  EXPECT_THAT(calls, ::testing::Contains("Dramin07a: Alarm"));
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains("Dramin07a: Retreat")));
  EXPECT_EQ(calls.back(), "Dramin07a: CloneFree");  // unloaded
}

TEST_F(Lumev08Frame, ExecuteSetsThePersonnelModuleUpAroundTheList) {
  PlaceFake("FakeOlder", root_ + "Bestor/Dll/", "Dramin07a");
  std::filesystem::create_directories(Data() + "2009");
  auto host = Host(2009, 3);
  journal_->Clear();
  qztest::MsgScript messages(ui_);
  std::string caption;
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    caption = f.Caption();
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_EQ(caption, "...");
  auto q = [](const std::string& t) { return FakeQuote(t); };
  const TLordFolders f = Folders();
  std::vector<std::string> calls;
  for (const std::string& l : Of("Dramin07a")) calls.push_back(l.substr(0, l.find(')') + 1));
  // (the fake has no ParamSet: the binding's call finds nothing to call)
  EXPECT_THAT(calls,
              ElementsAre("CloneCreate()", ::testing::StartsWith("ApplicationDefineIcon"),
                          "PathAppSet(0," + q(f.App) + ")", "PathSystemSet(0," + q(f.Data + "..\\..\\System\\") + ")",
                          "PathKimsaSet(0," + q(f.Data + "..\\..\\System\\Kimsa\\") + ")",
                          "PathSysDllSet(0," + q(f.App + "..\\SysDll\\") + ")",
                          "PathDataSet(0," + q(f.Data + "..\\..\\Bestor\\Data\\") + ")", "YearSet(0,2009)", "Alarm(0)",
                          "Retreat(0)", "CloneFree(0)"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "2009/Lumev03.QzB"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "2009/SpOt03.QzB"));
  EXPECT_TRUE(messages.Done());
}

}  // namespace
