// The older totals module's frame through its binding and a raw view of the
// library: clone numbers, the cut file name and the version, Alarm and
// Retreat counting and what they log, a year set on an open clone, the six
// sisters made, set up and released one after the other (the tariff codes
// under the contributions program), and the sisters the window and the pay
// slip open and release around them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Soval08a/tests/soval08_host.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The fake sisters write their calls to a shared journal, and these helpers cut it by export, by
// opening and closing, or by module. A test clears the journal first when it wants the calls of
// one step alone.
class Soval08Frame : public qztest::Soval08Fixture {
 protected:
  // The modules of the journal's calls of that export, in their order.
  std::vector<std::string> Order(const std::string& call) {
    // The order is that of the calls, and repeats are kept, so a sister called twice shows up
    // twice.
    std::vector<std::string> modules;
    for (const std::string& c : Calls())
      if (c.ends_with(": " + call)) modules.push_back(c.substr(0, c.find(':')));
    return modules;
  }
  // The journal's Alarm and Retreat calls.
  std::vector<std::string> OpenAndClose() {
    std::vector<std::string> calls;
    for (const std::string& call : Calls())
      if (call.ends_with(": Alarm") || call.ends_with(": Retreat")) calls.push_back(call);
    return calls;
  }
  // The journal's calls of one module, arguments kept.
  std::vector<std::string> Of(const std::string& module) {
    std::vector<std::string> out;
    // Reads the full journal lines, since Calls drops the arguments. The module's name and the
    // colon with its space are cut off, which leaves text like YearSet(0,2013).
    for (const std::string& l : journal_->Lines())
      if (l.rfind(module + ": ", 0) == 0) out.push_back(l.substr(module.size() + 2));
    return out;
  }
};

TEST_F(Soval08Frame, ClonesTheCutFileNameAndTheVersion) {
  // The exports are called directly, past the binding, to see the raw buffers and the clone
  // numbers themselves.
  RawModule m(QZ_SOVAL08A);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  // Starts at -1, which is no clone's number, so a number that was not filled in would show. The
  // third clone gets 1 again because the second was released before it: the lowest free number is
  // reused.
  std::int32_t n[3] = {-1, -1, -1};
  create(&n[0]);
  create(&n[1]);
  release(n[1]);
  create(&n[2]);
  EXPECT_THAT(n, ElementsAre(0, 1, 1));
  // the stem cut to the capacity, its full length told; no message
  qztest::MsgScript messages(ui_);
  // A capacity of 3 gives Sov, while the length told is still the 5 of Soval. A caller can see
  // from this that the text was cut and how much room it needs.
  auto cut = qztest::RawCall(m, 0, "FileNameGet", {}, "", 3);
  EXPECT_FALSE(cut.untouched);
  EXPECT_EQ(cut.text, "Sov");
  EXPECT_EQ(cut.length, 5);
  // an unknown clone does nothing
  auto unknown = qztest::RawCall(m, 7, "FileNameGet", {}, "", 9);
  EXPECT_FALSE(unknown.ok);
  char version[16];
  // The filler shows how far the export writes: eight digits and the closing zero take places 0 to
  // 8, and place 9 must still hold the filler.
  std::memset(version, '~', sizeof version);
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_EQ(std::string(version, 9), std::string("20161209\0", 9));
  EXPECT_EQ(version[9], '~');
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  // A clone number nobody was given answers 0, unlike a Retreat too many on a real clone, which
  // still answers true.
  EXPECT_EQ(alarm(7), 0);
  EXPECT_EQ(retreat(7), 0);
  // Numbers 0 and 1 are the two still held; the reused 1 is released once.
  for (std::int32_t c : {0, 1}) release(c);
  EXPECT_TRUE(messages.Done());
}

TEST_F(Soval08Frame, AlarmAndRetreatNestAndWhatTheyLog) {
  {
    auto host = Soval(2013, 3);  // the host's Alarm, with no sister anywhere
    TDllSoval08a& d = host->Dll();
    std::int32_t second = -1;
    // This second view shares the numbering and the log of the library the host uses: the host has
    // clone 0, so the new one gets 1, and both calls appear in the host's log.
    RawModule m(QZ_SOVAL08A);
    m.Get<void (*)(std::int32_t*)>("CloneCreate")(&second);
    m.Get<void (*)(std::int32_t)>("CloneFree")(second);
    // The count goes from the host's 1 to 2, and the Retreats take it to 1 and then to 0. The
    // third, and the host's own at its end, find nothing open.
    EXPECT_EQ(d.Alarm(), 1);
    EXPECT_NE(d.Retreat(), 0);  // still open
    EXPECT_NE(d.Retreat(), 0);  // closes
    EXPECT_NE(d.Retreat(), 0);  // nothing left to close, still true
  }
  const std::string p = "Soval08a: ";
  const std::string a = p + "(10) Alarm(0)", r = p + "(10) Retreat(0)";
  // The file's name is logged after the first Alarm alone, as the second only raises the count and
  // opens nothing. The four pairs of Retreat lines are the test's three and the host's one; the
  // log does not tell the one that closes from the others.
  const std::vector<std::string> expected = {
      p + "(10) YearSet(0,2013)",
      p + "(10) MonthSet(0,3)",
      a + "...",
      p + "(10)  MainQzB.BaseName:=\"" + Data() + "2013\\Soval03.QzB\"",
      a + "=True",
      p + "(10) CloneCreate=1",
      p + "(10) CloneFree=1",
      a + "...",
      a + "=True",
      r + "...",
      r + "=True",
      r + "...",
      r + "=True",
      r + "...",
      r + "=True",
      r + "...",
      r + "=True",  // the host's own at its end
  };
  // no version line: the older frame writes none
  EXPECT_THAT(Log(p), ElementsAreArray(expected));
}

