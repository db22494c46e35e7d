// Validity of a dated reference record: shortened and open ends; the rate
// rows of the tariff and rate tables: the band of the base, the code match,
// the first row of a file that passes, and the regressive formula.
#include "modules/common/QzValidity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

const std::string kFrom(S("СТР"_cp)), kTo(S("КОН"_cp)), kMin(S("МИНС"_cp)), kMax(S("МАКС"_cp)), kType(S("ПРД"_cp)),
    kCode(S("КОД"_cp)), kRate(S("ПФСт"_cp)), kFixed(S("СПФСт"_cp)), kBornFrom(S("РНЧ"_cp)), kBornTo(S("РКН"_cp));

TEST(QzValidity, EndsArePaddedToEightCharacters) {
  EXPECT_EQ(QzValidFrom(""), "00000000");
  EXPECT_EQ(QzValidFrom("2017"), "20170000");
  EXPECT_EQ(QzValidFrom("201703"), "20170300");
  EXPECT_EQ(QzValidFrom("2017030512"), "20170305");
  EXPECT_EQ(QzValidTo(""), "99999999");
  EXPECT_EQ(QzValidTo("2016"), "20169999");
  EXPECT_EQ(QzValidTo("20161225"), "20161225");
}

TEST(QzValidity, DateWithinBothEndsInclusive) {
  struct Case {
    const char* start;
    const char* end;
    const char* date;
    bool valid;
  };
  for (const Case& c : {
           Case{"2017", "", "20180101", true},   // open end
           Case{"", "2017", "20180101", false},  // a year's end is its last day
           Case{"", "2017", "20171231", true},
           Case{"20180101", "", "20180101", true},  // the first day itself
           Case{"20180102", "", "20180101", false},
           Case{"2012", "20161225", "20161225", true},  // the last day itself
           Case{"2012", "20161225", "20161226", false},
           Case{"", "", "00010101", true},              // open on both sides
           Case{"201505", "201505", "20150531", true},  // one month
           Case{"201505", "201505", "20150601", false},
       }) {
    SCOPED_TRACE(std::string(c.start) + ".." + c.end + " at " + c.date);
    EXPECT_EQ(QzValidAt(c.start, c.end, c.date), c.valid);
  }
}

// A row as its fields, in a field list as the walk hands it over.
struct Row {
  std::vector<std::pair<std::string, std::string>> fields;
};

