// The totals module's frame through its binding and a raw view of the
// library: clone numbers, the checked file name, Alarm and Retreat counting
// with their log lines, the version line, the folders made under the root,
// the eight sisters made, loaded, set up and released in their orders, and
// the sisters the window and the pay slip open and release around them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Soval16a/tests/soval_host.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds no members of its own; the name only groups these tests under the shared fixture, whose
// root folder, user interface and journal each test uses.
class SovalFrame : public qztest::SovalFixture {};

// A path as the module writes it.
std::string Windows(std::string path) {
  // The tests build paths with forward slashes, while the log line compared below holds
  // backslashes, so the expected path is turned before the comparison.
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST_F(SovalFrame, ClonesAndTheCheckedFileName) {
  RawModule m(QZ_SOVAL16A);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  // Each slot starts at -1, which is no clone number expected here, so a create that wrote nothing
  // would show up in the comparison.
  std::int32_t n[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 3; ++i) create(&n[i]);
  release(n[1]);
  create(&n[3]);
  EXPECT_THAT(n, ElementsAre(0, 1, 2, 3));  // after 0 and 2: 3, not 1
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  // The name "Soval" has five characters. With room for four the call fails, leaves the buffer
  // untouched and the length at the 4 passed in, and the message quotes both numbers.
  auto small = qztest::RawCall(m, 0, "FileNameGet", {}, "", 4);
  EXPECT_FALSE(small.ok);
  EXPECT_EQ(small.length, 4);
  EXPECT_TRUE(small.untouched);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание! ОШИБКА!"_cp));
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("(4 < 5)"));
  // A capacity equal to the length is enough, so the limit is inclusive.
  auto fits = qztest::RawCall(m, 0, "FileNameGet", {}, "", 5);
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.text, "Soval");
  EXPECT_EQ(fits.length, 5);
  // Number 1 was released above, so only the other three clones are still to be freed.
  for (std::int32_t c : {0, 2, 3}) release(c);
  EXPECT_TRUE(messages.Done());
}

TEST_F(SovalFrame, AlarmNestingVersionLineAndFolders) {
  {
    // The host lives in this inner block so that its own closing calls are already logged when the
    // lines are read below.
    auto host = Soval(2019, 3);
    TDllSoval16a& d = host->Dll();
    d.LogEnable();  // the version line once
    // Making the host has already opened the module once, so this Alarm takes the count from 1 to
    // 2. The Retreats then bring it to 1 and 0, and the third finds it at 0, leaves it there and
    // answers 0.
    EXPECT_NE(d.Alarm(), 0);
    EXPECT_NE(d.Retreat(), 0);  // still open
    EXPECT_NE(d.Retreat(), 0);  // closes
    EXPECT_EQ(d.Retreat(), 0);
    d.LogDisable();
  }
  for (const char* f : {"WinOrvel/Data", "WinOrvel/Rtf", "System/Kimsa", "SysDll"})
    EXPECT_TRUE(std::filesystem::is_directory(root_ + f)) << f;
  const std::string p = "Soval16a: ";
  const std::string a = p + "(10) Alarm(0)", r = p + "(10) Retreat(0)";
  // The order is part of the check. The base name is logged only by the Alarm that raises the
  // count from 0 to 1; the nested one goes straight to its count.
  std::vector<std::string> expected = {
      p + S("(0) .................... Версия=20190305"_cp),
      p + "(10) YearSet(0,2019)",
      p + "(10) MonthSet(0,3)",
      a + "...",
      p + "(10)  MainQzB.BaseName:=\"" + Windows(TotalsFile(2019, 3)) + "\"",
      a + ": AlarmCount=1",
      a + "=True",
      a + "...",
      a + ": AlarmCount=2",
      a + "=True",
      r + "...",
      r + ": AlarmCount=1",
      r + "=True",
      r + "...",
      r + ": AlarmCount=0",
      r + "=True",
      r + "...",
      r + ": AlarmCount=0",
      r + "=False",
      r + "...",
      r + ": AlarmCount=0",
      r + "=False",  // the host's own at its end
      p + "(0) " + std::string(20, '~'),
  };
  std::vector<std::string> lines = Log(p);
  EXPECT_THAT(lines, ElementsAreArray(expected));
}

