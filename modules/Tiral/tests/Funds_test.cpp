// The fund figures of a card over staged tariff and rate tables: January,
// a progressive scale, exempt amounts above the payments, the disabled and
// the foreign person's accident figures, a tariff without row, a year of
// months at 2017's rates, the 2016 date and the accident table's matrix.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Funds.h"
#include "modules/Tiral/tests/fund_cards.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using tiral::TCardFunds;
using tiral::TExemptRow;
using tiral::TFundYear;

using tiraltest::Rates2017;

// Each test works through the same shared state in one order: write the rate and tariff tables
// under PathSystem, adjust year_, fill card_, then call Run, which reads all three. googletest
// builds a new fixture object per test, so changes to year_ or card_ don't reach the next test,
// though they do carry over between cases looped inside one test.
class Funds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash has to stay: the tests append file names straight to PathSystem, as in
    // PathSystem + "TaxPFRF.QzB".
    clone_.PathSystem = dir_ / "System/";
    std::filesystem::create_directories(clone_.PathSystem);
    // Defaults are January 2017 and a person of citizenship 643, who is charged RateAccident;
    // another or an empty citizenship is charged ForeignRateAccident. The rates are percentages
    // held as text, so "0.2" on 100000.00 gives 200.00.
    year_.Year = "2017";
    year_.Month = 1;
    year_.Citizenship = "643";
    year_.RateAccident = "0.2";
    year_.ForeignRateAccident = "0.5";
    year_.DisabledAccidentPercent = "60";
  }
  // A card: tariff, payments by month (January first), rows by group.
  void Card(const std::string& tariff, const std::vector<std::string>& pay, const tiraltest::TGroupRows& rows = {}) {
    tiraltest::CardFill(card_, tariff, pay, rows);
  }
  static TExemptRow Row(const std::string& code, const std::vector<std::string>& months) {
    return tiraltest::ExemptRow(code, months);
  }
  // The two callbacks turn an exemption code into its shown name. They use different prefixes so
  // that a test can tell which one named a row: pension code 02 becomes F02, accident code 07
  // becomes T07.
  TCardFunds Run() {
    return tiral::CardFunds(
        clone_, year_, &card_, [](std::string_view c) { return "F" + std::string(c); },
        [](std::string_view c) { return "T" + std::string(c); });
  }

  qztest::TempDir dir_;
  tiral::TTiralItem clone_;
  TFundYear year_;
  TQzBFieldList card_;
};

