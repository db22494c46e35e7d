// The first run on a temporary installed tree (the staged installation set),
// a real copy of the program's start-up answered by the script driver.
#include "orvel/FirstRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/settings/IniMUse.h"
#include "orvel/tests/probe_child.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

// Script text and the child's output are UTF-8, so literals meant for them pass through here; the
// log stays in 1251 and is searched with the raw literal.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// A native folder in the suite's form, as the log names it.
std::string Suite(const std::string& native) {
  // Adds no closing separator, so the caller's path must already end in one: /tmp/a/WinOrvel/
  // becomes \tmp\a\WinOrvel\, ready for a name to be appended.
  std::string s = plat::Utf8ToCp1251(native);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// Script lines: a block for the next window of that caption.
std::string Window(std::string_view caption, const std::string& commands) {
  // Only the caption is converted here. The commands must already be UTF-8 and each must end in a
  // newline, because "end" is appended directly behind them.
  return "window \"" + U(caption) + "\"\n" + commands + "end\n";
}
std::string Click(std::string_view caption) { return "  click \"" + U(caption) + "\"\n"; }
// Enters the year and presses the button once, which fits only a year that is accepted; a test of
// refused years has to write its own longer block.
std::string Year(const std::string& year) {
  return Window("Год начала ведения Базы Данных"_cp, "  set EditYear " + year + "\n" + Click("Далее"_cp));
}
// The refusal messages carry the same caption as this question. Since blocks of one caption are
// used up in turn, this one has to stand before theirs in a script.
const std::string kQuestion = Window("Внимание!"_cp, Click("Выполнить"_cp));

// Each test gets its own tree with an empty Data folder and drives the start in a child process.
// What happened is then read from the child's output, the log and the folders left on disk.
class FirstRunTree : public ::testing::Test {
 protected:
  FirstRunTree() {
    fs::create_directories(app());
    // Recursive because 1st holds whole sets in subfolders such as 2011 and 2017. The root folder
    // already exists here, as members are constructed before this body runs.
    fs::copy(std::string(QZ_STAGE_DIR) + "/WinOrvel/1st", app() + "1st", fs::copy_options::recursive);
    for (const char* f : {"WinOrvel/Data", "System", "SysDll"}) fs::create_directories(root / f);
  }
  std::string app() const { return root / "WinOrvel/"; }
  std::string data() const { return root / "WinOrvel/Data/"; }
  // The script goes to a temporary folder of its own, so the driver adds nothing to the tree that
  // the tests compare.
  qztest::ScriptedRun Start(const std::string& script) {
    return qztest::RunScripted(scripts, script, QZ_ORVEL_PROBE, {"start", app()});
  }
  std::string Log() const {
    // Joins the log files in directory order, which is unspecified, so search for single lines and
    // do not rely on their sequence. The folder is not cleared between runs of one test: a line
    // found may stem from an earlier Start, and a check that a line is absent covers all the runs
    // so far.
    std::string all;
    if (fs::exists(app() + "Log"))
      for (const auto& e : fs::directory_iterator(app() + "Log")) all += qztest::ReadAll(e.path().string());
    return all;
  }
  bool Has(const std::string& log, std::string_view line) const { return log.find(line) != std::string::npos; }
  // The year folders of the data folder.
  std::vector<std::string> Years() const {
    // Folders only, so Init.QzB and the other files beside them do not count. The order is the
    // directory's, which is enough while at most one year is expected.
    std::vector<std::string> years;
    for (const auto& e : fs::directory_iterator(data()))
      if (e.is_directory()) years.push_back(e.path().filename().string());
    return years;
  }

  qztest::TempDir root, scripts;
};

// The files of a folder with their bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  // Keys are paths relative to the folder, so two trees in different places compare equal when
  // names and bytes agree. Empty subfolders leave no trace in the map.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = qztest::ReadAll(e.path().string());
  return files;
}

TEST_F(FirstRunTree, TheYearChoosesTheInstalledSet) {
  // The two years lie on either side of the change of set: 2015 still takes the set 2011, while
  // 2016 already takes 2017. The folder made is named after the year and not after the set.
  for (auto [year, set] : {std::pair{"2015", "2011"}, std::pair{"2016", "2017"}}) {
    SCOPED_TRACE(year);
    // Without this the folder 2015 of the first pass would still be there, and the second start
    // would ask nothing.
    fs::remove_all(data());
    fs::create_directories(data());
    const auto r = Start(kQuestion + Year(year));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "started\n");
    EXPECT_EQ(Years(), std::vector<std::string>{year});
    EXPECT_EQ(Files(data() + year), Files(app() + "1st/" + set));
    for (const char* file : {"Jelko.QzB", "Init.QzB", "Nolve.QzB"}) EXPECT_TRUE(fs::exists(data() + file)) << file;
    // ГОД is the chosen year, МЕС January; the machine record came with the set
    QzBuildScope build(BuildWith(&QzBuild::generation, TQzGeneration::Newer));
    plat::ui::HeadlessScope ui;
    TDatabaseIni settings;
    TMachineIni machine;
    settings.SetFileName(plat::Utf8ToCp1251(data() + "Init.QzB"));
    // Both records are read from the one Init.QzB, whose name is given in 1251.
    machine.SetFileName(settings.FileName);
    ASSERT_TRUE(settings.Load());
    ASSERT_TRUE(machine.Load());
    EXPECT_EQ(settings.Year(), year);
    EXPECT_EQ(settings.Month(), "01");
    EXPECT_EQ(machine.Viewer, "xdg-open");
    const std::string log = Log();
    EXPECT_TRUE(Has(log, "Проверка наличия БД выполнена = ТРЕБУЕТСЯ стартовое определение"_cp));
    // For the second pass this looks for "...\WinOrvel\1st\2017\" => "...\WinOrvel\Data\2016\"
    // with the full folders in 1251.
    EXPECT_TRUE(Has(log, " \"" + Suite(app()) + "1st\\" + set + "\\\" => \"" + Suite(data()) + year + "\\\""))
        << U(log);
    EXPECT_TRUE(Has(log, std::string("Стартовый год: "_cp) + year));
    EXPECT_TRUE(Has(log, "Стартовое определение БД завершено"_cp));
  }
  // with a year folder there the start goes on without a question
  const auto again = Start("");
  EXPECT_EQ(again.out, "started\n") << again.err;
  // The text stops at the opening quote on purpose: the earlier runs logged the same words
  // followed by ТРЕБУЕТСЯ, so only the quote shows that this start found a base.
  EXPECT_TRUE(Has(Log(), std::string("Проверка наличия БД выполнена = \""_cp)));
}

