/*
 * Checks how rouble amounts become Russian words, in two layers: AmountInWords turns a number into
 * the finished text, and TQzMoney interprets rules, here short lists made up for the tests. The
 * table tests walk rows of an amount and its expected text, compared as code page bytes through
 * the _cp suffix. Rounding depends on the build selected through QzBuildSet, which the tests
 * share, so the one test that selects another build puts the default back.
 */
#include "library/base/QzMoney.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

struct WordsCase {
  // Long double, so that 1.005L stays closer to its decimal value than the double 1.005, which
  // lies below the half and rounds down.
  long double amount;
  std::string_view want;
};

// The noun follows the end of the number: 1 рубль, 2 рубля, 5 рублей, but 11 and 12 take рублей in
// spite of their last digit, and 21 goes back to рубль. Thousands are feminine (одна тысяча, две
// тысячи) while roubles are masculine. Zero roubles are spoken, and kopecks stay two digits.
TEST(QzMoney, WorkedExamples) {
  WordsCase cases[] = {
      {0, "Ноль рублей 00 копеек"_cp},
      {0.05L, "Ноль рублей 05 копеек"_cp},
      {1, "Один рубль 00 копеек"_cp},
      {1.01L, "Один рубль 01 копейка"_cp},
      {2, "Два рубля 00 копеек"_cp},
      {5, "Пять рублей 00 копеек"_cp},
      {11, "Одиннадцать рублей 00 копеек"_cp},
      {12, "Двенадцать рублей 00 копеек"_cp},
      {21, "Двадцать один рубль 00 копеек"_cp},
      {22.22L, "Двадцать два рубля 22 копейки"_cp},
      {40, "Сорок рублей 00 копеек"_cp},
      {90, "Девяносто рублей 00 копеек"_cp},
      {200, "Двести рублей 00 копеек"_cp},
      {400, "Четыреста рублей 00 копеек"_cp},
      {1000, "Одна тысяча рублей 00 копеек"_cp},
      {2000, "Две тысячи рублей 00 копеек"_cp},
      {11000, "Одиннадцать тысяч рублей 00 копеек"_cp},
      {21000, "Двадцать одна тысяча рублей 00 копеек"_cp},
      {100000, "Сто тысяч рублей 00 копеек"_cp},
      {12345.67L, "Двенадцать тысяч триста сорок пять рублей 67 копеек"_cp},
      {1234567.89L, "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей 89 копеек"_cp},
      {2000000, "Два миллиона рублей 00 копеек"_cp},
  };
  for (auto& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.want) << double(c.amount);
}

// A group of three digits that is zero is left silent: 1000000 names no thousands, while 1001000
// names both groups.
TEST(QzMoney, MoreWordForms) {
  WordsCase cases[] = {
      {3, "Три рубля 00 копеек"_cp},
      {4, "Четыре рубля 00 копеек"_cp},
      {10, "Десять рублей 00 копеек"_cp},
      {13, "Тринадцать рублей 00 копеек"_cp},
      {14, "Четырнадцать рублей 00 копеек"_cp},
      {15, "Пятнадцать рублей 00 копеек"_cp},
      {19, "Девятнадцать рублей 00 копеек"_cp},
      {30, "Тридцать рублей 00 копеек"_cp},
      {58, "Пятьдесят восемь рублей 00 копеек"_cp},
      {67, "Шестьдесят семь рублей 00 копеек"_cp},
      {80, "Восемьдесят рублей 00 копеек"_cp},
      {99, "Девяносто девять рублей 00 копеек"_cp},
      {100, "Сто рублей 00 копеек"_cp},
      {111, "Сто одиннадцать рублей 00 копеек"_cp},
      {300, "Триста рублей 00 копеек"_cp},
      {512, "Пятьсот двенадцать рублей 00 копеек"_cp},
      {900, "Девятьсот рублей 00 копеек"_cp},
      {0.12L, "Ноль рублей 12 копеек"_cp},
      {0.21L, "Ноль рублей 21 копейка"_cp},
      {0.03L, "Ноль рублей 03 копейки"_cp},
      {0.1L, "Ноль рублей 10 копеек"_cp},
      {1001, "Одна тысяча один рубль 00 копеек"_cp},
      {4000, "Четыре тысячи рублей 00 копеек"_cp},
      {5000, "Пять тысяч рублей 00 копеек"_cp},
      {10000, "Десять тысяч рублей 00 копеек"_cp},
      {12000, "Двенадцать тысяч рублей 00 копеек"_cp},
      {14000, "Четырнадцать тысяч рублей 00 копеек"_cp},
      {22000, "Двадцать две тысячи рублей 00 копеек"_cp},
      {40000, "Сорок тысяч рублей 00 копеек"_cp},
      {101000, "Сто одна тысяча рублей 00 копеек"_cp},
      {200000, "Двести тысяч рублей 00 копеек"_cp},
      {1000000, "Один миллион рублей 00 копеек"_cp},
      {1001000, "Один миллион одна тысяча рублей 00 копеек"_cp},
      {5000000, "Пять миллионов рублей 00 копеек"_cp},
      {11000000, "Одиннадцать миллионов рублей 00 копеек"_cp},
      {22000000, "Двадцать два миллиона рублей 00 копеек"_cp},
      {100000000, "Сто миллионов рублей 00 копеек"_cp},
      {999999999.99L,
       "Девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек"_cp},
  };
  for (auto& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.want) << double(c.amount);
}

