// The launcher as a new user meets it: the installed tree (cmake --install
// into a test's folder: the launcher in Bestor/, the card-file and
// HR-document modules in Bestor/Dll/, the reference modules in SysDll/, the
// books in System/), run as a program with its windows answered by a window
// script: a first start that makes the personnel file, a group added,
// entered and left, a card deleted; the year of the payroll database's
// settings; and the runs that end early.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/base/QzSys.h"
#include "library/tests/installed_tree.h"
#include "library/tests/scripted_run.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/Dramin16a/VantorFields.h"
#include "modules/Dramin16a/tests/personnel_files.h"
#include "orvel/IniDUse.h"
#include "outside/Bestor/Bestor.h"

namespace {

namespace fs = std::filesystem;

// A 1251 text as the scripts, the program's output and the log read here (UTF-8).
std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }
using ::testing::HasSubstr;
using qztest::S;

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/root/";
    ASSERT_TRUE(qztest::InstallTreeInto(dir_, root_));
  }
  qztest::ScriptedRun Run(const std::string& script, const std::vector<std::string>& args = {"2017"}) {
    return qztest::RunScripted(dir_, script, root_ + "Bestor/Bestor", args);
  }
  std::string File() const { return root_ + "Bestor/Data/2017/Main.QzB"; }
  // Every line the module logged so far (one file per day).
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(root_ + "Bestor/Log")) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      all += ss.str();
    }
    return plat::Cp1251ToUtf8(all);
  }

  qztest::TempDir dir_;
  std::string root_;
  qztest::DraminBuild build_;
};

TEST_F(Launcher, AFirstStartAGroupAndACardDeleted) {
  const qztest::ScriptedRun first = Run(
      U("window FormVantor\n"_cp
        "  click BitBtnGrpAdd\n"_cp
        "  click BitBtnOK\n"_cp
        "  print PanelItemGroupGrpComboBox\n"_cp
        "  menu \"Файл/На уровень вверх\"\n"_cp
        "  print PanelItemGroupGrpComboBox\n"_cp
        "  click BitBtnCancel\n"_cp
        "end\n"_cp
        "window FormVantorGrp\n"_cp
        "  set EditName \"  СКЛАД \"\n"_cp
        "  click BitBtnOK\n"_cp
        "end\n"_cp));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // into the new group and back to the root
  EXPECT_EQ(first.out, U("\\0\\20170\\СКЛАД\n\\0\\ \\Картотека отдела кадров\n"_cp));
  // the personnel file made with its root group, converted and marked
  TVantorUse use;
  use.SetFileName(File());
  std::string name;
  EXPECT_TRUE(use.FieldOfCode(vantor::kKindGroup, " ", vantor::kGroupName, name));
  EXPECT_EQ(name, S("Картотека отдела кадров"_cp));
  EXPECT_TRUE(use.FieldOfCode(vantor::kKindGroup, "20170", vantor::kGroupName, name));
  EXPECT_EQ(name, S("СКЛАД"_cp));
  for (int n = 0; n < vantor::kConversions; ++n) EXPECT_TRUE(vantor::ConversionDone(File(), n)) << n;

  qztest::MakePersonnel(File(), {{{S("К"_cp), "20172"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"},
                                  {S("ФФ"_cp), S("ИВАНОВ"_cp)}, {S("ФИ"_cp), S("ИВАН"_cp)}}});
  const qztest::ScriptedRun second = Run(
      U("window FormVantor\n"_cp
        "  menu \"Сервис/Разрешить удаление\"\n"_cp
        "  select PanelMainQzColLiListBox #1\n"_cp
        "  click BitBtnItemDel\n"_cp
        "  click BitBtnCancel\n"_cp
        "end\n"_cp
        "window FormQzMsg\n"_cp
        "  click Да\n"_cp
        "end\n"_cp));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  TQzBase card;
  EXPECT_FALSE(use.RecordOfCode(vantor::kKindCard, "20172", card));

  const std::string log = Log();
  for (const std::string& line :
       {U("Dramin16a: (1) Загрузка модулей завершена"_cp), U("Dramin16a: (0) Требуется преобразование \"Modify00\""_cp),
        U("Dramin16a: (0) Модификация \"Modify03\" выполнена"_cp), U("Dramin16a: (0) - Сохранение группы: \"СКЛАД\""_cp),
        U("Dramin16a: (1) - выполнен: (1-20170)"_cp), U("Dramin16a: (0) - Удаление карточки (1) ИВАНОВ ИВАН "_cp),
        U("Dramin16a: (1)  Olvar09a-модуль = выполнено"_cp), U("Dramin16a: (1)  Bolmi09a-модуль = выполнено"_cp),
        U("Dramin16a: (0) Работа с картотекой завершена"_cp), U("Dramin16a: (1) Выгрузка модулей завершена"_cp)})
    EXPECT_THAT(log, HasSubstr(line));
}

TEST_F(Launcher, WithoutAYearItSaysHowToStartIt) {
  // no payroll settings yet, and arguments that are no year
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"17"}, {"20x7"}}) {
    const qztest::ScriptedRun r = Run("", args);
    EXPECT_EQ(r.exitCode, kHostBadCommand);
    EXPECT_THAT(r.err, HasSubstr("Bestor YYYY"));
  }
  EXPECT_FALSE(fs::exists(root_ + "WinOrvel/Data/Init.QzB"));
  EXPECT_EQ(BestorYear({"2019"}), 2019);
}

TEST_F(Launcher, WithoutAYearItOpensThePayrollsWorkingYear) {
  TDatabaseIni settings;
  settings.SetFileName(root_ + "WinOrvel/Data/Init.QzB");
  settings.Load();
  settings.SetText(kIniYear, "2017");
  ASSERT_TRUE(settings.Save());
  const qztest::ScriptedRun r = Run(U("window FormVantor\n  click BitBtnCancel\nend\n"_cp), {});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(BestorStoredYear(root_ + "Bestor/"), 2017);
}

TEST_F(Launcher, AMissingModuleIsToldAndEndsTheRun) {
  fs::remove(root_ + "Bestor/Dll/Dramin16a.so");
  const qztest::ScriptedRun r = Run(U("window FormQzMsg\n  click Отмена\nend\n"_cp));
  EXPECT_EQ(r.exitCode, kHostNoModule);
  EXPECT_FALSE(fs::exists(File()));
}

TEST(LauncherSettings, TheFourBasesAreTheRoot) {
  const THostSettings s = BestorSettings("/srv/q/Bestor/", 2018);
  EXPECT_THAT(s.Candidates, ::testing::ElementsAre("/srv/q/Bestor/Dramin16a.so", "/srv/q/Bestor/Dll\\Dramin16a.so",
                                                   "/srv/q/Bestor/Dll\\Dramin16a\\Dramin16a.so"));
  EXPECT_EQ(s.LogFolder, "/srv/q/Bestor/Log\\");
  EXPECT_EQ(s.Folders.PrnApp, "");
  EXPECT_EQ(s.Year, 2018);
}

}  // namespace
