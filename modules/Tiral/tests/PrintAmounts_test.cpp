// The print matrix's amounts against the money texts they replace: every
// sum, difference, rounding and comparison gives the text the text
// arithmetic gives, in every build of the number texts, over many random
// amounts with halves at the rounding edge, minus zeros and amounts too
// large for a number of units.
#include "modules/Tiral/PrintAmounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/base/QzSys.h"
#include "library/tests/build_scope.h"
#include "modules/Tiral/CardPrint.h"
#include "platform/codepage.h"

namespace {

using tiral::TPrintAmount;

std::vector<QzSysBuild> EveryNumberBuild() {
  std::vector<QzSysBuild> builds;
  for (auto rounding : {NumToTextRounding::Decimal18, NumToTextRounding::AddHalf})
    for (auto minus : {NumToTextMinus::NonZeroOnly, NumToTextMinus::AnyNegative})
      for (auto reading : {TextToNumReading::RunTime, TextToNumReading::DigitWalk}) {
        QzSysBuild b;
        b.rounding = rounding;
        b.minus = minus;
        b.reading = reading;
        builds.push_back(b);
      }
  return builds;
}

class PrintAmounts : public ::testing::TestWithParam<QzSysBuild> {
 protected:
  void SetUp() override { QzBuildSet(BuildWith(&QzBuild::sys, GetParam())); }
  void TearDown() override { QzBuildSet(BuildWith(&QzBuild::sys, QzSysBuild{})); }

