// The import from the payroll totals module: the kit's fake Soval16a found
// among the candidates, set up, raised, asked for its data text and its
// choice of OKTMO and KPP, and released; the journal of its calls; the
// messages when it is missing, refuses to rise or answers no text; the log
// switch.
#include <gmock/gmock.h>

#include "library/base/QzLog.h"
#include "library/modules/QzExport.h"
#include "library/tests/ask_answers.h"
#include "modules/Gorva617a/D060Import.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "modules/common/tests/fakes/fake_journal.h"

namespace d060test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// The totals' data text: group 0 the sender's pair with three rate-13 rows,
// a 30 % row and three dated rows; group 1 another pair.
std::string TotalsText() {
  // Builds one item of the data text: a tab, the key, a tab, then the fields with a semicolon in
  // front of each. So item("1", {"13", "100.00"}) gives "\t1\t;13;100.00", and an empty field
  // still leaves its semicolon.
  const auto item = [](const char* key, std::initializer_list<std::string> fields) {
    std::string v;
    for (const std::string& f : fields) v += ";" + f;
    return std::string("\t") + key + "\t" + v;
  };
  const std::string group0 = item("0", {"45378000", "770701001", "3", "78", "", ""}) +
                             item("1", {"13", "100.00", "0", "0", "13", "0", "0"}) +
                             item("1", {"13", "200.00", "0", "0", "26", "0", "0"}) +
                             item("1", {"30", "1000.00", "0", "0", "300", "0", "0"}) +
                             item("1", {"13", "300.00", "0", "0", "39", "0", "0"}) +
                             item("2", {"20190131", "20190201", "20190301", "600.00", "78", S("Зарплата"_cp)}) +
                             item("2", {"20181231", "20181231", "20181231", "50.00", "7", S("Отпуск"_cp)}) +
                             item("2", {"20190329", "20190329", "20190401", "40.00", "5", S("Больничный"_cp)});
  // This group gives 1 and 13 in its header and has a single rate-13 row, so its numbers cannot be
  // mistaken for those of group 0.
  const std::string group1 = item("0", {"46000000", "500101001", "1", "13", "", ""}) +
                             item("1", {"13", "100.00", "0", "0", "13", "0", "0"}) +
                             item("2", {"20190228", "20190301", "20190304", "100.00", "13", ""});
  // A carriage return stands before each group, the first one included.
  return "\r" + group0 + "\r" + group1;
}

// Gives each test a filled document with no pending changes, a payroll program folder that stays
// empty until Place puts a fake there, and the journal the fake writes its calls to. Notices are
// collected in notices_, so a test can count them.
class D060Totals : public D060Tree {
 protected:
  D060Totals() {
    // The members are built before this body runs, so doc_ already exists when Var gets these
    // values. The tests expect to see them in the import, both the folder and the "viewer" of
    // PrnAppSet.
    Var.PathWinOrvel = Root() + "WinOrvel/";
    Var.Print = "viewer";
    FillDocument(doc_);
    doc_.LogFolder = Root() + "Ulmar/Log/";
    doc_.Notice = [this](const std::string& text) { notices_.push_back(text); };
    // Comes after the filling, so that a later Modified() tells only what the import did.
    doc_.ClearModified();
  }
  // The fake as Soval16a in folder (under the root), answering the text and the choice.
  std::string Place(const std::string& folder, std::initializer_list<std::string> answers) {
    // The answers file goes into the same folder under the same base name as the module. Calling
    // this again with another folder leaves the earlier fake in place, which lets a test set two
    // candidates against each other.
    std::string path = PlaceFake("FakeTotals", Root() + folder, "Soval16a");
    WriteFakeAnswers(Root() + folder, "Soval16a", answers);
    return path;
  }
  // One line of the answers file: the call's name, an equals sign and the value the fake hands
  // out.
  std::string Text() const { return "NDFL616Get=" + TotalsText(); }

  FakeJournal journal_{Root() + "journal.txt"};
  TD060Model doc_{Var};
  std::vector<std::string> notices_;
};

