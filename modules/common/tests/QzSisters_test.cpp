// The sister set of a module through the frame, with fakes in some of the
// candidate folders only: the newer card module's table (all made, then all
// loaded, then all set up) and the older one's (sister by sister), guarded
// calls through a sister that is missing and one that is there, and the
// release at the last Retreat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/modules/LordDll.h"
#include "library/tests/ModuleFixture.h"
#include "modules/common/tests/fakes/fake_journal.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAreArray;

// "Module: Export" of each journal line, arguments and answers cut off.
std::vector<std::string> Calls(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(l.substr(0, l.find('(')));
  return out;
}

std::vector<std::string> Each(const std::string& module, std::initializer_list<const char*> exports) {
  std::vector<std::string> out;
  for (const char* e : exports) out.push_back(module + ": " + e);
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Sisters : public ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    journal_ = std::make_unique<FakeJournal>(dir_ + "journal.txt");
  }
  void TearDown() override {
    journal_.reset();
    ModuleFixture::TearDown();
  }
  std::unique_ptr<TLordDll> Frame(const std::string& built) {
    auto b = std::make_unique<TLordDll>();
    b->Candidates.push_back(Built(built));
    EXPECT_TRUE(b->LoadQuiet());
    return b;
  }
  // SisterVersion of the frame: a guarded call through the named sister.
  static std::string Version(TLordDll& frame, const std::string& sister) {
    std::string text;
    frame.FindClone("SisterVersion", sister, text, 63);
    return text;
  }

  std::unique_ptr<FakeJournal> journal_;
};

const std::initializer_list<const char*> kNewerSetUp = {"LogPathSet",    "LogLevelSet",   "LogDefine", "LogEnable",
                                                        "AppIconDefine", "PathQzBaseSet", "PathBDSet", "PathSysSet",
                                                        "PathExpSet",    "PrnAppSet",     "YearSet",   "MonthSet"};
const std::initializer_list<const char*> kSysDllSetUp = {"PathLogSet",   "LogLevelSet",           "LogDefine",
                                                         "LogEnable",    "ApplicationDefineIcon", "PathSystemSet",
                                                         "PathKimsaSet", "PathSysDllSet"};
const std::initializer_list<const char*> kOlderSetUp = {
    "PathLogSet", "LogLevelSet",   "LogDefine",    "LogEnable",     "ApplicationDefineIcon",
    "PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet",
    "YearSet",    "MonthSet",      "PrnAppSet",    "PrnPathSet"};