TEST_F(SovalFrame, TheEightSistersInTheirOrders) {
  struct Fake {
    const char* module;
    const char* table;
    const char* folder;
  };
  // The sisters lie in different places, among them the program folder, its Dll folder and folders
  // named after the module, so each must be found where it is.
  const Fake fakes[] = {
      {"Tessar16a", "FakeNewer", "WinOrvel/"},     {"Karsen16a", "FakeNewer", "WinOrvel/Dll/"},
      {"Yolan08a", "FakeOlder", "WinOrvel/"},      {"Nolve08a", "FakeOlder", "WinOrvel/Nolve08a/"},
      {"Parvis08a", "FakeNewer", "WinOrvel/Dll/"}, {"Brenik16a", "FakeOlder", "WinOrvel/Dll/Brenik16a/"},
      {"Lumev10a", "FakeOlder", "WinOrvel/"},      {"Mirel16a", "FakeOlder", "Tiral10/"},
  };
  // The fakes must be in place before the host is made, because their creation and set-up calls
  // are read from the journal straight afterwards.
  for (const Fake& f : fakes) PlaceFake(f.table, root_ + f.folder, f.module);
  auto host = Soval(2019, 3);
  // Picks the modules that received one call, in journal order: "Karsen16a: YearSet" gives
  // "Karsen16a" for YearSet. The colon and space in the suffix keep a longer call name with the
  // same ending from matching.
  auto order = [&](const std::string& call) {
    std::vector<std::string> modules;
    for (const std::string& c : Calls())
      if (c.ends_with(": " + call)) modules.push_back(c.substr(0, c.find(':')));
    return modules;
  };
  EXPECT_THAT(order("CloneCreate"), ElementsAre("Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Parvis08a",
                                                "Mirel16a", "Brenik16a", "Lumev10a"));
  // Mirel16a is created sixth but set up last, so the two orders have to be checked separately.
  EXPECT_THAT(order("LogDefine"), ElementsAre("Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Parvis08a",
                                              "Brenik16a", "Lumev10a", "Mirel16a"));
  // Mirel16a is absent here because it is given no year.
  EXPECT_THAT(order("YearSet"),
              ElementsAre("Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Parvis08a", "Brenik16a", "Lumev10a"));
  // the sick-leave module's stem after its set-up; the contribution codes get
  // the System folder as their data folder
  std::vector<std::string> brenik, mirel;
  for (const std::string& l : journal_->Lines()) {
    // Cutting at the bracket drops the arguments and leaves the module and call name, which is
    // enough to compare order and count.
    if (l.rfind("Brenik16a: ", 0) == 0) brenik.push_back(l.substr(0, l.find('(')));
    if (l.rfind("Mirel16a: PathDataSet", 0) == 0) mirel.push_back(l);
  }
  ASSERT_GE(brenik.size(), 2u);
  EXPECT_EQ(brenik.back(), "Brenik16a: FileNameSet");
  EXPECT_EQ(std::count(brenik.begin(), brenik.end(), "Brenik16a: MonthSet"), 1);
  ASSERT_EQ(mirel.size(), 1u);
  EXPECT_THAT(mirel[0], ::testing::HasSubstr("System"));
  for (const std::string& l : journal_->Lines())
    if (l.rfind("Brenik16a: FileNameSet", 0) == 0) {
      EXPECT_THAT(l, ::testing::HasSubstr("HsAl"));
    }
  // The set-up calls are dropped, and Finish is called while the host variable still exists, so
  // the journal then holds the release alone.
  journal_->Clear();
  host->Finish();
  // This is neither the creation order nor its reverse: Mirel16a goes before Parvis16a's place in
  // creation would suggest, right after Nolve08a.
  EXPECT_THAT(order("CloneFree"), ElementsAre("Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Mirel16a", "Parvis08a",
                                              "Brenik16a", "Lumev10a"));
}

