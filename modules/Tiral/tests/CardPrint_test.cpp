// The print commands' data of one card over small card bases and 2017's
// rate tables: the caps by the year's limits, the benefits row's texts,
// the exempt amounts by legal ground, the months after the working month,
// a card that cannot be read; the sums over cards; the quarter; and the
// department and group tests over month files written by their owners'
// record classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tiral/CardPrint.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/tests/fund_cards.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/parvis_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using tiral::PrintCell;
using tiral::TExemptRow;

using tiraltest::Rates2017;

class CardPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    clone_.PathSystem = dir_ / "System/";
    std::filesystem::create_directories(clone_.PathSystem);
    Rates2017(clone_.PathSystem);
    in_.Year = "2017";
    in_.Month = 12;
    in_.LimitPF = "876000";
    in_.LimitFSS = "755000";
  }
  // A card of tariff "01": payments by month (January first), rows by group.
  void Card(const std::vector<std::string>& pay, const tiraltest::TGroupRows& rows = {},
            const std::string& tariff = "01") {
    tiraltest::CardFill(card_, tariff, pay, rows);
  }
  static TExemptRow Row(const std::string& code, const std::vector<std::string>& months) {
    return tiraltest::ExemptRow(code, months);
  }
  bool Gather(bool readable = true) {
    return tiral::GatherCardPrint(clone_, in_, readable ? &card_ : nullptr, matrix_, exempt_, tariff_);
  }
  const std::string& At(int row, int month) const { return matrix_[PrintCell(row, month)]; }

  qztest::TempDir dir_;
  tiral::TTiralItem clone_;
  tiral::TGatherInput in_;
  TQzBFieldList card_;
  tiral::CardPrintMatrix matrix_;
  tiral::CardExemptMatrix exempt_;
  std::string tariff_ = "kept";
};

