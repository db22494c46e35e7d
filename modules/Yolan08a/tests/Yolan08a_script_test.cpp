// The budgets windows in a real host program run end to end under the
// script driver, set up as the main program sets the module up, the codes
// chosen in the real code book Tessar10a: a budget added on its card with
// its rows (a duplicate refused, a code typed but never chosen refused) and
// stored field by field; ExecuteCard chosen and cancelled; the lists of
// proportional deductions and out-of-calculation accruals, their code
// choice, the missing code book and the warning beyond 200 rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"

namespace {

using qztest::Budget;
using qztest::F;
using qztest::U;

class YolanScripted : public ::testing::Test {
 protected:
  void SetUp() override {
    budgets_ = qztest::DataFile(root_, 2019, "Yolan", 3);
    uder_ = qztest::DataFile(root_, 2019, "BdUd", 3);
    nach_ = qztest::DataFile(root_, 2019, "BdNc", 3);
    // the code book of 2019, its codes in ascending order
    qztest::WriteCodeBook(qztest::CodeBookFile(root_, 2019), true,
                          {qztest::Code("1", "2001", S("Оклад"_cp)), qztest::Code("2", "2002", S("Премия"_cp)),
                           qztest::Code("3", "7001", S("НДФЛ"_cp)), qztest::Code("4", "7002", S("Профсоюз"_cp)),
                           qztest::Code("5", "7101", S("НДФЛ фед."_cp)), qztest::Code("6", "7102", "")});
    std::filesystem::create_directories(root_ / "WinOrvel");
    std::filesystem::copy_file(QZ_TESSAR10_DLL, root_ / "WinOrvel/Tessar10a.so");
  }

  // The module test host with the script: the main program's set-up (the
  // program, data and System folders, March of 2019), Alarm, the commands,
  // Retreat; the log at level 1 into log/.
  qztest::ScriptedRun Run(const std::string& script, const std::vector<std::string>& commands) {
    const std::string root = root_.path() + "/";
    std::vector<std::string> args = {"--dll",    QZ_MODULE_DLL,
                                     "--setup",  "older",
                                     "--app",    root + "WinOrvel/",
                                     "--data",   root + "WinOrvel/Data/",
                                     "--system", root + "System/",
                                     "--year",   "2019",
                                     "--month",  "3",
                                     "--log",    root + "log/",
                                     "--level",  "1",
                                     "Alarm"};
    args.insert(args.end(), commands.begin(), commands.end());
    args.push_back("Retreat");
    std::filesystem::create_directories(root_ / "log");
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST, args);
  }
  // Every line the module logged.
  std::string Logged() {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "log")) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      all += ss.str();
    }
    return all;
  }
  // The code book's window: the row of that index chosen.
  static std::string CodeChosen(int row) {
    return "window FormMain\n  select PanelMainQzColLiListBox #" + std::to_string(row) + "\n  click BitBtnOK\nend\n";
  }

  qztest::TempDir root_, scripts_;
  std::string budgets_, uder_, nach_;
};

