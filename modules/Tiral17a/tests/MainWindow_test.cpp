// The main window of the 2017 and 2016 builds as the module test host runs
// it: the real builds with the six real sister modules placed where the
// window looks for them, the window answered by a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/Tiral/tests/sister_tree.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// A path as the library writes it into the log.
std::string Logged(std::string path) {
  for (char& ch : path)
    if (ch == '/') ch = '\\';
  return path;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { qztest::SisterTree(tree); }
  qztest::ScriptedRun Run(const char* dll, const std::string& year, const std::string& script) {
    return qztest::TiralWindowRun(tree, scripts, dll, year, script);
  }
  std::string Log() { return qztest::TiralLog(tree); }
  std::string Data(const std::string& rel) { return plat::Utf8ToCp1251(tree / ("B/Tiral10/Data/" + rel)); }
  // The personnel module's message about the year's missing personnel file
  // (answered), then the window checked and closed with Esc.
  static std::string Window(const std::string& limitPF, const std::string& limitFSS, const std::string& year) {
    return "window FormQzMsg every\n  click \"" + U("Отмена"_cp) + "\"\nend\nwindow FormMain\n  expect EditPredSym " +
           limitPF + "\n  expect EditPredFSS " + limitFSS + "\n  expect Label11 \"" + U("С начала "_cp) + year +
           U(" года"_cp) + "\"\n  key . Esc\nend\n";
  }
  static std::string Notice() {
    return "window FormQzInfo\n  print BitBtnCancel\n  click \"" + U("Продолжить"_cp) + "\"\nend\n";
  }
  qztest::TempDir tree, scripts;
};

