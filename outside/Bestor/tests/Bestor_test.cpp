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
#include "library/modules/bindings/DllDramin16a.h"
#include "library/tests/installed_tree.h"
#include "library/tests/scripted_run.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/common/formats/PersonnelMain.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/tests/personnel_files.h"
#include "outside/Bestor/Bestor.h"

namespace {

namespace fs = std::filesystem;

// A 1251 text as the scripts, the program's output and the log read here (UTF-8).
std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }
using ::testing::HasSubstr;

// Gives a test its own installed tree in a temporary folder and runs the launcher there as a
// separate program, so results are read from its output, exit code, files and log. A second Run in
// the same test starts from what the first left on disk.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash matters, because the paths below are made by appending to root_.
    root_ = dir_.path() + "/root/";
    ASSERT_TRUE(qztest::InstallTreeInto(dir_, root_));
  }
  // The year 2017 is passed unless a test gives its own list, and File() counts on that year; an
  // explicit empty list starts the launcher with no arguments.
  qztest::ScriptedRun Run(const std::string& script, const std::vector<std::string>& args = {"2017"}) {
    return qztest::RunScripted(dir_, script, root_ + "Bestor/Bestor", args);
  }
  std::string File() const { return root_ + "Bestor/Data/2017/Main.QzB"; }
  // Every line the module logged so far (one file per day).
  std::string Log() const {
    std::string all;
    // BestorRun makes this folder once it has a year, so such a run must come first:
    // directory_iterator throws on a missing folder. The files come in no fixed order, so look for
    // single lines, not for a sequence across days.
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
  // The FormVantorGrp block answers the dialog that BitBtnGrpAdd opens, after which the FormVantor
  // block goes on. BitBtnOK then enters the new group, and the two prints show the current group
  // before and after going up a level.
  const qztest::ScriptedRun first = Run(U("window FormVantor\n"_cp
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
  // The root group's code is a single space and the new group's is 20170. The name was typed as "
  // СКЛАД " and is stored without the outer spaces.
  use.SetFileName(File());
  std::string name;
  EXPECT_TRUE(use.FieldOfCode(vantor::kKindGroup, " ", vantor::kGroupName, name));
  EXPECT_EQ(name, S("Картотека отдела кадров"_cp));
  EXPECT_TRUE(use.FieldOfCode(vantor::kKindGroup, "20170", vantor::kGroupName, name));
  EXPECT_EQ(name, S("СКЛАД"_cp));
  for (int n = 0; n < vantor::kConversions; ++n) EXPECT_TRUE(vantor::ConversionDone(File(), n)) << n;

  // The card is written straight into the file, without the dialogs. Its П holds a single space,
  // the code of the root group, which puts it in the list the launcher opens with.
  qztest::MakePersonnel(File(), {{{S("К"_cp), "20172"},
                                  {S("П"_cp), " "},
                                  {S("ФН"_cp), "1"},
                                  {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                  {S("ФИ"_cp), S("ИВАН"_cp)}}});
  // Rows count from zero, so #1 is the second row; the log line checked below confirms that it is
  // the card of ИВАНОВ ИВАН. Deletion is first allowed from the menu, and the FormQzMsg block
  // confirms it.
  const qztest::ScriptedRun second = Run(U("window FormVantor\n"_cp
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

  // The log is read after both runs and holds lines of each: the group's saving comes from the
  // first, the card's deletion from the second. Lines are sought one by one, so their order and
  // repeats don't matter.
  const std::string log = Log();
  for (const std::string& line :
       {U("Dramin16a: (1) Загрузка модулей завершена"_cp), U("Dramin16a: (0) Требуется преобразование \"Modify00\""_cp),
        U("Dramin16a: (0) Модификация \"Modify03\" выполнена"_cp),
        U("Dramin16a: (0) - Сохранение группы: \"СКЛАД\""_cp), U("Dramin16a: (1) - выполнен: (1-20170)"_cp),
        U("Dramin16a: (0) - Удаление карточки (1) ИВАНОВ ИВАН "_cp),
        U("Dramin16a: (1)  Olvar09a-модуль = выполнено"_cp), U("Dramin16a: (1)  Bolmi09a-модуль = выполнено"_cp),
        U("Dramin16a: (0) Работа с картотекой завершена"_cp), U("Dramin16a: (1) Выгрузка модулей завершена"_cp)})
    EXPECT_THAT(log, HasSubstr(line));
}

// Follows one card through the launcher that adds it, a second launcher that opens it from disk,
// and the module loaded into the test's own process. The later expectations repeat what the first
// script types or picks, so they must change together.
TEST_F(Launcher, ACardAddedWithEveryPartReopenedAndAskedByAHost) {
  // FormQzBsBook and FormQzMsg have two blocks each, used in turn, so the blocks must stay in the
  // order in which the windows open. In the first book the keys 2 and 1 find the document with
  // code 21, which the reopened card shows; the second book is opened from ButtonTiralvKod.
  const qztest::ScriptedRun add = Run(U("window FormVantor\n"_cp
                                        "  click BitBtnCardAdd\n"_cp
                                        "  click BitBtnCancel\n"_cp
                                        "end\n"_cp
                                        "window FormVantorCard\n"_cp
                                        "  set EditName \"ОРЛОВ\"\n"_cp
                                        "  set EditName1 \"ИГОРЬ\"\n"_cp
                                        "  set EditName2 \"ПЕТРОВИЧ\"\n"_cp
                                        "  set EditINN 773370857141\n"_cp
                                        "  set EditDateBorn 15.03.1985\n"_cp
                                        "  click ButtonDoc\n"_cp
                                        "  set EditDocSer \"45 01\"\n"_cp
                                        "  set EditDocNum 123456\n"_cp
                                        "  click ButtonCitizen\n"_cp
                                        "  click ButtonKimsa\n"_cp
                                        "  select PageControl1 #2\n"_cp
                                        "  click PanelStatusQzMasterBitBtnAdd\n"_cp
                                        "  select PageControl1 #5\n"_cp
                                        "  click PanelTiralvQzMasterBitBtnAdd\n"_cp
                                        "  select PageControl1 #6\n"_cp
                                        "  click PanelColviQzMasterBitBtnAdd\n"_cp
                                        "  click BitBtnOK\n"_cp
                                        "end\n"_cp
                                        "window FormQzBsBook\n"_cp
                                        "  type PanelMainQzColLiListBox 2\n"_cp
                                        "  type . 1\n"_cp
                                        "  key . Enter\n"_cp
                                        "  key . Enter\n"_cp
                                        "end\n"_cp
                                        "window FormKimsaCountry\n"_cp
                                        "  select ListCountries #0\n"_cp
                                        "  click OK\n"_cp
                                        "end\n"_cp
                                        "window FormKimsaAddress\n"_cp
                                        "  set Edit2 \"РОССИЯ\"\n"_cp
                                        "  set Edit5 \"МОСКВА\"\n"_cp
                                        "  set Edit19 7\n"_cp
                                        "  click OK\n"_cp
                                        "end\n"_cp
                                        "window FormStatus\n"_cp
                                        "  select ComboBoxStatus #0\n"_cp
                                        "  click BitBtnOK\n"_cp
                                        "end\n"_cp
                                        "window FormQzMsg\n"_cp
                                        "  click \"Оставить так\"\n"_cp
                                        "end\n"_cp
                                        "window FormTiralvCard\n"_cp
                                        "  click ButtonTiralvKod\n"_cp
                                        "  select ComboBoxOPS #0\n"_cp
                                        "  select ComboBoxOMS #0\n"_cp
                                        "  select ComboBoxOSS #1\n"_cp
                                        "  click BitBtnOK\n"_cp
                                        "end\n"_cp
                                        "window FormQzBsBook\n"_cp
                                        "  select PanelMainQzColLiListBox #0\n"_cp
                                        "  click BitBtnChoose\n"_cp
                                        "end\n"_cp
                                        "window FormQzMsg\n"_cp
                                        "  click \"Оставить так\"\n"_cp
                                        "end\n"_cp
                                        "window FormColvi\n"_cp
                                        "  set Edit5 \"ВРЕМЕННО\"\n"_cp
                                        "  click OK\n"_cp
                                        "end\n"_cp));
  ASSERT_EQ(add.exitCode, 0) << add.err;
  TVantorUse use;
  use.SetFileName(File());
  std::string key;
  // The script gives the card no personnel number, and the module numbers it 1. The search by that
  // number yields the card's key, which the module chose and the host's questions below need, so a
  // failure here ends the test.
  ASSERT_TRUE(use.FieldOfField(vantor::kKindCard, vantor::kTabNumber, "1", key));

  const qztest::ScriptedRun reopen = Run(U("window FormVantor\n"_cp
                                           "  select PanelMainQzColLiListBox #0\n"_cp
                                           "  click BitBtnItemEdit\n"_cp
                                           "  click BitBtnCancel\n"_cp
                                           "end\n"_cp
                                           "window FormVantorCard\n"_cp
                                           "  print EditNumber\n"_cp
                                           "  print EditName2\n"_cp
                                           "  print ComboBoxSex\n"_cp
                                           "  print EditDateBorn\n"_cp
                                           "  print EditDoc\n"_cp
                                           "  print EditDocSer\n"_cp
                                           "  print EditCitizen\n"_cp
                                           "  print EditKimsa\n"_cp
                                           "  click BitBtnCancel\n"_cp
                                           "end\n"_cp));
  ASSERT_EQ(reopen.exitCode, 0) << reopen.err;
  // The script never sets the number or the sex, yet both are filled in. The address is joined
  // from Edit2, Edit5 and Edit19, with the 7 printed as Д. 7.
  EXPECT_EQ(reopen.out, U("1\nПЕТРОВИЧ\nМужской\n15.03.1985\n21 - \"ПАСПОРТ ГРАЖДАНИНА РОССИЙСКОЙ ФЕДЕРАЦИИ\"\n"_cp
                          "45 01\nРОССИЯ\nРОССИЯ, МОСКВА, Д. 7\n"_cp));

  // a host of the contribution modules asks the module for that card
  TDllDramin16a d;
  d.Candidates.push_back(root_ + "Bestor/Dll/Dramin16a.so");
  ASSERT_TRUE(d.Load());
  // The four setters share one signature, so pointers to members let a loop give them the same
  // root. The paths and the year are set before Alarm, the questions are asked between Alarm and
  // Retreat, and Unload comes last because the module's functions are gone after it.
  for (auto set : {&TDllDramin16a::PathQzBaseSet, &TDllDramin16a::PathBDSet, &TDllDramin16a::PathSysSet,
                   &TDllDramin16a::PathExpSet})
    (d.*set)(root_);
  d.YearSet(2017);
  ASSERT_NE(d.Alarm(), 0);
  EXPECT_EQ(d.FindINNOfK(key, "-"), "773370857141");
  // The last three fields repeat the choices made in FormTiralvCard, counted from one: rows #0, #0
  // and #1 of the OPS, OMS and OSS boxes come back as 1, 1 and 2.
  EXPECT_EQ(d.FindQTiralvOfKPeriod(key, "20170101", "20171231", "-"), "\r\t01\t20170101\t\t1\t1\t2");
  const std::string dataset = d.QKDataset2Tiral16Load("-", "20170101", "20171231");
  EXPECT_THAT(dataset, HasSubstr(key));
  EXPECT_THAT(dataset, HasSubstr("19850315"));
  d.Retreat();
  d.Unload();
}

TEST_F(Launcher, WithoutAYearItSaysHowToStartIt) {
  // no payroll settings yet, and arguments that are no year
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"17"}, {"20x7"}}) {
    // The three cases fail at different points: no argument falls back to the payroll settings,
    // which don't exist yet; "17" has the wrong length; "20x7" has the right length but a letter
    // in it. The script is empty because the run ends before the module could open a window.
    const qztest::ScriptedRun r = Run("", args);
    EXPECT_EQ(r.exitCode, kHostBadCommand);
    EXPECT_THAT(r.err, HasSubstr("Bestor YYYY"));
  }
  // Looking for the stored year must not leave a settings file behind.
  EXPECT_FALSE(fs::exists(root_ + "WinOrvel/Data/Init.QzB"));
  EXPECT_EQ(BestorYear({"2019"}), 2019);
}

TEST_F(Launcher, WithoutAYearItOpensThePayrollsWorkingYear) {
  TDatabaseIni settings;
  settings.SetFileName(root_ + "WinOrvel/Data/Init.QzB");
  // The settings file isn't there yet, so Load is used here and not LoadExisting; Save then makes
  // the file.
  settings.Load();
  settings.SetText(kIniYear, "2017");
  ASSERT_TRUE(settings.Save());
  // The empty list overrides Run's default of 2017; otherwise the year would come from the
  // argument and the settings would go unread. File() lies in Data/2017, so its existence shows
  // which year was opened.
  const qztest::ScriptedRun r = Run(U("window FormVantor\n  click BitBtnCancel\nend\n"_cp), {});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(BestorStoredYear(root_ + "Bestor/"), 2017);
}

TEST_F(Launcher, AMissingModuleIsToldAndEndsTheRun) {
  // The installed tree keeps the module in Dll/, so with this copy gone none of the three
  // candidates is left. The message about it is answered with Отмена, and no personnel file
  // appears because the module is what makes it.
  fs::remove(root_ + "Bestor/Dll/Dramin16a.so");
  const qztest::ScriptedRun r = Run(U("window FormQzMsg\n  click Отмена\nend\n"_cp));
  EXPECT_EQ(r.exitCode, kHostNoModule);
  EXPECT_FALSE(fs::exists(File()));
}

TEST(LauncherSettings, TheFourBasesAreTheRoot) {
  // No installed tree is needed, as BestorSettings builds paths without looking for the files. The
  // folder is kept as given and parts with backslashes are appended, hence the mixed separators;
  // ElementsAre also fixes the order of the candidates.
  const THostSettings s = BestorSettings("/srv/q/Bestor/", 2018);
  EXPECT_THAT(s.Candidates, ::testing::ElementsAre("/srv/q/Bestor/Dramin16a.so", "/srv/q/Bestor/Dll\\Dramin16a.so",
                                                   "/srv/q/Bestor/Dll\\Dramin16a\\Dramin16a.so"));
  EXPECT_EQ(s.LogFolder, "/srv/q/Bestor/Log\\");
  EXPECT_EQ(s.Folders.PrnApp, "");
  EXPECT_EQ(s.Year, 2018);
}

}  // namespace