TEST_F(Soval08Frame, NoLogFolderNoLog) {
  // Built by hand because the hosts Soval makes are given a log folder. The order is the usual
  // one: library, log, year, then Alarm.
  auto use = std::make_unique<qztest::Soval08Use>();
  (*use)->Candidates.push_back(QZ_SOVAL08A);
  ASSERT_TRUE(use->Load());
  use->SetUpLog("", 10, plat::ui::Bitmap());
  (*use)->YearSet(2013);
  // Without a log the module opens as usual; logging is no condition of its work.
  EXPECT_TRUE(use->Alarm());
  use->Finish();
  EXPECT_TRUE(Log("Soval08a: ").empty());
}

TEST_F(Soval08Frame, AYearSetOnAnOpenCloneLeavesItsFile) {
  // The two years hold the same person and code with different amounts, 5 and 7, so the value
  // found tells which year's file is open.
  std::filesystem::create_directories(Data() + "2013");
  std::filesystem::create_directories(Data() + "2017");
  Lines(2013, 3,
        {{{S(kQzFieldCode), "1"}, {S(soval::kKod), "20150"}, {S(soval::kNach), "101"}, {S(soval::kSum), "5"}}});
  Lines(2017, 3,
        {{{S(kQzFieldCode), "1"}, {S(soval::kKod), "20150"}, {S(soval::kNach), "101"}, {S(soval::kSum), "7"}}});
  // The host opens the clone once, so the single Retreat below really closes it.
  auto host = Soval(2013, 3);
  TDllSoval08a& d = host->Dll();
  d.YearSet(2017);
  // Looks the amount up through the module and not in the file, since the question is which file
  // the open clone works with.
  auto value = [&] {
    std::string sum;
    d.FindTextsOut("FindValueOf_KKarsen_KTessar_STessar", std::string("20150"), std::string(), std::string("101"),
                   TQzDll::TOut{sum, 1023});
    return sum;
  };
  EXPECT_EQ(value(), "5");
  EXPECT_NE(d.Retreat(), 0);
  EXPECT_TRUE(d.Alarm());
  EXPECT_EQ(value(), "7");  // opened again: the new year's file
}