// In the first month the year so far is that month alone, so each yearly figure must equal its
// monthly one.
TEST_F(Funds, JanuaryMonthEqualsYear) {
  Rates2017(clone_.PathSystem);
  Card("01", {"100000.00"});
  const TCardFunds f = Run();
  EXPECT_EQ(f.PensionCode, "01");
  // Contributions of 100000.00 at the four rates: 22% is 22000.00, 5.1% is 5100.00, 2.9% is
  // 2900.00 and the accident rate of 0.2% is 200.00.
  struct {
    tiral::TFund fund;
    const char* contribution;
  } cases[] = {{tiral::kFundPension, "22000.00"},
               {tiral::kFundFoms, "5100.00"},
               {tiral::kFundFss, "2900.00"},
               {tiral::kFundTravm, "200.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fund);
    // The fund's enum value is also its index in Tabs, so the order of the enum and of the tabs
    // must stay the same.
    const tiral::TFundTab& t = f.Tabs[std::size_t(c.fund)];
    EXPECT_EQ(t.YearPay, "100000.00");
    EXPECT_EQ(t.MonthPay, "100000.00");
    EXPECT_EQ(t.YearExempt, "0.00");
    EXPECT_EQ(t.MonthExempt, "0.00");
    EXPECT_EQ(t.YearBase, "100000.00");
    EXPECT_EQ(t.MonthBase, "100000.00");
    EXPECT_EQ(t.YearContrib, c.contribution);
    EXPECT_EQ(t.MonthContrib, c.contribution);
  }
  EXPECT_EQ(f.Labels.StavS, S("Стр.=22%"_cp));
  EXPECT_EQ(f.Labels.StavN, S("Нак.=0%"_cp));
  EXPECT_EQ(f.Labels.MonthS, S("Стр.часть=22%"_cp));
  EXPECT_EQ(f.Labels.StavFoms, "5.1%");
  EXPECT_EQ(f.Labels.StavFss, "2.9%");
  EXPECT_EQ(f.Labels.StavTr, "0.2%");
}

TEST_F(Funds, AProgressiveScaleTakesTheFirstFittingRow) {
  // Row 1 covers bases up to 100 at 22%. Row 2 has 0 as its upper limit, meaning none, and charges
  // a fixed 22 plus 10% of what exceeds 100.
  qztest::WriteRates(clone_.PathSystem + "TaxPFRF.QzB", {{"1", "2017", "2017", "100", "0", "22", "0", "01"},
                                                         {"2", "2017", "2017", "0", "100", "10", "22", "01"}});
  tiral::TRateLabels labels;
  // 150 is over the first row's limit, so the second applies: 22 + 10% of 50 = 27.00.
  EXPECT_EQ(tiral::PFRF_S_N(clone_, "2017", "150", "01", labels), "27.00");
  EXPECT_EQ(labels.StavS, S("Стр.=10%"_cp));
  EXPECT_EQ(tiral::PFRF_S_N(clone_, "2017", "100", "01", labels), "22.00");
  // At exactly 100 both rows would give 22.00, so only the label proves that the limit is
  // inclusive and the first row was chosen.
  EXPECT_EQ(labels.StavS, S("Стр.=22%"_cp));
  // a year of other rates finds nothing
  EXPECT_EQ(tiral::PFRF_S_N(clone_, "2018", "100", "01", labels), "0");
  // The labels object is reused from the calls above, so this also shows that a failed look-up
  // overwrites the earlier 22% text instead of leaving it standing.
  EXPECT_EQ(labels.StavS, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(labels.StavN, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(labels.MonthS, S("Стр.часть"_cp));
}

// Exemptions are summed per fund over the months up to year_.Month and taken from the payments.
// The base may go negative and is shown so, but the contribution stops at zero.
TEST_F(Funds, ExemptRowsListedAndAboveThePaymentsGiveNoContribution) {
  Rates2017(clone_.PathSystem);
  year_.Month = 3;
  Card("01", {"1000", "1000", "1000"},
       {{tiral::kGroupPfrf, Row("02", {"500", "", "2500.004"})},
        {tiral::kGroupPfrf, Row("01", {"", "1600", "300"})},
        {tiral::kGroupTr, Row("07", {"10", "10", "10"})}});
  const TCardFunds f = Run();
  const tiral::TFundTab& p = f.Tabs[tiral::kFundPension];
  ASSERT_EQ(p.Rows.size(), 2u);  // card order: the window's list sorts them
  EXPECT_EQ(p.Rows[0].Code, "02");
  EXPECT_EQ(p.Rows[0].Name, "F02");
  // An empty month counts as zero: 500 + 0 + 2500.004 gives 3000.00 after rounding, while the
  // month's own value below keeps its third decimal.
  EXPECT_EQ(p.Rows[0].YearSum, "3000.00");
  EXPECT_EQ(p.Rows[0].MonthValue, "2500.004");  // as stored
  EXPECT_EQ(p.Rows[1].YearSum, "1900.00");
  EXPECT_EQ(p.MonthExempt, "2800.00");
  // 3000.00 + 1900.00 = 4900.00 exempt against payments of 3000 leaves the yearly base at
  // -1900.00; March alone is 1000 - 2800 = -1800.00.
  EXPECT_EQ(p.YearExempt, "4900.00");
  EXPECT_EQ(p.YearBase, "-1900.00");
  EXPECT_EQ(p.MonthBase, "-1800.00");
  // A yearly contribution that was not charged reads "0", while the monthly one is a difference of
  // two yearly amounts and so comes out with two decimals.
  EXPECT_EQ(p.YearContrib, "0");
  // February's base 2000 - 2100 was negative too
  EXPECT_EQ(p.MonthContrib, "0.00");
  // An exemption lowers only the fund whose group it is stored under; the pension rows don't
  // appear in the medical tab.
  EXPECT_TRUE(f.Tabs[tiral::kFundFoms].Rows.empty());
  ASSERT_EQ(f.Tabs[tiral::kFundTravm].Rows.size(), 1u);
  EXPECT_EQ(f.Tabs[tiral::kFundTravm].Rows[0].Name, "T07");
  EXPECT_EQ(f.Tabs[tiral::kFundTravm].YearBase, "2970.00");
  // The yearly contribution is 2970 at 0.2% = 5.94, February's was 1980 at 0.2% = 3.96, and March
  // pays the difference, 1.98.
  EXPECT_EQ(f.Tabs[tiral::kFundTravm].MonthContrib, "1.98");  // 990 at 0.2 %
}

TEST_F(Funds, TheAccidentTabByCitizenshipAndDisabledShare) {
  Rates2017(clone_.PathSystem);
  struct Case {
    const char* name;
    const char* tariff;
    const char* citizenship;
    const char* percent;
    const char* contribution;  // of 100000.00
    const char* label;
  } cases[] = {
      {"citizen", "01", "643", "60", "200.00", "0.2%"},
      {"disabled at 60", "03", "643", "60", "120.00", "0.2% * 60%"},
      {"disabled at 40", "03", "643", "40", "80.00", "0.2% * 40%"},
      {"foreign", "01", "804", "60", "500.00", "0.5%"},
      {"no citizenship read", "01", "", "60", "500.00", "0.5%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    year_.Citizenship = c.citizenship;
    year_.DisabledAccidentPercent = c.percent;
    Card(c.tariff, {"100000.00"});
    const TCardFunds f = Run();
    const tiral::TFundTab& t = f.Tabs[tiral::kFundTravm];
    EXPECT_EQ(t.YearBase, "100000.00");  // before the share
    EXPECT_EQ(t.YearContrib, c.contribution);
    EXPECT_EQ(t.MonthContrib, c.contribution);
    EXPECT_EQ(f.Labels.StavTr, c.label);
    // the table print charges 60 per cent whatever the record says
    tiral::CardPrintMatrix m;
    tiral::TTravmData d;
    ASSERT_TRUE(tiral::TravmCardData(year_, &card_, m, d));
    const bool disabled = std::string(c.tariff) == "03";
    EXPECT_EQ(d.Percent, disabled ? "60" : "");
    EXPECT_EQ(d.Rate, std::string(c.citizenship) == "643" ? "0.2" : "0.5");
    // Row 7 holds the contribution added up since January. In the case of 40 per cent the tab
    // above gives 80.00 and this cell 120.00, so the two need separate expectations.
    EXPECT_EQ(m[tiral::PrintCell(7, 1)], disabled ? "120.00" : c.contribution);
    EXPECT_EQ(m[tiral::PrintCell(4, 1)], disabled ? "100000.00" : "");
  }
}

TEST_F(Funds, NoTariffRowGivesCodes00AndNoRates) {
  Rates2017(clone_.PathSystem);
  Card("05", {"100000.00"});
  const TCardFunds f = Run();
  EXPECT_EQ(f.PensionCode, "00");
  EXPECT_EQ(f.MedicalCode, "00");
  EXPECT_EQ(f.SocialCode, "00");
  // The accident fund is left out because its rate comes from year_ and not from a row found
  // through the tariff. For the other three the base is still worked out, only the contribution is
  // missing.
  for (tiral::TFund fund : {tiral::kFundPension, tiral::kFundFoms, tiral::kFundFss}) {
    EXPECT_EQ(f.Tabs[std::size_t(fund)].YearContrib, "0") << fund;
    EXPECT_EQ(f.Tabs[std::size_t(fund)].YearBase, "100000.00") << fund;
  }
  EXPECT_EQ(f.Labels.StavS, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(f.Labels.StavFoms, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(f.Labels.StavFss, S("(Не найдена ставка)"_cp));
}

TEST_F(Funds, AnUnreadableCardGivesZeroFigures) {
  Rates2017(clone_.PathSystem);
  const TCardFunds f = tiral::CardFunds(clone_, year_, nullptr, {}, {});
  EXPECT_EQ(f.PensionCode, "00");
  // the fund routines compute nothing: payments and contributions empty,
  // exempt amounts and bases 0.00, no rate looked up
  for (const tiral::TFundTab& t : f.Tabs) {
    EXPECT_TRUE(t.Rows.empty());
    // Joining the four texts compares them at once: the result is empty only if each is empty, and
    // a "0.00" in any of them would fail.
    EXPECT_EQ(t.YearPay + t.MonthPay + t.YearContrib + t.MonthContrib, "");
    EXPECT_EQ(t.YearExempt, "0.00");
    EXPECT_EQ(t.MonthExempt, "0.00");
    EXPECT_EQ(t.YearBase, "0.00");
    EXPECT_EQ(t.MonthBase, "0.00");
  }
  EXPECT_EQ(f.Labels.StavS, "");
  tiral::CardPrintMatrix m;
  // Filling the matrix and the record beforehand shows what a failed call does to each: the matrix
  // is emptied, the record keeps its old content.
  m.fill("x");
  tiral::TTravmData d{"keep", "keep", "keep"};
  EXPECT_FALSE(tiral::TravmCardData(year_, nullptr, m, d));
  EXPECT_EQ(m[0], "");
  EXPECT_EQ(d.Tariff, "keep");
}

// Twelve months of 100000.00 at 2017's rates: the pension limit is passed
// in September, the social one in August.
TEST_F(Funds, AYearOfMonthsAt2017Rates) {
  Rates2017(clone_.PathSystem);
  Card("01", std::vector<std::string>(12, "100000.00"));
  // September takes the yearly base from 800000 to 900000 across the limit of 876000: 76000 at 22%
  // is 16720 and 24000 at 10% is 2400, together 19120.00.
  const char* pension[12] = {"22000.00", "22000.00", "22000.00", "22000.00", "22000.00", "22000.00",
                             "22000.00", "22000.00", "19120.00", "10000.00", "10000.00", "10000.00"};
  // August reaches the limit of 755000 after 55000 of its payment, so it pays 2.9% of that,
  // 1595.00, and later months pay nothing.
  const char* social[12] = {"2900.00", "2900.00", "2900.00", "2900.00", "2900.00", "2900.00",
                            "2900.00", "1595.00", "0.00",    "0.00",    "0.00",    "0.00"};
  // The card holds all twelve months in each pass; only year_.Month moves, so payments after the
  // chosen month must not count.
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    year_.Month = m;
    const TCardFunds f = Run();
    EXPECT_EQ(f.Tabs[tiral::kFundPension].MonthContrib, pension[m - 1]);
    EXPECT_EQ(f.Tabs[tiral::kFundFoms].MonthContrib, "5100.00");
    EXPECT_EQ(f.Tabs[tiral::kFundFss].MonthContrib, social[m - 1]);
    EXPECT_EQ(f.Tabs[tiral::kFundPension].YearPay, std::to_string(100000 * m) + ".00");
  }
}

TEST_F(Funds, Year2016DatesEveryLookUp) {
  // The rates differ by year so that a wrong row shows: 1000 at 22% is 220.00, while the 2017 row
  // would give 300.00.
  qztest::WriteRates(clone_.PathSystem + "TaxPFRF.QzB", {{"1", "2016", "2016", "0", "0", "22", "0", "01"},
                                                         {"2", "2017", "2017", "0", "0", "30", "0", "01"}});
  // Both dates of the tariff row are 20160101, so only a look-up made for that very day finds it.
  // With the year set to 2017 the same card falls back to code 00.
  qztest::WriteTariffs(clone_.PathSystem + "Mirel.QzB",
                       {{"1", "01", "", "", "20160101", "20160101", "01", "01", "01"}});
  Card("01", {"1000"});
  year_.Year = "2016";
  TCardFunds f = Run();
  EXPECT_EQ(f.PensionCode, "01");
  EXPECT_EQ(f.Tabs[tiral::kFundPension].YearContrib, "220.00");
  year_.Year = "2017";
  f = Run();
  EXPECT_EQ(f.PensionCode, "00");
}

TEST_F(Funds, TheAccidentMatrixSumsTwoRows) {
  // No tables are written here: the accident rate comes from year_ and the rest from the card.
  year_.Month = 3;
  Card("01", {"1000", "2000", "3000"},
       {{tiral::kGroupTr, Row("01", {"100", "100", ""})}, {tiral::kGroupTr, Row("02", {"50", "", "25"})}});
  tiral::CardPrintMatrix m;
  tiral::TTravmData d;
  ASSERT_TRUE(tiral::TravmCardData(year_, &card_, m, d));
  EXPECT_EQ(d.Tariff, "01");
  // From the top: payments as stored, payments added up, exemptions of the month, exemptions added
  // up, two rows used for the disabled, contribution of the month, contribution added up. For
  // February, 2000 - 100 at 0.2% is 3.80, and 1.70 + 3.80 = 5.50.
  const char* rows[8][3] = {{"1000", "2000", "3000"},
                            {"1000.00", "3000.00", "6000.00"},
                            {"150.00", "100.00", "25.00"},
                            {"150.00", "250.00", "275.00"},
                            {"", "", ""},
                            {"", "", ""},
                            {"1.70", "3.80", "5.95"},
                            {"1.70", "5.50", "11.45"}};
  for (int r = 0; r < 8; ++r)
    for (int mo = 1; mo <= 3; ++mo) EXPECT_EQ(m[tiral::PrintCell(r, mo)], rows[r][mo - 1]) << r << " " << mo;
  EXPECT_EQ(m[tiral::PrintCell(0, 4)], "");  // months after n stay empty
  // a card without ТРФ counts as "01"
  card_.FieldFind(tiral::kCardTariff);
  // FieldDelete takes no name and works on the field the search just before it stopped at, so the
  // two calls must stay together.
  card_.FieldDelete();
  ASSERT_TRUE(tiral::TravmCardData(year_, &card_, m, d));
  EXPECT_EQ(d.Tariff, "01");
}

using qztest::Rates2018;

TEST(Money, TwoDecimalsAnEmptyTextAsZero) {
  struct {
    // Only the result is rounded, not the operands: 1.006 - 0.004 = 1.002 gives 1.00, whereas
    // rounding first would give 1.01.
    const char *a, *b, *round, *add, *sub;
  } cases[] = {{"", "", "0.00", "0.00", "0.00"},
               {"1.006", "0.004", "1.01", "1.01", "1.00"},
               {"100", "0.5", "100.00", "100.50", "99.50"},
               {"-3", "2.25", "-3.00", "-0.75", "-5.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_EQ(tiral::MoneyRound(c.a), c.round);
    EXPECT_EQ(tiral::MoneyAdd(c.a, c.b), c.add);
    EXPECT_EQ(tiral::MoneySub(c.a, c.b), c.sub);
  }
}

// The pension and social tabs of 2018 month by month: the cumulative base
// decides the row, the month pays the difference of the two cumulative
// contributions.
TEST_F(Funds, The2018ScalesOnTheCumulativeBase) {
  Rates2018(clone_.PathSystem);
  year_.Year = "2018";
  struct Case {
    const char* name;
    std::vector<std::string> pay;
    int month;
    const char *pensionYear, *pensionMonth, *pensionLabel, *socialYear, *socialMonth;
  } cases[] = {
      {"January", {"100000.00"}, 1, "22000.00", "22000.00", "22%", "2900.00", "2900.00"},
      // the social base already above its limit in January: nothing more
      {"crossing the pension limit", {"1000000", "100000"}, 2, "232520.00", "12520.00", "10%", "23635.00", "0.00"},
      {"the month before the crossing",
       {"1000000", "100000"},
       1,
       "220000.00",
       "220000.00",
       "22%",
       "23635.00",
       "23635.00"},
      {"exactly at the limit takes the first row",
       {"1021000"},
       1,
       "224620.00",
       "224620.00",
       "22%",
       "23635.00",
       "23635.00"},
      {"each month's payment added and rounded", {"0.006", "0.006"}, 2, "0.00", "0.00", "22%", "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    year_.Month = c.month;
    Card("01", c.pay);
    const TCardFunds f = Run();
    EXPECT_EQ(f.Tabs[tiral::kFundPension].YearContrib, c.pensionYear);
    EXPECT_EQ(f.Tabs[tiral::kFundPension].MonthContrib, c.pensionMonth);
    // The label names the row of the yearly base, not a rate for the month. February of the
    // crossing shows 10%, yet its 12520.00 is 21000 at 22% plus 79000 at 10%.
    EXPECT_EQ(f.Labels.StavS, S("Стр.="_cp) + c.pensionLabel);
    EXPECT_EQ(f.Tabs[tiral::kFundFss].YearContrib, c.socialYear);
    EXPECT_EQ(f.Tabs[tiral::kFundFss].MonthContrib, c.socialMonth);
  }
}

// The social fund's fixed sum is reached once the base passes 815000; the
// month of the crossing pays what is left of it.
TEST_F(Funds, The2018SocialLimitReachedInTheYear) {
  Rates2018(clone_.PathSystem);
  year_.Year = "2018";
  Card("01", std::vector<std::string>(12, "100000.00"));
  // Eight months have paid 23200.00 of the fixed 23635.00, so September pays the remaining 435.00,
  // which is 2.9% of the 15000 still under the limit.
  const char* social[12] = {"2900.00", "2900.00", "2900.00", "2900.00", "2900.00", "2900.00",
                            "2900.00", "2900.00", "435.00",  "0.00",    "0.00",    "0.00"};
  // November crosses 1021000: 21000 at 22% and 79000 at 10% make 12520.00, and December is charged
  // 10% throughout.
  const char* pension[12] = {"22000.00", "22000.00", "22000.00", "22000.00", "22000.00", "22000.00",
                             "22000.00", "22000.00", "22000.00", "22000.00", "12520.00", "10000.00"};
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    year_.Month = m;
    const TCardFunds f = Run();
    EXPECT_EQ(f.Tabs[tiral::kFundFss].MonthContrib, social[m - 1]);
    EXPECT_EQ(f.Tabs[tiral::kFundPension].MonthContrib, pension[m - 1]);
    EXPECT_EQ(f.Tabs[tiral::kFundFoms].MonthContrib, "5100.00");
  }
}

// The accident tab of 2018 as a table: citizenship, the disabled share,
// the shown base whole.
TEST_F(Funds, The2018AccidentTabByCitizenshipAndTariff) {
  Rates2018(clone_.PathSystem);
  year_.Year = "2018";
  year_.RateAccident = "0.2";
  year_.ForeignRateAccident = "0.5";
  struct Case {
    const char *name, *tariff, *citizenship, *contribution, *label;
  } cases[] = {
      {"a citizen", "01", "643", "200.00", "0.2%"},
      {"another country", "01", "804", "500.00", "0.5%"},
      {"no citizenship", "01", "", "500.00", "0.5%"},
      {"disabled: 60 per cent of the base", "03", "643", "120.00", "0.2% * 60%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    year_.Citizenship = c.citizenship;
    year_.DisabledAccidentPercent = "60";
    Card(c.tariff, {"100000.00"});
    const TCardFunds f = Run();
    const tiral::TFundTab& t = f.Tabs[tiral::kFundTravm];
    // The 60 per cent share shows only in the contribution and the label; both bases stay at the
    // full payment.
    EXPECT_EQ(t.YearBase, "100000.00");
    EXPECT_EQ(t.MonthBase, "100000.00");
    EXPECT_EQ(t.YearContrib, c.contribution);
    EXPECT_EQ(t.MonthContrib, c.contribution);
    EXPECT_EQ(f.Labels.StavTr, c.label);
  }
}

// Without exemption rows the exemptions read 0.00 and the base is the
// payments; each month of a row is rounded before it is summed.
TEST_F(Funds, The2018ExemptionsRoundedMonthByMonth) {
  Rates2018(clone_.PathSystem);
  year_.Year = "2018";
  year_.Month = 2;
  Card("01", {"1000", "1000"});
  TCardFunds f = Run();
  for (int fund = 0; fund < tiral::kFundCount; ++fund) {
    SCOPED_TRACE(fund);
    const tiral::TFundTab& t = f.Tabs[std::size_t(fund)];
    EXPECT_TRUE(t.Rows.empty());
    EXPECT_EQ(t.YearExempt, "0.00");
    EXPECT_EQ(t.MonthExempt, "0.00");
    EXPECT_EQ(t.YearBase, "2000.00");
    EXPECT_EQ(t.MonthBase, "1000.00");
  }
  Card("01", {"1000", "1000"}, {{tiral::kGroupFss, Row("01", {"0.006", "0.006"})}});
  f = Run();
  // This refers into f, so its checks must come before f is assigned again below.
  const tiral::TFundTab& s = f.Tabs[tiral::kFundFss];
  ASSERT_EQ(s.Rows.size(), 1u);
  // Each 0.006 becomes 0.01 before adding, giving 0.02; adding first would give 0.012 and so 0.01.
  EXPECT_EQ(s.Rows[0].YearSum, "0.02");
  EXPECT_EQ(s.Rows[0].MonthValue, "0.006");
  EXPECT_EQ(s.YearExempt, "0.02");
  EXPECT_EQ(s.MonthExempt, "0.01");
  EXPECT_EQ(s.YearBase, "1999.98");
  // a tariff missing from the tariff table: codes 00, no rate anywhere
  Card("07", {"1000"});
  // The new card has a payment for January only, so the month goes back from February.
  year_.Month = 1;
  f = Run();
  EXPECT_EQ(f.PensionCode + f.MedicalCode + f.SocialCode, "000000");
  EXPECT_EQ(f.Tabs[tiral::kFundPension].YearContrib, "0");
  EXPECT_EQ(f.Labels.StavS, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(f.Labels.StavFoms, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(f.Labels.StavFss, S("(Не найдена ставка)"_cp));
}

}  // namespace
