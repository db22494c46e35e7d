// The 2016 code book in a real host program run end to end under the script
// driver, set up as the main program sets it up: choosing a code, the delete
// behind its switch and the usage check over the year's totals and budgets,
// hiding a code, the type warning and the rate check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/records/QzBase.h"
#include "library/tests/scripted_run.h"
#include "modules/Tessar16a/tests/tessar_host.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Code;
using qztest::P;
using qztest::U;

class TessarScripted : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    qztest::InstallTree(root_);
    book_ = qztest::CodeBookFile(root_, 2017);
  }
  // The module test host with the script: the main program's set-up (the
  // program, data and System folders, March of 2017 unless told, the payroll
  // account), Alarm, the command, Retreat.
  qztest::ScriptedRun Run(const std::string& script, const std::string& command, int month = 3) {
    const std::string root = root_.path() + "/";
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST,
                               {"--dll", QZ_MODULE_DLL, "--setup", "newer", "--app", root + "WinOrvel/", "--data",
                                root + "WinOrvel/Data/", "--system", root + "System/", "--year", "2017", "--month",
                                std::to_string(month), "call BuhUchSet t:70", "Alarm", command, "Retreat"});
  }
  // A field of the code's record in the book, "-" when it or the record is gone.
  std::string Field(const std::string& code, std::string_view field) {
    return qztest::RecordField(book_, "КОД"_cp, code, field);
  }

  plat::ui::HeadlessScope ui_;
  qztest::TempDir root_, scripts_;
  std::string book_;
};

TEST_F(TessarScripted, ExecuteNUWithAnEmptyBufferOpensOnNoRowAndHandsBackTheChosenCode) {
  qztest::WriteCodeBook(book_, true, qztest::Book2017(false));
  qztest::ScriptedRun r = Run("window FormMain\n"
                              // no row: Enter chooses nothing
                              "  key PanelMainQzColLiListBox Enter\n"
                              "  select PanelMainQzColLiListBox #2\n"
                              "  click BitBtnOK\n"
                              "end\n",
                              "find ExecuteNU b:1023=");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "BuhUchSet -\nAlarm 1\nExecuteNU true 3 \"150\"\nRetreat 1\n");
}

TEST_F(TessarScripted, DeleteOnlyOnceAllowedAndNeverACodeTheYearUses) {
  const qztest::Fields line = {P("КОД"_cp, "5"), P("НАЧ"_cp, "101"), P("НУК"_cp, "9")};
  const qztest::Fields byKey = {P("КОД"_cp, "5"), P("НАЧ"_cp, "999"), P("НУК"_cp, "1")};
  const qztest::Fields budget = {P("НЧС"_cp, "640"), P("БДЖ"_cp, "101")};
  const std::string used = U("\rУдаление невозможно!\rДанный код используется!\r\r"_cp);
  struct Case {
    const char* name;
    std::string stem;
    int fileMonth;
    qztest::Fields line;
    int month;
    bool held;
    std::string said;  // what the last message said
    bool deleted;
  } cases[] = {
      {"February's totals in March", "Soval", 2, line, 3, false, used + U("Итоги: Февраль 2017 года.\r"_cp), false},
      {"February's totals in January", "Soval", 2, line, 1, false, U("Производить удаление"_cp), true},
      {"the key alone", "soval", 1, byKey, 3, false, used + U("Итоги: Январь 2017 года.\r"_cp), false},
      {"a budget", "Yolan", 3, budget, 3, false, used + U("Бюджеты финансирования: Март 2017 года.\r"_cp), false},
      {"totals held by another program",
       "Soval",
       2,
       {},
       3,
       true,
       U("\rУдаление невозможно!\rФайл недоступен для проверки:\r"_cp),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* stem : {"Soval", "soval", "Yolan"})
      for (int m = 1; m <= 3; ++m) std::filesystem::remove(qztest::MonthFile(root_, 2017, stem, m));
    qztest::WriteCodeBook(book_, true, {Code("1", "101", "a"), Code("2", "102", "b")});
    const std::string file = qztest::MonthFile(root_, 2017, c.stem, c.fileMonth);
    qztest::WriteMonthFile(file, c.stem == "Yolan" ? qztest::kBudgetsDictionary : qztest::kTotalsDictionary,
                           c.line.empty() ? std::vector<qztest::Fields>{} : std::vector<qztest::Fields>{c.line});
    TQzBase other;  // another program's open of the month file
    other.Assign(file);
    if (c.held) {
      ASSERT_TRUE(other.BaseOpen());
    }
    const std::string answer = c.deleted ? U("Да"_cp) : U("Отмена"_cp);
    const std::string retry = c.held ? "window FormQzMsg\n  click " + U("Отмена"_cp) + "\nend\n" : "";
    qztest::ScriptedRun r = Run("window FormMain\n"
                                // Delete stays off until deleting is allowed
                                "  key PanelMainQzColLiListBox Del\n"
                                "  select PanelMainQzColLiListBox #0\n"
                                "  menu MenuServiceDeleteEnable\n"
                                "  click BitBtnDel\n"
                                "  click BitBtnCancel\n"
                                "end\n" +
                                    retry +
                                    "window FormQzMsg\n"
                                    "  print Label1\n"
                                    "  click " +
                                    answer +
                                    "\n"
                                    "end\n",
                                "Execute", c.month);
    if (c.held) other.BaseClose();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(Field("101", "НАЗ"_cp), c.deleted ? "-" : "a");
    EXPECT_EQ(Field("102", "НАЗ"_cp), "b");
  }
}