// The pension limit crossed in a month moves the excess to rows 10 and 11;
// in the month after, the whole month's base goes there.
TEST_F(CardPrint, ThePensionCapByTheYearsLimit) {
  in_.Month = 3;
  Card({"850000.00", "50000.00", "40000.00"});
  ASSERT_TRUE(Gather());
  EXPECT_EQ(tariff_, "01");
  struct {
    int month, row;
    const char* value;
  } cases[] = {
      {1, 12, "850000.00"},
      {1, 13, "850000.00"},
      {1, 10, "0.00"},
      {1, 11, "0.00"},
      {2, 12, "26000.00"},
      {2, 13, "876000.00"},
      {2, 10, "24000.00"},
      {2, 11, "24000.00"},
      {3, 10, "40000.00"},
      {3, 11, "64000.00"},
      {3, 12, "0.00"},
      {3, 13, "876000.00"},
      // the contributions come from the uncapped cumulative bases
      {2, 19, "195120.00"},
      {2, 18, "8120.00"},
      {1, 19, "187000.00"},
      {3, 18, "4000.00"},
      // the social base is capped at 755000 from the first month
      {1, 16, "755000.00"},
      {1, 17, "755000.00"},
      {2, 16, "0.00"},
      {2, 17, "755000.00"},
      {1, 29, "21895.00"},
      {2, 28, "0.00"},
      {1, 25, "43350.00"},
      {1, 1, "850000.00"},
      {3, 1, "940000.00"},
      {3, 0, "40000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.row, c.month), c.value) << "row " << c.row << " month " << c.month;
}

TEST_F(CardPrint, TheLimitOfA2016Card) {
  in_.Year = "2016";
  in_.Month = 1;
  in_.LimitPF = "796000";
  in_.LimitFSS = "718000";
  Card({"800000.00"});
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(13, 1), "796000.00");
  EXPECT_EQ(At(12, 1), "796000.00");
  EXPECT_EQ(At(10, 1), "4000.00");
  EXPECT_EQ(At(11, 1), "4000.00");
  EXPECT_EQ(At(17, 1), "718000.00");
  // no 2016 rates staged: every contribution "0", the funded part too
  EXPECT_EQ(At(19, 1), "0");
  EXPECT_EQ(At(21, 1), "0");
}

// The benefits row of "9.1.01.1": one amount where the funds agree, each
// fund's where they do not.
TEST_F(CardPrint, TheBenefitsRowsTexts) {
  in_.Month = 1;
  struct {
    const char* medical;
    const char* social;
    std::string text;
  } cases[] = {
      {"1000.00", nullptr, "1000.00" + S(" ФСС=0.00"_cp)},
      {"500.00", nullptr, S("ПФРФ=1000.00 ФОМС=500.00 ФСС=0.00"_cp)},
      {"1000.00", "1000.00", "1000.00"},
      {nullptr, "1000.00", S("ПФРФ=1000.00 ФОМС=0.00"_cp)},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<tiral::TCardGroup, TExemptRow>> rows = {{tiral::kGroupPfrf, Row(" 9.1.01.1 ", {"1000.00"})}};
    if (c.medical) rows.push_back({tiral::kGroupFo, Row("9.1.01.1", {c.medical})});
    if (c.social) rows.push_back({tiral::kGroupFss, Row("9.1.01.1", {c.social})});
    Card({"5000.00"}, rows);
    ASSERT_TRUE(Gather());
    EXPECT_EQ(At(30, 1), c.text);
    EXPECT_EQ(At(31, 1), "1000.00");
    // counted once in the base, in the ground of "9.1"
    EXPECT_EQ(At(4, 1), "1000.00");
    EXPECT_EQ(At(12, 1), "4000.00");
  }
}

TEST_F(CardPrint, ExemptAmountsByLegalGround) {
  in_.Month = 2;
  Card({"10000.00", "10000.00"}, {{tiral::kGroupPfrf, Row("8.7", {"100.00", "10.00"})},
                                  {tiral::kGroupPfrf, Row("9.3.1.2", {"200.00"})},
                                  {tiral::kGroupPfrf, Row("9.2", {"300.00"})},
                                  {tiral::kGroupPfrf, Row("01", {"5.00"})},
                                  {tiral::kGroupPfrf, Row("9.3.2", {"400.00"})},
                                  {tiral::kGroupFo, Row("8.7", {"50.00"})},
                                  {tiral::kGroupFss, Row("9.3.2", {"70.00", "7.00"})},
                                  {tiral::kGroupTo, Row("8.7", {"999.00"})},
                                  {tiral::kGroupTr, Row("8.7", {"999.00"})}});
  ASSERT_TRUE(Gather());
  struct {
    int row, month;
    const char* value;
  } cases[] = {
      {2, 1, "100.00"},
      {3, 2, "110.00"},
      {6, 1, "200.00"},
      {7, 2, "200.00"},
      {4, 1, "305.00"},
      {5, 1, "305.00"},
      // a social "9.3.2" in rows 8 and 9; a pension one lowers the base but has no row
      {8, 1, "70.00"},
      {9, 2, "77.00"},
      {12, 1, "8995.00"},
      {13, 2, "18985.00"},  // 10000 - (100 + 305 + 200 + 400); then - 10
      {14, 1, "9950.00"},
      {15, 2, "19950.00"},  // the territorial row is not read
      {16, 1, "9930.00"},
      {17, 2, "19923.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.row, c.month), c.value) << "row " << c.row << " month " << c.month;
  EXPECT_EQ(exempt_[PrintCell(tiral::kExemptPension + tiral::kGround932, 1)], "400.00");
  EXPECT_EQ(exempt_[PrintCell(tiral::kExemptSocial + tiral::kGround932, 2)], "7.00");
  EXPECT_EQ(exempt_[PrintCell(10, 1)], "0.00");
}

TEST_F(CardPrint, NothingAfterTheWorkingMonth) {
  in_.Month = 3;
  Card({"100.00", "100.00", "100.00", "100.00", "100.00"});
  ASSERT_TRUE(Gather());
  for (int row = 0; row < tiral::kPrintRows; ++row)
    for (int m = 4; m <= 12; ++m) EXPECT_EQ(At(row, m), "0.00") << "row " << row << " month " << m;
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(At(20, m), "0");
    EXPECT_EQ(At(21, m), "");
    EXPECT_EQ(At(22, m), "0.00");
    EXPECT_EQ(At(26, m), "0.00");
  }
  EXPECT_EQ(At(1, 3), "300.00");
  EXPECT_EQ(At(19, 3), "66.00");
}

TEST_F(CardPrint, AnUnreadableCardOrNoMonth) {
  EXPECT_FALSE(Gather(false));
  EXPECT_EQ(tariff_, "kept");
  for (const std::string& cell : matrix_) ASSERT_EQ(cell, "0.00");
  for (const std::string& cell : exempt_) ASSERT_EQ(cell, "0.00");
  // no month: the tariff is taken, every cell stays "0.00"
  in_.Month = 0;
  Card({"100.00"}, {}, "03");
  EXPECT_TRUE(Gather());
  EXPECT_EQ(tariff_, "03");
  for (const std::string& cell : matrix_) ASSERT_EQ(cell, "0.00");
}

// The summed cells: a comparison text that begins with an amount adds that
// amount, one that does not adds nothing; either way two decimals.
TEST(CardPrintSums, CellsAddWhatTheyCanRead) {
  struct {
    const char* sum;
    std::string cell;
    const char* total;
  } cases[] = {
      {"", "0.00", "0.00"},
      {"10.00", "2.50", "12.50"},
      {"", "", "0"},
      {"", "0", "0"},
      {"10.00", "1000.00" + S(" ФСС=0.00"_cp), "1010.00"},
      {"10.00", S("ПФРФ=1000.00 ФОМС=500.00"_cp), "10.00"},
      {"", S("ПФРФ=1000.00 ФОМС=500.00 ФСС=0.00"_cp), "0.00"},
      {"", "-5.00 X", "-5.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(tiral::CellSumAdd(c.sum, c.cell), c.total) << c.sum << " + " << c.cell;
  tiral::CardPrintMatrix sum, card;
  sum.fill("");
  card.fill("1.00");
  card[PrintCell(30, 1)] = "1000.00" + S(" ФСС=0.00"_cp);
  tiral::MatrixSumAdd(sum, card);
  tiral::MatrixSumAdd(sum, card);
  EXPECT_EQ(sum[PrintCell(0, 1)], "2.00");
  EXPECT_EQ(sum[PrintCell(30, 1)], "2000.00");
}

TEST(CardPrintSums, TheQuarterOfTheWorkingMonth) {
  using Q = std::array<std::int32_t, 3>;
  EXPECT_EQ(tiral::QuarterMonths(4), (Q{4, 0, 0}));
  EXPECT_EQ(tiral::QuarterMonths(5), (Q{4, 5, 0}));
  EXPECT_EQ(tiral::QuarterMonths(6), (Q{4, 5, 6}));
  EXPECT_EQ(tiral::QuarterMonths(1), (Q{1, 0, 0}));
  EXPECT_EQ(tiral::QuarterMonths(12), (Q{10, 11, 12}));
}

// ---- The month's payroll files ----

class PayrollMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = plat::Utf8ToCp1251(dir_ / "Data/");
    std::filesystem::create_directories(dir_ / "Data/2017");
  }
  // Payroll cards of March 2017: key, tab number, department.
  void Cards(const std::vector<std::vector<std::string>>& cards) {
    std::vector<qztest::Fields> out;
    for (const auto& c : cards)
      out.push_back({{S("К"_cp), c[0]}, {S(karsen::kTabNumber), c[1]}, {S(karsen::kOtdel), c[2]}});
    qztest::KarsenBuild build;
    qztest::MakeCards(data_ + "2017/Karsen03.QzB", karsen::TCardFields::Newer, out);
  }
  // Departments of March 2017: key, name, group.
  void Departments(const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteDepartments(data_ + "2017/Parvis03.QzB", rows);
  }
  tiral::TPayrollMonth Month() const { return tiral::TPayrollMonth(data_, "2017", 3); }

  qztest::TempDir dir_;
  std::string data_;
};

TEST_F(PayrollMonth, TheFirstCardOfATabNumberDecides) {
  Cards({{"1", "15", "3"}, {"2", "015", "4"}, {"3", " 7 ", " 4 "}, {"4", "", "5"}, {"5", "8", ""}});
  Departments({{"3", S("Цех"_cp), S("А"_cp)}, {"4", S("Склад"_cp), S("Б"_cp)}, {"5", S("Гараж"_cp), S("А"_cp)}});
  const tiral::TPayrollMonth m = Month();
  struct {
    const char* tab;
    const char* department;
    bool in;
  } cases[] = {
      {"15", "3", true},
      {"15", "4", false},
      {" 15", "3", true},
      {"7", "4", true},
      {"16", "3", false},
      {"0", "5", false},
      // a person the personnel module does not know belongs nowhere
      {"", "5", false},
      {" ", "5", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m.IsPersonInDepartment(c.tab, c.department), c.in) << "'" << c.tab << "' in " << c.department;
  EXPECT_TRUE(m.IsPersonInGroup("15", S("А"_cp)));
  EXPECT_FALSE(m.IsPersonInGroup("15", S("Б"_cp)));
  EXPECT_TRUE(m.IsPersonInGroup("7", S("Б"_cp)));
  EXPECT_FALSE(m.IsPersonInGroup("", S("А"_cp)));
  EXPECT_FALSE(m.IsPersonInGroup("8", ""));
}

TEST_F(PayrollMonth, NamesOfAGroupJoined) {
  Cards({{"1", "15", "3"}});
  Departments({{"3", S(" Цех "_cp), S("А"_cp)}, {"4", S("Склад"_cp), S("Б"_cp)}, {"5", S("Гараж"_cp), S(" А"_cp)}});
  std::string names = "kept";
  ASSERT_TRUE(Month().DepartmentNamesOfGroup(S("А"_cp), names));
  EXPECT_EQ(names, S("Цех, Гараж"_cp));
  ASSERT_TRUE(Month().DepartmentNamesOfGroup(S("В"_cp), names));
  EXPECT_EQ(names, "");
}

TEST_F(PayrollMonth, MissingFilesGiveFalse) {
  // no files at all
  std::string names = "kept";
  EXPECT_FALSE(Month().IsPersonInDepartment("15", "3"));
  EXPECT_FALSE(Month().IsPersonInGroup("15", S("А"_cp)));
  EXPECT_FALSE(Month().DepartmentNamesOfGroup(S("А"_cp), names));
  EXPECT_EQ(names, "kept");
  // the cards without the departments: a department, but no group
  Cards({{"1", "15", "3"}});
  EXPECT_TRUE(Month().IsPersonInDepartment("15", "3"));
  EXPECT_FALSE(Month().IsPersonInGroup("15", S("А"_cp)));
  // a department without its record
  Departments({{"4", S("Склад"_cp), S("А"_cp)}});
  EXPECT_FALSE(Month().IsPersonInGroup("15", S("А"_cp)));
}

}  // namespace

namespace {

// While a print runs the rate tables' rows are kept: a table is looked at
// again once per person, a removed one holds no row and one made again is
// read anew; outside a print every look-up reads its file.
TEST_F(CardPrint, RateTablesKeptWhileAPrintRuns) {
  const std::string pension = clone_.PathSystem + "TaxPFRF.QzB";
  auto rate = [&] {
    std::string r = "none", fixed, lower;
    tiral::FindRate(clone_, "1000", "TaxPFRF", "20170101", "01", r, fixed, lower);
    return r;
  };
  {
    const tiral::TRateTablesKept kept;
    EXPECT_EQ(rate(), "22");
    std::filesystem::remove(pension);
    EXPECT_EQ(rate(), "22");  // the rows kept until the next look
    tiral::TRateTablesKept::LookAgain();
    EXPECT_EQ(rate(), "none");
    qztest::WriteRates(pension, {{"1", "2017", "2017", "876000", "0", "26", "0", "01"}});
    tiral::TRateTablesKept::LookAgain();
    EXPECT_EQ(rate(), "26");
  }
  qztest::WriteRates(pension, {{"1", "2017", "2017", "876000", "0", "30", "0", "01"}});
  EXPECT_EQ(rate(), "30");
}

}  // namespace
