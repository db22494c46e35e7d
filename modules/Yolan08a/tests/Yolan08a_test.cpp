// The built budgets module through its binding class: the clone array and
// its defaults, the stem cut with its full length, Alarm and Retreat never
// failing, the code book bound and set up in its order (a fake of it), the
// queries of a closed clone, the module's cut of a long answer and the
// binding's answers read whole and parsed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "modules/Yolan08a/tests/yolan_host.h"

namespace {

using qztest::Budget;
using qztest::RawCall;
using ::testing::ElementsAre;

class YolanHost : public qztest::YolanFixture {};

// Budgets 1 and 3 pay 2001; 1 and 2 split 7001 as 7101 and 7201.
std::vector<qztest::Fields> Fixture() {
  return {Budget("1", S("Федеральный"_cp), {{"2001", "a"}},
                 {{"7001", "b", "7101", "c", ",2001,2002"}, {"7002", "d", "7102", "e", ""}}),
          Budget("2", S("Местный"_cp), {{"2005", "f"}}, {{"7001", "b", "7201", "g", ""}}),
          Budget("3", "", {{"2001", "a"}})};
}

TEST_F(YolanHost, ClonesAreReusedWithTheirDefaults) {
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto stem = m.Get<void (*)(std::int32_t, const char*)>("FileNameSet");
  std::int32_t n[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 3; ++i) create(&n[i]);
  stem(0, "Other");
  release(0);
  create(&n[3]);
  EXPECT_THAT(n, ElementsAre(0, 1, 2, 0));  // the first free slot
  auto fits = RawCall(m, 0, "FileNameGet", {}, "", 1023);
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.text, "Yolan");  // reset to the defaults
  // the stem cut to the capacity, its full length handed back
  auto cut = RawCall(m, 0, "FileNameGet", {}, "", 3);
  EXPECT_TRUE(cut.ok);
  EXPECT_EQ(cut.text, "Yol");
  EXPECT_EQ(cut.length, 5);
  for (std::int32_t c : {0, 1, 2}) release(c);
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20160315");
}

TEST_F(YolanHost, AlarmsAndRetreatsAreCountedAndNeverFail) {
  qztest::WriteBudgets(File(2019, "Yolan", 3), Fixture());
  auto host = Yolan(2019, 3);
  TDllYolan08a& d = host->Dll();
  RawModule m(QZ_MODULE_DLL);
  EXPECT_NE(d.Alarm(), 0);
  EXPECT_NE(d.Retreat(), 0);
  EXPECT_EQ(d.CountGet(), 3);  // still open
  EXPECT_NE(d.Retreat(), 0);   // closes
  EXPECT_NE(d.Retreat(), 0);   // and changes nothing
  // a closed clone answers false and leaves the buffer alone
  for (const char* query : {"FindKOfNach", "FindNameOfK", "FindNameOfCard", "FindQUderOfK", "FindUnusableList"}) {
    SCOPED_TRACE(query);
    auto r = RawCall(m, d.Clone, query, {query == std::string("FindUnusableList") ? "\r" : "1"}, "keep", 100);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.untouched);
    EXPECT_EQ(r.length, 100);
  }
  for (const char* query : {"FindQKQUder", "FindQKQUderQIskluch", "ExecuteCard"}) {
    SCOPED_TRACE(query);
    auto r = RawCall(m, d.Clone, query, {}, "keep", 100);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.untouched);
  }
  EXPECT_EQ(d.CountGet(), -1);
  EXPECT_EQ(d.Execute(), 0);
  EXPECT_NE(d.Alarm(), 0);  // open again for the host's own Retreat
}

TEST_F(YolanHost, TheCodeBookIsBoundAndSetUpInItsOrder) {
  PlaceFake("FakeCodeBook", root_ + "WinOrvel/Dll/", "Tessar10a");
  {
    auto host = Yolan(2019, 3, true, "");  // no viewer: the fallback programs, none here
    std::vector<std::string> lines = journal_->Lines();
    std::vector<std::string> calls;
    for (const std::string& l : lines) calls.push_back(l.substr(0, l.find('(')));
    EXPECT_THAT(calls, ElementsAre("Tessar10a: CloneCreate", "Tessar10a: LogPathSet", "Tessar10a: LogLevelSet",
                                   "Tessar10a: LogDefine", "Tessar10a: LogEnable", "Tessar10a: AppIconDefine",
                                   "Tessar10a: PathAppSet", "Tessar10a: PathSystemSet", "Tessar10a: PathKimsaSet",
                                   "Tessar10a: PathSysDllSet", "Tessar10a: PathDataSet", "Tessar10a: YearSet",
                                   "Tessar10a: MonthSet", "Tessar10a: PrnAppSet", "Tessar10a: PrnPathSet"));
    auto argument = [&](const std::string& call) {
      for (const std::string& l : lines)
        if (l.rfind("Tessar10a: " + call + "(", 0) == 0) return l.substr(l.find('(') + 1);
      return std::string();
    };
    EXPECT_EQ(argument("PathAppSet"), "0,\"" + root_ + "WinOrvel/\")");
    EXPECT_EQ(argument("PathDataSet"), "0,\"" + Data() + "\")");
    EXPECT_EQ(argument("YearSet"), "0,2019)");
    EXPECT_EQ(argument("MonthSet"), "0,3)");
    EXPECT_EQ(argument("PrnAppSet"), "0,\"Start\")");
    EXPECT_EQ(argument("LogPathSet"), "\"" + log_ + "\")");
    journal_->Clear();
    host->Finish();
  }
  std::vector<std::string> calls;
  for (const std::string& l : journal_->Lines()) calls.push_back(l.substr(0, l.find('(')));
  EXPECT_THAT(calls, ElementsAre("Tessar10a: LogDisable", "Tessar10a: CloneFree"));
}