TEST_F(D060Totals, TheCandidatesInTheirOrder) {
  const std::string file = std::string("Soval16a") + kQzDllExt;
  // Each base folder is tried in four places: itself, Dll, the module's own folder, and that
  // folder inside Dll. The backslashes belong to the expected strings, which are compared as plain
  // text without touching the disk.
  const std::vector<std::string> payroll = {"/p/" + file, "/p/Dll\\" + file, "/p/Soval16a\\" + file,
                                            "/p/Dll\\Soval16a\\" + file},
                                 beside = {"/u/..\\WinOrvel\\" + file, "/u/..\\WinOrvel\\Dll\\" + file,
                                           "/u/..\\WinOrvel\\Soval16a\\" + file,
                                           "/u/..\\WinOrvel\\Dll\\Soval16a\\" + file};
  std::vector<std::string> without = payroll;
  // With an empty first argument the list is just these eight, the payroll folder before the one
  // beside the program.
  without.insert(without.end(), beside.begin(), beside.end());
  EXPECT_EQ(D060TotalsCandidates("", "/p/", "/u/"), without);
  // A chosen folder adds four more candidates in front, looked for under its WinOrvel subfolder.
  // The other eight stay behind them as a fallback, twelve in all.
  std::vector<std::string> with = {"/b/WinOrvel\\" + file, "/b/WinOrvel\\Dll\\" + file,
                                   "/b/WinOrvel\\Soval16a\\" + file, "/b/WinOrvel\\Dll\\Soval16a\\" + file};
  with.insert(with.end(), without.begin(), without.end());
  EXPECT_EQ(D060TotalsCandidates("/b/", "/p/", "/u/"), with);
}

