// The installed program end to end, tried as a new user would: a fresh tree
// from the install rules, each run of WinOrvel/Orvel answered by the script
// driver. The first run with the year 2019; the main window; every module
// item of the working year (the real module when it is installed, else the
// missing-module message); both picks of the parameters with the stand-in
// and the real card parameters; February made by the calendar; the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/common/settings/IniDUse.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// Script lines: a block for the next window of that name or caption.
std::string Window(std::string_view match, const std::string& commands, bool every = false) {
  return "window \"" + U(match) + "\"" + (every ? " every" : "") + "\n" + commands + "end\n";
}
std::string Do(std::string_view verb, std::string_view what, std::string_view arg = {}) {
  return "  " + std::string(verb) + " \"" + U(what) + "\"" + (arg.empty() ? "" : " \"" + U(arg) + "\"") + "\n";
}
std::string MainWindow(const std::string& commands) {
  return Window("Орвел (Версия 2019.03.07) "_cp, commands);  // the title after start-up
}

// The module an item starts in 2019.
struct TItem {
  std::string_view Item, Module;
};
constexpr TItem kItems[] = {
    {"N2", "Vesto08a"},   {"N23", "Soval16a"},  {"N29", "Tarlo08a"}, {"N33", "Yolan08a"},     {"N5", "Karsen16a"},
    {"N6", "Gendo08a"},   {"N7", "Calvo08a"},   {"N8", "Lumev10a"},  {"NBlOsn", "Brenik11a"}, {"NBlAlt", "Brenik16a"},
    {"N14", "Tessar16a"}, {"N16", "Parvis08a"}, {"N17", "Wislo08a"}, {"N18", "Nubra08a"},     {"N19", "Nolve08a"},
    {"N20", "Solim08a"},  {"N31", "Jelko08a"},  {"N32", "Fenwo08a"}, {"NNaryd", "Quorin10a"}, {"NSprNar", "Hovak10a"},
    {"N36", "Madrel12a"}, {"N21", "QzBs10a"},   {"N28", "QzBs10a"},  {"N30", "QzBs10a"},
};

class OrvelRun : public ::testing::Test {
 protected:
  std::string At(const std::string& relative) const { return tree / relative; }
  std::string App() const { return At("WinOrvel/"); }
  std::string Data() const { return At("WinOrvel/Data/"); }
  qztest::ScriptedRun Run(const std::string& script, const std::vector<std::string>& args = {}) {
    return qztest::RunScripted(scripts, script, App() + "Orvel", args);
  }
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(App() + "Log")) all += qztest::ReadAll(e.path().string());
    return all;
  }
  // Every record of a record file, header first.
  static std::vector<qztest::Fields> All(const std::string& path) {
    std::vector<qztest::Fields> out;
    for (const auto& r : qztest::RawRead(qztest::ReadAll(path)).records) out.push_back(r.fields);
    return out;
  }
  static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
  static int Lines(const std::string& out) { return int(std::count(out.begin(), out.end(), '\n')); }

  qztest::TempDir tree, scripts;
};