TEST_F(YolanScripted, ABudgetAddedOnItsCardIsStoredFieldByField) {
  const std::string script =
      // the budgets window: a new budget, then closed without a choice
      "window FormMain\n"
      "  click BitBtnAdd\n"
      "  click BitBtnCancel\n"
      "end\n"
      "window FormMainCard\n"
      "  set EditName " +
      U(S("Федеральный"_cp)) +
      "\n"
      "  set EditDYolan 20\n"
      "  set EditKYolan 70\n"
      // 2002, then 2001, then 2001 again
      "  click PanelNDFLQzMasterBitBtnAdd\n"
      "  click PanelNDFLQzMasterBitBtnAdd\n"
      "  click PanelNDFLQzMasterBitBtnAdd\n"
      "  select PageControl1 #1\n"
      // a split deduction with its exclusions; then one whose budget code is
      // typed only, refused until it is chosen
      "  click PanelDopQzMasterBitBtnAdd\n"
      "  click PanelDopQzMasterBitBtnAdd\n"
      "  click BitBtnOK\n"
      "end\n"
      "window FormMCNDFL\n  click Button1\n  click BitBtnOK\nend\n" +
      CodeChosen(1) + "window FormMCNDFL\n  click Button1\n  click BitBtnOK\nend\n" + CodeChosen(0) +
      "window FormMCNDFL\n  click Button1\n  click BitBtnOK\nend\n" + CodeChosen(0) +
      "window FormQzMsg\n  print Label1\n  click " + U(S("Вернуться"_cp)) +
      "\nend\n"
      "window FormMCNDFL\n  click BitBtnCancel\nend\n"
      "window FormMCDop\n"
      "  click ButtonN\n"
      "  click Button1\n"
      "  set EditIskluch \" 2001, ,2002 \"\n"
      "  click BitBtnOK\n"
      "end\n" +
      CodeChosen(2) + CodeChosen(4) +
      "window FormMCDop\n"
      "  click ButtonN\n"
      "  set EditKd 7102\n"
      "  set EditNz x\n"
      "  click BitBtnOK\n"
      "  click Button1\n"
      "  click BitBtnOK\n"
      "end\n" +
      CodeChosen(3) + "window FormQzMsg\n  print Label1\n  click OK\nend\n" + CodeChosen(4);
  qztest::ScriptedRun r = Run(script, {"Execute"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(U(S("Такое начисление(удержание) уже есть!"_cp))), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(U(S("Не все поля заполнены !"_cp))), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Execute 0\n"), std::string::npos) << r.out;
  // the three files were made; the budget stored with its rows in the
  // order they were added (on disk each code's values together), an empty
  // exclusion list as one blank
  EXPECT_TRUE(std::filesystem::exists(uder_));
  EXPECT_TRUE(std::filesystem::exists(nach_));
  const std::vector<qztest::Fields> records = qztest::FileRecords(budgets_);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(
      qztest::Own(records[0]),
      (qztest::Fields{F("НАЗ"_cp, S("Федеральный"_cp)), F("ДБЮ"_cp, "20"), F("КБЮ"_cp, "70"), F("НЧС"_cp, "2002"),
                      F("НЧС"_cp, "2001"), F("НЗВ"_cp, S("Премия"_cp)), F("НЗВ"_cp, S("Оклад"_cp)), F("УДЖ"_cp, "7001"),
                      F("УДЖ"_cp, "7002"), F("УНЗ"_cp, S("НДФЛ"_cp)), F("УНЗ"_cp, S("Профсоюз"_cp)),
                      F("БДЖ"_cp, "7101"), F("БДЖ"_cp, "7101"), F("БНЗ"_cp, S("НДФЛ фед."_cp)),
                      F("БНЗ"_cp, S("НДФЛ фед."_cp)), F("ИНЧ"_cp, ",2001,2002"), F("ИНЧ"_cp, " ")}));
}

TEST_F(YolanScripted, ExecuteCardChosenAndCancelled) {
  qztest::WriteBudgets(budgets_, {Budget("1", S("Федеральный"_cp), {}), Budget("2", S("Местный"_cp), {}),
                                  Budget("3", S("Внебюджет"_cp), {})});
  struct Case {
    const char* name;
    std::string start, script, answer;
  } cases[] = {
      {"chosen", "1", "  select PanelMainQzColLiListBox #2\n  click BitBtnOK\n", "ExecuteCard true 1 \"3\""},
      {"by Enter", "", "  select PanelMainQzColLiListBox #1\n  key PanelMainQzColLiListBox Enter\n",
       "ExecuteCard true 1 \"2\""},
      {"cancelled", "2", "  select PanelMainQzColLiListBox #0\n  click BitBtnCancel\n", "ExecuteCard false 1 \"2\""},
      {"cancelled empty", "", "  click BitBtnCancel\n", "ExecuteCard false 0 \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::ScriptedRun r = Run("window FormMain\n" + c.script + "end\n",
                                {c.start.empty() ? std::string("ExecuteCard") : "ExecuteCard " + c.start});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Alarm 1\n" + c.answer + "\nRetreat 1\n");
  }
  // browse mode chooses too, and says so
  qztest::ScriptedRun r = Run("window FormMain\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n",
                              {"Execute"});
  EXPECT_EQ(r.out, "Alarm 1\nExecute 1\nRetreat 1\n");
}

TEST_F(YolanScripted, ListsTakeTheirCodesFromTheCodeBook) {
  const std::string script = "window FormMain\n"
                             "  click BitBtn2\n"
                             "  click BitBtn1\n"
                             "  click BitBtnCancel\n"
                             "end\n"
                             "window FormUder\n"
                             "  print ToolButtonCancel\n"
                             "  click BitBtnAdd\n"
                             "  click BitBtnCancel\n"
                             "end\n" +
                             CodeChosen(3) +
                             "window FormNach\n"
                             "  click BitBtnAdd\n"
                             "  click BitBtnCancel\n"
                             "end\n"
                             // the choice closed without a code adds nothing
                             "window FormMain\n  click BitBtnCancel\nend\n";
  qztest::ScriptedRun r = Run(script, {"Execute"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(U(S("Выход"_cp))), std::string::npos) << r.out;
  const std::vector<qztest::Fields> uder = qztest::FileRecords(uder_);
  ASSERT_EQ(uder.size(), 1u);
  EXPECT_EQ(qztest::Own(uder[0]), (qztest::Fields{F("НАЧ"_cp, "7002"), F("НАЗ"_cp, S("Профсоюз"_cp))}));
  EXPECT_TRUE(qztest::FileRecords(nach_).empty());
  const std::string log = Logged();
  for (std::string_view line :
       {"Подготовка БД \""_cp, "к работе выполнена"_cp, "Стартовое чтение картотеки завершено"_cp,
        "Работа с пачкой..."_cp, "Работа с пачкой завершена"_cp})
    EXPECT_NE(log.find(line), std::string::npos) << U(S(line));
  EXPECT_NE(log.find("BdUd03.QzB\" к работе..."_cp), std::string::npos);
}

TEST_F(YolanScripted, WithoutTheCodeBookNothingIsAdded) {
  std::filesystem::remove(root_ / "WinOrvel/Tessar10a.so");
  const std::string script = "window FormMain\n  click BitBtn2\n  click BitBtnAdd\n  click BitBtnCancel\nend\n"
                             "window FormUder\n  click BitBtnAdd\n  click BitBtnCancel\nend\n"
                             "window FormQzMsg\n  print .\n  print Label1\n  click " +
                             U(S("Отмена"_cp)) +
                             "\nend\n"
                             "window FormMainCard\n  click PanelNDFLQzMasterBitBtnAdd\n  click BitBtnCancel\nend\n"
                             "window FormMCNDFL\n  click Button1\n  click BitBtnCancel\nend\n"
                             "window FormQzMsg\n  print Label1\n  click " +
                             U(S("Отмена"_cp)) + "\nend\n";
  qztest::ScriptedRun r = Run(script, {"Execute"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(U(S("Необходим модуль \"Tessar10a.so\"."_cp))), std::string::npos) << r.out;
  EXPECT_TRUE(qztest::FileRecords(uder_).empty());
  EXPECT_TRUE(qztest::FileRecords(budgets_).empty());
}

TEST_F(YolanScripted, MoreThan200ProportionalDeductionsWarnAfterLeaving) {
  for (int rows : {201, 200}) {
    SCOPED_TRACE(rows);
    std::vector<qztest::AccrualRow> list;
    for (int i = 0; i < rows; ++i) list.push_back({std::to_string(7000 + i), "d" + std::to_string(i)});
    qztest::WriteList(uder_, list);
    std::filesystem::remove_all(root_ / "log");
    std::string script = "window FormMain\n  click BitBtn2\n  click BitBtnCancel\nend\n"
                         "window FormUder\n  click BitBtnCancel\nend\n";
    if (rows > 200) script += "window FormQzMsg\n  print Label1\n  click " + U(S("Да"_cp)) + "\nend\n";
    qztest::ScriptedRun r = Run(script, {"Execute"});
    // a warning the script does not answer would end the run
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string said = U(S("\rДокументов в пачке: 201\rПачка должна быть разделена на несколько!"_cp
                                 "\r(По 200 документов в каждой)\r"_cp));
    EXPECT_EQ(r.out.find(said) != std::string::npos, rows > 200) << r.out;
    EXPECT_EQ(Logged().find("- в пачке больше 200 документов"_cp) != std::string::npos, rows > 200);
  }
}

}  // namespace