TEST_F(MainWindow, TheFirstYearOpensWithItsSistersAndReleasesThem) {
  const auto r = Run(QZ_MODULE_DLL, "2017", Window("876000", "755000", "2017"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
  EXPECT_EQ(qztest::GetSetting(Data("Init.QzB"), "Основные"_cp, "ГОД"_cp), "2017");
  EXPECT_TRUE(fs::exists(tree / "B/Tiral10/Data/2017/Init.QzB"));
  EXPECT_TRUE(fs::exists(tree / "B/Tiral10/Data/2017/SocProf.QzB"));
  const std::string log = Log();
  EXPECT_NE(log.find(U("Нет Ini-файла"_cp)), std::string::npos) << log;
  EXPECT_NE(log.find(U("Копирование Ini-файла"_cp)), std::string::npos) << log;
  EXPECT_NE(log.find(U(" выполнено"_cp)), std::string::npos) << log;
  EXPECT_EQ(log.find(U(" НЕ выполнено"_cp)), std::string::npos) << log;
  EXPECT_EQ(log.find(U("НЕ загружен"_cp)), std::string::npos) << log;
  // the window opened, so all six loaded; the two that log were released before the build's closing line
  const size_t closing = log.rfind("Tiral17a: (0) " + std::string(20, '~'));
  ASSERT_NE(closing, std::string::npos) << log;
  for (const char* m : {"Dramin16a", "Parvis08a"}) {
    const size_t released = log.find(std::string(m) + ": (0) " + std::string(20, '~'));
    EXPECT_LT(released, closing) << m << "\n" << log;
  }
  // the month handed on at the start: Parvis08a reopened once, Dramin16a not
  EXPECT_NE(log.find(U("Tiral17a: (0) Год=2017 Месяц=1"_cp)), std::string::npos) << log;
}

TEST_F(MainWindow, ANewYearTakesTheYearBeforesRecordAndItsLimits) {
  ASSERT_EQ(Run(QZ_MODULE_DLL, "2017", Window("876000", "755000", "2017")).exitCode, 0);
  ASSERT_TRUE(qztest::PutSetting(Data("2017/Init.QzB"), "Год"_cp, "ПРД"_cp, "Seventeen"));
  fs::remove_all(tree / "Log");
  fs::create_directories(tree / "Log");
  const auto r = Run(QZ_MODULE_DLL, "2018", Window("1021000", "815000", "2018"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string log = Log();
  const std::string from = Logged(tree / "B/Tiral10/Data/2017/Init.QzB");
  EXPECT_NE(log.find(U("\" из \""_cp) + from + U("\" выполнено"_cp)), std::string::npos) << log;
  EXPECT_EQ(fs::file_size(tree / "B/Tiral10/Data/2018/Init.QzB") > 0, true);
  EXPECT_EQ(qztest::GetSetting(Data("Init.QzB"), "Основные"_cp, "ГОД"_cp), "2018");
}

// The 2017 build and the 2018 one, which shares its start-up.
TEST_F(MainWindow, AMissingSisterIsNamedAndNoWindowOpens) {
  fs::remove(tree / "Q/WinOrvel/Yolan08a.so");
  for (const char* dll : {QZ_MODULE_DLL, QZ_TIRAL18A_DLL}) {
    SCOPED_TRACE(dll);
    fs::remove_all(tree / "Log");
    const auto r = Run(dll, "2017", "window FormQzMsg\n  print Label1\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find(U("Необходим модуль \"Yolan08a.so\""_cp)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
    const std::string log = Log();
    EXPECT_NE(log.find(U("Yolan08a.so НЕ загружен"_cp)), std::string::npos) << log;
    // the five others were bound all the same
    EXPECT_NE(log.find("Parvis08a: (0) " + std::string(20, '.')), std::string::npos) << log;
    // freed without Retreat, as the window never opened
    EXPECT_EQ(log.find("Parvis08a: (10) Retreat"), std::string::npos) << log;
  }
}

TEST_F(MainWindow, The2016BuildStartsInTheWindowAndShowsItsNotice) {
  const auto r = Run(QZ_TIRAL16A_DLL, "2016", Window("796000", "718000", "2016") + Notice());
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Count(r.out, U("Продолжить"_cp)), 1u) << r.out;
  EXPECT_TRUE(fs::exists(tree / "B/Tiral10/Data/2016/SocProf.QzB"));
  EXPECT_EQ(qztest::GetSetting(Data("Init.QzB"), "Основные"_cp, "ГОД"_cp), "2016");
}

TEST_F(MainWindow, The2016BuildClosesItsWindowWhenASisterIsMissing) {
  fs::remove(tree / "Q/WinOrvel/Yolan08a.so");
  const auto r = Run(QZ_TIRAL16A_DLL, "2016", "window FormQzMsg\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(Log().find(U("Yolan08a.so НЕ загружен"_cp)), std::string::npos);
}

// The budget panel over the real budgets module: January has its budgets
// file, March none.
TEST_F(MainWindow, ABudgetChosenShowsItsBaseUntilClearedOrAMonthWithoutBudgets) {
  const std::string folder = tree / "B/WinOrvel/Data/2017";
  fs::create_directories(folder);
  qztest::WriteBudgets(folder + "/Yolan01.QzB", {qztest::Budget("1", std::string("Школа"_cp), {}),
                                                 qztest::Budget("2", std::string("Больница"_cp), {})});
  const std::string full = "\"" + U("---=== ПОЛНАЯ БАЗА ===---"_cp) + "\"";
  auto chosen = [](int row) {
    return "window FormMain\n  select PanelMainQzColLiListBox #" + std::to_string(row) + "\n  click BitBtnOK\nend\n";
  };
  const std::string script = "window FormQzMsg every\n  click \"" + U("Отмена"_cp) +
                             "\"\nend\n"
                             "window FormMain\n"
                             "  expect EditBud " +
                             full +
                             "\n"
                             "  click ButtonBud\n  print EditBud\n"
                             "  click BitBtnBudClear\n  expect EditBud " +
                             full +
                             "\n"
                             "  click BitBtnBudClear\n  expect EditBud " +
                             full +
                             "\n"
                             "  click ButtonBud\n  print EditBud\n"
                             "  select ComboBox1 \"" +
                             U("Март"_cp) + "\"\n  expect EditBud " + full +
                             "\n"
                             "  select ComboBox1 \"" +
                             U("Январь"_cp) + "\"\n  expect EditBud " + full +
                             "\n"
                             "  key . Esc\nend\n" +
                             chosen(0) + chosen(1);
  const auto r = Run(QZ_MODULE_DLL, "2017", script);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // each choice named its budget and made that budget's card base of the year
  const size_t first = r.out.find(U("Школа"_cp)), second = r.out.find(U("Больница"_cp));
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  EXPECT_TRUE(fs::exists(tree / "B/Tiral10/Data/2017/SocProf1.QzB"));
  EXPECT_TRUE(fs::exists(tree / "B/Tiral10/Data/2017/SocProf2.QzB"));
}

// The 2016 build with the older payroll: the panel by its budgets table,
// the choice without effect.
TEST_F(MainWindow, The2016BuildWithTheOlderPayrollShowsThePanelButChoosesNothing) {
  fs::create_directories(tree / "B/Tiral10/Data/2016");
  ASSERT_TRUE(qztest::PutSetting(Data("2016/Init.QzB"), "Основные"_cp, "ЗАР"_cp, "2"));
  fs::create_directories(tree / "Q/Orvel");
  std::ofstream(tree / "Q/Orvel/6BUD.DBF") << "x";
  // a budgets module window would be unanswered and end the run
  const std::string script = "window FormQzMsg every\n  click \"" + U("Отмена"_cp) +
                             "\"\nend\n"
                             "window FormMain\n  click ButtonBud\n  expect EditBud \"\"\n  key . Esc\nend\n" +
                             Notice();
  const auto r = Run(QZ_TIRAL16A_DLL, "2016", script);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(qztest::GetSetting(Data("2016/Init.QzB"), "Основные"_cp, "ЗАР"_cp), "2");
}

}  // namespace