  // An amount text as cards and rate tables hold them: mostly two
  // decimals, some with none, one or three (three-decimal ones end in 5:
  // the half that a rounding to two decimals meets), negatives, zeros of
  // every sign and a few beyond 10^13.
  std::string Amount() {
    const int kind = int(pick_(random_) % 20);
    const bool minus = pick_(random_) % 5 == 0;
    long long units = (long long)(pick_(random_) % 10'000'000'000ULL);
    if (kind == 0) units = 0;
    if (kind == 1) units %= 1000;
    std::string t;
    if (kind == 2) t = std::to_string(units / 100);
    else if (kind == 3) t = NumToText(1, (long double)units / 10);
    else if (kind == 4 || kind == 5)
      t = std::to_string(units / 1000) + "." + std::to_string(100 + units % 100).substr(1) + "5";
    else if (kind == 6) t = "0.00";
    else if (kind == 7) t = std::to_string(units) + "0000" + "." + std::to_string(10 + units % 90);
    else t = std::to_string(units / 100) + "." + std::to_string(100 + units % 100).substr(1);
    return minus ? "-" + t : t;
  }

  std::mt19937_64 random_{20190411};
  std::uniform_int_distribution<unsigned long long> pick_;
};

// Long chains of each operation, the amounts' texts compared with the texts'
// at every step, and the values and comparisons besides.
TEST_P(PrintAmounts, SumsAndDifferencesAreTheTextsOnes) {
  for (int chain = 0; chain < 200; ++chain) {
    std::string sum = chain % 2 ? "" : "0.00", diff = "0", rounded = "0";
    TPrintAmount a = tiral::AmountRead(sum), d = tiral::AmountRead(diff), r = tiral::AmountRead(rounded);
    for (int step = 0; step < 60; ++step) {
      const std::string t = Amount(), u = Amount(), v = Amount(), w = Amount();
      const TPrintAmount at = tiral::AmountRead(t), au = tiral::AmountRead(u), av = tiral::AmountRead(v),
                         aw = tiral::AmountRead(w);
      ASSERT_EQ(tiral::AmountText(at), t);
      ASSERT_EQ(at.Value, TextToNum(t)) << t;
      sum = NumStrAdd(sum, t);
      a = tiral::AmountAdd(a, at);
      ASSERT_EQ(tiral::AmountText(a), sum) << "+ " << t;
      diff = NumStrSub(diff, u);
      d = tiral::AmountSub(d, au);
      ASSERT_EQ(tiral::AmountText(d), diff) << "- " << u;
      // Amount2 of a sum with three decimals rounds its half
      rounded = tiral::Amount2(NumStrAdd(rounded, v));
      r = tiral::AmountRound2(tiral::AmountAdd(r, av));
      ASSERT_EQ(tiral::AmountText(r), rounded) << "+ " << v;
      ASSERT_EQ(tiral::AmountText(tiral::AmountAdd4(at, au, av, aw)), NumStrAdd4(t, u, v, w));
      ASSERT_EQ(tiral::AmountCompare(a, d), NumStrCompare(sum, diff)) << sum << " ? " << diff;
      ASSERT_EQ(tiral::AmountCompare(at, au), NumStrCompare(t, u)) << t << " ? " << u;
      ASSERT_EQ(a.Value, TextToNum(sum));
    }
  }
}

// Halves exactly at the edge, sums that come to a minus zero, and the
// amounts too large for a number of units, each in the text's own words.
TEST_P(PrintAmounts, EdgesAreTheTextsOnes) {
  const char* cases[][2] = {
      {"0.005", "0"},
      {"0.015", "0.00"},
      {"-0.005", "0"},
      {"1.125", "0.00"},
      {"0.10", "0.20"},
      {"-0.001", "0.000"},
      {"0.001", "-0.002"},
      {"2.675", "0.00"},
      {"1.005", "-0.000"},
      {"-0.00", "0.00"},
      {"-0.00", "-0.00"},
      {"99999999999.995", "0"},
      {"12345678901234.56", "0.01"},
      {"9999999999999.99", "0.01"},
      {"123456789012345678.9", "1"},
      {"", ""},
      {"7", ""},
      {"1e3", "1.50"},
  };
  for (const auto& [x, y] : cases) {
    const TPrintAmount ax = tiral::AmountRead(x), ay = tiral::AmountRead(y);
    EXPECT_EQ(tiral::AmountText(tiral::AmountAdd(ax, ay)), NumStrAdd(x, y)) << x << " + " << y;
    EXPECT_EQ(tiral::AmountText(tiral::AmountSub(ax, ay)), NumStrSub(x, y)) << x << " - " << y;
    EXPECT_EQ(tiral::AmountText(tiral::AmountRound2(tiral::AmountAdd(ax, ay))), tiral::Amount2(NumStrAdd(x, y)))
        << x << " + " << y;
    EXPECT_EQ(tiral::AmountCompare(tiral::AmountAdd(ax, ay), ay), NumStrCompare(NumStrAdd(x, y), y));
  }
}

// A text read as a cell is an amount exactly when it is the text its value
// is written as, and its value is the text's: leading zeros and signs,
// points without digits on a side, the longest amounts of units and the
// random ones alike.
TEST_P(PrintAmounts, ReadsAreTheTextsOnes) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "00",
                                    "007.50",
                                    "+1.00",
                                    " 1.00",
                                    "1.00 ",
                                    "1.",
                                    ".5",
                                    "-.5",
                                    "-",
                                    ".",
                                    "0.0",
                                    "-0.00",
                                    "10",
                                    "1e2",
                                    "12.3456789",
                                    "1.1234567890",
                                    "123456789012345",
                                    "1234567890123456",
                                    "1234567890123.45",
                                    "12345678901234.56",
                                    "-999999999999999",
                                    "0.000000001"};
  for (int i = 0; i < 2000; ++i) texts.push_back(Amount());
  for (const std::string& t : texts) {
    const TPrintAmount a = tiral::AmountRead(t);
    const bool amount = !t.empty() && NumRoundText(NumStrDecimals(t), TextToNum(t)) == t;
    EXPECT_EQ(a.IsText, !amount) << t;
    EXPECT_EQ(tiral::AmountText(a), t);
    const long double value = TextToNum(t);
    EXPECT_TRUE(a.Value == value && std::signbit(a.Value) == std::signbit(value)) << t;
    EXPECT_EQ(a.Decimals, NumStrDecimals(t)) << t;
  }
}

// The summary's addition of cells, texts among them, as the texts add.
TEST_P(PrintAmounts, CellSumsAreTheTextsOnes) {
  const std::vector<std::string> texts = {"",  "  ", S("ФОМС=12.50 ТОМС=3.00"_cp), "7.5abc", " 12.345 ", "abc",
                                          "-", "."};
  for (int chain = 0; chain < 100; ++chain) {
    tiral::CardPrintMatrix sums, card;
    tiral::CardAmountMatrix amounts, cardAmounts;
    sums.fill("");
    tiral::AmountMatrixRead(sums, amounts);
    for (int step = 0; step < 12; ++step) {
      for (std::size_t i = 0; i < card.size(); ++i) {
        const int kind = int(pick_(random_) % 10);
        card[i] = kind == 0 ? texts[pick_(random_) % texts.size()] : kind < 4 ? std::string("0.00") : Amount();
      }
      tiral::AmountMatrixRead(card, cardAmounts);
      tiral::MatrixSumAdd(sums, card);
      tiral::AmountMatrixSumAdd(amounts, cardAmounts);
      for (std::size_t i = 0; i < card.size(); ++i)
        ASSERT_EQ(tiral::AmountText(amounts[i]), sums[i]) << "+ " << card[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryNumberBuild, PrintAmounts, ::testing::ValuesIn(EveryNumberBuild()));

}  // namespace