// The L suffix matters in the last row: near 10^15 a double moves in steps of 0.125, so .99 would
// turn into the next whole rouble, an amount that has no wording.
TEST(QzMoney, BillionsAndTrillionsAreWorded) {
  WordsCase cases[] = {
      {1000000000, "Один миллиард рублей 00 копеек"_cp},
      {2000000000, "Два миллиарда рублей 00 копеек"_cp},
      {5000000000.0L, "Пять миллиардов рублей 00 копеек"_cp},
      {11000000000.0L, "Одиннадцать миллиардов рублей 00 копеек"_cp},
      {12000000000.0L, "Двенадцать миллиардов рублей 00 копеек"_cp},
      {21000000000.0L, "Двадцать один миллиард рублей 00 копеек"_cp},
      {44000000000.0L, "Сорок четыре миллиарда рублей 00 копеек"_cp},
      {100000000000.0L, "Сто миллиардов рублей 00 копеек"_cp},
      {1234567890.12L,
       "Один миллиард двести тридцать четыре миллиона пятьсот шестьдесят семь тысяч восемьсот девяносто рублей 12 копеек"_cp},
      {1000000000000.0L, "Один триллион рублей 00 копеек"_cp},
      {3000000000000.0L, "Три триллиона рублей 00 копеек"_cp},
      {15000000000000.0L, "Пятнадцать триллионов рублей 00 копеек"_cp},
      {999999999999999.99L,
       "Девятьсот девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек"_cp},
  };
  for (auto& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.want) << double(c.amount);
}

// The limit is sharp: one kopeck less than 10^15 is still worded above, 10^15 itself gives an
// empty string. Infinity and NaN get the same answer.
TEST(QzMoney, AmountsBeyondTheWordsGiveNoText) {
  EXPECT_EQ(AmountInWords(1000000000000000.0L), "");
  EXPECT_EQ(AmountInWords(1e30L), "");
  EXPECT_EQ(AmountInWords(INFINITY), "");
  EXPECT_EQ(AmountInWords(NAN), "");
}

// The capital letter goes to the first word, so the number after "Минус" starts small. The sign is
// settled after rounding: -0.01 keeps it in front of zero roubles.
TEST(QzMoney, NegativeAmountsSayMinus) {
  WordsCase cases[] = {
      {-5, "Минус пять рублей 00 копеек"_cp},
      {-1234.56L, "Минус одна тысяча двести тридцать четыре рубля 56 копеек"_cp},
      {-0.01L, "Минус ноль рублей 01 копейка"_cp},
      {-0.004L, "Ноль рублей 00 копеек"_cp},  // rounds to zero: no sign
  };
  for (auto& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.want) << double(c.amount);
}

TEST(QzMoney, RoundingToKopecks) {
  WordsCase cases[] = {
      {99.9999L, "Сто рублей 00 копеек"_cp},
      {1.005L, "Один рубль 01 копейка"_cp},
      {1.004999L, "Один рубль 00 копеек"_cp},
      {0.995L, "Один рубль 00 копеек"_cp},
  };
  for (auto& c : cases) EXPECT_EQ(AmountInWords(c.amount), c.want) << double(c.amount);
  // An amount read from its text keeps its decimal value.
  EXPECT_EQ(AmountInWords(TextToNum("1.005")), "Один рубль 01 копейка"_cp);
  // A double carries its binary value: 1.005 is 1.00499999999999989...
  EXPECT_EQ(AmountInWords(1.005), "Один рубль 00 копеек"_cp);
}

// With AddHalf the double 1.005 is lifted to 1.01, where the default build gives 1.00. AnyNegative
// does not reach the words: -0.004 still has no "Минус", though NumToText writes "-0.00" under the
// same setting.
TEST(QzMoney, RoundingFollowsTheBuild) {
  QzSysBuild older;
  older.rounding = NumToTextRounding::AddHalf;
  older.minus = NumToTextMinus::AnyNegative;
  QzBuildSet(BuildWith(&QzBuild::sys, older));
  std::string doubleHalf = AmountInWords(1.005);
  std::string negZero = AmountInWords(-0.004L);
  // The default returns before the comparisons; both texts were taken while the older settings
  // were in force.
  QzBuildSet(BuildWith(&QzBuild::sys, QzSysBuild{}));
  EXPECT_EQ(doubleHalf, "Один рубль 01 копейка"_cp);
  EXPECT_EQ(negZero, "Ноль рублей 00 копеек"_cp);
}

// The amount comes last, and the variable's former content is replaced, not appended to.
TEST(QzMoney, ResultThroughTheVariable) {
  std::string result = "old";
  AmountInWords(0, result, 2);
  EXPECT_EQ(result, "Два рубля 00 копеек"_cp);
}

