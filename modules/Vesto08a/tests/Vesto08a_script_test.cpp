// The installed main program end to end under the script driver: a fresh
// tree, the first run with 2019, a month of cards and totals lines as a
// calculation leaves them, then "Выписка ведомостей и расходно-кассовых
// ордеров": a salary statement added, opened and filled for everybody; the
// month calculated again by the installed totals module keeps its lines. A
// bank statement filled with an advance for everybody, its four bank files
// saved into a folder of the test, its registers and forms opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Vesto08a/tests/vesto_files.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

// The code page literals are cp1251 while the scripts are written in UTF-8, so window titles,
// button captions and typed text pass through here.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }
// Builds one script block for a window, which is named either by its title or by its form, such as
// "FormVDPA". Only the name is converted; Russian text inside the commands must already have gone
// through U.
std::string Window(std::string_view match, const std::string& commands) {
  return "window \"" + U(match) + "\"\n" + commands + "end\n";
}

// The installed tree, run once for 2019.
void FirstRun(const qztest::TempDir& tree, const qztest::TempDir& scripts) {
  // A failed ASSERT leaves just this helper, not the test that called it, which is why the callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  const std::string app = tree / "WinOrvel/";
  // Installs from the build folder into the temporary tree, so the programs run here are the built
  // ones and their data stays apart from other tests.
  const auto installed = qztest::RunProgram(scripts, QZ_CMAKE, {"--install", QZ_BINARY_DIR, "--prefix", tree.path()});
  ASSERT_EQ(installed.exitCode, 0) << installed.err;
  auto r = qztest::RunScripted(scripts,
                               Window("Внимание!"_cp, "  click \"" + U("Выполнить"_cp) + "\"\n") +
                                   Window("Год начала ведения Базы Данных"_cp,
                                          "  set EditYear 2019\n  click \"" + U("Далее"_cp) + "\"\n") +
                                   Window("Орвел (Версия 2019.03.07) "_cp, "  print LabelDate\n"),
                               app + "Orvel", {"/2L:10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST(VestoScript, TheMainProgramFillsASalaryStatementForEverybody) {
  qztest::TempDir tree, scripts;
  const std::string app = tree / "WinOrvel/", data = app + "Data/";
  ASSERT_NO_FATAL_FAILURE(FirstRun(tree, scripts));
  const std::string main = Window("Орвел (Версия 2019.03.07) "_cp, "  menu N2\n");
  // January as a calculation left it: 1 nets 870, 2 nets 500, 3 nothing; no budgets
  {
    using namespace karsen;
    auto card = [](const char* key, const char* tn, std::string_view name) {
      return qztest::Fields{{S(kKey), key}, {S(kTabNumber), tn}, {S(kName), S(name)}, {S(kOtdel), "1"}};
    };
    qztest::KarsenBuild build;
    // Any January card file is removed first, so that the month holds these three people and no
    // others. Removing a file that isn't there is no error.
    fs::remove(qztest::CardFile(data, 2019, 1));
    qztest::MakeCards(qztest::CardFile(data, 2019, 1), TCardFields::Newer,
                      {card("K1", "1", "ИВАНОВ И.И."_cp), card("K2", "2", "ПЕТРОВ П.П."_cp),
                       card("K3", "3", "СИДОРОВ С.С."_cp)});
  }
  // The budgets file is there but empty, so the statement can be filled without a budget being
  // chosen.
  qztest::WriteBudgets(data + "2019/Yolan01.QzB", {});
  // The last column is the person's key and has to match the card's. Person 3 comes to 100 - 100 =
  // 0 and is there to show that somebody with nothing due gets no line.
  qztest::WriteTotals(data + "2019/Soval01.QzB", {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                                  {"2", "1", "601", "130", "70", "", "", "K1"},
                                                  {"3", "2", "1001", "500", "20", "", "", "K2"},
                                                  {"4", "3", "1001", "100", "20", "", "", "K3"},
                                                  {"5", "3", "601", "100", "70", "", "", "K3"}});
  // Adding in the list opens the header card, where choice #1 of the type makes a salary
  // statement. Opening that statement brings up FormVDPA, and its BitBtnSps leads to FormSps,
  // where the add button is pressed with the choices left as they stand.
  auto r = qztest::RunScripted(
      scripts,
      main +
          Window("Список ведомостей и расходно-кассовых ордеров"_cp,
                 "  click BitBtnAdd\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n  click BitBtnCancel\n") +
          Window("FormMainCard", "  set EditN 1\n  set EditD 31.01.2019\n  set EditName \"" + U("Зарплата"_cp) +
                                     "\"\n  select ComboBoxT #1\n  click BitBtnOK\n") +
          Window("FormVDPA", "  click BitBtnSps\n  print PanelMainQzColLiListBox\n  click BitBtnCancel\n") +
          Window("FormSps", "  click BitBtnAdd\n"),
      app + "Orvel", {"/2L:10"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string totals = data + "2019/Soval01.QzB";
  const std::vector<std::string> marks = qztest::FieldOfAll(totals, soval::kKved);
  const std::vector<std::string> keys = qztest::FieldOfAll(data + "2019/Vedm01.QzB", kQzFieldCode);
  // The sizes are asserted because the code below takes keys[0] and steps five places into the
  // lists. Seven is the five lines written above plus one each for persons 1 and 2.
  ASSERT_EQ(keys.size(), 1u);
  ASSERT_EQ(marks.size(), 7u);
  const std::vector<std::string> added(marks.begin() + 5, marks.end());
  EXPECT_THAT(added, ::testing::ElementsAre(keys[0], keys[0]));  // one line a person paid, keyed by the header
  // The amounts are what each person has left: 1000 - 130 = 870 and 500.
  const std::vector<std::string> sums = qztest::FieldOfAll(totals, soval::kSum);
  EXPECT_THAT(std::vector<std::string>(sums.begin() + 5, sums.end()), ::testing::ElementsAre("870.00", "500.00"));
  // K3 must not appear, since nothing is due to that person.
  const std::vector<std::string> people = qztest::FieldOfAll(totals, soval::kKod);
  EXPECT_THAT(std::vector<std::string>(people.begin() + 5, people.end()), ::testing::ElementsAre("K1", "K2"));

  // the month calculated again: the statement's lines stay as they are
  {
    // The totals module is loaded into the test's own process here, so it needs the headless
    // interface. The scope is declared before the module object and therefore outlives it.
    plat::ui::HeadlessScope ui;
    TDllSoval16a soval;
    soval.Candidates.push_back(app + "Dll/Soval16a.so");
    ASSERT_TRUE(soval.LoadQuiet());
    soval.SetUpNewer({app, data, tree / "System/", tree / "System/Kimsa/", tree / "SysDll/", "", app + "Rtf/"}, 2019,
                     1);
    // The module has to be raised before it calculates, and Retreat closes it again before the
    // file is read.
    ASSERT_TRUE(soval.Alarm());
    // The first argument is the separator of the key list in the second; all three people are
    // calculated.
    soval.CalculateOfKarsen(",", "K1,K2,K3");
    soval.Retreat();
  }
  // The list shrinks from seven to two: the five calculated lines are replaced by nothing, while
  // the two marked with the statement's key survive.
  const std::vector<std::string> after = qztest::FieldOfAll(totals, soval::kKved);
  // the calculation ran (the cards have no accruals: their old lines are gone)
  EXPECT_THAT(after, ::testing::ElementsAre(keys[0], keys[0]));
  // The amounts are looked up by value because the five lines that stood before them are gone.
  const std::vector<std::string> sumsAfter = qztest::FieldOfAll(totals, soval::kSum);
  EXPECT_NE(std::find(sumsAfter.begin(), sumsAfter.end(), "870.00"), sumsAfter.end());
  EXPECT_NE(std::find(sumsAfter.begin(), sumsAfter.end(), "500.00"), sumsAfter.end());
}

TEST(VestoScript, TheMainProgramWritesABankStatementsFiles) {
  qztest::TempDir tree, scripts, out, tools;
  const std::string app = tree / "WinOrvel/", data = app + "Data/";
  ASSERT_NO_FATAL_FAILURE(FirstRun(tree, scripts));
  {
    using namespace karsen;
    // Each card also carries a parameter row with the code КРТ and the person's card account. The
    // ККАР setting below names the same code, which is how the account gets from the card to the
    // statement line.
    auto card = [](const char* key, const char* tn, std::string_view name, const char* account) {
      return qztest::Join({qztest::Fields{{S(kKey), key}, {S(kTabNumber), tn}, {S(kName), S(name)}, {S(kOtdel), "1"}},
                           qztest::Rows(kParameters, {{"1", "Карта"_cp, "КРТ"_cp, account}})});
    };
    qztest::KarsenBuild build;
    fs::remove(qztest::CardFile(data, 2019, 1));
    qztest::MakeCards(qztest::CardFile(data, 2019, 1), TCardFields::Newer,
                      {card("K1", "1", "ИВАНОВ ИВАН ИВАНОВИЧ"_cp, "40817001"),
                       card("K2", "2", "ПЕТРОВ ПЁТР"_cp, "40817002")});
  }
  qztest::WriteBudgets(data + "2019/Yolan01.QzB", {});
  // Only K1 has a totals line. K2 has none and must still get the advance, because that is a fixed
  // sum for everybody.
  qztest::WriteTotals(data + "2019/Soval01.QzB", {{"1", "1", "1001", "1000", "20", "", "", "K1"}});
  {
    // The header is written straight into the list's file instead of being typed into a form: type
    // 4 with deduction 901 and the payment document's number and date, which the header check asks
    // for with this type.
    vesto::TMainUse use;
    qztest::MakeByUse(use, data + "2019/Vedm01.QzB",
                      {{{S("К"_cp), "1"},
                        {S(vesto::kNom), "5"},
                        {S(vesto::kDvd), "31.01.2019"},
                        {S(vesto::kNaz), S("В банк"_cp)},
                        {S(vesto::kTip), "4"},
                        {S(vesto::kUdr), "901"},
                        {S(vesto::kPln), "33"},
                        {S(vesto::kPld), "31.01.2019"}}});
  }
  {
    // The settings file left by the first run is changed, not made anew, so LoadExisting must
    // succeed. The expected file names rest on these values: 7001 with statement number 5 gives
    // f7001005, and 7001 with 15 gives 700115.
    TDatabaseIni ini;
    ini.SetFileName(data + "Init.QzB");
    ASSERT_TRUE(ini.LoadExisting());
    using Setting = std::pair<std::string_view, std::string_view>;
    for (auto [code, value] :
         {Setting{"СЧ_ЗП"_cp, "70"}, Setting{"СЧ_БН"_cp, "51"}, Setting{"ККАР"_cp, "КРТ"_cp},
          Setting{"НМБК"_cp, "7001"}, Setting{"НД1"_cp, "15"}, Setting{"ПРД"_cp, "ООО Ромашка"_cp}})
      ini.SetText(code, value);
    ASSERT_TRUE(ini.Save());
  }
  qztest::Recorder(tools, "xdg-open", true);
  // The old value is copied into a string because getenv may give null and its pointer need not
  // stay valid after setenv.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string folder = out.path() + "/";
  // The recorder's folder goes in front so that it is found before a real xdg-open; the program
  // started below inherits this PATH.
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  // the card lists keep their prescribed names; the others take the folder only
  auto saved = [&](const std::string& name) { return "file SaveDialog1 \"" + folder + name + "\"\n"; };
  // The XML and CSV exports go through the same window, so one block serves both.
  const std::string writer = "  wait 300\n  click BitBtnSave\n  click BitBtnCancel\n";
  const std::string ok = Window("FormQzMsg", "  click OK\n");
  // The statement is filled first, with 300 for each person, because the exports and printed forms
  // need its lines. The names chosen.dbf and chosen.k are deliberately not the prescribed ones:
  // the files must still come out as f7001005.dbf, 700115.k and 700115.s.
  auto r = qztest::RunScripted(
      scripts,
      Window("Орвел (Версия 2019.03.07) "_cp, "  menu N2\n") +
          Window("Список ведомостей и расходно-кассовых ордеров"_cp,
                 "  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n  click BitBtnCancel\n") +
          Window("FormDPVD", "  click BitBtnSps\n  print PanelMainQzColLiListBox\n  menu DBF1\n  menu File1\n"
                             "  menu xml1\n  menu csv1\n  click BitBtnRtf\n  click BitBtnRtf1\n"
                             "  click BitBtnCancel\n") +
          Window("FormSps", "  click RadioButton5\n  set EditSym 300\n  click BitBtnAdd\n") + saved("chosen.dbf") +
          Window("FormQzMsg", "  click \"" + U("Продолжить"_cp) + "\"\n") + saved("chosen.k") +
          Window("FormEFFile", writer) + saved("f7001005.xml") + ok + Window("FormEFFile", writer) +
          saved("f7001005.csv") + ok,
      app + "Orvel", {"/2L:10"});
  // PATH is put back before the first assertion, so a failure can't leave the changed one to later
  // tests.
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // One save gives both the .k and the .s file, so five names are expected from four exports. The
  // folder is searched by the beginning of the name.
  for (const char* name : {"f7001005.dbf", "700115.k", "700115.s", "f7001005.xml", "f7001005.csv"}) {
    bool found = false;
    for (const auto& e : fs::directory_iterator(out.path()))
      found = found || e.path().filename().string().starts_with(name);
    EXPECT_TRUE(found) << name;
  }
  // K2's account and a count of 2 show that the person without a totals line reached the file too.
  // The Russian text is compared as cp1251 bytes, so the file must be in that encoding.
  const std::string xml = qztest::ReadAll(folder + "f7001005.xml");
  EXPECT_NE(xml.find("40817002"), std::string::npos);
  EXPECT_NE(xml.find("КоличествоЗаписей>2<"_cp), std::string::npos);
  // The register's path is expected twice because it is opened two times under the same name.
  const std::string reg = data + "12org_sb.rtf";
  // the registers and the two forms, each opened by the desktop's opener;
  // the openers run side by side, so they may record in either order
  const auto [seen, opened] = qztest::SeenInAnyOrder(tools, {reg, reg, data + "PlatVed.rtf", data + "RasPlatVed.rtf"});
  EXPECT_EQ(seen, opened);
  // The first line is the accrual written above, which has no account; the two added lines carry
  // the accounts from the cards.
  EXPECT_THAT(qztest::FieldOfAll(data + "2019/Soval01.QzB", soval::kPrm),
              ::testing::ElementsAre("-", "40817001", "40817002"));
}

}  // namespace
