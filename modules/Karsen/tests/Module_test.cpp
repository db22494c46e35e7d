// Both built card modules as hosts drive them: opening without any sister,
// a base folder that cannot be made, the working year taken at the next
// opening, the log lines of both generations, the sisters bound (real where
// they are built, fakes elsewhere) and released, and a session of the module
// test host program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/common/host/ModuleHost.h"
#include "platform/tests/run_program.h"

namespace {

using qztest::KarsenBuildOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class KarsenModule : public qztest::KarsenFixture {};

TEST_F(KarsenModule, AlarmWithoutAnySisterSucceedsAndTheMissingOneIsToldAtItsUse) {
  MakeFixture(2017);
  for (const KarsenBuildOf& build : qztest::kKarsenBuilds) {
    SCOPED_TRACE(build.Name);
    qztest::MsgScript messages(ui_);
    // The two builds need different personnel modules, and the message must name the right one.
    const std::string personnel = build.Newer ? "Dramin16a" : "Dramin08a";
    // Only one answer is prepared, for the one message expected at the query that needs the
    // sister.
    messages.Then(S("Отмена"_cp));
    auto host = Host(build, 2017, 3);
    // A query on the module's own file works without any sister.
    EXPECT_EQ(host->Dll().FindTNOfK("20170", "-"), "12");
    std::string sex = "keep";
    EXPECT_FALSE(host->Dll().FindClone("FindSexOfK", "20170", sex, 1023));
    // Stops here if no message came, since the next check reads the first one.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + personnel +
                                          S(".so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
    EXPECT_TRUE(messages.Done());
  }
}

TEST_F(KarsenModule, ABaseFolderThatCannotBeMadeFailsTheFirstAlarm) {
  // a file stands where the program folder would be made
  qztest::WriteAll(root_ + "WinOrvel", "not a folder");
  qztest::MsgScript messages(ui_);
  // The last argument leaves the opening to the test, so the Alarm below is the first one in the
  // log.
  auto host = Host(qztest::kKarsen16a, 2017, 3, false);
  EXPECT_EQ(host->Dll().Alarm(), 0);
  EXPECT_EQ(host->Dll().Retreat(), 0);  // the clone stayed closed
  const std::string a = "Karsen16a: (10) Alarm(0)", r = "Karsen16a: (10) Retreat(0)";
  // Each call logs its start, the count and the result. The count is 0 after the failed Alarm, so
  // Retreat has nothing to close and fails too.
  EXPECT_THAT(Log("Karsen16a: (10)"), ElementsAre(a + "...", a + ": AlarmCount=0", a + "=False", r + "...",
                                                  r + ": AlarmCount=0", r + "=False"));
  // The failure is told by the return value and the log alone, with no message box.
  EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(KarsenModule, TheWorkingYearSetOnAnOpenCloneIsTakenAtItsNextOpening) {
  {
    qztest::KarsenBuild b;
    // Key 1 exists in both years but with number 16 in one and 17 in the other, so the number
    // found tells which file is being read.
    qztest::MakeCards(qztest::CardFile(Data(), 2016, 3), karsen::TCardFields::Newer,
                      {{{S("К"_cp), "1"}, {S("ТНОМ"_cp), "16"}}});
    qztest::MakeCards(qztest::CardFile(Data(), 2017, 3), karsen::TCardFields::Newer,
                      {{{S("К"_cp), "1"}, {S("ТНОМ"_cp), "17"}}});
  }
  for (const KarsenBuildOf& build : qztest::kKarsenBuilds) {
    SCOPED_TRACE(build.Name);
    auto host = Host(build, 2016, 3);
    TKarsenCards& d = host->Dll();
    EXPECT_EQ(d.FindTNOfK("1", "-"), "16");
    // The new year is only remembered for now; the open file stays in use.
    d.YearSet(2017);
    EXPECT_EQ(d.FindTNOfK("1", "-"), "16");
    ASSERT_NE(d.Alarm(), 0);  // a further use: still the file it opened
    EXPECT_EQ(d.FindTNOfK("1", "-"), "16");
    // Host has already made one Alarm and the test a second, so it takes two Retreats to close the
    // clone. Only the Alarm after them opens the file of 2017. That last use is ended by the host
    // when it is destroyed.
    d.Retreat();
    d.Retreat();
    ASSERT_NE(d.Alarm(), 0);
    EXPECT_EQ(d.FindTNOfK("1", "-"), "17");
  }
}

TEST_F(KarsenModule, TheLogLinesOfBothGenerations) {
  MakeFixture(2017);
  for (const KarsenBuildOf& build : qztest::kKarsenBuilds) {
    SCOPED_TRACE(build.Name);
    // Each build starts with no log from the round before.
    std::filesystem::remove(log_ + "20240131.txt");
    {
      // The host lives in a block of its own because its destruction makes the Retreat, whose
      // lines must be in the log before it is read below.
      auto host = Host(build, 2017, 3);
      TKarsenCards& d = host->Dll();
      d.FindValue_K_KDP("20170", S("НАДБ"_cp), "");
      std::string text;
      // The separators are not logged with the arguments but show in the result, where the control
      // characters are written as <13> and <9>.
      d.FindTextsOut("FindNachDataset1Of", std::string("20171"), std::string("\r"), std::string("\t"),
                     TQzDll::TOut{text, 1023});
      // This query logs only its result, without a line at its start.
      d.FindTextsOut("FindVyslYMDOfK", std::string("20170"), TQzDll::TOut{text, 1023});
      text.clear();
      // Both dates are moved to the first of their month before they are compared: 20100315
      // becomes 20100301, and from there to 20170301 it is 7 full years.
      d.FindTextsOut("FindVyslOfK", std::string("20170"), TQzDll::TOut{text, 1023});
      // Both values are overwritten: the log shows 20 for the debit and 70 for the credit.
      std::string debit = "D", credit = "K";
      d.FindDebKred_K_NU("20170", "001", debit, credit);
      d.FindTNOfK("20170", "");  // not logged
    }
    const std::string p = std::string(build.Name) + ": ";
    const std::string a = p + "(10) Alarm(0)", r = p + "(10) Retreat(0)";
    std::vector<std::string> expected;
    if (build.Newer)
      expected = {p + S("(0) .................... Версия=20180220"_cp), a + "...", a + ": AlarmCount=1", a + "=True"};
    else expected = {a + "...", a + "=True"};
    // Both builds must log these lines alike. A line with (10) marks the start of a query and one
    // with (1) its result; the generations differ only in the opening and closing lines around
    // them.
    const std::vector<std::string> queries = {
        p + S("(10) FindValue_K_KDP(K=20170 KKDP=НАДБ)..."_cp),
        p + S("(1) FindValue_K_KDP(K=20170 KKDP=НАДБ)=True Result=15"_cp),
        p + "(10) FindNachDataset1Of(K=20171)...",
        p + "(1) FindNachDataset1Of(K=20171)=True Result=<13><9>001<9>1<9>2<9>12000",
        p + "(1) FindVyslYMDOfK(K=20170)=True Result=20100315",
        p + "(10) FindVyslOfK(K=20170)...",
        p + S("(10)  \"ВЫС\"=20100315 YYYYMM01_YYYYMMDD(\"ВЫС\")=20100301 YYYYMM01_YYYYMMDD(Текущ)=20170301"_cp),
        p + "(1) FindVyslOfK(K=20170)=True Result=7",
        p + "(10) FindDebKred_K_NU(K=20170 NU=001)...",
        p + "(1) FindDebKred_K_NU(K=20170 NU=001)=True ResD=20 ResK=70",
    };
    expected.insert(expected.end(), queries.begin(), queries.end());
    if (build.Newer) {
      // The newer build also logs the count when closing, and ends with a line of twenty tildes.
      for (const char* line : {"...", ": AlarmCount=0", "=True"}) expected.push_back(r + line);
      expected.push_back(p + "(0) " + std::string(20, '~'));
    } else {
      for (const char* line : {"...", "=True"}) expected.push_back(r + line);
    }
    // The whole list is compared in order, so an extra line, such as one for FindTNOfK, would fail
    // the test.
    EXPECT_THAT(Log(p), ElementsAreArray(expected));
  }
}

TEST_F(KarsenModule, TheSistersAreBoundAtTheFirstAlarmAndReleasedAtTheLast) {
  MakeFixture(2017);
  PlacePersonnelModules();
  // Gives the real personnel module the record that the query for the sex reads further down.
  MakePersonnelOf(2017, {{"20170", S("М"_cp)}});
  // the built ones where the main program installs them, the stand-ins
  // where the installation stages them, fakes for the rest
  Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
  Place("Tarlo08a", "root/WinOrvel/Tarlo08a.so");
  Place("Nolve08a", "root/WinOrvel/Dll/Nolve08a.so");
  Place("QzBs10a", "root/SysDll/QzBs10a.so");
  struct Case {
    const KarsenBuildOf& build;
    std::vector<std::string> fakes;   // in the order they are bound
    std::vector<std::string> tables;  // each fake's generation
  } cases[] = {
      {qztest::kKarsen16a, {"Tessar16a", "Soval16a", "Wislo08a"}, {"FakeNewer", "FakeNewer", "FakeOlder"}},
      {qztest::kKarsen08a, {"Tessar10a", "Wislo08a", "Soval08a"}, {"FakeOlder", "FakeOlder", "FakeOlder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build.Name);
    // The fakes must be in place before Host is called, because the opening is what binds them.
    for (std::size_t i = 0; i < c.fakes.size(); ++i)
      PlaceFake(c.tables[i], root_ + "WinOrvel/Dll/" + c.fakes[i], c.fakes[i]);
    // Drops earlier calls, so that what is read next belongs to this opening alone.
    journal_->Clear();
    auto host = Host(c.build, 2017, 3);
    // every fake made its clone and was set up: all at once, or one by one
    const std::vector<std::string> calls = Calls();
    std::vector<std::string> creates;
    for (const std::string& call : calls)
      if (call.ends_with(": CloneCreate")) creates.push_back(call.substr(0, call.find(':')));
    EXPECT_THAT(creates, ElementsAreArray(c.fakes));
    for (const std::string& m : c.fakes) EXPECT_THAT(calls, ::testing::Contains(m + ": YearSet"));
    const auto second = std::find(calls.begin(), calls.end(), c.fakes[1] + ": CloneCreate");
    const auto firstYear = std::find(calls.begin(), calls.end(), c.fakes[0] + ": YearSet");
    // The newer build makes all clones first, so the second CloneCreate comes before the first
    // YearSet. The older one finishes setting up one sister before it makes the clone of the next.
    EXPECT_EQ(second < firstYear, c.build.Newer);
    // the real personnel module answers through its binding
    std::string sex;
    EXPECT_TRUE(host->Dll().FindClone("FindSexOfK", "20170", sex, 1023));
    EXPECT_EQ(sex, S("М"_cp));
    // Cleared again, so that only the calls made by Finish are looked at.
    journal_->Clear();
    host->Finish();
    for (const std::string& m : c.fakes)
      EXPECT_THAT(Calls(), ::testing::IsSupersetOf({m + ": LogDisable", m + ": CloneFree"}));
    // Removed so that the next build finds only its own fakes; Wislo08a is in both lists and is
    // placed anew.
    for (const std::string& m : c.fakes) std::filesystem::remove_all(root_ + "WinOrvel/Dll/" + m);
  }
}

TEST_F(KarsenModule, ASessionOfTheModuleTestHost) {
  MakeFixture(2017);
  struct Case {
    const KarsenBuildOf& build;
    const char* setup;
    // Each line gives the result, the length of the text and the text itself: "126:1400;127:1400"
    // has 17 characters. FileNameGet fails in the newer build and leaves the buffer at "xyz",
    // while the older one fills the same three characters with "Kar".
    std::string out;
  } cases[] = {
      {qztest::kKarsen16a, "newer",
       "Alarm 1\n"
       "FileNameGet false 3 \"xyz\"\n"
       "FindKOfTN true 5 \"20170\"\n"
       "FindDedListOf true 17 \"126:1400;127:1400\"\n"
       "FindDedTypeOfK true 1 \"4\"\n"
       "Retreat 1\n"},
      {qztest::kKarsen08a, "older",
       "Alarm 1\n"
       "FileNameGet true 3 \"Kar\"\n"
       "FindKOfTN true 5 \"20170\"\n"
       "FindDedListOf true 17 \"126:1400;127:1400\"\n"
       "Retreat 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build.Name);
    qztest::TempDir scripts;
    // The host runs as a separate program, so its message windows are answered from this script
    // file, which clicks OK in each.
    scripts.Write("answers.txt", "window FormQzMsg\n  click OKButton\nend\n");
    // In the find commands t: passes a text and b: a buffer of the given size, if wanted with a
    // starting value after the equals sign. So "t::" and "t:;" pass the colon and the semicolon
    // that separate the deductions in the output.
    std::vector<std::string> args = {"--dll",
                                     c.build.Path,
                                     "--setup",
                                     c.setup,
                                     "--app",
                                     root_ + "WinOrvel",
                                     "--data",
                                     root_ + "WinOrvel/Data",
                                     "--system",
                                     root_ + "System",
                                     "--year",
                                     "2017",
                                     "--month",
                                     "3",
                                     "Alarm",
                                     "find FileNameGet b:3=xyz",
                                     "find FindKOfTN t:12 b:1023",
                                     "find FindDedListOf t:20170 t:: t:; b:1023"};
    // Asked only of the newer build, whose expected output has a line for it.
    if (c.build.Newer) args.push_back("find FindDedTypeOfK t:20171 b:1023");
    // Added last, because the queries need the clone still open.
    args.push_back("Retreat");
    const qztest::ProgramRun r = qztest::RunProgram(scripts, QZ_MODULE_HOST, args,
                                                    {"QZ_UI_SCRIPT=" + (scripts / "answers.txt")});
    // The program's error output is printed with a wrong exit code, as the reason would otherwise
    // be lost with the process.
    EXPECT_EQ(r.exitCode, kHostOk) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