TEST_F(Soval08Frame, TheSixSistersOneAfterTheOther) {
  struct Fake {
    const char* module;
    const char* table;
    const char* folder;
  };
  // each in one of the main program's candidate folders
  const Fake fakes[] = {
      {"Tessar12a", "FakeOlder", "WinOrvel/"},    {"Karsen08a", "FakeOlder", "WinOrvel/Karsen08a/"},
      {"Yolan08a", "FakeOlder", "WinOrvel/Dll/"}, {"Nolve08a", "FakeOlder", "WinOrvel/Dll/Nolve08a/"},
      {"Mirel16a", "FakeOlder", "Tiral10/"},      {"Parvis08a", "FakeNewer", "WinOrvel/Dll/"},
  };
  for (const Fake& f : fakes) PlaceFake(f.table, root_ + f.folder, f.module);
  // The host is made without its Alarm, because the remaining two folders must be set before the
  // sisters are made: they receive them during Alarm.
  auto host = Soval(2013, 3, false);
  (*host)->PathKimsaSet(root_ + "System/Kimsa/");
  (*host)->PathSysDllSet(root_ + "SysDll/");
  ASSERT_TRUE(host->Alarm());
  const std::vector<std::string> six = {"Tessar12a", "Karsen08a", "Yolan08a", "Nolve08a", "Mirel16a", "Parvis08a"};
  // made, loaded and set up one by one: each module's calls before the next's
  std::vector<std::string> modules;
  for (const std::string& c : Calls()) {
    const std::string m = c.substr(0, c.find(':'));
    // Consecutive calls of one module are folded into one entry. Were the modules' calls mixed, a
    // name would come up again later and the list would no longer equal the six.
    if (modules.empty() || modules.back() != m) modules.push_back(m);
  }
  EXPECT_EQ(modules, six);
  // the folders as the host gave them
  const std::string app = root_ + "WinOrvel/", data = Data(), system = root_ + "System/";
  const std::string kimsa = root_ + "System/Kimsa/", sysdll = root_ + "SysDll/";
  auto q = [](const std::string& t) { return FakeQuote(t); };
  // Leaves out the calls about the log, the icon, the clone and the version, so that the folders,
  // year and month can be compared exactly and in order.
  auto setUp = [&](const std::string& module) {
    std::vector<std::string> out;
    for (const std::string& l : Of(module))
      if (!l.starts_with("Log") && !l.starts_with("PathLog") && !l.starts_with("ApplicationDefineIcon") &&
          !l.starts_with("AppIcon") && !l.starts_with("CloneCreate") && !l.starts_with("Version"))
        out.push_back(l);
    return out;
  };
  const std::vector<std::string> appData = {"PathAppSet(0," + q(app) + ")", "PathDataSet(0," + q(data) + ")",
                                            "YearSet(0,2013)", "MonthSet(0,3)"};
  EXPECT_THAT(setUp("Tessar12a"), ElementsAre("PathAppSet(0," + q(app) + ")", "PathSystemSet(0," + q(system) + ")",
                                              "PathKimsaSet(0," + q(kimsa) + ")", "PathSysDllSet(0," + q(sysdll) + ")",
                                              "PathDataSet(0," + q(data) + ")", "YearSet(0,2013)", "MonthSet(0,3)"));
  for (const char* m : {"Karsen08a", "Yolan08a", "Nolve08a"}) EXPECT_EQ(setUp(m), appData) << m;
  // Mirel16a is given the system folder in place of the data folder, and neither year nor month,
  // so its tariffs do not follow the month of the host.
  EXPECT_THAT(setUp("Mirel16a"), ElementsAre("PathAppSet(0," + q(app) + ")", "PathSystemSet(0," + q(system) + ")",
                                             "PathKimsaSet(0," + q(kimsa) + ")", "PathSysDllSet(0," + q(sysdll) + ")",
                                             "PathDataSet(0," + q(system) + ")"));
  // The newer frame's folders are reached from the older ones by going up: one step from the
  // program and system folders, two from the data folder.
  EXPECT_THAT(setUp("Parvis08a"),
              ElementsAre("PathQzBaseSet(0," + q(app + "..\\") + ")", "PathBDSet(0," + q(data + "..\\..\\") + ")",
                          "PathSysSet(0," + q(system + "..\\") + ")", "PathExpSet(0," + q(data + "..\\..\\") + ")",
                          "PrnAppSet(0,\"\")", "YearSet(0,2013)", "MonthSet(0,3)"));
  EXPECT_EQ(Order("LogEnable"), six);
  // Cleared so that the calls below are those of the release alone.
  journal_->Clear();
  EXPECT_NE(host->Dll().Retreat(), 0);
  // The sisters are released in the order they were made, not backwards. The reverse order holds
  // for the Alarm and Retreat pairs around the windows, which the next two tests check.
  EXPECT_EQ(Order("LogDisable"), six);
  EXPECT_EQ(Order("CloneFree"), six);
}