// One condition of a look-up against one row.
TEST(QzRateRows, EachConditionOfARow) {
  auto pension = [](std::string date, std::string base) {
    return TQzRateQuery{.Date = std::move(date),
                        .CodeField = kType,
                        .Code = "01",
                        .Match = TQzCodeMatch::Trimmed,
                        .Base = std::move(base)};
  };
  auto tariff = [](std::string date, std::string code) {
    return TQzRateQuery{.Date = std::move(date), .CodeField = kCode, .Code = std::move(code)};
  };
  // the pension scale of 2010 to 2013 adds bands of the year of birth
  auto born = [](std::string year) {
    return TQzRateQuery{
        .Date = "20100101", .CodeField = kCode, .Code = "01", .Ranges = {{kBornFrom, kBornTo, std::move(year), 4}}};
  };
  const Row year2017{{{kFrom, "2017"}, {kTo, "2017"}, {kCode, "01"}}};
  const Row band{{{kMin, "0"}, {kMax, "1021000"}, {kType, "01"}}};
  struct Case {
    const char* what;
    Row row;
    TQzRateQuery query;
    bool passes;
  } cases[] = {
      {"2017..2017 on its first day", year2017, tariff("20170101", "01"), true},
      {"2017..2017 in its middle", year2017, tariff("20170615", "01"), true},
      {"2017..2017 on its last day", year2017, tariff("20171231", "01"), true},
      {"2017..2017 at the end of 2016", year2017, tariff("20161231", "01"), false},
      {"2017..2017 at the start of 2018", year2017, tariff("20180101", "01"), false},
      {"from 2017, open, on 20180101", {{{kFrom, "2017"}, {kCode, "01"}}}, tariff("20180101", "01"), true},
      {"up to 2017 on 20180101", {{{kTo, "2017"}, {kCode, "01"}}}, tariff("20180101", "01"), false},
      {"from 20180101 on that day", {{{kFrom, "20180101"}, {kCode, "01"}}}, tariff("20180101", "01"), true},
      {"the base at the upper bound", band, pension("20170101", "1021000"), true},
      {"the base a kopeck above the upper bound", band, pension("20170101", "1021000.01"), false},
      {"the base at the lower bound", {{{kMin, "876000.01"}, {kType, "01"}}}, pension("20170101", "876000.01"), true},
      {"the base below the lower bound", {{{kMin, "876000.01"}, {kType, "01"}}}, pension("20170101", "876000"), false},
      {"an empty upper bound is open", {{{kMin, "0"}, {kType, "01"}}}, pension("20170101", "99999999.99"), true},
      {"an upper bound 0 is open",
       {{{kMin, "0"}, {kMax, "0"}, {kType, "01"}}},
       pension("20170101", "99999999.99"),
       true},
      {"an upper bound 0.00 is open", {{{kMax, "0.00"}, {kType, "01"}}}, pension("20170101", "5"), true},
      {"type \" 01 \" when trimming", {{{kType, " 01 "}}}, pension("20170101", "1"), true},
      {"type \"01\" for another type",
       {{{kType, "01"}}},
       TQzRateQuery{.Date = "20170101", .CodeField = kType, .Code = "02", .Match = TQzCodeMatch::Trimmed},
       false},
      {"tariff \" 01\" matched exactly", {{{kCode, " 01"}}}, tariff("20170101", "01"), false},
      {"type \" 01\" matched exactly",
       {{{kType, " 01"}}},
       TQzRateQuery{.Date = "20170101", .CodeField = kType, .Code = "01"},
       false},
      {"no code at all", {{{kFrom, "2017"}}}, tariff("20170101", "01"), false},
      {"born 1966 within 1967..", {{{kBornFrom, "1967"}, {kCode, "01"}}}, born("1966"), false},
      {"born 1967 within 1967..", {{{kBornFrom, "1967"}, {kCode, "01"}}}, born("1967"), true},
      {"born 1966 within ..1966", {{{kBornTo, "1966"}, {kCode, "01"}}}, born("1966"), true},
      {"born 0000 (unknown) within ..1966", {{{kBornTo, "1966"}, {kCode, "01"}}}, born("0000"), true},
      {"born 1967 within 195..196 (1950 to 1969)",
       {{{kBornFrom, "195"}, {kBornTo, "196"}, {kCode, "01"}}},
       born("1967"),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQzBFieldList list;
    for (const auto& [code, value] : c.row.fields) list.FieldAdd(code, value);
    EXPECT_EQ(QzRateRowPasses(list, c.query), c.passes);
  }
}

class RateTable : public ::testing::Test {
 protected:
  // The scale of 2017 with two bands of one type (0 to 876000 at 22 %; from
  // 876000.01 at 10 % with 192720.00 due at its start), a band of another
  // type before them, and a band from 1021000 that a base of 1021000 must
  // not reach past the first.
  void SetUp() override {
    const qztest::Fields header{{S("К"_cp), S("Код"_cp)},
                                {kFrom, "x"},
                                {kTo, "x"},
                                {kMin, "x"},
                                {kMax, "x"},
                                {kRate, "x"},
                                {kFixed, "x"},
                                {kType, "x"}};
    qztest::MakeRecordFile(
        path_,
        {header,
         {{kFrom, "2017"}, {kTo, "2017"}, {kMin, "0"}, {kType, "02"}, {kRate, "8"}},
         {{kFrom, "2017"}, {kTo, "2017"}, {kMin, "0"}, {kMax, "876000"}, {kRate, "22"}, {kFixed, "0"}, {kType, "01"}},
         {{kFrom, "2017"},
          {kTo, "2017"},
          {kMin, "876000.01"},
          {kMax, "0"},
          {kRate, "10"},
          {kFixed, "192720.00"},
          {kType, " 01 "}},
         {{kFrom, "2016"}, {kMin, "0"}, {kMax, "1021000"}, {kRate, "2.9"}, {kType, "03"}},
         {{kFrom, "2016"}, {kMin, "1021000"}, {kRate, "0"}, {kType, "03"}}});
  }
  // The rate of the row found for the base at the date, "-" for none.
  std::string Rate(const std::string& type, const std::string& date, const std::string& base) {
    TQzBFieldList row;
    if (!QzRateRowFind(
            path_, {.Date = date, .CodeField = kType, .Code = type, .Match = TQzCodeMatch::Trimmed, .Base = base}, row))
      return "-";
    return row.FieldGet(kRate, "?");
  }

  qztest::TempDir dir_;
  std::string path_ = dir_ / "TaxPFRF.QzB";
};

TEST_F(RateTable, TheFirstRowInFileOrderThatHoldsTheBase) {
  struct Case {
    const char* type;
    const char* date;
    const char* base;
    const char* rate;
  } cases[] = {
      {"01", "20170101", "900000", "10"},                                        // the second band
      {"01", "20170101", "876000", "22"},                                        // the first band's МАКС
      {"01", "20170101", "876000.01", "10"}, {"01", "20180101", "900000", "-"},  // the scale of 2017 only
      {"02", "20170101", "5000000", "8"},                                        // no upper bound
      {"03", "20170101", "1021000", "2.9"},  // on the boundary: the band stored first
      {"03", "20170101", "1021000.01", "0"}, {"04", "20170101", "1", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.date + " " + c.base);
    EXPECT_EQ(Rate(c.type, c.date, c.base), c.rate);
  }
}

TEST_F(RateTable, TheContributionOfTheBandFound) {
  TQzBFieldList row;
  ASSERT_TRUE(QzRateRowFind(
      path_, {.Date = "20170101", .CodeField = kType, .Code = "01", .Match = TQzCodeMatch::Trimmed, .Base = "1000000"},
      row));
  EXPECT_EQ(QzRateDue(row, "1000000", kRate, kFixed), "205120.00");  // 192720.00 + 123999.99 × 10 %
}

TEST(QzRateRows, TheRegressiveFormula) {
  struct Case {
    const char* base;
    const char* lower;
    const char* rate;
    const char* fixed;
    const char* due;
  } cases[] = {
      {"1000000", "876000.01", "10", "192720.00", "205120.00"},
      {"876000", "0", "22", "0", "192720.00"},
      {"1.25", "0", "10", "", "0.13"},  // a product of 0.125 rounds away from zero
      {"100", "0", "", "", "0.00"},     // no rate: nothing above the fixed sum
      {"100", "0", "2.9", "1.5", "4.40"},
      {"50000", "0", "0", "711000.5", "711000.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.lower + " " + c.rate + " " + c.fixed);
    EXPECT_EQ(QzRegressive(c.base, c.lower, c.rate, c.fixed), c.due);
  }
}

// The formula without its texts between the steps gives what the steps'
// texts give (NumStrSub, NumToText of the product, NumStrAdd) over random
// bases, bounds, rates and fixed sums, halves of a cent among the products.
TEST(QzRateRows, TheRegressiveFormulaIsItsTextSteps) {
  std::mt19937_64 random(876000);
  auto amount = [&](int decimals) {
    const long long units = (long long)(random() % 200'000'000ULL);
    std::string t = std::to_string(units / 100);
    if (decimals > 0) t += "." + std::to_string(1000 + units % 1000).substr(4 - std::size_t(decimals));
    return t;
  };
  const char* rates[] = {"22", "10", "2.9", "5.1", "0.2", "12.5", "", "0"};
  for (int i = 0; i < 20000; ++i) {
    const std::string base = amount(int(random() % 3)), lower = i % 4 ? amount(2) : std::string("0"),
                      fixed = i % 3 ? amount(int(random() % 3)) : std::string(), rate = rates[random() % 8];
    const std::string steps = NumStrAdd(fixed, NumToText(2, TextToNum(NumStrSub(base, lower)) * TextToNum(rate) / 100));
    ASSERT_EQ(QzRegressive(base, lower, rate, fixed), steps) << base << " " << lower << " " << rate << " " << fixed;
  }
}

TEST(QzRateRows, AnUnreadableRecordIsSkippedAndAMissingFileHoldsNoRow) {
  qztest::TempDir dir;
  const std::string path = dir / "Mirel.QzB";
  const qztest::Fields header{{S("К"_cp), S("Код"_cp)}, {kCode, "x"}};
  // the first tariff of code 01 spans several blocks; its chain of blocks is broken
  const std::vector<std::int32_t> at = qztest::MakeRecordFile(
      path, {header, {{kCode, "01"}, {S("НАЗ"_cp), std::string(250, 'n')}}, {{kCode, "01"}, {S("НАЗ"_cp), "second"}}});
  TQzBase probe;
  probe.Assign(path);
  ASSERT_TRUE(probe.BaseOpen());
  ASSERT_TRUE(probe.BlockGo(at[1]));
  ASSERT_TRUE(probe.BlockRead());
  const std::int32_t next = probe.Block().Links.NextBlock;
  ASSERT_TRUE(probe.BaseClose());
  ASSERT_NE(next, 0);
  qztest::Patch(path, 48 + std::size_t(next) + 12, qztest::IntBytes(999999));

  qztest::AskAnswers answers;  // the read failure is asked about; "Отмена"
  TQzBFieldList row;
  ASSERT_TRUE(QzRateRowFind(path, {.Date = "20170101", .CodeField = kCode, .Code = "01"}, row));
  EXPECT_EQ(row.FieldGet("НАЗ"_cp, ""), "second");
  EXPECT_FALSE(answers.asked.empty());

  EXPECT_FALSE(QzRateRowFind(dir / "TaxFSS.QzB", {.Date = "20170101", .CodeField = kType, .Code = "01"}, row));
  EXPECT_EQ(answers.asked.size(), 1u);  // a missing table asks nothing
}

}  // namespace
