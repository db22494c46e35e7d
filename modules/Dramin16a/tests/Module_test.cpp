// The built Dramin16a through its binding class as a host drives it: clone
// numbers, nested Alarm and Retreat with their log lines, the folders it
// derives, the HR-document modules loaded, checked against the oldest version
// the card file takes and set up in three passes, FileNameGet's checked
// buffer, the card file and the picker's selector, a clone that is not open,
// and the highest order number of the HR-document modules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/ui/controls.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Drives the built module as a host does and checks its return values, its log and the calls it
// makes on the HR-document modules. Fake modules put into the Documents folder record their calls
// in a journal, which Calls() and journal_->Lines() read, while Log() reads the module's own log.
// Modules have to be in place before the first Alarm, because that call loads them, and the
// journal is cleared just before the step under test. Windows are answered through handlers queued
// with ui_->Answer before the call that opens them.
class Dramin : public qztest::DraminFixture {};

TEST_F(Dramin, ClonesAreNumberedFromTheHighestInUse) {
  // Three bindings on one library share its clone numbers. A new clone gets one more than the
  // highest number in use: with 0 freed and 1 still held, c becomes 2 and the gap at 0 is not
  // filled.
  auto a = std::make_unique<TDllDramin16a>(), b = std::make_unique<TDllDramin16a>(),
       c = std::make_unique<TDllDramin16a>();
  for (auto* d : {a.get(), b.get(), c.get()}) d->Candidates.push_back(QZ_DRAMIN16A);
  ASSERT_TRUE(a->LoadQuiet());
  ASSERT_TRUE(b->LoadQuiet());
  EXPECT_EQ(a->Clone, 0);
  EXPECT_EQ(b->Clone, 1);
  a->Unload();  // CloneFree(0)
  ASSERT_TRUE(c->LoadQuiet());
  EXPECT_EQ(c->Clone, 2);
}

TEST_F(Dramin, NestedAlarmsOpenOnceAndTheLastRetreatReleases) {
  PlaceDocument("Nesti09a");
  auto host = Host();
  TDllDramin16a& d = host->Dll();
  journal_->Clear();
  EXPECT_NE(d.Alarm(), 0);
  const std::vector<std::string> opened = Calls();
  // Counted rather than compared as a whole list, because only the single creation matters here;
  // the full order of the opening has its own test.
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "Nesti09a: CloneCreate"), 1);
  journal_->Clear();
  EXPECT_NE(d.Alarm(), 0);
  EXPECT_NE(d.Retreat(), 0);
  EXPECT_TRUE(journal_->Lines().empty());  // nothing opened or released in between
  EXPECT_NE(d.Retreat(), 0);
  // The last Retreat switches the module's log off before it frees the clone.
  EXPECT_THAT(Calls(), ElementsAre("Nesti09a: LogDisable", "Nesti09a: CloneFree"));
  EXPECT_EQ(d.Retreat(), 0);
  const std::string a = "Dramin16a: (10) Alarm(0)", r = "Dramin16a: (10) Retreat(0)";
  // Each call logs three lines: its start, the count after it, and its result. The count runs 1,
  // 2, 1, 0, and the surplus Retreat leaves it at 0 and answers False instead of going negative.
  EXPECT_THAT(Log(), ElementsAre(S("Dramin16a: (0) .................... Версия=20190218"_cp),  //
                                 a + "...", a + ": AlarmCount=1", a + "=True",                 //
                                 a + "...", a + ": AlarmCount=2", a + "=True",                 //
                                 r + "...", r + ": AlarmCount=1", r + "=True",                 //
                                 r + "...", r + ": AlarmCount=0", r + "=True",                 //
                                 r + "...", r + ": AlarmCount=0", r + "=False"));
}

TEST_F(Dramin, TheFirstAlarmDerivesTheFoldersUnderItsParents) {
  auto host = Host(2017);
  ASSERT_TRUE(host->Alarm());
  for (const char* folder : {"Bestor/Dll", "Bestor/Data/2017", "Bestor/Rtf", "System/Kimsa", "SysDll"})
    EXPECT_TRUE(std::filesystem::is_directory(root_ + folder)) << folder;
  // the log folder was handed over, so none is made
  EXPECT_FALSE(std::filesystem::exists(root_ + "Bestor/Log"));
  // the year folder is where the personnel file is looked for: none there yet
  EXPECT_EQ(host->Dll().FindTNOfK("20170", "def"), "def");
  // A lookup in a missing file gives the caller's default and must not create the file.
  EXPECT_FALSE(std::filesystem::exists(root_ + "Bestor/Data/2017/Main.QzB"));
}