TEST_F(Soval08Frame, ExecuteOpensTheCodeBookTheCardsAndTheTariffsInOrderAndReleasesThemBackwards) {
  // A sister whose Alarm answers 0 gets no Retreat, and those opened before it are closed in
  // reverse. If a library is missing, none of the three is opened, even those that are there.
  struct Case {
    const char* what;
    std::vector<std::string> placed;  // the fakes there, of the three
    const char* refuses;              // the one whose Alarm answers 0
    std::vector<std::string> calls;   // Alarm and Retreat of the three
    const char* missing;              // the library the message names
  } cases[] = {
      {"all three",
       {"Tessar12a", "Karsen08a", "Mirel16a"},
       "",
       {"Tessar12a: Alarm", "Karsen08a: Alarm", "Mirel16a: Alarm", "Mirel16a: Retreat", "Karsen08a: Retreat",
        "Tessar12a: Retreat"},
       ""},
      {"the code book refuses", {"Tessar12a", "Karsen08a", "Mirel16a"}, "Tessar12a", {"Tessar12a: Alarm"}, ""},
      {"the card module refuses",
       {"Tessar12a", "Karsen08a", "Mirel16a"},
       "Karsen08a",
       {"Tessar12a: Alarm", "Karsen08a: Alarm", "Tessar12a: Retreat"},
       ""},
      {"the tariffs refuse",
       {"Tessar12a", "Karsen08a", "Mirel16a"},
       "Mirel16a",
       {"Tessar12a: Alarm", "Karsen08a: Alarm", "Mirel16a: Alarm", "Karsen08a: Retreat", "Tessar12a: Retreat"},
       ""},
      {"none of the six", {}, "", {}, "Tessar12a"},
      {"the card module missing", {"Tessar12a", "Mirel16a"}, "", {}, "Karsen08a"},
      {"the tariffs missing", {"Tessar12a", "Karsen08a"}, "", {}, "Mirel16a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fakes and their prepared answers from the previous case would otherwise still be found.
    std::filesystem::remove_all(root_ + "WinOrvel/Dll");
    std::filesystem::remove_all(root_ + "Tiral10");
    for (const std::string& m : c.placed) {
      const std::string folder = root_ + (m == "Mirel16a" ? "Tiral10/" : "WinOrvel/Dll/");
      PlaceFake("FakeOlder", folder, m);
      // A fake without this answer opens normally, so just the one named in the case refuses.
      if (m == c.refuses) WriteFakeAnswers(folder, m, {"Alarm=0"});
    }
    std::filesystem::create_directories(Data() + "2013");
    auto host = Soval(2013, 3);
    // What the host's own opening did to the sisters is dropped, so the calls compared are those
    // of Execute.
    journal_->Clear();
    // Six calls mean that three sisters were opened and closed, which is the one case where the
    // window appears. It is then closed with its cancel button, so that Execute returns.
    const bool shown = c.calls.size() == 6;
    if (shown)
      ui_->Answer("FormMain", [](plat::ui::Form& f) { plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel")); });
    qztest::MsgScript messages(ui_);
    if (*c.missing) messages.Then(S("Отмена"_cp));
    EXPECT_EQ(host->Dll().Execute(), 0);
    EXPECT_THAT(OpenAndClose(), ElementsAreArray(c.calls));
    if (*c.missing) {
      // One message, even with nothing placed at all: the first library found missing, Tessar12a,
      // ends the attempt, and the rest are not asked about.
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("\"" + std::string(c.missing) + kQzDllExt + "\""));
      EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    }
    EXPECT_TRUE(messages.Done());
  }
}

// The order is the opposite of Execute's: the card module is opened before the code book. Only
// these two are needed, so the tariffs may be absent.
TEST_F(Soval08Frame, ViewKoreOpensTheCardsAndTheCodeBookAndReleasesThemBackwards) {
  struct Case {
    const char* what;
    std::vector<std::string> placed;
    const char* refuses;
    std::vector<std::string> calls;
    const char* missing;
  } cases[] = {
      {"cancelled",
       {"Karsen08a", "Tessar12a"},
       "",
       {"Karsen08a: Alarm", "Tessar12a: Alarm", "Tessar12a: Retreat", "Karsen08a: Retreat"},
       ""},
      {"the card module refuses", {"Karsen08a", "Tessar12a"}, "Karsen08a", {"Karsen08a: Alarm"}, ""},
      {"the code book refuses",
       {"Karsen08a", "Tessar12a"},
       "Tessar12a",
       {"Karsen08a: Alarm", "Tessar12a: Alarm", "Karsen08a: Retreat"},
       ""},
      {"the card module missing", {"Tessar12a"}, "", {}, "Karsen08a"},
      {"the code book missing", {"Karsen08a"}, "", {}, "Tessar12a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = root_ + "WinOrvel/Dll/";
    std::filesystem::remove_all(folder);
    for (const std::string& m : c.placed) {
      PlaceFake("FakeOlder", folder, m);
      // The answer is written for both fakes, so a module that opens says so outright and does not
      // rely on a default.
      WriteFakeAnswers(folder, m, {m == c.refuses ? "Alarm=0" : "Alarm=1"});
    }
    std::filesystem::create_directories(Data() + "2013");
    auto host = Soval(2013, 3);
    journal_->Clear();
    // Four calls mean that both sisters opened, and only then is there a window to cancel.
    if (c.calls.size() == 4)
      ui_->Answer("FormKore", [](plat::ui::Form& f) { plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel")); });
    qztest::MsgScript messages(ui_);
    if (*c.missing) messages.Then(S("Отмена"_cp));
    // A marker value: whether the window is cancelled, a sister refuses or a library is missing,
    // the caller's amount must come back untouched, along with a false result.
    std::string sum = "keep";
    EXPECT_FALSE(host->Dll().ViewKore("20150", "3", "", sum));
    EXPECT_EQ(sum, "keep");
    EXPECT_THAT(OpenAndClose(), ElementsAreArray(c.calls));
    if (*c.missing) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("\"" + std::string(c.missing) + kQzDllExt + "\""));
    }
    EXPECT_TRUE(messages.Done());
  }
}

}  // namespace
