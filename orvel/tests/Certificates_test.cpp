// The documents agree with each other over the fixture year: the alimony
// certificate's months of the one person holding the alimony code equal
// that code's month fields in the year's summary statement (read back by a
// word processor); the salary certificate's months equal the sums of the
// person's accrual lines, across the turn of the year and in 2015.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "library/base/QzSys.h"
#include "library/tests/print_readback.h"
#include "orvel/PrnVedDocs.h"
#include "orvel/SpravkaModel.h"
#include "orvel/WagModel.h"
#include "orvel/tests/year_files.h"
#include "platform/tests/temp_dir.h"

namespace {

// The code book's names; nothing else is asked without filters.
class TNamesVed : public TVedSource {
 public:
  std::string BudgetOfCode(const std::string&) override { return ""; }
  std::string CardKeyOf(const std::string&) override { return ""; }
  std::string ShortNameOf(const std::string&) override { return ""; }
  std::string CodeName(const std::string& code) override { return code == "601" ? S("Алименты"_cp) : ""; }
  std::string DepartmentName(const std::string&) override { return ""; }
  std::string DepartmentType(const std::string&) override { return ""; }
  std::string DepartmentOfCard(const std::string&) override { return ""; }
  std::string JobOf(const std::string&) override { return ""; }
  std::string DepartmentsDataset() override { return ""; }
};

class CertificatesAgree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qztest::YearWrite(Data()); }
  static std::string Data() { return dir_ / "Data/"; }
  // The person's sum of a month over codes starting 0..4, from the fixture's rule.
  static long double Accrued(std::size_t person, int year, int month) {
    long double sum = 0;
    for (const auto& [code, s] : qztest::YearLinesOf(person, year, month))
      if (code[0] <= '4') sum += TextToNum(s);
    return sum;
  }
  static long double Alimony(std::size_t person, int year, int month) {
    for (const auto& [code, s] : qztest::YearLinesOf(person, year, month))
      if (code == qztest::kYearAlimonyCode) return TextToNum(s);
    return 0;
  }
  static inline qztest::TempDir dir_;
};

TEST_F(CertificatesAgree, AlimonyMonthsAreTheAnnualStatementsFields) {
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  const std::size_t holder = 2;
  const std::string key = qztest::YearPeople()[holder].Key;
  const TSpravkaSums sums = SpravkaSums(Data(), key, qztest::kYearAlimonyCode, "01.01.2019", "31.12.2019");
  ASSERT_EQ(sums.Rows.size(), 12u);

  TVedOptions o;
  o.Year = "2019";
  o.Month = "12";
  std::vector<std::vector<TVedTotalsLine>> months;
  for (int m = 1; m <= 12; ++m) months.push_back(VedTotalsRead(qztest::YearTotalsFile(Data(), 2019, m)));
  TNamesVed names;
  const std::string path = dir_ / "annual.rtf";
  std::ofstream(path, std::ios::binary) << PrintAnnualSummary(o, months, names);
  // the code's rows of both tables: name, row number, then amount and running total a month
  std::vector<long double> statement;
  for (const std::string& row : qztest::TableRows(qztest::FlatOdf(dir_, soffice, path))) {
    if (!row.starts_with("601-")) continue;
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
    for (std::size_t i = 2; i < cells.size(); i += 2) statement.push_back(TextToNum(cells[i]));
  }
  ASSERT_EQ(statement.size(), 12u);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(NumToText(2, TextToNum(sums.Rows[m - 1].Sum)), NumToText(2, statement[m - 1]));
    EXPECT_EQ(NumToText(2, statement[m - 1]), NumToText(2, Alimony(holder, 2019, m)));
  }
  // nobody else holds the code; across the turn of the year the months follow
  EXPECT_EQ(SpravkaSums(Data(), "K1", "601", "01.01.2019", "31.12.2019").Total, "0.00");
  const TSpravkaSums turn = SpravkaSums(Data(), key, "601", "01.11.2018", "28.02.2019");
  ASSERT_EQ(turn.Rows.size(), 4u);
  EXPECT_EQ(turn.Rows[0].Year, "2018");
  EXPECT_EQ(turn.Rows[0].Sum, NumToText(2, Alimony(holder, 2018, 11)));
  EXPECT_EQ(turn.Rows[3].Sum, NumToText(2, Alimony(holder, 2019, 2)));
}

TEST_F(CertificatesAgree, SalaryMonthsAreThePersonsAccrualLines) {
  struct Case {
    std::size_t person;
    const char *kol, *year, *ms;
    std::vector<std::pair<int, int>> months;
  } cases[] = {
      {2, "12", "2019", "12", {}},
      {4, "4", "2019", "2", {{2019, 2}, {2019, 1}, {2018, 12}, {2018, 11}}},
      {0, "1", "2015", "3", {{2015, 3}}},
  };
  cases[0].months.clear();
  for (int m = 12; m >= 1; --m) cases[0].months.emplace_back(2019, m);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms + std::string(".") + c.year);
    TWagModel w;
    w.Tn = qztest::YearPeople()[c.person].Number;
    w.Kol = c.kol, w.Year = c.year, w.Ms = c.ms;
    w.Fill(Data(), dir_ / "WinOrvel/");
    long double total = 0;
    for (std::size_t k = 0; k < c.months.size(); ++k) {
      const auto [year, month] = c.months[k];
      EXPECT_EQ(w.Rows[k].Amount, NumToText(2, Accrued(c.person, year, month))) << year << "/" << month;
      total += Accrued(c.person, year, month);
    }
    EXPECT_FALSE(w.Rows[c.months.size() % 12].Enabled && c.months.size() < 12);
    EXPECT_EQ(w.Sr, NumToText(2, total / c.months.size()));
  }
}

}  // namespace
