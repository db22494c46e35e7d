// The built statement module through its binding class with its real
// sisters (or fakes where the order of calls is the point): the clone
// array, Alarm and Retreat, the list's file, Execute's refusals, the cut
// stem, unknown clones and a clone freed while open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Vesto08a/tests/vesto_host.h"
#include "modules/common/tests/host_fixture.h"

namespace {

namespace ui = plat::ui;
using qztest::RawCall;
using ::testing::ElementsAre;

class VestoFrame : public qztest::VestoFixture {};

TEST_F(VestoFrame, ClonesStemAndUnknownIds) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto stem = m.Get<void (*)(std::int32_t, const char*)>("FileNameSet");
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  std::int32_t n[5] = {-1, -1, -1, -1, -1};
  for (int i = 0; i < 3; ++i) create(&n[i]);
  stem(0, "Other");
  release(0);
  create(&n[3]);
  create(&n[4]);
  EXPECT_THAT(n, ElementsAre(0, 1, 2, 0, 3));
  auto cut = RawCall(m, 0, "FileNameGet", {}, "", 2);
  EXPECT_EQ(cut.text, "Ve");
  EXPECT_EQ(cut.length, 4);
  // a second Alarm only counts; Retreat of a closed clone changes nothing
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  // an id not in use does nothing and answers 0
  for (std::int32_t id : {7, -1}) {
    EXPECT_EQ(alarm(id), 0);
    EXPECT_EQ(retreat(id), 0);
    EXPECT_FALSE(RawCall(m, id, "FileNameGet", {}, "keep", 10).ok);
    EXPECT_EQ(m.Get<QzBool (*)(std::int32_t)>("Execute")(id), 0);
    release(id);
  }
  for (std::int32_t c : {0, 1, 2, 3}) release(c);
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20170323");
}

TEST_F(VestoFrame, TheListFileOfADefaultCloneAndItsCaption) {
  PlaceVesto();
  dll_.Candidates.push_back(App() + "Dll/Vesto08a.so");
  ASSERT_TRUE(dll_.LoadQuiet());
  dll_.PathAppSet(App());
  dll_.PathDataSet(Data());
  std::filesystem::create_directories(Data() + "2008");  // the main program makes the year folders
  ASSERT_TRUE(dll_.Alarm());
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Список ведомостей и расходно-кассовых ордеров"_cp));
    EXPECT_EQ(ui::FindControl(f, "BitBtnOK")->Caption(), S("Открыть документ"_cp));
    ui::PressEsc();
  });
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_TRUE(std::filesystem::exists(Data() + "2008/Vedm01.QzB"));
}

TEST_F(VestoFrame, ExecuteRefusesWithoutBudgetsOrDepartments) {
  PlaceVesto({"Karsen08a", "Parvis08a"});
  for (const char* missing : {"Yolan08a.so", "Parvis08a.so"}) {
    SCOPED_TRACE(missing);
    TDllVesto08a dll;
    Raise(dll, 2015, 2);
    qztest::MsgScript msgs(ui_);
    msgs.Then(S("Отмена"_cp));
    EXPECT_EQ(dll.Execute(), 0);  // and no list shown
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
    EXPECT_NE(msgs.shown[0].text.find(missing), std::string::npos);
    dll.Retreat();
    dll.Unload();
    // the budgets there, the departments gone
    std::filesystem::remove(App() + "Dll/Parvis08a.so");
    if (!std::filesystem::exists(App() + "Dll/Yolan08a.so")) Place({"Yolan08a"});
  }
}

TEST_F(VestoFrame, FreeingAnOpenCloneReleasesItsSisters) {
  Place({"Vesto08a"});
  PlaceFakeAs("FakeOlder", "Karsen08a");
  FakeJournal journal(Root() + "journal.txt");
  RawModule m(App() + "Dll/Vesto08a.so");
  ASSERT_TRUE(m.Loaded());
  std::int32_t clone = -1;
  m.Get<void (*)(std::int32_t*)>("CloneCreate")(&clone);
  m.Get<void (*)(std::int32_t, const char*)>("PathAppSet")(clone, App().c_str());
  m.Get<void (*)(std::int32_t, const char*)>("PathDataSet")(clone, Data().c_str());
  ASSERT_EQ(m.Get<QzBool (*)(std::int32_t)>("Alarm")(clone), 1);
  journal.Clear();
  m.Get<void (*)(std::int32_t)>("CloneFree")(clone);
  std::vector<std::string> calls;
  for (const std::string& l : journal.Lines()) calls.push_back(l.substr(0, l.find('(')));
  EXPECT_THAT(calls, ElementsAre("Karsen08a: LogDisable", "Karsen08a: CloneFree"));
}

}  // namespace