TEST_F(Dramin, HRDocumentModulesAreLoadedThenCheckedThenSetUpWithoutAMonth) {
  // the candidates: beside the program, in its Dll folder, in a folder of their own
  for (const std::string& m : qztest::kDocumentModules) PlaceDocument(m);
  // PlaceDocument puts every module into the Dll folder first; two are then moved, so that each of
  // the three places is searched.
  std::filesystem::rename(Documents() + "Mervi08a.so", root_ + "Bestor/Mervi08a.so");
  std::filesystem::create_directories(Documents() + "Hemar09a");
  std::filesystem::rename(Documents() + "Hemar09a.so", Documents() + "Hemar09a/Hemar09a.so");
  // a reference module's binding is made, not loaded: the card-file window loads it
  PlaceFake("FakeOlder", root_ + "SysDll", "Kimsa08a");
  auto host = Host();
  journal_->Clear();
  ASSERT_TRUE(host->Alarm());

  // The calls of the last pass in their required order, log settings first and the year last.
  // MonthSet is not among them, so a call to it would break the exact comparison below.
  const std::vector<std::string> setUp = {"LogPathSet",    "LogLevelSet",   "LogDefine", "LogEnable",
                                          "AppIconDefine", "PathQzBaseSet", "PathBDSet", "PathSysSet",
                                          "PathExpSet",    "PrnAppSet",     "YearSet"};
  std::vector<std::string> expected;
  // The first two passes each go through all modules before the next begins, so a version that is
  // too old is found before any module is set up. The third makes all eleven calls on one module
  // before it turns to the next.
  for (const char* pass : {"CloneCreate", "VersionYYYYMMDD"})
    for (const std::string& m : qztest::kDocumentModules) expected.push_back(m + ": " + pass);
  for (const std::string& m : qztest::kDocumentModules)
    for (const std::string& e : setUp) expected.push_back(m + ": " + e);
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
  const std::string q = FakeQuote(root_);
  EXPECT_THAT(journal_->Lines("Zesta09a"),
              ::testing::IsSupersetOf({"PathQzBaseSet(0," + q + ")", "PathBDSet(0," + q + ")",
                                       "PathSysSet(0," + q + ")", "PathExpSet(0," + q + ")",
                                       std::string("PrnAppSet(0,\"viewer\")"), std::string("YearSet(0,2017)"),
                                       "LogPathSet(" + FakeQuote(log_) + ")", std::string("LogLevelSet(10)")}));
  journal_->Clear();
  ASSERT_TRUE(host->Dll().Retreat());
  // Two calls per module on release: LogDisable and CloneFree.
  EXPECT_EQ(journal_->Lines().size(), 2 * qztest::kDocumentModules.size());
}

TEST_F(Dramin, TheHRStandInsBesideAFakeOfTheOldestVersionTaken) {
  std::filesystem::create_directories(Documents());
  for (const std::string& m : qztest::kDocumentModules)
    std::filesystem::copy_file(std::string(QZ_HR_DOCS_DIR) + "/" + m + ".so", Documents() + m + ".so");
  // Replaces the Kovri09a just copied from QZ_HR_DOCS_DIR, so that one module of the set answers
  // through the journal.
  PlaceDocument("Kovri09a");  // answers 20161117, the oldest version taken
  auto host = Host();
  ASSERT_TRUE(host->Alarm());
  // In and out: the number known so far goes in, and a higher one replaces it. Here each module
  // logs 0 as its new number, so 3 stays and the search still succeeds.
  std::int32_t number = 3;
  EXPECT_TRUE(host->Dll().FuncClonePointer("FindOrderNumMax", &number));
  EXPECT_EQ(number, 3);
  // all thirteen were asked, none gave a higher number
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find(S("... Было:3 Новое:0"_cp)) != std::string::npos; }),
            13);
  // The 1 after the equals sign is the result of the call and not an order number; the number it
  // gave is the 0 in the log.
  EXPECT_THAT(journal_->Lines("Kovri09a"), ::testing::Contains("FindNumMax(0,0)=1"));
}