TEST_F(D060Totals, TheGroupImportedFromTheTotalsAndTheModuleReleased) {
  Place("WinOrvel/", {Text()});
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK, kQzAskOK});  // import, clear 1, clear 2
  doc_.BitBtnImportClick();
  EXPECT_TRUE(doc_.Modified());
  // 3 and 78 come from the header item of group 0. The two empty header fields are shown as 0, and
  // the notice checked below names them as not determined.
  EXPECT_EQ(doc_.Edit060.Text, "3");
  EXPECT_EQ(doc_.Edit070.Text, "78");
  EXPECT_EQ(doc_.Edit080.Text, "0");
  EXPECT_EQ(doc_.Edit090.Text, "0");
  // The rows of one rate are merged: 100 + 200 + 300 = 600.00 and 13 + 26 + 39 = 78. The sums come
  // out with two decimals, so "0" turns into "0.00", while the taxes stay whole numbers.
  EXPECT_THAT(doc_.Razd1.Rows, ElementsAre(TD060Line1{"13", "600.00", "0.00", "0.00", "78", "0", "0"},
                                           TD060Line1{"30", "1000.00", "0.00", "0.00", "300", "0", "0"}));
  // period 21 of 2019: the 2018 row and the row whose deadline is April are not reflected
  EXPECT_THAT(doc_.Razd2.Rows,
              ElementsAre(TD060Line2{"20190131", "20190201", "20190301", "600.00", "78", S("Зарплата"_cp), ""},
                          TD060Line2{"20181231", "20181231", "20181231", "50.00", "7", S("Отпуск"_cp), "-1"},
                          TD060Line2{"20190329", "20190329", "20190401", "40.00", "5", S("Больничный"_cp), "-1"}));
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_THAT(notices_[0], StartsWith(S("\rРАЗДЕЛ 1:\r- Не определены строки 080, 090.\r"_cp)));
  EXPECT_THAT(notices_[0], ::testing::EndsWith(S("\rТРЕБУЕТСЯ ТЩАТЕЛЬНЫЙ КОНТРОЛЬ!\r"_cp)));
  ASSERT_EQ(answers.asked.size(), 3u);
  EXPECT_EQ(answers.asked[0].text[1], 'C');  // "Cведения", Latin C

  // The set-up in its order, the data, the choice, then the way out.
  const std::string up = Root() + "Ulmar/..\\", sys = Root() + "System/..\\";
  // The list offered for the choice holds one pair for each group, in the order of the data text:
  // a carriage return, then OKTMO and KPP with a tab before each.
  const std::string pairs = "\r\t45378000\t770701001\r\t46000000\t500101001";
  const std::vector<std::string> lines = journal_.Lines("Soval16a");
  // 5 log calls, 1 icon call and 17 further ones make 23. This has to be an ASSERT, because the
  // slices below index into the vector.
  ASSERT_EQ(lines.size(), 23u) << ::testing::PrintToString(lines);
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              ElementsAre("CloneCreate()=0", "LogPathSet(" + FakeQuote(Root() + "Ulmar/Log/") + ")", "LogLevelSet(0)",
                          "LogDefine()", "LogEnable()"));
  // Checked by its beginning only, so its arguments may vary; the two slices around it are
  // compared in full.
  EXPECT_THAT(lines[5], StartsWith("AppIconDefine("));
  // The same number must appear twice in the journal: as the answer of NDFL616Memory and as the
  // capacity given to NDFL616Get. It counts the whole text, carriage returns included.
  const std::size_t size = TotalsText().size();
  // The order is the point of this check. Period 21 gives month 3, Alarm comes before the
  // calculation, NDFL616Free follows the Get at once, and Retreat brings the count back to 0
  // before the log is closed and the clone freed. The choice answers -1 here, and group 0, the
  // sender's own pair, is the one imported.
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 6, lines.end()),
              ElementsAreArray({"PathQzBaseSet(0," + FakeQuote(up) + ")", "PathBDSet(0," + FakeQuote(sys) + ")",
                                "PathSysSet(0," + FakeQuote(sys) + ")", "PathExpSet(0," + FakeQuote(sys) + ")",
                                std::string(R"(PrnAppSet(0,"viewer"))"), std::string("YearSet(0,2019)"),
                                std::string("MonthSet(0,3)"), std::string(R"(PrnAppSet(0,"viewer"))"),
                                std::string("Alarm(0)=1 count=1"), std::string("NDFL616Calculate(0)=1"),
                                "NDFL616Memory(0)=" + std::to_string(size),
                                "NDFL616Get(0,cap=" + std::to_string(size) + ")=1", std::string("NDFL616Free(0)"),
                                "NDFL616Choice_to_OKTMO_KPP(0," + FakeQuote(pairs) + ",cap=1023,cap=1023)=-1",
                                std::string("Retreat(0)=1 count=0"), std::string("LogDisable()"),
                                std::string("CloneFree(0)")}));
}

TEST_F(D060Totals, TheChosenDatabaseIsTriedFirstAndHandedOverAsEveryParent) {
  // The same fake under the payroll program folder would refuse to rise.
  Place("WinOrvel/", {"Alarm=0"});
  // The fake lies in Dll, the second of the four places under the chosen folder. Its choice names
  // the pair of group 1, so the document must end with 1 and 100.00; the sums of group 0 would
  // show that the choice was ignored.
  Place("alt/WinOrvel/Dll/", {Text(), "NDFL616Choice_to_OKTMO_KPP=2\t46000000\t500101001"});
  doc_.ChDirItems = {S("---=== НЕ ИЗМЕНЯТЬ ===---"_cp), Root() + "alt/"};
  // Item 0 is the "do not change" entry, so index 1 is the first that names a real folder.
  doc_.ChDirIndex = 1;
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK, kQzAskOK});
  doc_.BitBtnImportClick();
  EXPECT_EQ(doc_.Edit060.Text, "1");
  EXPECT_THAT(doc_.Razd1.Rows, ElementsAre(TD060Line1{"13", "100.00", "0.00", "0.00", "13", "0", "0"}));
  const std::string alt = FakeQuote(Root() + "alt/");
  const std::vector<std::string> lines = journal_.Lines("Soval16a");
  ASSERT_GE(lines.size(), 11u);
  // All four path setters get the chosen folder as it stands, where the default run hands over one
  // path for PathQzBaseSet and another for the remaining three. Entries 0 to 5 are the log and
  // icon calls.
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 6, lines.begin() + 11),
              ElementsAre("PathQzBaseSet(0," + alt + ")", "PathBDSet(0," + alt + ")", "PathSysSet(0," + alt + ")",
                          "PathExpSet(0," + alt + ")", R"(PrnAppSet(0,"viewer"))"));
}