TEST_F(SovalFrame, ExecuteOpensTheCodeBookTheCardsAndTheTariffsInOrderAndReleasesThemBackwards) {
  struct Case {
    const char* what;
    std::vector<std::string> placed;  // the fakes there, of the three
    const char* refuses;              // the one whose Alarm answers 0
    std::vector<std::string> calls;   // Alarm and Retreat of the three
    const char* missing;              // the module the message names
  } cases[] = {
      {"all three",
       {"Tessar16a", "Karsen16a", "Mirel16a"},
       "",
       {"Tessar16a: Alarm", "Karsen16a: Alarm", "Mirel16a: Alarm", "Mirel16a: Retreat", "Karsen16a: Retreat",
        "Tessar16a: Retreat"},
       ""},
      {"the card module refuses",
       {"Tessar16a", "Karsen16a", "Mirel16a"},
       "Karsen16a",
       {"Tessar16a: Alarm", "Karsen16a: Alarm", "Tessar16a: Retreat"},
       ""},
      {"the code book and the tariffs missing", {"Karsen16a"}, "", {}, "Tessar16a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Modules left by the case before would otherwise still be found, and the last case needs two
    // of them absent.
    std::filesystem::remove_all(root_ + "WinOrvel/Dll");
    std::filesystem::remove_all(root_ + "Tiral10");
    for (const std::string& m : c.placed) {
      const std::string folder = root_ + (m == "Mirel16a" ? "Tiral10/" : "WinOrvel/Dll/");
      PlaceFake(m == "Mirel16a" ? "FakeOlder" : "FakeNewer", folder, m);
      if (m == c.refuses) WriteFakeAnswers(folder, m, {"Alarm=0"});
    }
    std::filesystem::create_directories(root_ + "WinOrvel/Data/2019");
    auto host = Soval(2019, 3);
    // Leaves only the calls made by Execute itself in the journal.
    journal_->Clear();
    // Six calls mean that all three sisters opened, the only case in which the window appears and
    // needs an answer.
    const bool shown = c.calls.size() == 6;
    if (shown)
      ui_->Answer("FormMain", [](plat::ui::Form& f) { plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel")); });
    qztest::MsgScript messages(ui_);
    if (*c.missing) messages.Then(S("Отмена"_cp));
    // Execute answers 0 in every case, the cancelled window included, so the cases are told apart
    // by the calls and the message.
    EXPECT_EQ(host->Dll().Execute(), 0);
    std::vector<std::string> calls;
    for (const std::string& call : Calls())
      if (call.ends_with(": Alarm") || call.ends_with(": Retreat")) calls.push_back(call);
    EXPECT_THAT(calls, ElementsAreArray(c.calls));
    if (*c.missing) {
      // Two modules are missing in the last case, yet one message is expected, naming the code
      // book, and the card module that is present is never opened.
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(c.missing));
    }
    EXPECT_TRUE(messages.Done());
  }
}

TEST_F(SovalFrame, ViewKoreOpensTheCardsAndTheCodeBookAndReleasesThemOnEveryWayOut) {
  struct Case {
    const char* what;
    const char* refuses;  // the one whose Alarm answers 0
    bool accept;          // the window closed with "Принять"
    std::vector<std::string> calls;
  } cases[] = {
      {"accepted", "", true, {"Karsen16a: Alarm", "Tessar16a: Alarm", "Tessar16a: Retreat", "Karsen16a: Retreat"}},
      {"cancelled", "", false, {"Karsen16a: Alarm", "Tessar16a: Alarm", "Tessar16a: Retreat", "Karsen16a: Retreat"}},
      {"the card module refuses", "Karsen16a", false, {"Karsen16a: Alarm"}},
      {"the code book refuses", "Tessar16a", false, {"Karsen16a: Alarm", "Tessar16a: Alarm", "Karsen16a: Retreat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = root_ + "WinOrvel/Dll/";
    for (const char* m : {"Karsen16a", "Tessar16a"}) {
      PlaceFake("FakeNewer", folder, m);
      // The answer is written for both modules each time because the folder is not emptied between
      // cases: without "Alarm=1" the refusal of Karsen16a would last into the next case.
      WriteFakeAnswers(folder, m, {std::string(m) == c.refuses ? "Alarm=0" : "Alarm=1"});
    }
    std::filesystem::create_directories(root_ + "WinOrvel/Data/2019");
    auto host = Soval(2019, 3);
    journal_->Clear();
    // Four calls mean both sisters opened and the window was shown; a refusal leaves one call or
    // three.
    const bool shown = c.calls.size() == 4;
    if (shown)
      ui_->Answer("FormKore", [&](plat::ui::Form& f) {
        plat::ui::Click(plat::ui::FindControl(f, c.accept ? "BitBtnOK" : "BitBtnCancel"));
      });
    // The starting "x" shows whether the sum was written: accepting replaces it with an empty
    // text, as no lines were stored to count, while cancelling or a refusal leaves it.
    std::string sum = "x";
    EXPECT_EQ(host->Dll().ViewKore("1", "1", "", sum), c.accept);
    EXPECT_EQ(sum, c.accept ? "" : "x");
    std::vector<std::string> calls;
    for (const std::string& call : Calls())
      if (call.ends_with(": Alarm") || call.ends_with(": Retreat")) calls.push_back(call);
    EXPECT_THAT(calls, ElementsAreArray(c.calls));
  }
}

}  // namespace
