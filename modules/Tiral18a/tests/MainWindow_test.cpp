// The main window of the 2018 build as the module test host runs it: the
// real build with the six real sister modules placed where the window looks
// for them, the window answered by a script. The start-up and its year
// record, the limits, the year text, the month, the budget and department
// bars over the real budgets and departments modules, the joined base's
// commands, and the card file the 2017 build shares (a missing sister:
// modules/Tiral17a/tests/MainWindow_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Tiral/tests/sister_tree.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }
std::string Q(const std::string& utf8) { return "\"" + utf8 + "\""; }

// A path as the library writes it into the log.
std::string Logged(std::string path) {
  for (char& ch : path)
    if (ch == '/') ch = '\\';
  return path;
}

// The personnel module's message about a year without its personnel file, answered.
const std::string kPersonnelMessage = "window FormQzMsg every\n  click \"" + U("Отмена"_cp) + "\"\nend\n";

class MainWindow18 : public ::testing::Test {
 protected:
  void SetUp() override { qztest::SisterTree(tree); }
  qztest::ScriptedRun Run(const std::string& script, const std::string& year = "2018",
                          const char* dll = QZ_MODULE_DLL) {
    return qztest::TiralWindowRun(tree, scripts, dll, year, script);
  }
  std::string Log() { return qztest::TiralLog(tree); }
  void LogCleared() {
    fs::remove_all(tree / "Log");
    fs::create_directories(tree / "Log");
  }
  std::string Data(const std::string& rel) { return plat::Utf8ToCp1251(tree / ("B/Tiral10/Data/" + rel)); }
  // Persons 100 (tab 15) and 101 (tab 7) of the year.
  void Persons(const std::string& year = "2018") {
    qztest::DraminBuild build;
    qztest::MakePersonnel(
        plat::Utf8ToCp1251(tree / ("B/Bestor/Data/" + year + "/Main.QzB")),
        {{{S("К"_cp), "100"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФФ"_cp), S("А"_cp)}, {S("ФГ"_cp), "643"}},
         {{S("К"_cp), "101"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("Б"_cp)}, {S("ФГ"_cp), "643"}}});
  }
  // Cards of persons 100 and 101 with their January amounts.
  void Cards(const std::string& file, const std::string& first, const std::string& second) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, Data(file),
                      {{{S(tiral::kCardKey), "1"},
                        {S(tiral::kCardPerson), "100"},
                        {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(1)), first}},
                       {{S(tiral::kCardKey), "2"},
                        {S(tiral::kCardPerson), "101"},
                        {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(1)), second}}});
  }
  // The window checked and closed with Esc.
  static std::string Window(const std::string& limitPF, const std::string& limitFSS, const std::string& year) {
    return kPersonnelMessage + "window FormMain\n  expect EditPredSym " + limitPF + "\n  expect EditPredFSS " +
           limitFSS + "\n  expect Label11 \"" + U("С начала "_cp) + year + U(" года"_cp) + "\"\n  key . Esc\nend\n";
  }
  // The printed lines of the run that end with ".00" (the amounts printed).
  static std::vector<std::string> Amounts(const std::string& out) {
    std::vector<std::string> shown;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (line.ends_with(".00")) shown.push_back(line);
    return shown;
  }
  qztest::TempDir tree, scripts;
};