TEST_F(D060Totals, NothingChangesWhenTheTotalsFail) {
  const std::string missing = S("\rНевозможно, нет модуля \"Soval16a"_cp) + kQzDllExt + "\"\r";
  const std::string refused = S("\rИмпорт НЕ выполнен!\r"_cp);
  // An empty string in texts means that a message is expected but its wording is not compared, as
  // for the library's own message in the first row.
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // none: no module
    std::vector<std::string> texts;    // the messages in turn
  } cases[] = {
      {"no module: the library's message, then the import's", {}, {"", missing}},
      {"Alarm refused", {"Alarm=0"}, {refused}},
      {"no data", {"NDFL616Calculate=0"}, {refused}},
      {"an empty text", {"NDFL616Get="}, {refused}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the module of the row before, so that the row without answers finds none wherever
    // it stands in the table. Removing a path that does not exist is no error.
    fs::remove_all(Root() + "WinOrvel/Soval16a.so");
    if (!c.answers.empty()) {
      PlaceFake("FakeTotals", Root() + "WinOrvel/", "Soval16a");
      // Written by hand because Place takes an initializer_list, which cannot be made from the
      // vector in the table. Truncating drops the answers of the row before, and the stream is
      // closed at the end of this block, ahead of the import.
      std::ofstream out(Root() + "WinOrvel/Soval16a.answers", std::ios::binary | std::ios::trunc);
      for (const std::string& a : c.answers) out << a << '\n';
    }
    // All rows share one document, so its lines are copied before each import and compared after
    // it.
    const std::vector<TD060Line1> rows1 = doc_.Razd1.Rows;
    const std::vector<TD060Line2> rows2 = doc_.Razd2.Rows;
    // Without this the calls of the earlier rows would be counted again below.
    journal_.Clear();
    qztest::AskAnswers answers;
    doc_.BitBtnImportClick();
    EXPECT_FALSE(doc_.Modified());
    EXPECT_EQ(doc_.Razd1.Rows, rows1);
    EXPECT_EQ(doc_.Razd2.Rows, rows2);
    EXPECT_EQ(doc_.Edit060.Text, "5");
    EXPECT_TRUE(notices_.empty());
    ASSERT_EQ(answers.asked.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(answers.asked[i].title, S("Внимание!"_cp));
      if (!c.texts[i].empty()) {
        EXPECT_EQ(answers.asked[i].text, c.texts[i]);
      }
    }
    if (c.answers.empty()) {
      EXPECT_THAT(answers.asked[0].text, ::testing::HasSubstr("Soval16a"));
      continue;
    }
    // set up as far as it went, then released
    const std::vector<std::string> lines = journal_.Lines("Soval16a");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "CloneFree(0)");
    EXPECT_EQ(lines[lines.size() - 2], "LogDisable()");
    // Retreat is owed only after an Alarm that succeeded. The row with Alarm=0 must show none, the
    // two rows that fail later exactly one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Retreat(0)=1 count=0"), c.answers[0] == "Alarm=0" ? 0 : 1);
  }
}