TEST_F(OrvelRun, ANewUserStartsWorksAndMovesToFebruary) {
  const auto installed = qztest::RunProgram(scripts, QZ_CMAKE, {"--install", QZ_BINARY_DIR, "--prefix", tree.path()});
  ASSERT_EQ(installed.exitCode, 0) << installed.err;
  ASSERT_TRUE(fs::is_regular_file(App() + "Orvel"));

  // the first run: the splash, the question, the year; then the main window
  auto r = Run(Window("Внимание!"_cp, Do("click", "Выполнить"_cp)) +
                   Window("Год начала ведения Базы Данных"_cp, "  set EditYear 2019\n" + Do("click", "Далее"_cp)) +
                   MainWindow("  print LabelDate\n"),
               {"/2L:10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, U("Январь 2019"_cp) + "\n");
  ASSERT_TRUE(fs::is_directory(Data() + "2019"));

  // every module item: the installed module's window (closed by the script),
  // or the missing-module message naming the module
  for (const TItem& item : kItems) {
    SCOPED_TRACE(std::string(item.Item) + " " + std::string(item.Module));
    const std::string module(item.Module);
    const bool installed = fs::exists(App() + "Dll/" + module + ".so") || fs::exists(At("SysDll/" + module + ".so"));
    const std::string menu = MainWindow("  menu " + std::string(item.Item) + "\n");
    if (installed) {
      r = Run(menu + Window("*", "  print .\n  close\n", true), {"/2L:10"});
      EXPECT_EQ(r.exitCode, 0) << r.err;
      // the card list window comes with the card file's windows
      if (module != "Karsen16a") {
        EXPECT_GE(Lines(r.out), 1);
      }
    } else {
      r = Run(menu + Window("Внимание!"_cp, "  print Label1\n" + Do("click", "Отмена"_cp)));
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, U("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + module + ".so\"." +
                           U("\r\rОбратитесь к обслуживающему персоналу.\r"_cp) + "\n");
    }
  }
  EXPECT_TRUE(Has(Log(), "Karsen16a: (10) Alarm(0)=True"));
  EXPECT_TRUE(Has(Log(), "Soval16a: (10) Alarm(0)=True"));

  // the parameters: a calculation type from the stand-in, a card parameter from the module
  r = Run(MainWindow("  menu MainManu1ServiceOptions\n") +
          Window("FormInitJob",
                 Do("select", "PageControl1", "Настройка"_cp) + "  click Button3\n  click Button4\n" +
                     "  print EditFK\n  print EditNazF\n  print LabelKP\n  print EditParam\n  print EditParamNaz\n" +
                     "  click BitBtnOK\n") +
          Window("FormNolve", "  select PanelMainQzColLiListBox #0\n  key PanelMainQzColLiListBox Enter\n") +
          Window("FormMain", "  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "1\n" + U("Оклад"_cp) + "\n1\n" + U("ОКЛ"_cp) + "\n" + U("Оклад"_cp) + "\n");
  {
    QzBuildScope build(QzBuildOf("Orvel"));
    plat::ui::HeadlessScope ui;
    TDatabaseIni settings;
    settings.SetFileName(Data() + "Init.QzB");
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Text("ЕжФК"_cp), "1");
    EXPECT_EQ(settings.Text("ЕжПРО"_cp), S("ОКЛ"_cp));
  }

  // "Календарь": February is made by the rules
  r = Run(MainWindow("  menu N15\n  print LabelDate\n") +
          Window("FormKal", Do("click", "Установить"_cp) + "  set EditDate 02.2019\n" + Do("click", "Сохранить"_cp)) +
          Window("Сообщение"_cp, Do("click", "Да"_cp)));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, U("Февраль 2019"_cp) + "\n");
  EXPECT_EQ(qztest::ReadAll(Data() + "2019/Karsen02.QzB"), qztest::ReadAll(Data() + "2019/Karsen01.QzB"));
  const auto totals = All(Data() + "2019/Soval02.QzB");
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0], All(Data() + "2019/Soval01.QzB")[0]);
  for (const auto& rule : All(Data() + "Jelko.QzB")) {
    const std::string stem = rule.empty() ? std::string() : rule[0].second;
    if (rule[0].first != S("ФАЙ"_cp) || stem == S("Файл"_cp)) continue;
    EXPECT_TRUE(fs::exists(Data() + "2019/" + stem + "02.QzB")) << stem;
  }

  const std::string log = Log();
  for (std::string_view line :
       {"Orvel[]: (0) ------------------------------ Версия=20190307"_cp,
        "Orvel[0]: (0) Проверка наличия БД выполнена = ТРЕБУЕТСЯ стартовое определение"_cp,
        "Orvel[0]: (0) Рабочий год=2019, месяц=01"_cp, "Orvel[0]: (10) FormLord: FormActivate..."_cp,
        "Orvel[0]: (0) Команда \"Календарь\"..."_cp, "Orvel[0]: (0) Создание нового рабочего месяца (02.2019)..."_cp,
        "Orvel[0]: (0)  \"Soval\" очищать"_cp, "Orvel[0]: (0) Создание нового рабочего месяца (02.2019) завершено"_cp,
        "Orvel[0]: (0) Рабочий год=2019, месяц=02"_cp, "Orvel[0]: (0) Команда \"Календарь\" завершена"_cp,
        "Orvel[0]: (0) Блокировка [0] снята"_cp})
    EXPECT_TRUE(Has(log, line)) << U(line);
  EXPECT_TRUE(Has(log, "Orvel[0]: (0) " + std::string(30, '=')));
}

}  // namespace