TEST_F(Sisters, NewerCardModuleMakesAllThenLoadsAllThenSetsAllUp) {
  const std::string root = Folder("root");
  // Parvis08a only under Dll\Parvis08a\, Tessar16a beside the program (the
  // first candidate) and under Dll\ (an older build, to tell them apart),
  // QzBs10a under the base's SysDll\, Dramin16a nowhere.
  PlaceFake("FakeNewer", root + "WinOrvel/Dll/Parvis08a", "Parvis08a");
  PlaceFake("FakeNewer", root + "WinOrvel", "Tessar16a");
  PlaceFake("FakeOlder", root + "WinOrvel/Dll", "Tessar16a");
  PlaceFake("FakeOlder", root + "SysDll", "QzBs10a");

  auto frame = Frame("QzFrameSisters_newer");
  frame->PathQzBaseSet(root);
  frame->PathBDSet(root);
  frame->PathSysSet(root);
  frame->PathExpSet(root);
  frame->PrnAppSet("viewer");
  frame->YearSet(2017);
  frame->MonthSet(3);
  ASSERT_TRUE(frame->Alarm());

  const std::vector<std::string> opened = Join({Each("Parvis08a", {"CloneCreate"}), Each("Tessar16a", {"CloneCreate"}),
                                                Each("QzBs10a", {"CloneCreate"}), Each("Parvis08a", kNewerSetUp),
                                                Each("Tessar16a", kNewerSetUp), Each("QzBs10a", kSysDllSetUp)});
  EXPECT_THAT(Calls(journal_->Lines()), ElementsAreArray(opened));
  // the set-up hands over the clone's own parents, viewer, year and month
  const std::string q = FakeQuote(root);
  EXPECT_THAT(journal_->Lines("Parvis08a"),
              ::testing::IsSupersetOf(std::vector<std::string>{
                  "PathQzBaseSet(0," + q + ")", "PathBDSet(0," + q + ")", "PathSysSet(0," + q + ")",
                  "PathExpSet(0," + q + ")", "PrnAppSet(0,\"viewer\")", "YearSet(0,2017)", "MonthSet(0,3)"}));
  journal_->Clear();

  // A guarded call through the missing sister: its message, and nothing called.
  std::string message;
  ui_->Answer("*", [&](ui::Form& f) {
    message = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "CancelButton"));
  });
  EXPECT_EQ(Version(*frame, "Dramin16a"), "-");
  EXPECT_NE(message.find(Cp("\rВыполнение невозможно!\rНеобходим модуль \"Dramin16a.so\""_cp)), std::string::npos)
      << message;
  EXPECT_TRUE(journal_->Lines().empty());
  // Through a sister that is there: Alarm, the call, Retreat; the first candidate won.
  EXPECT_EQ(Version(*frame, "Tessar16a"), "20180220");
  EXPECT_THAT(Calls(journal_->Lines()), ElementsAreArray(Each("Tessar16a", {"Alarm", "VersionYYYYMMDD", "Retreat"})));
  journal_->Clear();

  // The last Retreat releases each in table order; Alarm binds them again.
  ASSERT_TRUE(frame->Retreat());
  EXPECT_THAT(Calls(journal_->Lines()), ElementsAreArray(Join({Each("Parvis08a", {"LogDisable", "CloneFree"}),
                                                               Each("Tessar16a", {"LogDisable", "CloneFree"}),
                                                               Each("QzBs10a", {"LogDisable", "CloneFree"})})));
  journal_->Clear();
  ASSERT_TRUE(frame->Alarm());
  EXPECT_THAT(Calls(journal_->Lines()), ElementsAreArray(opened));
  frame->Retreat();
}

TEST_F(Sisters, OlderCardModuleGoesSisterBySisterAndResolvesRelativeFolders) {
  const std::string root = Folder("root");
  const std::string program = Folder("root/WinOrvel"), data = Folder("root/WinOrvel/Data/2016");
  // Dramin08a in the personnel program's folder beside ours, QzBs10a in the
  // SysDll folder beside System (the given SysDll folder holds none), Tessar10a beside us.
  PlaceFake("FakeOlder", root + "Bestor", "Dramin08a");
  PlaceFake("FakeOlder", root + "SysDll", "QzBs10a");
  PlaceFake("FakeOlder", program, "Tessar10a");

  auto frame = Frame("QzFrameSisters_karsen08");
  frame->PathAppSet(program);
  frame->PathDataSet(data);
  frame->PathSystemSet(Folder("root/System"));
  frame->PathKimsaSet(Folder("root/System/Kimsa"));
  frame->PathSysDllSet(Folder("elsewhere"));
  frame->PrnPathSet(Folder("root/WinOrvel/Rtf"));
  ASSERT_TRUE(frame->Alarm());

  EXPECT_THAT(Calls(journal_->Lines()),
              ElementsAreArray(Join({Each("Dramin08a", {"CloneCreate"}), Each("Dramin08a", kOlderSetUp),
                                     Each("Tessar10a", {"CloneCreate"}), Each("Tessar10a", kOlderSetUp),
                                     Each("QzBs10a", {"CloneCreate"}), Each("QzBs10a", kSysDllSetUp)})));
  EXPECT_THAT(journal_->Lines("Dramin08a"), ::testing::IsSupersetOf(std::vector<std::string>{
                                                "PathAppSet(0," + FakeQuote(program + "..\\Bestor\\") + ")",
                                                "PathDataSet(0," + FakeQuote(data + "..\\..\\Bestor\\Data\\") + ")"}));
  frame->Retreat();
}

}  // namespace