TEST_F(D060Totals, TheImportLogsItsDatabaseAndItsEnd) {
  fs::create_directories(Root() + "log");
  LogSetup(Root() + "log/", "G: ", 0, 0);
  LogBegin();
  // Returns the lines logged since the last call: it reads the files in the folder, cuts each line
  // after the first ") ", then empties the folder. Lines are split at the line feed, so the
  // carriage return stays and the expected strings end with it.
  const auto lines = [this] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(Root() + "log")) {
      std::ifstream in(e.path(), std::ios::binary);
      for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find(") ") + 2));
    }
    fs::remove_all(Root() + "log");
    fs::create_directories(Root() + "log");
    return out;
  };
  {
    qztest::AskAnswers answers;  // no module: both messages
    doc_.ChDirItems = {S("---=== НЕ ИЗМЕНЯТЬ ===---"_cp), Root() + "alt/"};
    // Index 0 is logged as the current database, and index 1 further down as the folder's path.
    doc_.ChDirIndex = 0;
    doc_.BitBtnImportClick();
    EXPECT_THAT(lines(), ElementsAre(S("Импорт...\r"_cp), S(" БД текущая\r"_cp),
                                     S("   Невозможно, нет модуля \"Soval16a"_cp) + kQzDllExt + "\"\r",
                                     S("Импорт завершен\r"_cp)));
    doc_.ChDirIndex = 1;
    doc_.BitBtnImportClick();
    EXPECT_THAT(lines(), ::testing::Contains(S(" БД=\""_cp) + Root() + "alt/\"\r"));
  }
  // Now a module is there but its calculation fails, so the log gets the error line in place of
  // the missing-module line.
  Place("WinOrvel/", {"NDFL616Calculate=0"});
  qztest::AskAnswers answers;
  // With an empty list no database line is logged at all, which leaves three lines.
  doc_.ChDirItems.clear();
  doc_.BitBtnImportClick();
  EXPECT_THAT(lines(),
              ElementsAre(S("Импорт...\r"_cp), S("   ОШИБКА! Импорт некорректен!\r"_cp), S("Импорт завершен\r"_cp)));
  // The log is set up through free functions rather than the fixture, so it has to be ended here.
  LogEnd();
}

TEST_F(D060Totals, TheLogLevelHandedOnAndTheLogSwitch) {
  Place("WinOrvel/", {Text()});
  struct Case {
    int host;
    bool checked;
    int level;
  } cases[] = {{0, false, 0}, {0, true, 1}, {3, false, 3}, {2, true, 2}};
  // The box only lifts level 0 to 1; a host level above 0 is handed on unchanged, so 2 with the
  // box checked stays 2.
  for (const Case& c : cases) {
    // Packs both inputs into one number: host 2 with the box checked is traced as 21.
    SCOPED_TRACE(c.host * 10 + c.checked);
    doc_.LogLevel = c.host;
    doc_.CheckBoxLog.Checked = c.checked;
    journal_.Clear();
    // The refusal comes after the module has been set up, so LogLevelSet is in the journal, third
    // after CloneCreate and LogPathSet, though nothing is imported.
    qztest::AskAnswers answers({kQzAskCancel});  // no import
    doc_.BitBtnImportClick();
    const std::vector<std::string> lines = journal_.Lines("Soval16a");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "LogLevelSet(" + std::to_string(c.level) + ")");
  }
  // The switch asks only while the host's level is 0.
  struct Click {
    int host;
    std::deque<int> answers;
    bool checked;
    std::size_t asked;
  } clicks[] = {{0, {kQzAskOK}, true, 1}, {0, {kQzAskCancel}, false, 1}, {2, {}, true, 0}};
  // At level 0 the answer decides whether the box ends up checked. At level 2 it is checked
  // without a question, which is why that row has no answers.
  for (const Click& c : clicks) {
    doc_.LogLevel = c.host;
    doc_.CheckBoxLog.Checked = false;
    qztest::AskAnswers answers(c.answers);
    doc_.CheckBoxLogClick(true);
    EXPECT_EQ(doc_.CheckBoxLog.Checked, c.checked);
    ASSERT_EQ(answers.asked.size(), c.asked);
    if (c.asked) {
      EXPECT_EQ(answers.asked[0].first, S("Включить"_cp));
      EXPECT_EQ(answers.asked[0].second, S("Отключить"_cp));
    }
  }
  qztest::AskAnswers none;
  // The last row left the level at 2 and the box checked, so the box has something to lose here.
  // Switching off asks nothing.
  doc_.CheckBoxLogClick(false);
  EXPECT_FALSE(doc_.CheckBoxLog.Checked);
  EXPECT_TRUE(none.asked.empty());
}

}  // namespace
}  // namespace d060test