TEST_F(Dramin, AnOlderOrUnversionedHRModuleFailsTheOpening) {
  // fake is the library placed under the module's name, and an empty version means that no answer
  // is written for it. 20161116 is one below the oldest version taken, 20161117.
  struct Case {
    const char* name;
    std::string module, fake, version;
  } cases[] = {
      {"one day older", "Pradi09a", "FakeBestor", "20161116"},
      {"no version export", "Zesta09a", "FakeQuery", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Modules and log of the round before are still on disk; both are removed so that each case
    // sees only its own.
    std::filesystem::remove_all(Documents());
    for (const std::string& m : qztest::kDocumentModules) PlaceDocument(m, m == c.module ? c.fake : "FakeBestor");
    if (!c.version.empty()) WriteFakeAnswers(Documents(), c.module, {"VersionYYYYMMDD=" + c.version});
    std::filesystem::remove(log_ + "20240131.txt");
    qztest::Shown shown;
    ui_->Answer("FormQzMsg", [&](ui::Form& f) {
      // Read inside the handler, while the window still exists; only the copy is used afterwards.
      shown = qztest::ShownOf(f);
      ui::Click(ui::FindControl(f, "CancelButton"));
    });
    auto host = Host();
    journal_->Clear();
    EXPECT_FALSE(host->Alarm());

    const std::string file = "\"" + c.module + ".so\"";
    EXPECT_EQ(shown.title, S("Внимание!"_cp));
    EXPECT_EQ(shown.text, S("\rУстаревшая версия модуля "_cp) + file + "!\r");
    EXPECT_THAT(shown.buttons, ElementsAre(S("Отмена"_cp)));
    EXPECT_THAT(Log(), ::testing::Contains(S("Dramin16a: (0) ОТМЕНА! Устаревшая версия модуля "_cp) + file + "!"));
    // checked up to the failing one; nothing set up; every module released again
    const std::vector<std::string> calls = Calls();
    // The version pass stops here: modules before this position were asked, those after it were
    // not. The module at this position shows a query only when it has the export, which is the
    // case for FakeBestor and not for FakeQuery.
    const auto at = std::find(qztest::kDocumentModules.begin(), qztest::kDocumentModules.end(), c.module);
    for (auto m = qztest::kDocumentModules.begin(); m != qztest::kDocumentModules.end(); ++m) {
      SCOPED_TRACE(*m);
      const bool checked = m < at || (m == at && c.fake == "FakeBestor");
      EXPECT_EQ(std::count(calls.begin(), calls.end(), *m + ": VersionYYYYMMDD"), checked ? 1 : 0);
      EXPECT_EQ(std::count(calls.begin(), calls.end(), *m + ": YearSet"), 0);
      // Released even where the version was never asked, since the first pass had already created
      // a clone in every module.
      EXPECT_EQ(std::count(calls.begin(), calls.end(), *m + ": CloneFree"), 1);
    }
    EXPECT_EQ(host->Dll().Retreat(), 0);  // the clone stayed closed
  }
}

TEST_F(Dramin, FileNameGetThroughTheCheckedBuffer) {
  auto host = Host();
  // Being the same loaded library, it knows the clone number that the host's binding was given.
  RawModule raw(QZ_DRAMIN16A);  // the same loaded library
  auto get = raw.Get<QzBool (*)(std::int32_t, char*, std::int32_t*)>("FileNameGet");
  qztest::Shown shown;
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    shown = qztest::ShownOf(f);
    ui::Click(ui::FindControl(f, "OKButton"));
  });
  char buffer[16] = "untouched";
  // Goes in as the room available and comes out as the length of the text. "Main" needs 4, so with
  // 3 the call answers 0 and leaves both buffer and length as they were.
  std::int32_t length = 3;
  EXPECT_EQ(get(host->Dll().Clone, buffer, &length), 0);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(length, 3);
  EXPECT_EQ(shown.title, S("Внимание! ОШИБКА!"_cp));
  EXPECT_THAT(shown.buttons, ElementsAre(S("Продолжить"_cp)));
  EXPECT_EQ(shown.text, S("\rНЕДОСТАТОЧНО ПАМЯТИ!\r(3 < 4)\r\rСообщение не должно появляться!\r"_cp) +
                            S("\rОБЯЗАТЕЛЬНО СООБЩИТЕ РАЗРАБОТЧИКУ\rили обслуживающему персоналу!\r"_cp));
  EXPECT_THAT(Log(), ::testing::Contains(S("Dramin16a: (0) НЕДОСТАТОЧНО ПАМЯТИ для возврата результата (3 < 4)!"_cp)));
  // The length does not count the terminating zero: 4 is enough, yet the buffer that held
  // "untouched" now reads "Main", so a fifth byte was written. A caller must keep one byte more
  // than it states.
  length = 4;
  EXPECT_EQ(get(host->Dll().Clone, buffer, &length), 1);
  EXPECT_STREQ(buffer, "Main");
  EXPECT_EQ(length, 4);
}