TEST_F(TessarScripted, HidingAndShowingACode) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a"), Code("2", "102", "b"), Code("3", "103", "c")});
  qztest::ScriptedRun r = Run("window FormMain\n"
                              "  select PanelMainQzColLiListBox #2\n"
                              "  expect BitBtnHide " +
                                  U("Скр&ывать"_cp) +
                                  "\n"
                                  "  click BitBtnHide\n"
                                  "  check CheckBoxShowAll 1\n"
                                  "  select PanelMainQzColLiListBox #0\n"
                                  "  menu MenuEditHide\n"
                                  "  click BitBtnCancel\n"
                                  "end\n",
                              "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Field("103", "ЪЫ"_cp), "1");
  EXPECT_EQ(Field("101", "ЪЫ"_cp), "1");
  r = Run("window FormMain\n"
          "  menu MenuServiceShowAll\n"
          "  select PanelMainQzColLiListBox #2\n"
          "  expect BitBtnHide " +
              U("Показ&ывать"_cp) +
              "\n"
              "  click BitBtnHide\n"
              "  click BitBtnCancel\n"
              "end\n",
          "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Field("103", "ЪЫ"_cp), "-");
}

TEST_F(TessarScripted, TypeWarningAndRateCheck) {
  qztest::WriteCodeBook(book_, true,
                        {Code("1", "101", "a", {P("НДФЛ"_cp, "13")}), Code("2", "102", "b", {P("НДФЛ"_cp, "13d")}),
                         Code("7", "682", "c", {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")}),
                         Code("6", "640", "d")});
  qztest::ScriptedRun r = Run("window FormMain\n"
                              "  click BitBtnCheck\n"
                              "  click BitBtnCancel\n"
                              "end\n"
                              "window FormQzMsg every\n"
                              "  print Label1\n"
                              "  click " +
                                  U("Продолжить"_cp) +
                                  "\n"
                                  "end\n",
                              "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string warning = U("\rВ справочнике обнаружены НЕДОЧЕТЫ!\r\rПроверьте ТИП удержаний!\r"_cp
                                "Не должно быть строк с СЕРЫМ фоном!\r"_cp);
  const std::string check = U(
      "\rНет соответствующих \"Удержаний\"\rдля следующих ставок НДФЛ:\r\r13% (дивиденды).\r"_cp);
  // at the opening; then the check's warning, the warning of the activation
  // its closing brings, the check, and again the activation's warning
  EXPECT_EQ(r.out, "BuhUchSet -\nAlarm 1\n" + warning + "\n" + warning + "\n" + warning + "\n" + check + "\n" +
                       warning + "\nExecute 0\nRetreat 1\n");
}

}  // namespace

namespace {

// The code card's pickers: the income code from the book of the reference
// module QzBs10a (for 1 January of the working year), a cancelled discount
// choice changing nothing, and a fund picker without Tarlo08a beside the
// program telling so and leaving the code.
TEST_F(TessarScripted, CardPickersTakeTheReferenceModuleAndTellAMissingCodeList) {
  qztest::WriteCodeBook(book_, true, qztest::Book2017(false));
  qztest::ScriptedRun r = Run("window FormMain\n"
                              "  select PanelMainQzColLiListBox #0\n"
                              "  click BitBtnEdit\n"
                              "  click BitBtnCancel\n"
                              "end\n"
                              "window FormMainCard\n"
                              "  print EditTessar\n"
                              "  click Button1\n"
                              "  print EditPro\n"
                              "  click Button2\n"
                              "  print EditRed\n"
                              "  click ButtonPF\n"
                              "  expect EditPF 01\n"
                              "  click BitBtnCancel\n"
                              "end\n"
                              "window FormQzBsBook\n"
                              "  select PanelMainQzColLiListBox #0\n"
                              "  click BitBtnChoose\n"
                              "end\n"
                              "window FormQzBsBook\n"
                              "  click BitBtnCancel\n"
                              "end\n"
                              "window FormQzMsg\n  print Label1\n  click CancelButton\nend\n",
                              "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "BuhUchSet -\nAlarm 1\n101\n1010\n\n" +
                       U("\rВыполнение невозможно!\rНеобходим модуль \"Tarlo08a.so\".\r\r"_cp
                         "Обратитесь к обслуживающему персоналу.\r\n"_cp) +
                       "Execute 0\nRetreat 1\n");
}

}  // namespace

namespace {

// The main program's path on a 2017 book without markers: Execute meets
// both conversions (the questions answered by the script), then the window;
// the header fields and both markers are there afterwards.
TEST_F(TessarScripted, ExecuteConvertsABookWithoutMarkers) {
  qztest::WriteCodeBook(
      book_, true,
      {qztest::Code("1", "101", S("Оклад"_cp), {P("НДФЛ"_cp, "13")}), qztest::Code("2", "82", S("НДФЛ"_cp))}, false);
  // 160314 "Выполнить"; 161227 announced; "82" "Да, НДФЛ"; what was set; the window
  qztest::ScriptedRun r = Run(
      "window FormQzMsg\n  click YesButton\nend\n" + U("window FormQzInfo\n  click Выполнить\nend\n"_cp) +
          "window FormQzMsg\n  click YesButton\nend\n" + U("window FormQzInfo\n  click Продолжить\nend\n"_cp) +
          "window FormMain\n  click BitBtnCancel\nend\n",
      "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Field("582", "НАЗ"_cp), S("НДФЛ 13% Фикс. аванс"_cp));
  EXPECT_EQ(Field("82", "Тип1"_cp), "1");
  EXPECT_EQ(Field("82", "НДФЛ"_cp), "13");
  const std::string folder = root_.path() + "/WinOrvel/Data/2017/";
  EXPECT_TRUE(std::filesystem::exists(folder + "Modify160314._OK"));
  EXPECT_TRUE(std::filesystem::exists(folder + "Modify161227._OK"));
}

}  // namespace
