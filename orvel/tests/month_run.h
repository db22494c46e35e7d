#pragma once
// One month of payroll end to end in the installed program, each run of
// Orvel answered by the scripts of orvel/tests/month/: the first run for
// 2019, the cards of two people in two departments (permanent salary, a
// standard deduction, a previous employer's income), January calculated for
// everybody and its pay slips printed from the menu, the month changed by
// the calendar, two funding budgets set up for February, February
// calculated (its tax split between the budgets) and printed. The
// hand-computed amounts are in month/table.txt. Tests of the programs that
// read these months (the reports) start from the same tree.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "library/records/QzBase.h"
#include "library/tests/installed_tree.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace orvelmonth {

namespace fs = std::filesystem;

inline std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

inline std::string Fixture(const std::string& name) {
  return qztest::ReadAll(std::string(QZ_SOURCE_DIR) + "/orvel/tests/month/" + name);
}

class OrvelMonthTree : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qztest::InstallTreeInto(scripts, tree.path()));
    qztest::Recorder(tools, "xdg-open");
  }
  std::string Data() const { return tree / "WinOrvel/Data/"; }
  // Orvel (or another program of the tree) under the script driver, the
  // recording opener first on the PATH.
  qztest::ProgramRun Run(const std::string& script, const std::string& program = "WinOrvel/Orvel",
                         const std::vector<std::string>& args = {"/2L:10"}) {
    scripts.Write("answers.txt", Fixture(script));
    const char* path = std::getenv("PATH");
    return qztest::RunProgram(scripts, tree / program, args,
                              {"QZ_UI_SCRIPT=" + (scripts / "answers.txt"),
                               "PATH=" + tools.path() + ":" + (path ? path : "")});
  }
  // A second department beside the installed one; the calculation type
  // and the codes are the installed tree's own (type 1 "Оклад" from the
  // parameter ОКЛ, the salary 101, the tax 82 at 13 %).
  void Departments() {
    qztest::WriteDepartments(Data() + "2019/Parvis01.QzB",
                             {{"1", S("Основное подразделение"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
  }
  // Two budgets for February: the first pays the salary 101, the second the
  // bonus 102; each takes its share of the tax 82 under its own code, 821
  // and 822. The user keys those two into the code book first, as income
  // tax of the budgets at 13 % beside the book's 82, so that the income-tax
  // data sets count what the budgets withhold.
  void Budgets() {
    {
      TQzBase book;
      book.Assign(Data() + "2019/Tessar.QzB");
      ASSERT_TRUE(book.BaseOpen());
      for (const auto& [key, code, name] : {std::array<std::string, 3>{"18", "821", S("НДФЛ федеральный"_cp)},
                                            std::array<std::string, 3>{"19", "822", S("НДФЛ областной"_cp)}})
        qztest::AppendRecord(
            book, qztest::Code(key, code, name,
                               {qztest::P("НДФЛ"_cp, "13"), qztest::P("Тип"_cp, "1"), qztest::P("Тип1"_cp, "2")}));
      ASSERT_TRUE(book.BaseClose());
    }
    qztest::WriteBudgets(Data() + "2019/Yolan02.QzB",
                         {qztest::Budget("1", S("Федеральный"_cp), {{"101", S("Оклад"_cp)}},
                                         {{"82", S("НДФЛ 13%"_cp), "821", S("НДФЛ федеральный"_cp), ""}}),
                          qztest::Budget("2", S("Областной"_cp), {{"102", S("Премия"_cp)}},
                                         {{"82", S("НДФЛ 13%"_cp), "822", S("НДФЛ областной"_cp), ""}})});
  }
  // The first run, the cards, and January calculated and printed as above.
  void January() {
    auto r = Run("first-run.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, U("Январь 2019"_cp) + "\n");
    Departments();
    r = Run("personnel.txt", "Bestor/Bestor", {"2019"});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    r = Run("cards.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;

    r = Run("calculate-and-print.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(r.out, U("Январь 2019\n\rРасчет произведен.\r\n"_cp));
  }
  // January and February run through as above; after each month's
  // calculation `calculated` looks at it (its number, "01" or "02").
  void JanuaryAndFebruary(const std::function<void(const std::string& month)>& calculated) {
    ASSERT_NO_FATAL_FAILURE(January());
    calculated("01");

    auto r = Run("february.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, U("Февраль 2019"_cp) + "\n");
    Budgets();

    r = Run("calculate-and-print.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(r.out, U("Февраль 2019\n\rРасчет произведен.\r\n"_cp));
    calculated("02");
  }

  qztest::TempDir tree, scripts, tools;
};

}  // namespace orvelmonth
