// The installed main program end to end under the script driver: a fresh
// tree, the first run with 2019, a month of cards and totals lines as a
// calculation leaves them, then "Выписка ведомостей и расходно-кассовых
// ордеров": a salary statement added, opened and filled for everybody; the
// month calculated again by the installed totals module keeps its lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Vesto08a/tests/vesto_files.h"
#include "modules/Yolan08a/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using qztest::S;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }
std::string Window(std::string_view match, const std::string& commands) {
  return "window \"" + U(match) + "\"\n" + commands + "end\n";
}

TEST(VestoScript, TheMainProgramFillsASalaryStatementForEverybody) {
  qztest::TempDir tree, scripts;
  const std::string app = tree / "WinOrvel/", data = app + "Data/";
  const auto installed = qztest::RunProgram(scripts, QZ_CMAKE, {"--install", QZ_BINARY_DIR, "--prefix", tree.path()});
  ASSERT_EQ(installed.exitCode, 0) << installed.err;
  const std::string main = Window("Орвел (Версия 2019.03.07) "_cp, "  menu N2\n");
  auto r = qztest::RunScripted(scripts,
                               Window("Внимание!"_cp, "  click \"" + U("Выполнить"_cp) + "\"\n") +
                                   Window("Год начала ведения Базы Данных"_cp,
                                          "  set EditYear 2019\n  click \"" + U("Далее"_cp) + "\"\n") +
                                   Window("Орвел (Версия 2019.03.07) "_cp, "  print LabelDate\n"),
                               app + "Orvel", {"/2L:10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // January as a calculation left it: 1 nets 870, 2 nets 500, 3 nothing; no budgets
  {
    using namespace karsen;
    auto card = [](const char* key, const char* tn, std::string_view name) {
      return qztest::Fields{{S(kKey), key}, {S(kTabNumber), tn}, {S(kName), S(name)}, {S(kOtdel), "1"}};
    };
    qztest::KarsenBuild build;
    fs::remove(qztest::CardFile(data, 2019, 1));
    qztest::MakeCards(qztest::CardFile(data, 2019, 1), TCardFields::Newer,
                      {card("K1", "1", "ИВАНОВ И.И."_cp), card("K2", "2", "ПЕТРОВ П.П."_cp),
                       card("K3", "3", "СИДОРОВ С.С."_cp)});
  }
  qztest::WriteBudgets(data + "2019/Yolan01.QzB", {});
  qztest::WriteTotals(data + "2019/Soval01.QzB", {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                                  {"2", "1", "601", "130", "70", "", "", "K1"},
                                                  {"3", "2", "1001", "500", "20", "", "", "K2"},
                                                  {"4", "3", "1001", "100", "20", "", "", "K3"},
                                                  {"5", "3", "601", "100", "70", "", "", "K3"}});
  r = qztest::RunScripted(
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
  ASSERT_EQ(keys.size(), 1u);
  ASSERT_EQ(marks.size(), 7u);
  const std::vector<std::string> added(marks.begin() + 5, marks.end());
  EXPECT_THAT(added, ::testing::ElementsAre(keys[0], keys[0]));  // one line a person paid, keyed by the header
  const std::vector<std::string> sums = qztest::FieldOfAll(totals, soval::kSum);
  EXPECT_THAT(std::vector<std::string>(sums.begin() + 5, sums.end()), ::testing::ElementsAre("870.00", "500.00"));
  const std::vector<std::string> people = qztest::FieldOfAll(totals, soval::kKod);
  EXPECT_THAT(std::vector<std::string>(people.begin() + 5, people.end()), ::testing::ElementsAre("K1", "K2"));

  // the month calculated again: the statement's lines stay as they are
  {
    plat::ui::HeadlessScope ui;
    TDllSoval16a soval;
    soval.Candidates.push_back(app + "Dll/Soval16a.so");
    ASSERT_TRUE(soval.LoadQuiet());
    soval.SetUpNewer({app, data, tree / "System/", tree / "System/Kimsa/", tree / "SysDll/", "", app + "Rtf/"}, 2019,
                     1);
    ASSERT_TRUE(soval.Alarm());
    soval.CalculateOfKarsen(",", "K1,K2,K3");
    soval.Retreat();
  }
  const std::vector<std::string> after = qztest::FieldOfAll(totals, soval::kKved);
  // the calculation ran (the cards have no accruals: their old lines are gone)
  EXPECT_THAT(after, ::testing::ElementsAre(keys[0], keys[0]));
  const std::vector<std::string> sumsAfter = qztest::FieldOfAll(totals, soval::kSum);
  EXPECT_NE(std::find(sumsAfter.begin(), sumsAfter.end(), "870.00"), sumsAfter.end());
  EXPECT_NE(std::find(sumsAfter.begin(), sumsAfter.end(), "500.00"), sumsAfter.end());
}

}  // namespace