// ---- The interpreter with rules of a test ----

TQzMoney WithDigits(std::string_view digits) {
  // Fills by hand the state the place rules read, so that RulePlaces and RuleChain can run without
  // Calculate. Places count from 1 at the last digit, and Slots[0] belongs to place 1.
  TQzMoney m;
  m.Digits = digits;
  m.DigitCount = int(digits.size());
  m.Slots.assign(digits.size(), std::string());
  return m;
}

// A set is a comma list of digits and ranges. A range may be reversed, "-3" reaches down to 0,
// "7-" reaches up to 9, and an empty set matches nothing.
TEST(QzMoneyRules, DigitInSet) {
  TQzMoney m;
  struct Case {
    char digit;
    const char* set;
    bool want;
  } cases[] = {
      {'5', "5", true},   {'5', "4", false}, {'5', "1,5", true},    {'5', "2-6", true},   {'7', "2-6", false},
      {'5', "6-2", true}, {'0', "-3", true}, {'9', "7-", true},     {'6', "7-", false},   {'5', "", false},
      {'5', "55", true},  {'5', ",5", true}, {'1', "0,2-9", false}, {'0', "0,2-9", true},
  };
  for (auto& c : cases) EXPECT_EQ(m.DigitInSet(c.digit, c.set), c.want) << c.digit << " " << c.set;
}

// Words are appended in the order of the calls. For "b", places 2 to 4 hold 4, 3 and 2; the set
// 2-3 takes only the last two, so "b" lands in Slots[2] and Slots[3].
TEST(QzMoneyRules, PlaceLists) {
  TQzMoney m = WithDigits("12345");  // place 1 = 5 ... place 5 = 1
  m.RulePlaces("a", "1,3", "1-9");
  m.RulePlaces("b", "2-4", "2-3");
  m.RulePlaces("c", "4-2", "0-9");  // swapped
  m.RulePlaces("d", "-2", "0-9");   // missing lower bound: from place 1
  m.RulePlaces("e", "4-", "0-9");   // missing upper bound: to the last place
  // Place 0 and places past the five digits have no slot, so "f" turns up nowhere.
  m.RulePlaces("f", "0,6,9", "0-9");
  EXPECT_EQ(m.Slots[0], "ad");
  EXPECT_EQ(m.Slots[1], "cd");
  EXPECT_EQ(m.Slots[2], "abc");
  EXPECT_EQ(m.Slots[3], "bce");
  EXPECT_EQ(m.Slots[4], "e");
}

// A chain pairs each digit set with the place list at the same position; the word is written only
// if the links match, at the lowest place named. "u" matches at places 1 and 2 and is written at
// both, while "t" leaves no word at all.
TEST(QzMoneyRules, Chains) {
  TQzMoney m = WithDigits("105");           // place 3 = 1, place 2 = 0, place 1 = 5
  m.RuleChain(4, "x", "1+0+5", "3+2+1");    // all match: word at place 1
  m.RuleChain(4, "y", "1+0", "3+2");        // word at place 2
  m.RuleChain(4, "z", "0+1", "5+3");        // place 5 reads as 0: word at place 3
  m.RuleChain(4, "w", "1+1", "3+2");        // place 2 is no 1: nothing
  m.RuleChain(4, "v", "0+0", "5+4");        // every place beyond: lowest is 4, no slot
  m.RuleChain(4, "u", "0-9+0-9", "3+1-2");  // a range link: once per matching place
  m.RuleChain(4, "t", "0-9+0-9", "3+2-");   // upper bound missing: the link is skipped
  EXPECT_EQ(m.Slots[0], "xu");
  EXPECT_EQ(m.Slots[1], "yu");
  EXPECT_EQ(m.Slots[2], "z");
}

TEST(QzMoneyRules, CalculateRunsBothLists) {
  // One object serves three amounts, so Calculate has to drop the words of the amount before;
  // otherwise "zero" would show up again in the second text.
  TQzMoney m;
  // A rule reads digits:places:word, and semicolons separate alternatives. The blank in front of a
  // word is part of it: " k" and "k" join to " kk". Slots are read from the highest place down, so
  // 17 gives "d" for place 2, then "d seven r" for place 1.
  m.RubleRules = {"0:0: zero", "1-9:1-3: d", "7;1+2:2+1;1: seven", "0-9 junk:1x: r"};
  m.KopeckRules = {"0-9:2: k", "0-9:1:k"};
  m.Calculate(0.5L);
  EXPECT_EQ(m.GetText(), "zero r kk");
  EXPECT_EQ(m.Value, 0.5L);
  m.Calculate(17.25L);
  // "7" at place 1; the chain "1+2" over places 2+1 does not match 17.
  EXPECT_EQ(m.GetText(), "d d seven r kk");
  // The chain "1+2" matches 12: 1 at place 2, then 2 at place 1.
  m.Calculate(-12.25L);
  EXPECT_EQ(m.GetText(), "минус d d seven r kk"_cp);
}

}  // namespace