TEST_F(Dramin, ACloneThatIsNotOpenAnswersNothingAndHasNoMonth) {
  // No Alarm follows, so the clone has a number but is not open. Calls then answer 0, false or the
  // caller's default, and in-out arguments keep their values.
  auto host = Host();
  TDllDramin16a& d = host->Dll();
  EXPECT_FALSE(d.ProcExists("MonthSet"));
  d.MonthSet(3);  // finds no export: nothing happens
  EXPECT_EQ(d.FuncCloneText("Execute", ""), 0);
  std::string selector = "\\ \\20170";
  EXPECT_FALSE(d.ExecuteCard(selector));
  EXPECT_EQ(selector, "\\ \\20170");
  EXPECT_EQ(d.FindTNOfK("20170", "def"), "def");
  EXPECT_EQ(d.QKDataset2Tiral16Load("def", "2017", "2017"), "def");
  std::int32_t number = 4;
  EXPECT_FALSE(d.FuncClonePointer("FindOrderNumMax", &number));
  EXPECT_EQ(number, 4);
  // The refusals are silent: not even a message window was opened.
  EXPECT_TRUE(ui_->ModalLog().empty());
}

TEST_F(Dramin, TheCardFileAndThePickerWithTheirCaptions) {
  // Card 20171 is in two groups, 7 first and then 9, and card 20172 is in the root. Group 9 has no
  // record of its own, which the picker cases below make use of.
  qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB",
                        {{{S("Г"_cp), "7"}, {S("П"_cp), " "}},
                         {{S("К"_cp), "20171"}, {S("П"_cp), "7"}, {S("П"_cp), "9"}},
                         {{S("К"_cp), "20172"}, {S("П"_cp), " "}}});
  PlaceReferences();
  auto host = Host();
  ASSERT_TRUE(host->Alarm());
  TDllDramin16a& d = host->Dll();
  std::vector<std::string> captions;
  // Queues the answer to one opening of the window. result is copied, because the handler runs
  // only after this lambda has returned; captions is shared, so that the openings add up.
  auto answer = [&](int result) {
    ui_->Answer("FormVantor", [&captions, result](ui::Form& f) {
      captions.push_back(f.Caption());
      f.SetModalResult(result);
    });
  };

  answer(ui::mrOk);
  EXPECT_EQ(d.FuncCloneText("Execute", ""), 1);
  // Execute gives 1 after a cancel as well: its result does not tell how the window was closed. An
  // empty caption is replaced by the module's own, with its version.
  answer(ui::mrCancel);
  EXPECT_EQ(d.FuncCloneText("Execute", "Personnel"), 1);
  EXPECT_THAT(captions, ElementsAre(S("Карточки (Версия 2019.02.18)"_cp), "Personnel"));

  struct Case {
    const char* name;
    std::string in;
    int result;
    bool chosen;
    std::string out;
  } cases[] = {
      {"empty: the root, cancelled", "", ui::mrCancel, false, ""},
      {"empty: the root, chosen", "", ui::mrOk, true, "\\ \\"},
      {"the card left group 5: its first group under the root", "\\ \\5\\20171", ui::mrOk, true, "\\ \\7\\20171"},
      {"the card is in the group the path ends in", "\\ \\9\\20171", ui::mrOk, true, "\\ \\9\\20171"},
      {"a card of the root", "/ /5/20172", ui::mrOk, true, "/ /20172"},
      {"no such card: the path stays", "\\ \\5\\99", ui::mrOk, true, "\\ \\5\\99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.result);
    std::string selector = c.in;
    EXPECT_EQ(d.ExecuteCard(selector), c.chosen);
    EXPECT_EQ(selector, c.chosen ? c.out : c.in);
  }
  // No answer is left over, so each call above did open its window.
  EXPECT_TRUE(ui_->UnusedAnswers().empty());
}