TEST_F(YolanHost, TheBindingParsesTheListsAndKeepsDefaults) {
  qztest::WriteBudgets(File(2012, "Yolan", 11), Fixture());
  qztest::WriteList(File(2012, "BdNc", 11), {{"2009", "x"}, {"2010", "y"}});
  auto host = Yolan(2012, 11);
  TDllYolan08a& d = host->Dll();
  EXPECT_EQ(d.CountGet(), 3);
  EXPECT_EQ(d.FindKOfNach("2001", "-"), "3");
  EXPECT_EQ(d.FindKOfNach("2999", "-"), "-");
  EXPECT_EQ(d.FindNameOfK("2", "-"), S("Местный"_cp));
  EXPECT_EQ(d.FindNameOfK("9", S("нет"_cp)), S("нет"_cp));  // the default kept
  EXPECT_EQ(d.FindNameOfK("3", "def"), "def");              // a budget without a name
  EXPECT_TRUE(d.IsUnusable("2010"));
  EXPECT_FALSE(d.IsUnusable("2001"));
  StrList keys{"old"}, general, budget;
  ASSERT_TRUE(d.FindDataset1OfUder("7201", keys, general, budget));
  EXPECT_THAT(keys, ElementsAre("1", "2"));
  EXPECT_THAT(general, ElementsAre("7001", "7001"));
  EXPECT_THAT(budget, ElementsAre("7101", "7201"));
  ASSERT_TRUE(d.FindDataset1OfUder("9999", keys, general, budget));
  EXPECT_TRUE(keys.empty());
  StrList deductions, exclusions;
  ASSERT_TRUE(d.ListK_QUderQIskluch(keys, deductions, exclusions));
  EXPECT_THAT(keys, ElementsAre("1", "1", "2"));
  EXPECT_THAT(deductions, ElementsAre("7001", "7002", "7001"));
  EXPECT_THAT(exclusions, ElementsAre(",2001,2002", " ", " "));
  ASSERT_TRUE(d.ListK_ListUder(keys, deductions));
  EXPECT_THAT(keys, ElementsAre("1", "1", "2"));
  EXPECT_THAT(deductions, ElementsAre("7001", "7002", "7001"));
}

TEST_F(YolanHost, LongAnswersAreCutByTheModuleAndReadWholeByTheBinding) {
  // 400 budgets of three deduction rows each: the rule list is near 50000 bytes
  std::vector<qztest::Fields> many;
  for (int b = 1; b <= 400; ++b) {
    std::vector<qztest::DeductionRow> rows;
    for (int r = 0; r < 3; ++r)
      rows.push_back({std::to_string(7000 + r), "", std::to_string(8000 + b), "", ",2001,2002,2003,2004,2005"});
    many.push_back(Budget(std::to_string(b), "", {}, rows));
  }
  qztest::WriteBudgets(File(2019, "Yolan", 6), many);
  auto host = Yolan(2019, 6);
  TDllYolan08a& d = host->Dll();
  RawModule m(QZ_MODULE_DLL);
  auto cut = RawCall(m, d.Clone, "FindQKQUderQIskluch", {}, "", 100);
  EXPECT_TRUE(cut.ok);
  EXPECT_EQ(cut.length, 100);  // cut, and the length says no more
  EXPECT_EQ(cut.text.size(), 100u);
  EXPECT_EQ(cut.text.substr(0, 8), "\r1\r\t7000");
  StrList keys, deductions, exclusions;
  ASSERT_TRUE(d.ListK_QUderQIskluch(keys, deductions, exclusions));
  ASSERT_EQ(keys.size(), 1200u);
  EXPECT_EQ(keys.back(), "400");
  EXPECT_EQ(deductions.back(), "7002");
  EXPECT_EQ(exclusions.back(), ",2001,2002,2003,2004,2005");
  ASSERT_TRUE(d.ListK_ListUder(keys, deductions));
  EXPECT_EQ(keys.size(), 1200u);
  // one split deduction in every budget: its key list is longer than 1023
  StrList general, budget;
  ASSERT_TRUE(d.FindDataset1OfUder("7001", keys, general, budget));
  EXPECT_EQ(keys.size(), 400u);
  EXPECT_EQ(budget.back(), "8400");
}

}  // namespace