TEST_F(MainWindow18, TheFirstYearCopiesTheSharedRecordAndReleasesItsSisters) {
  const auto r = Run(Window("1021000", "815000", "2018"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
  EXPECT_EQ(qztest::GetSetting(Data("Init.QzB"), "Основные"_cp, "ГОД"_cp), "2018");
  EXPECT_EQ(qztest::GetSetting(Data("2018/Init.QzB"), "Основные"_cp, "ГОД"_cp), "2018");
  EXPECT_TRUE(fs::exists(tree / "B/Tiral10/Data/2018/SocProf.QzB"));
  const std::string log = Log();
  const std::string target = Logged(tree / "B/Tiral10/Data/2018/Init.QzB");
  // no year before: the working-year record's file is the source
  EXPECT_NE(log.find(U("Нет Ini-файла \""_cp) + target + "\""), std::string::npos) << log;
  EXPECT_NE(log.find(U("Копирование Ini-файла \""_cp) + target + U("\" из \""_cp) +
                     Logged(tree / "B/Tiral10/Data/Init.QzB") + U("\" выполнено"_cp)),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find(U("НЕ загружен"_cp)), std::string::npos) << log;
  // the two that log were released before the build's closing line
  const size_t closing = log.rfind("Tiral18a: (0) " + std::string(20, '~'));
  ASSERT_NE(closing, std::string::npos) << log;
  for (const char* m : {"Dramin16a", "Parvis08a"})
    EXPECT_LT(log.find(std::string(m) + ": (0) " + std::string(20, '~')), closing) << m << "\n" << log;
  EXPECT_NE(log.find(U("Tiral18a: (0) Год=2018 Месяц=1"_cp)), std::string::npos) << log;
}

TEST_F(MainWindow18, ANewYearTakesTheYearBeforesRecordAndTheLimitsFollowTheYear) {
  fs::create_directories(tree / "B/Tiral10/Data/2017");
  ASSERT_TRUE(qztest::PutSetting(Data("2017/Init.QzB"), "Год"_cp, "ПРД"_cp, "Seventeen"));
  auto r = Run(Window("1021000", "815000", "2018"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::string log = Log();
  EXPECT_NE(log.find(U("\" из \""_cp) + Logged(tree / "B/Tiral10/Data/2017/Init.QzB") + U("\" выполнено"_cp)),
            std::string::npos)
      << log;
  EXPECT_EQ(qztest::GetSetting(Data("2018/Init.QzB"), "Год"_cp, "ПРД"_cp), "Seventeen");
  // 2019: the other year's limits, the record of 2018 taken on
  LogCleared();
  r = Run(Window("1150000", "865000", "2019"), "2019");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  log = Log();
  EXPECT_NE(log.find(U("\" из \""_cp) + Logged(tree / "B/Tiral10/Data/2018/Init.QzB") + U("\" выполнено"_cp)),
            std::string::npos)
      << log;
  EXPECT_EQ(qztest::GetSetting(Data("2019/Init.QzB"), "Год"_cp, "ПРД"_cp), "Seventeen");
  EXPECT_EQ(qztest::GetSetting(Data("Init.QzB"), "Основные"_cp, "ГОД"_cp), "2019");
}

TEST_F(MainWindow18, TheYearAsATextPaddedOrCut) {
  for (auto [given, folder] : {std::pair{"18", "0018"}, std::pair{"20189", "0189"}}) {
    SCOPED_TRACE(given);
    const auto r = Run(kPersonnelMessage + "window FormMain\n  key . Esc\nend\n", given);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_TRUE(fs::exists(tree / ("B/Tiral10/Data/" + std::string(folder) + "/SocProf.QzB")));
    EXPECT_EQ(qztest::GetSetting(Data("Init.QzB"), "Основные"_cp, "ГОД"_cp), folder);
  }
}

// A change of month keeps the selected card and is stored; the tabs follow.
TEST_F(MainWindow18, AMonthChangeKeepsTheSelectedCard) {
  Persons();
  fs::create_directories(tree / "B/Tiral10/Data/2018");
  Cards("2018/SocProf.QzB", "100.00", "700.00");
  const auto r = Run(kPersonnelMessage +
                     "window FormMain\n  print EditGIt_P\n  key . Down\n  print EditGIt_P\n"
                     "  select ComboBox1 \"" +
                     U("Март"_cp) + "\"\n  print EditGIt_P\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::vector<std::string> shown = Amounts(r.out);
  ASSERT_EQ(shown.size(), 3u) << r.out;
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_EQ(shown[2], shown[1]);
  EXPECT_EQ(qztest::GetSetting(Data("2018/Init.QzB"), "Основные"_cp, "МЕС"_cp), "3");
  EXPECT_NE(Log().find(U("Год=2018 Месяц=3"_cp)), std::string::npos);
}

// The two bars over the real budgets and departments modules: January has a
// budgets file, March none.
TEST_F(MainWindow18, TheBudgetAndDepartmentBarsChooseTheCardFile) {
  const std::string folder = tree / "B/WinOrvel/Data/2018";
  fs::create_directories(folder);
  qztest::WriteBudgets(folder + "/Yolan01.QzB", {qztest::Budget("3", S("Школа"_cp), {})});
  qztest::WriteDepartments(folder + "/Parvis01.QzB", {{"5", S("Цех"_cp), S("Группа А"_cp), "", ""}});
  qztest::WriteDepartments(folder + "/Parvis03.QzB", {{"5", S("Цех"_cp), S("Группа А"_cp), "", ""}});
  const std::string full = Q(U("---=== ПОЛНАЯ БАЗА ===---"_cp)), all = Q(U("---=== ВСЯ ОРГАНИЗАЦИЯ ===---"_cp));
  const std::string budget = Q(U("-БЮДЖЕТ-\\\"Школа\\\""_cp)), department = Q(U("-ОТДЕЛ-\\\"Группа А\\\""_cp));
  const std::string chosen = "window FormMain\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n";
  auto summary = [&](const std::string& d, const std::string& b) {
    return "  menu \"" + U("Печать/Сводная карточка "_cp) + d + " " + b + "\"\n  menu \"" +
           U("Печать/Сводная карточка (альтернативная) "_cp) + d + " " + b + "\"\n";
  };
  auto plain = [](const std::string& quoted) { return quoted.substr(1, quoted.size() - 2); };
  const std::string script = kPersonnelMessage + "window FormMain\n  expect EditBud " + full + "\n  expect EditOtdel " +
                             all + "\n" +
                             summary(U("---=== ВСЯ ОРГАНИЗАЦИЯ ===---"_cp), U("---=== ПОЛНАЯ БАЗА ===---"_cp)) +
                             "  click ButtonBud\n  expect EditBud " + budget +
                             "\n  click ButtonOtdel\n  expect EditOtdel " + department + "\n" +
                             summary(plain(department), plain(budget)) + "  click BitBtnBudClear\n  expect EditBud " +
                             full + "\n  expect EditOtdel " + department + "\n" +
                             "  click ButtonBud\n  expect EditBud " + budget +
                             "\n"
                             // March has no budgets file: the bar hidden, the department's base again
                             "  select ComboBox1 \"" +
                             U("Март"_cp) + "\"\n  expect EditBud " + full + "\n  expect EditOtdel " + department +
                             "\n  click BitBtnOtdelClear\n  expect EditOtdel " + all + "\n  key . Esc\nend\n" + chosen +
                             chosen + chosen;
  const auto r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // each base chosen was made, empty
  for (const char* f : {"SocProf.QzB", "SocProf3.QzB", "5SocProf3.QzB", "5SocProf.QzB"})
    EXPECT_TRUE(fs::exists(tree / ("B/Tiral10/Data/2018/" + std::string(f)))) << f;
  EXPECT_FALSE(fs::exists(tree / "B/Tiral10/Data/2018/3SocProf5.QzB"));
}

// A department whose code is not one plain file name: no card file is named
// from it, the window closes.
TEST_F(MainWindow18, ADepartmentCodeThatIsNoPlainNameClosesTheWindow) {
  const std::string folder = tree / "B/WinOrvel/Data/2018";
  fs::create_directories(folder);
  qztest::WriteDepartments(folder + "/Parvis01.QzB", {{"../x", S("Цех"_cp), S("Группа А"_cp), "", ""}});
  // the block ends with the choice: the window is gone by then
  const auto r = Run(kPersonnelMessage + "window FormMain\n  print Label11\n  click ButtonOtdel\nend\n" +
                     "window FormMain\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("С начала 2018 года"_cp)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(tree / "B/Tiral10/Data/xSocProf.QzB"));
  EXPECT_FALSE(fs::exists(tree / "B/Tiral10/Data/2018/../xSocProf.QzB"));
}

// Clearing an empty choice refreshes the list where it was; clearing a
// chosen one starts at the first row again.
TEST_F(MainWindow18, ClearingAnEmptyChoiceKeepsTheRow) {
  Persons();
  fs::create_directories(tree / "B/Tiral10/Data/2018");
  Cards("2018/SocProf.QzB", "100.00", "700.00");
  const auto r = Run(kPersonnelMessage + "window FormMain\n  key . Down\n  print EditGIt_P\n"
                                         "  click BitBtnOtdelClear\n  print EditGIt_P\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::vector<std::string> shown = Amounts(r.out);
  ASSERT_EQ(shown.size(), 2u) << r.out;
  EXPECT_EQ(shown[1], shown[0]);
}

// The "Из другой БД..." commands only with a joined base: with one, its tool
// button can be pressed on a card; with an empty marker file it is hidden.
TEST_F(MainWindow18, TheJoinedBaseCommandsFollowTheMarkerFile) {
  Persons();
  fs::create_directories(tree / "B/Tiral10/Data/2018");
  Cards("2018/SocProf.QzB", "100.00", "700.00");
  const std::string script = kPersonnelMessage +
                             "window FormMain\n  print Label11\n  click ToolButtonJoinBD\n  key . Esc\nend\n";
  fs::create_directories(tree / "J/Tiral10/Data");
  tree.Write("Q/Tiral10/JoinBD._OK", tree / "J/Tiral10/Data" + "\r\n");
  auto r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("С начала 2018 года"_cp)), std::string::npos) << r.out;  // the window was shown
  // the joined base's year folders were made
  EXPECT_TRUE(fs::is_directory(tree / "J/Tiral10/Data/2018"));
  EXPECT_TRUE(fs::is_directory(tree / "J/Bestor/Data/2018"));
  tree.Write("Q/Tiral10/JoinBD._OK", "");
  r = Run(script);
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.err.find("ToolButtonJoinBD"), std::string::npos) << r.err;
}

// One card file for both generations: a card the 2018 build adds lists in
// the 2017 build, and one the 2017 build adds lists in the 2018 build.
TEST_F(MainWindow18, TheCardFileIsSharedWithThe2017Build) {
  Persons();
  const std::string add = "window FormMain\n  click ToolButtonAdd\n  select PanelMainQzColLiListBox #0\n"
                          "  print EditGIt_P\n  key . Esc\nend\n"
                          "window FormMainJob\n  set EditTN 15\n  click BitBtnOK\nend\n";
  const std::string listed = "window FormMain\n  select PanelMainQzColLiListBox #0\n  click ToolButtonEdit\n"
                             "  key . Esc\nend\nwindow FormMainJob\n  print EditTN\n  key . Esc\nend\n";
  struct Way {
    const char *writer, *reader;
  } ways[] = {{QZ_MODULE_DLL, QZ_TIRAL17A_DLL}, {QZ_TIRAL17A_DLL, QZ_MODULE_DLL}};
  for (const Way& w : ways) {
    SCOPED_TRACE(w.writer);
    fs::remove(tree / "B/Tiral10/Data/2018/SocProf.QzB");
    auto r = Run(kPersonnelMessage + add, "2018", w.writer);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    r = Run(kPersonnelMessage + listed, "2018", w.reader);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("\n15\n"), std::string::npos) << r.out;  // the card's person in the editor
  }
}

}  // namespace
