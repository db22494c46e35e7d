// The built other-accruals module through its binding class: clone numbers
// from the largest in the list, the stem cut with its full length, the
// three sisters (fakes) bound one by one with the older set-up, a second
// Alarm releasing the first's bindings before it binds again, Retreat
// releasing them; Execute without Alarm refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "modules/Calvo08a/tests/calvo_host.h"

namespace {

using qztest::RawCall;
using ::testing::ElementsAre;

class CalvoHost : public qztest::CalvoFixture {
 protected:
  void Fakes() {
    for (const char* m : {"Karsen08a", "Tessar10a", "Yolan08a"}) PlaceFake("FakeOlderSister", root_ + "WinOrvel/", m);
  }
  int Count(const std::string& call) {
    const auto calls = Calls();
    return int(std::count(calls.begin(), calls.end(), call));
  }
};

TEST_F(CalvoHost, ClonesTakeTheLargestNumberPlusOne) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  std::int32_t n[3] = {-1, -1, -1};
  create(&n[0]);
  create(&n[1]);
  release(0);
  create(&n[2]);
  EXPECT_THAT(n, ElementsAre(0, 1, 2));
  release(7);  // nobody has it: nothing happens
  auto whole = RawCall(m, 2, "FileNameGet", {}, "", 1023);
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(whole.text, "Soval");
  auto cut = RawCall(m, 2, "FileNameGet", {}, "", 3);
  EXPECT_EQ(cut.text, "Sov");
  EXPECT_EQ(cut.length, 5);  // the full length
  for (std::int32_t c : {1, 2}) release(c);
  create(&n[0]);
  EXPECT_EQ(n[0], 0);  // an empty list starts again at 0
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20171221");
}

TEST_F(CalvoHost, TheSistersAreBoundOneByOneAndASecondAlarmLeaksNothing) {
  Fakes();
  auto host = Calvo(2019, 3);
  std::vector<std::string> want;
  for (const char* m : {"Karsen08a", "Tessar10a", "Yolan08a"})
    for (const char* call : {"CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable", "AppIconDefine",
                             "PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet", "YearSet",
                             "MonthSet", "PrnAppSet", "PrnPathSet"})
      want.push_back(std::string(m) + ": " + call);
  EXPECT_EQ(Calls(), want);
  // the folders it has no setter for go on empty
  for (const std::string& l : journal_->Lines()) {
    if (l.rfind("Yolan08a: PathKimsaSet(", 0) == 0) {
      EXPECT_EQ(l, "Yolan08a: PathKimsaSet(0,\"\")");
    }
  }

  // not counted: a second Alarm binds again after releasing the first's
  journal_->Clear();
  EXPECT_NE(host->Dll().Alarm(), 0);
  EXPECT_EQ(Calls().front(), "Karsen08a: LogDisable");
  for (const char* m : {"Karsen08a", "Tessar10a", "Yolan08a"}) {
    EXPECT_EQ(Count(std::string(m) + ": CloneFree"), 1) << m;
    EXPECT_EQ(Count(std::string(m) + ": CloneCreate"), 1) << m;
  }
  journal_->Clear();
  EXPECT_NE(host->Dll().Retreat(), 0);
  EXPECT_THAT(Calls(), ElementsAre("Karsen08a: LogDisable", "Karsen08a: CloneFree", "Tessar10a: LogDisable",
                                   "Tessar10a: CloneFree", "Yolan08a: LogDisable", "Yolan08a: CloneFree"));
  EXPECT_EQ(host->Dll().Execute(), 0);  // closed: no window
  EXPECT_NE(host->Dll().Alarm(), 0);    // open again for the host's own Retreat
}

}  // namespace
