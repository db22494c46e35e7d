// The built work-order module through its binding class: the clone array
// with its defaults, Alarm and Retreat counted and logged, the order file of
// a clone, the stem cut with its full length, the list window closed with
// "Закрыть"; the four sisters bound and set up one by one in their order
// (kit fakes) and released in it, the real ones found in each candidate
// folder, a missing one silent; the module test host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/tests/quorin_host.h"

namespace {

using qztest::RawCall;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds nothing to QuorinFixture beyond a suite name; the folders, the journal, the window answers
// and the Quorin() host used below are all inherited.
class QuorinFrame : public qztest::QuorinFixture {};

// Works on one module from two sides: the binding class creates and frees clones, while raw
// exports fetched by name act on the same clone numbers. A clone set up on one side can therefore
// be queried from the other.
TEST_F(QuorinFrame, TheFrameAnswersAsItsTableSays) {
  // The two files hold different keys, 4 in one, 1 and 2 in the other, so the key list alone shows
  // which file an Alarm has opened.
  qztest::MakeOrders(YearFolder(2011) + "1SpMd01.QzB", {qztest::Order("4", "1", "", "")});
  qztest::MakeOrders(OrderFile(2012, 3), {qztest::Order("1", "1", "", ""), qztest::Order("2", "2", "", "")});
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  // Both helpers fetch a setter by name and cast it to a signature with the clone number first.
  // Nothing checks that cast against the export, so the type given here has to match the setter
  // named.
  auto text = [&](const char* name) { return m.Get<void (*)(std::int32_t, const char*)>(name); };
  auto number = [&](const char* name) { return m.Get<void (*)(std::int32_t, std::int32_t)>(name); };
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20161209");
  {
    SCOPED_TRACE("clones 0 and 1 through the binding, then 0 again with fresh defaults");
    // Held by pointer so that the first clone can be freed while the second still lives.
    auto first = std::make_unique<TDllQuorin10a>(), second = std::make_unique<TDllQuorin10a>();
    for (auto* d : {first.get(), second.get()}) {
      d->Candidates.push_back(QZ_MODULE_DLL);
      ASSERT_TRUE(d->Load());
    }
    EXPECT_EQ(first->Clone, 0);
    EXPECT_EQ(second->Clone, 1);
    // Clone 0 is given values unlike the defaults before it is freed; if its slot kept them, the
    // FileNameGet below would answer "Other" instead of "1SpMd".
    text("FileNameSet")(0, "Other");
    number("YearSet")(0, 2012);
    first.reset();  // CloneFree of clone 0
    TDllQuorin10a third;
    third.Candidates.push_back(QZ_MODULE_DLL);
    ASSERT_TRUE(third.Load());
    // The freed number is handed out again: 0 is vacant while the second binding still holds 1, so
    // the third clone is 0 and not 2.
    EXPECT_EQ(third.Clone, 0);
    EXPECT_EQ(RawCall(m, 0, "FileNameGet", {}, "", 1023).text, "1SpMd");
    // 2011, January: the order file of the defaults
    text("PathDataSet")(0, Data().c_str());
    // Only the data folder has been set, so year, month and stem come from the defaults and lead
    // to 1SpMd01.QzB in the 2011 folder.
    EXPECT_EQ(alarm(0), 1);
    // The separator precedes every key, the first included: one key gives ",4", two give ",1,2".
    EXPECT_EQ(RawCall(m, 0, "FindKList", {","}, "", 100).text, ",4");
    EXPECT_EQ(retreat(0), 1);
  }
  auto host = Quorin(2012, 3, false);
  // Read from the binding rather than assumed, since the raw calls and the expected log lines
  // below are built from it.
  const std::int32_t clone = host->Dll().Clone;
  {
    SCOPED_TRACE("2012, March, \"Quorin\": 2012\\Quorin03.QzB");
    EXPECT_EQ(alarm(clone), 1);
    EXPECT_EQ(RawCall(m, clone, "FindKList", {","}, "", 100).text, ",1,2");
    EXPECT_EQ(retreat(clone), 1);
  }
  {
    SCOPED_TRACE("the stem cut to the capacity, its full length back");
    // Three bytes of room for the six of "Quorin": the call succeeds with "Quo" and reports 6,
    // from which a caller can tell that the text was cut and how much room it needs.
    const auto cut = RawCall(m, clone, "FileNameGet", {}, "", 3);
    EXPECT_TRUE(cut.ok);
    EXPECT_EQ(cut.text, "Quo");
    EXPECT_EQ(cut.length, 6);
  }
  {
    SCOPED_TRACE("Alarm twice, Retreat once: still open; the second closes; a third still answers 1");
    // The count goes 1, 2 with the Alarms and back to 1 with the first Retreat, so the query still
    // finds the file open; the next Retreat brings it to 0 and closes it.
    EXPECT_EQ(alarm(clone), 1);
    EXPECT_EQ(alarm(clone), 1);
    EXPECT_EQ(retreat(clone), 1);
    EXPECT_TRUE(RawCall(m, clone, "FindKList", {","}, "", 100).ok);
    EXPECT_EQ(retreat(clone), 1);
    // The buffer starts as "keep" to show that a refused query leaves the caller's text alone.
    const auto closed = RawCall(m, clone, "FindKList", {","}, "keep", 100);
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.text, "keep");
    EXPECT_EQ(retreat(clone), 1);
    EXPECT_FALSE(RawCall(m, clone, "FindKList", {","}, "", 100).ok);
  }
  {
    SCOPED_TRACE("the list window closed with its close button: false, the key written back");
    qztest::MsgScript none(ui_);
    // Two answers are queued because Execute and ExecuteCard each open FormMain once.
    for (int i = 0; i < 2; ++i)
      ui_->Answer("FormMain", [](plat::ui::Form& f) { plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel")); });
    EXPECT_EQ(alarm(clone), 1);
    EXPECT_EQ(m.Get<QzBool (*)(std::int32_t)>("Execute")(clone), 0);
    // The key "10" meets a capacity of 1 and comes back as "1" with length 1. Unlike FileNameGet
    // above, the length is that of the cut text, not the full 2.
    const auto card = RawCall(m, clone, "ExecuteCard", {}, "10", 1);
    EXPECT_FALSE(card.ok);
    EXPECT_EQ(card.text, "1");
    EXPECT_EQ(card.length, 1);
    EXPECT_EQ(retreat(clone), 1);
    EXPECT_TRUE(none.shown.empty());
  }
  host.reset();
  {
    SCOPED_TRACE("Alarm and Retreat logged at level 10");
    std::vector<std::string> frame;
    for (const std::string& l : Log("Quorin10a"))
      if (l.find("Alarm(") != std::string::npos || l.find("Retreat(") != std::string::npos) frame.push_back(l);
    // Has to stop the test when it fails, because begin() + 4 below would run past the end of a
    // shorter list. Each call logs two lines, one on entry and one with its result, so four lines
    // cover one Alarm and one Retreat.
    ASSERT_GE(frame.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(frame.begin(), frame.begin() + 4),
                ElementsAre("Quorin10a: (10) Alarm(" + std::to_string(clone) + ")...",
                            "Quorin10a: (10) Alarm(" + std::to_string(clone) + ")=True",
                            "Quorin10a: (10) Retreat(" + std::to_string(clone) + ")...",
                            "Quorin10a: (10) Retreat(" + std::to_string(clone) + ")=True"));
  }
}

// The fakes write their calls to one journal, and the whole of it is compared with a list built
// here, so a missing, extra or misplaced call fails the test.
TEST_F(QuorinFrame, TheSistersAreBoundOneByOneAndReleasedInOrder) {
  for (const char* m : qztest::kQuorinSisters) {
    const std::string s(m);
    PlaceFake(s == "Parvis08a"  ? "FakeNewer"
              : s == "Hovak10a" ? "FakeOlder"
                                : "FakeOlderSister",
              root_ + "WinOrvel/", m);
  }
  // Set before the host is built, because it is handed on to the sisters during their set-up and
  // is expected below as the argument of PrnAppSet.
  viewer_ = "viewer";
  auto host = Quorin(2011, 3);
  const std::vector<std::string> log = {"LogLevelSet", "LogDefine", "LogEnable"};
  std::vector<std::string> expected;
  for (const char* m : qztest::kQuorinSisters) {
    const std::string p = std::string(m) + ": ", s(m);
    const bool older = s == "Hovak10a";  // the fake of the older export names
    expected.push_back(p + "CloneCreate");
    expected.push_back(p + (older ? "PathLogSet" : "LogPathSet"));
    for (const std::string& call : log) expected.push_back(p + call);
    expected.push_back(p + (older ? "ApplicationDefineIcon" : "AppIconDefine"));
    // Order matters here as much as content. Hovak10a gets the same nine calls as the plain
    // sisters plus FileNameSet before the year; Parvis08a has path setters of its own and takes
    // PrnAppSet before the year instead of after the month.
    std::vector<const char*> setUp;
    if (s == "Parvis08a")
      setUp = {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet", "PrnAppSet", "YearSet", "MonthSet"};
    else if (s == "Hovak10a")
      setUp = {"PathAppSet",  "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet",
               "FileNameSet", "YearSet",       "MonthSet",     "PrnAppSet",     "PrnPathSet"};
    else
      setUp = {"PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet",
               "YearSet",    "MonthSet",      "PrnAppSet",    "PrnPathSet"};
    for (const char* call : setUp) expected.push_back(p + call);
  }
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
  // The recorded text is the argument list after the opening bracket, so it starts with the clone
  // number and keeps the closing bracket.
  EXPECT_EQ(Argument("Hovak10a: FileNameSet"), "0,\"1MdOp\")");
  EXPECT_EQ(Argument("Hovak10a: MonthSet"), "0,3)");
  EXPECT_EQ(Argument("Hovak10a: PrnPathSet"), "0,\"" + root_ + "WinOrvel/Rtf/\")");
  EXPECT_EQ(Argument("Karsen08a: PathAppSet"), "0,\"" + root_ + "WinOrvel/\")");
  EXPECT_EQ(Argument("Tessar10a: PathDataSet"), "0,\"" + Data() + "\")");
  EXPECT_EQ(Argument("Tessar10a: PrnAppSet"), "0,\"viewer\")");
  // Parvis08a is given parent folders, made by appending "..\" to the path as plain text without
  // resolving it: one level up from the application and system folders, two from the data folder.
  EXPECT_EQ(Argument("Parvis08a: PathQzBaseSet"), "0,\"" + root_ + "WinOrvel/..\\\")");
  EXPECT_EQ(Argument("Parvis08a: PathBDSet"), "0,\"" + Data() + "..\\..\\\")");
  EXPECT_EQ(Argument("Parvis08a: PathSysSet"), "0,\"" + root_ + "System/..\\\")");
  EXPECT_EQ(Argument("Parvis08a: PathExpSet"), "0,\"" + Data() + "..\\..\\\")");
  EXPECT_EQ(Argument("Parvis08a: YearSet"), "0,2011)");
  // none is raised by the module's own Alarm, and a second Alarm only counts
  for (const std::string& call : Calls()) EXPECT_EQ(call.find("Alarm"), std::string::npos) << call;
  // Emptied so that the pair below is seen to reach no sister, and so that Finish is then compared
  // with the release calls alone.
  journal_->Clear();
  EXPECT_NE(host->Dll().Alarm(), 0);
  EXPECT_NE(host->Dll().Retreat(), 0);
  EXPECT_TRUE(journal_->Lines().empty());
  host->Finish();
  expected.clear();
  for (const char* m : qztest::kQuorinSisters)
    for (const char* call : {"LogDisable", "CloneFree"}) expected.push_back(std::string(m) + ": " + call);
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
}

// In the test process: the real sisters, each in another of the four
// candidate folders, all loaded; the catalogue given its stem; one missing
// stays unloaded and tells nothing.
TEST_F(QuorinFrame, TheRealSistersAreFoundInEachCandidateFolder) {
  // The four places are the application folder, a subfolder of it named after the module, the Dll
  // folder, and a subfolder of Dll named after the module.
  Place("Karsen08a", "root/WinOrvel/Karsen08a.so");
  Place("Hovak10a", "root/WinOrvel/Hovak10a/Hovak10a.so");
  Place("Tessar10a", "root/WinOrvel/Dll/Tessar10a.so");
  Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a/Parvis08a.so");
  qztest::MsgScript none(ui_);
  // Used directly as an object instead of through the built library, which lets the test read and
  // write the clone's own fields.
  quorin::TQuorinModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<quorin::TQuorinItem>(n);
  ASSERT_NE(c, nullptr);
  // These fields must be filled before Alarm, which makes the order file's path from them: year
  // 2011, stem "Quorin" and month 4 padded to two digits give 2011\Quorin04.QzB.
  c->PathApp = root_ + "WinOrvel/";
  c->PathData = Data();
  c->FileName = "Quorin";
  c->Year = 2011;
  c->Month = 4;
  ASSERT_EQ(module.Alarm(n), 1);
  EXPECT_EQ(c->Use->FileName, Data() + "2011\\Quorin04.QzB");
  EXPECT_EQ(c->Use->Clone, n);
  ASSERT_NE(c->Cards(), nullptr);
  EXPECT_FALSE(c->Cards()->Unloaded());
  EXPECT_FALSE(c->Catalogue()->Unloaded());
  EXPECT_FALSE(c->CodeBook()->Unloaded());
  EXPECT_FALSE(c->Departments()->Unloaded());
  std::string stem;
  // Asked of the real catalogue, whose stem differs from the clone's own "Quorin", so the answer
  // shows that set-up reached it.
  EXPECT_TRUE(c->Catalogue()->FuncCloneBuffer("FileNameGet", stem, 100));
  EXPECT_EQ(stem, "1MdOp");
  EXPECT_EQ(
      c->Cards()->MissingText,
      S("\rВыполнение невозможно!\rНеобходим модуль \"Karsen08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
  EXPECT_EQ(module.Retreat(n), 1);
  // The last Retreat drops the order file and the sisters but not the clone: pointers taken from
  // Use or Cards() end here, while c serves for another Alarm.
  EXPECT_EQ(c->Use, nullptr);
  EXPECT_EQ(c->Cards(), nullptr);
  {
    SCOPED_TRACE("the catalogue missing");
    std::filesystem::remove_all(root_ + "WinOrvel/Hovak10a");
    ASSERT_EQ(module.Alarm(n), 1);
    // A sister that was not found is still an object, only unloaded, so its state is asked with
    // Unloaded() and not by comparing with null.
    EXPECT_TRUE(c->Catalogue()->Unloaded());
    EXPECT_FALSE(c->Cards()->Unloaded());
    EXPECT_FALSE(c->Departments()->Unloaded());
    EXPECT_EQ(module.Retreat(n), 1);
  }
  EXPECT_TRUE(none.shown.empty());
  module.CloneFree(n);
}

TEST_F(QuorinFrame, TheModuleTestHostRunsTheQueries) {
  qztest::MakeOrders(OrderFile(2012, 3),
                     {qztest::Order("1", "15", S("Сборка"_cp), "7"), qztest::Order("10", "16", "", "")});
  // no sister there: none tells it (a window would end the run)
  qztest::TempDir scripts;
  const qztest::ScriptedRun r = qztest::RunScripted(
      scripts, "window FormMain\n  click BitBtnCancel\nend\n", QZ_MODULE_HOST,
      {"--dll", QZ_MODULE_DLL, "--setup", "older", "--app", root_ + "WinOrvel/", "--data", Data(), "--stem", "Quorin",
       "--year", "2012", "--month", "3", "Alarm", "find FindKList t:, b:100", "find FindFIOOfK t:99 b:20=keep",
       "Execute", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The 5 is the length of ",1,10", separators included. No worker 99 exists, so FindFIOOfK
  // answers false and its buffer keeps the four letters it was started with.
  EXPECT_EQ(r.out, "Alarm 1\nFindKList true 5 \",1,10\"\nFindFIOOfK false 4 \"keep\"\nExecute 0\nRetreat 1\n");
}

}  // namespace
