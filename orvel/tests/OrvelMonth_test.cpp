// One month of payroll end to end in the installed program, each run of
// Orvel answered by the scripts of tests/month/: the first run for 2019, the
// cards of two people in two departments (permanent salary, a standard
// deduction, a previous employer's income), January calculated for
// everybody and its pay slips printed from the menu, the month changed by
// the calendar, two funding budgets set up for February, February
// calculated (its tax split between the budgets) and printed. The totals
// files read back through the library and the slips' amounts match the
// hand-computed table. February's statement by departments and its list
// for the pay slips are printed from the menu and agree with the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "library/base/QzSys.h"
#include "library/tests/installed_tree.h"
#include "library/tests/print_readback.h"
#include "modules/Parvis08a/tests/parvis_files.h"
#include "modules/Yolan08a/tests/yolan_files.h"
#include "orvel/PrnKor.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using qztest::S;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

std::string Fixture(const std::string& name) {
  return qztest::ReadAll(std::string(QZ_SOURCE_DIR) + "/orvel/tests/month/" + name);
}

// The hand-computed lines of a month of one kind: the totals as Totals
// gives them, or ("paid") the amounts "К выдаче:" by number.
std::vector<std::string> Expected(const std::string& month, bool paid = false) {
  std::vector<std::string> out;
  std::istringstream in(Fixture("table.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string m, rest;
    fields >> m >> std::ws;
    std::getline(fields, rest);
    if (m != month || rest.starts_with("paid ") != paid) continue;
    out.push_back(paid ? rest.substr(5) : rest);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class OrvelMonth : public ::testing::Test {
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
  // The month's totals lines read through the library, sorted: "number code
  // sum", a deduction's line with "-" for its code and the deduction's code
  // and sum after.
  std::vector<std::string> Totals(const std::string& month) const {
    std::vector<std::string> out;
    for (const TSlipRecord& r : SlipRecordsRead(Data() + "2019/Soval" + month + ".QzB")) {
      const std::string code = StrTrim(r.Nach), deduction = StrTrim(r.Kvych);
      out.push_back(StrTrim(r.Tnm) + " " + (code.empty() ? "-" : code) + " " + NumToText2(TextToNum(r.Sum)) +
                    (deduction.empty() ? "" : " " + deduction + " " + NumToText2(TextToNum(r.Svych))));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // A second department beside the installed one; the calculation type
  // and the codes are the installed tree's own (type 1 "Оклад" from the
  // parameter ОКЛ, the salary 101, the tax 82 at 13 %).
  void Departments() {
    qztest::WriteDepartments(Data() + "2019/Parvis01.QzB", {{"1", S("Основное подразделение"_cp), "", "", ""},
                                                            {"2", S("Склад"_cp), "", "", ""}});
  }
  // Two budgets for February: the first pays the salary 101, the second the
  // bonus 102; each takes its share of the tax 82 under its own code, 821
  // and 822.
  void Budgets() {
    qztest::WriteBudgets(Data() + "2019/Yolan02.QzB",
                         {qztest::Budget("1", S("Федеральный"_cp), {{"101", S("Оклад"_cp)}},
                                         {{"82", S("НДФЛ 13%"_cp), "821", S("НДФЛ федеральный"_cp), ""}}),
                          qztest::Budget("2", S("Областной"_cp), {{"102", S("Премия"_cp)}},
                                         {{"82", S("НДФЛ 13%"_cp), "822", S("НДФЛ областной"_cp), ""}})});
  }
  // The amounts of the last slips printed, with "К выдаче:" of each person.
  void SlipsShow(const std::string& month) {
    SCOPED_TRACE(month);
    EXPECT_EQ(qztest::Seen(tools), Data() + "Kore.rtf\n");
    fs::remove(tools / "seen.txt");
    const std::string slips = qztest::ReadAll(Data() + "Kore.rtf");
    for (const std::string& line : Expected(month))  // every amount of the totals
      EXPECT_NE(slips.find(line.substr(line.rfind(' ') + 1)), std::string::npos) << line;
    // the bold cell after each "К выдаче:", two copies a person in number order
    std::vector<std::string> paid, wanted;
    const std::string label = S("К выдаче:"_cp) + "}\\cell", bold = "{\\b ";
    for (std::size_t at = slips.find(label); at != std::string::npos; at = slips.find(label, at + 1)) {
      const std::size_t from = slips.find(bold, at + label.size()) + bold.size();
      paid.push_back(slips.substr(from, slips.find('}', from) - from));
    }
    for (const std::string& line : Expected(month, true)) {
      const std::string amount = line.substr(line.find(' ') + 1);
      wanted.insert(wanted.end(), {amount, amount});
    }
    EXPECT_EQ(paid, wanted);
  }

  // The documents dialog's print of the month, as the recorder saw it opened.
  std::string Documents(const std::string& script) {
    fs::remove(tools / "seen.txt");
    const auto r = Run(script);
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::string document = tree / "WinOrvel/Rtf/UlmarNU.rtf";
    EXPECT_EQ(qztest::Seen(tools), document + "\n");
    return document;
  }
  // The statement's totals row against the table: each code's sum, the
  // accrued and deducted sums and the pay, by the heading above.
  void StatementAgrees(const std::string& month, const std::vector<std::string>& rows) {
    std::map<std::string, long double> want;
    long double accrued = 0, deducted = 0;
    for (const std::string& line : Expected(month)) {
      std::istringstream fields(line);
      std::string number, code, sum;
      fields >> number >> code >> sum;
      if (code == "-" || code[0] == '5') continue;
      want[code] += TextToNum(sum);
      (code[0] < '5' ? accrued : deducted) += TextToNum(sum);
    }
    want[U("Начислено"_cp)] = accrued;
    want[U("Удержано"_cp)] = deducted;
    want[U("На руки"_cp)] = accrued - deducted;
    std::map<std::string, long double> got;
    std::vector<std::string> heading;
    for (const std::string& row : rows) {
      std::vector<std::string> cells;
      std::istringstream in(row);
      for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
      if (row.starts_with("N ")) heading = cells;
      if (!row.starts_with(U("Итого:"_cp))) continue;
      for (std::size_t i = 1; i < cells.size() && i + 1 < heading.size(); ++i)
        if (!cells[i].empty()) got[heading[i + 1].substr(0, heading[i + 1].find(" - "))] = TextToNum(cells[i]);
    }
    EXPECT_EQ(got, want);
  }

  qztest::TempDir tree, scripts, tools;
};

TEST_F(OrvelMonth, JanuaryAndFebruaryCalculatedAndPrinted) {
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
  EXPECT_EQ(Totals("01"), Expected("01"));
  SlipsShow("01");

  r = Run("february.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, U("Февраль 2019"_cp) + "\n");
  Budgets();

  r = Run("calculate-and-print.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, U("Февраль 2019\n\rРасчет произведен.\r\n"_cp));
  EXPECT_EQ(Totals("02"), Expected("02"));
  SlipsShow("02");

  // the statement by departments, then the list for the slips in its place
  const std::string soffice = qztest::FindSoffice();
  const std::string statement = Documents("statement.txt");
  const std::string rtf = qztest::ReadAll(statement);
  EXPECT_NE(rtf.find(S("ВЕДОМОСТЬ НАЧИСЛЕНИЙ И УДЕРЖАНИЙ"_cp)), std::string::npos);
  if (!soffice.empty()) StatementAgrees("02", qztest::TableRows(qztest::FlatOdf(scripts, soffice, statement)));
  const std::string slips = qztest::ReadAll(Documents("slip-issue.txt"));
  EXPECT_EQ(slips.find(S("ВЕДОМОСТЬ НАЧИСЛЕНИЙ И УДЕРЖАНИЙ"_cp)), std::string::npos);
  for (std::string_view name : {"ИВАНОВ"_cp, "ПЕТРОВ"_cp}) EXPECT_NE(slips.find(S(name)), std::string::npos);
}

}  // namespace