TEST_F(FirstRunTree, YearsOutsideTheIntervalAreRefused) {
  // Three of these are needed, one for each refused entry. They stand after the dialog's block in
  // the script but answer windows that open in the middle of it, as blocks are matched by caption.
  const std::string refused = Window("Внимание!"_cp, "  print Label1\n" + Click("Вернуться"_cp));
  // 2020 and 2010 are the nearest years outside 2011 - 2019, and 201 is too short. After the
  // refusal of 201 the field must read 2010 again, the entry before it.
  const std::string dialog = Window("Год начала ведения Базы Данных"_cp,
                                    "  set EditYear 2020\n" + Click("Далее"_cp) + "  set EditYear 2010\n" +
                                        Click("Далее"_cp) + "  set EditYear 201\n" + Click("Далее"_cp) +
                                        "  expect EditYear 2010\n  set EditYear 2016\n" + Click("Далее"_cp));
  const auto r = Start(kQuestion + dialog + refused + refused + refused);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(U("2011 - 2019!"_cp)), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("started\n")) << r.out;
  EXPECT_EQ(Years(), std::vector<std::string>{"2016"});
}

TEST_F(FirstRunTree, RefusingLeavesTheDataFolderEmpty) {
  struct Case {
    std::string script;
    std::string_view logged;
  } cases[] = {
      {Window("Внимание!"_cp, Click("Нет"_cp)), "Стартовое определение БД: НЕ ВЫПОЛНЕНО (отказ пользователя)"_cp},
      {kQuestion + Window("Год начала ведения Базы Данных"_cp, Click("Отмена"_cp)),
       "Стартовое определение БД: НЕ ВЫПОЛНЕНО (год не указан)"_cp},
  };
  // Both cases run on one tree, so the second also depends on the first having left Data without a
  // year folder.
  for (const Case& c : cases) {
    const auto r = Start(c.script);
    // A refused start still exits with 0; the outcome is told by the word "failed" in the output.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "failed\n");
    EXPECT_TRUE(Has(Log(), c.logged)) << U(c.logged);
    EXPECT_TRUE(Years().empty());
    EXPECT_FALSE(fs::exists(data() + "Jelko.QzB"));
    EXPECT_FALSE(fs::exists(data() + "_Wait_._Go"));
  }
}

TEST_F(FirstRunTree, ASecondCopyRefusesTheFirstRun) {
  // A second process holds the lock on the data folder. Waiting for its "lock 0" line makes sure
  // that the lock is held before the start under test begins, and it is let go only by Finish at
  // the end.
  qztest::Child other(QZ_ORVEL_PROBE, {"lock", data(), scripts.path() + "/"});
  ASSERT_EQ(other.Line(), "lock 0");
  const auto r = Start(Window("Внимание!"_cp, "  print Label1\n" + Click("Отмена"_cp)));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The whole output is compared: the label with its \r line breaks, the newline after the printed
  // text, then the result.
  EXPECT_EQ(r.out, U("\rСтартовое определение Баз Данных\rвыполнить НЕВОЗМОЖНО!\r\r"_cp) +
                       U("Одновременная работа 2 экземпляров программы!\r"_cp) + "\nfailed\n");
  EXPECT_TRUE(Has(Log(), "Стартовое определение БД НЕ выполнено (БЛОКИРОВКА)"_cp));
  EXPECT_TRUE(Years().empty());
  EXPECT_EQ(other.Finish(), 0);
}

TEST_F(FirstRunTree, AFailedCopyLeavesNoYearFolderAndIsOfferedAgain) {
  // The spoilt file goes into the set 2017 because the year 2016 is copied from there.
  ASSERT_TRUE(qztest::MakeUnopenable(app() + "1st/2017/Broken.QzB"));
  const auto r = Start(kQuestion + Year("2016") + Window("Внимание!"_cp, "  print Label1\n" + Click("Отмена"_cp)));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("failed\n")) << r.out;
  EXPECT_NE(r.out.find(U("выполнить НЕВОЗМОЖНО!"_cp)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Broken.QzB"), std::string::npos) << r.out;
  // A half-copied folder left here would make the next start take the base as present and skip the
  // question.
  EXPECT_TRUE(Years().empty());
  EXPECT_TRUE(Has(Log(), "Стартовое определение БД НЕ выполнено (СБОЙ КОПИРОВАНИЯ)"_cp));
  // Has to stand before the second start, which completes and adds this very line to the same log.
  EXPECT_FALSE(Has(Log(), "Стартовое определение БД завершено"_cp));
  fs::remove(app() + "1st/2017/Broken.QzB");
  const auto again = Start(kQuestion + Year("2016"));
  EXPECT_EQ(again.out, "started\n") << again.err;
  EXPECT_EQ(Years(), std::vector<std::string>{"2016"});
}

}  // namespace