TEST_F(Dramin, HighestOrderNumberOfTheHRModules) {
  // Nesti09a's answer does not count; from Tulep09a on the first failure ends
  // the search; a module that is missing or refuses Alarm is passed by.
  struct Case {
    const char* name;
    // An export named without an answer makes that call fail, as for Nesti09a in the first case.
    std::vector<std::string> answers;  // "Module=Export=answer" or "Module=Export"
    std::vector<std::string> missing;
    bool result;
    std::int32_t number;
    std::vector<std::string> asked;
    std::vector<std::string> log;
  } cases[] = {
      {"only the first, failing",
       {"Nesti09a=FindNumMax"},
       {"Tulep09a", "Hulvo09a", "Sefri09a", "Pradi09a", "Ranvi09a", "Lumev09a", "Losmi09a", "Kastu09a", "Kovri09a",
        "Zesta09a", "Pilsa09a", "Yemra09a"},
       true,
       4,
       {"Nesti09a"},
       {S(" Nesti09a... Было:4 Новое:0"_cp)}},
      {"a failure after the first ends it",
       {"Nesti09a=FindNumMax=5", "Tulep09a=Alarm=0", "Hulvo09a=FindNumMax=9", "Sefri09a=FindNumMax",
        "Pradi09a=FindNumMax=20"},
       {},
       false,
       9,
       {"Nesti09a", "Hulvo09a", "Sefri09a"},
       {S(" Nesti09a... Было:4 Новое:5"_cp), S(" Hulvo09a... Было:5 Новое:9"_cp), S(" Sefri09a... Было:9 Новое:0"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Documents());
    std::filesystem::remove(log_ + "20240131.txt");
    for (const std::string& m : qztest::kDocumentModules)
      if (std::find(c.missing.begin(), c.missing.end(), m) == c.missing.end()) PlaceDocument(m);
    for (const std::string& a : c.answers) {
      // Split at the first equals sign only: "Nesti09a=FindNumMax=5" gives the module Nesti09a and
      // the answer line "FindNumMax=5".
      const std::size_t eq = a.find('=');
      WriteFakeAnswers(Documents(), a.substr(0, eq), {a.substr(eq + 1)});
    }
    auto host = Host();
    ASSERT_TRUE(host->Alarm());
    journal_->Clear();
    // In the second case 4 becomes 5 by Nesti09a, Tulep09a refuses Alarm and is skipped, Hulvo09a
    // raises it to 9, and Sefri09a fails and ends the search. The result is false but 9 is kept,
    // and the 20 of Pradi09a is never asked for.
    std::int32_t number = 4;
    EXPECT_EQ(host->Dll().FuncClonePointer("FindOrderNumMax", &number), c.result);
    EXPECT_EQ(number, c.number);
    // The journal names the module before the colon, so this lists who was asked, in order, apart
    // from what the log claims.
    std::vector<std::string> asked;
    for (const std::string& line : journal_->Lines())
      if (line.find(": FindNumMax(") != std::string::npos) asked.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(asked, c.asked);
    std::vector<std::string> log = {S("Dramin16a: (0) Поиск максимального номера приказа..."_cp)};
    for (const std::string& l : c.log) log.push_back("Dramin16a: (0) " + l);
    log.push_back(S("Dramin16a: (0) Поиск максимального номера приказа завершен: "_cp) +
                  (c.result ? S("Успешно"_cp) : S("Неудачно"_cp)) + S(" Результат="_cp) + std::to_string(c.number));
    std::vector<std::string> lines = Log();
    // Lines before the search began are dropped, and those after its closing line are cut off. The
    // minimum keeps resize from padding a short log with empty lines.
    lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), log.front()));
    lines.resize(std::min(lines.size(), log.size()));
    EXPECT_EQ(lines, log);
    // every module asked was raised and retreated again
    for (const std::string& m : c.asked)
      EXPECT_THAT(journal_->Lines(m), ::testing::Contains(::testing::StartsWith("Retreat(")));
  }
}

}  // namespace
