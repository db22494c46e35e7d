/*
 * Checks the base helpers the rest of the library leans on: integer and string functions, decimal
 * numbers kept as text or as long double, and the packed time stamp TD_Class. Number reading,
 * rounding, the minus on a zero result and one stamp format depend on the selected build, so tests
 * that need other settings hold a BuildGuard for their scope. Larger number tests run under both
 * the default and the older settings. Random inputs come from fixed seeds, so a failure can be
 * repeated.
 */
#include "library/base/QzSys.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

// Selects a build for one test and restores the default afterwards.
class BuildGuard {
 public:
  explicit BuildGuard(const QzSysBuild& b) { QzBuildSet(BuildWith(&QzBuild::sys, b)); }
  // Puts back a default QzSysBuild, not whatever was selected before, so a guard inside the scope
  // of another would end the outer selection too.
  ~BuildGuard() { QzBuildSet(BuildWith(&QzBuild::sys, QzSysBuild{})); }
};

// Turns all three number settings to the older behaviour together; a test that needs only one of
// them sets it on its own.
QzSysBuild OlderNumbers() {
  QzSysBuild b;
  b.rounding = NumToTextRounding::AddHalf;
  b.minus = NumToTextMinus::AnyNegative;
  b.reading = TextToNumReading::DigitWalk;
  return b;
}

// ---- Integers and choices ----

TEST(QzSysInt, TextToInt) {
  // One sign is accepted, then digits up to the first other character. A leading blank or a second
  // sign stops the reading before any digit and gives 0.
  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {"+7", 7},    {"--1", 0}, {"", 0},      {"12ab", 12}, {"-", 0},
      {"-15", -15}, {" 3", 0},  {"0042", 42}, {"13d", 13},  {"+-3", 0},
  };
  for (auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.want) << c.text;
  // No overflow check: wraps like a 32-bit integer.
  EXPECT_EQ(TextToInt("4294967297"), 1);
}

TEST(QzSysInt, ChoicesAndText) {
  EXPECT_EQ(IfThenInt(true, 1, 2), 1);
  EXPECT_EQ(IfThenInt(false, 1, 2), 2);
  EXPECT_EQ(IfThenStr(true, "a", "b"), "a");
  EXPECT_EQ(IfThenStr(false, "a", "b"), "b");
  EXPECT_EQ(IntMax(-3, 2), 2);
  EXPECT_EQ(IntMin(-3, 2), -3);
  EXPECT_EQ(IntToText(-45), "-45");
  EXPECT_EQ(IntToText(0), "0");
  // Larger than 32 bits can hold, so this function must keep its wide parameter.
  EXPECT_EQ(IntToText(9000000000LL), "9000000000");
}

// ---- Characters and cutting ----

TEST(QzSysStr, CuttingAndPadding) {
  // A negative count gives an empty text and a count past the end gives the whole text, so callers
  // need no length check.
  EXPECT_EQ(StrOfChar('x', 3), "xxx");
  EXPECT_EQ(StrOfChar('x', -1), "");
  EXPECT_EQ(StrLeft("abc", 2), "ab");
  EXPECT_EQ(StrLeft("abc", 5), "abc");
  EXPECT_EQ(StrLeft("abc", -1), "");
  EXPECT_EQ(StrRight("abc", 5), "abc");
  EXPECT_EQ(StrRight("abc", 2), "bc");
  EXPECT_EQ(StrDropLeft("abc", 1), "bc");
  EXPECT_EQ(StrDropLeft("abc", 4), "");
  EXPECT_EQ(StrDropRight("abc", 1), "ab");
  EXPECT_EQ(StrDropRight("abc", 3), "");
  EXPECT_EQ(StrDropBoth("abcde", 1, 2), "bc");
  // The two cuts overlap here, 2 + 2 out of 3 characters, and the result is empty.
  EXPECT_EQ(StrDropBoth("abc", 2, 2), "");
  // Padding also cuts to the asked width: the left form keeps the right end, "345", and the right
  // form keeps the left end, "abcd".
  EXPECT_EQ(StrPadLeft("12345", '0', 3), "345");
  EXPECT_EQ(StrPadLeft("7", '0', 3), "007");
  EXPECT_EQ(StrPadRight("ab", '0', 4), "ab00");
  EXPECT_EQ(StrPadRight("abcdef", ' ', 4), "abcd");
  // Only blanks are trimmed. A tab stays and also shields the blanks on its inner side.
  EXPECT_EQ(StrTrim("  a b \t "), "a b \t");
  EXPECT_EQ(StrTrim("\tx "), "\tx");
  EXPECT_EQ(StrTrim("   "), "");
}

TEST(QzSysStr, SetsAndCase) {
  EXPECT_EQ(StrTakeWhile("0012ab", "012"), "0012");
  EXPECT_EQ(StrAfterLeadRun("0012ab", "012"), "ab");
  EXPECT_EQ(StrAfterLeadRun("ab", "012"), "ab");
  EXPECT_EQ(StrRemoveChars("a-b c-d", "- "), "abcd");
  EXPECT_TRUE(StrHasAnyChar("xy", "aya"));
  EXPECT_FALSE(StrHasAnyChar("xy", "abc"));
  EXPECT_FALSE(StrHasAnyChar("", "abc"));
  EXPECT_FALSE(StrHasAnyChar("a", ""));
  EXPECT_EQ(StrReplaceChar("a,b,c", ',', ';'), "a;b;c");
  EXPECT_EQ(StrFirstUpper("иванов"_cp), "Иванов"_cp);
  EXPECT_EQ(StrFirstUpper(""), "");
  // In code page 1251 ё lies outside the run а..я, so the fixed distance between small and capital
  // letters does not hold for it.
  EXPECT_EQ(UpCaseChar("ё"_cp[0]), "Ё"_cp[0]);
  EXPECT_EQ(StrToUpper("Сумма abc"_cp), "СУММА ABC"_cp);
}

// Positions count from 1, and 0 means not found. Reading a character outside the text gives the
// fallback passed as the last argument.
TEST(QzSysStr, CharactersAndPositions) {
  EXPECT_EQ(StrCharAt("abc", 1, '?'), 'a');
  EXPECT_EQ(StrCharAt("abc", 0, '?'), '?');
  EXPECT_EQ(StrCharAt("abc", 4, '?'), '?');
  EXPECT_EQ(StrCharFromEnd("abc", 1, '?'), 'c');
  EXPECT_EQ(StrCharFromEnd("abc", 3, '?'), 'a');
  EXPECT_EQ(StrCharFromEnd("abc", 4, '?'), '?');
  EXPECT_EQ(StrFirstPos("abcabc", "bc"), 2);
  EXPECT_EQ(StrFirstPos("abc", "x"), 0);
  EXPECT_EQ(StrFirstPos("abc", ""), 1);
  EXPECT_EQ(StrLastPos("abcabc", "bc"), 5);
  EXPECT_EQ(StrLastPos("ab", "abc"), 0);
  // An empty pattern is found at both ends: at 1 from the front and one past the last character, 3
  // + 1 = 4, from the back.
  EXPECT_EQ(StrLastPos("abc", ""), 4);
  EXPECT_EQ(StrCharPos("abc", 'c'), 3);
  EXPECT_EQ(StrCharPos("abc", 'x'), 0);
}

// What a missing separator gives differs between the string and the character forms. StrBeforeLast
// returns an empty text and StrAfterLast the whole one, while StrBeforeLastChar returns the whole
// text and StrAfterLastChar an empty one, so the forms cannot be swapped freely.
TEST(QzSysStr, BeforeAndAfter) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {StrBefore("a.b.c", "."), "a"},
      {StrBefore("a.b", ","), "a.b"},
      {StrAfter("a.b.c", "."), "b.c"},
      {StrAfter("a.b", ","), ""},
      {StrBeforeLast("a.b.c", "."), "a.b"},
      {StrBeforeLast("a.b", ","), ""},
      {StrAfterLast("a.b.c", "."), "c"},
      {StrAfterLast("a.b", ","), "a.b"},
      {StrBeforeChar("a.b.c", '.'), "a"},
      {StrBeforeChar("a.b", ','), "a.b"},
      {StrAfterChar("a.b.c", '.'), "b.c"},
      {StrAfterChar("a.b", ','), ""},
      {StrBeforeLastChar("a.b.c", '.'), "a.b"},
      {StrBeforeLastChar("a.b", ','), "a.b"},
      {StrAfterLastChar("a.b.c", '.'), "c"},
      {StrAfterLastChar("a.b", ','), ""},
      {StrAfterFirstOfSet("ab;c,d", ",;"), "c,d"},
      {StrAfterFirstOfSet("abc", ",;"), ""},
      {StrBefore("a<>b", "<>"), "a"},
      {StrAfter("a<>b<>c", "<>"), "b<>c"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Each call moves the text before the separator into head and leaves the remainder in t. The
// result tells whether a separator was found, not whether head holds anything, so the last token
// comes with false and must still be used.
TEST(QzSysStr, TokensReadSeparatorLedLists) {
  std::string t = "a,b,", head;
  std::vector<std::string> got;
  // Looping until the remainder is empty yields no empty token after the closing comma of "a,b,".
  while (!t.empty()) {
    StrNextTokenChar(head, t, ',');
    got.push_back(head);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));

  t = ",a";
  EXPECT_TRUE(StrNextTokenChar(head, t, ','));
  EXPECT_EQ(head, "");
  EXPECT_EQ(t, "a");
  EXPECT_FALSE(StrNextTokenChar(head, t, ','));
  EXPECT_EQ(head, "a");
  EXPECT_EQ(t, "");

  // A list led by its separator: drop the first character, then take tokens.
  std::string list = "\t10\t20\t30";
  char sep = list[0];
  t = list.substr(1);
  got.clear();
  while (!t.empty()) got.push_back(StrNextTokenChar(t, sep));
  EXPECT_EQ(got, (std::vector<std::string>{"10", "20", "30"}));

  t = "x<>y<>z";
  EXPECT_TRUE(StrNextToken(head, t, "<>"));
  EXPECT_EQ(head, "x");
  EXPECT_EQ(t, "y<>z");
  EXPECT_EQ(StrNextToken(t, "<>"), "y");
  EXPECT_EQ(t, "z");

  t = "ab;cd,ef";
  // Any character of the set ends a token, so ";" and "," can be mixed in one list.
  EXPECT_TRUE(StrNextTokenSet(head, t, ",;"));
  EXPECT_EQ(head, "ab");
  EXPECT_EQ(t, "cd,ef");
  EXPECT_TRUE(StrNextTokenSet(head, t, ",;"));
  EXPECT_EQ(head, "cd");
  EXPECT_FALSE(StrNextTokenSet(head, t, ",;"));
  EXPECT_EQ(head, "ef");
  EXPECT_EQ(t, "");
}

TEST(QzSysStr, SplitDigitsLastFieldPath) {
  // Only the first run of digits is taken out; the later "45" stays in the part after it. The
  // input variable itself is cut down to the part before.
  std::string t = "ab123cd45", after, digits;
  StrSplitDigits(t, after, digits);
  EXPECT_EQ(t, "ab");
  EXPECT_EQ(digits, "123");
  EXPECT_EQ(after, "cd45");

  t = "none";
  // Filled beforehand to show that both outputs are cleared when the text holds no digit.
  after = "x";
  digits = "y";
  StrSplitDigits(t, after, digits);
  EXPECT_EQ(t, "none");
  EXPECT_EQ(after, "");
  EXPECT_EQ(digits, "");

  EXPECT_EQ(StrLastField(""), "");
  // The first character names the separator, and the result is what follows its last occurrence.
  EXPECT_EQ(StrLastField("\tA\tB\t17"), "17");
  EXPECT_EQ(StrLastField("|x"), "x");
  EXPECT_EQ(StrLastField("|"), "");

  using Parts = std::vector<std::string>;
  // No text has no fields, but a lone separator leads one empty field. Two separators in a row
  // also give an empty field between them.
  EXPECT_EQ(StrFieldsLed(""), Parts{});
  EXPECT_EQ(StrFieldsLed("\\"), Parts{""});
  EXPECT_EQ(StrFieldsLed("\\ \\5\\\\12"), (Parts{" ", "5", "", "12"}));
  // Only the leading character separates, so the tabs stay inside the first field.
  EXPECT_EQ(StrFieldsLed("\r\tA\tB\r"), (Parts{"\tA\tB", ""}));

  EXPECT_EQ(PathAddSlash(""), "\\");
  EXPECT_EQ(PathAddSlash("C:\\Data"), "C:\\Data\\");
  EXPECT_EQ(PathAddSlash("C:\\Data\\"), "C:\\Data\\");
}

// ---- Decimal number texts ----

TEST(QzSysNum, TextToNumRunTime) {
  // Reading keeps the longest beginning that makes a number: "12ab" gives 12, "1,5" gives 1, and
  // "1e" drops the unfinished exponent. Leading blanks are passed over, unlike in TextToInt.
  struct Case {
    const char* text;
    long double want;
  } cases[] = {
      {"", 0},      {"12.5", 12.5L}, {"  -3.25", -3.25L}, {"+4", 4}, {"1e3", 1000}, {"1.5E-2", 0.015L},
      {"12ab", 12}, {"X", 0},        {"1,5", 1},          {"1e", 1}, {".5", 0.5L},  {"7.", 7},
      {".", 0},     {"-", 0},        {"1.2.3", 1.2L},
  };
  for (auto& c : cases) EXPECT_EQ(TextToNum(c.text), c.want) << c.text;
  EXPECT_EQ(TextToNum("Не посчитал"_cp), 0);
}

// The digit walk gathers digits and passes over what does not fit: "1 234.5" gives 1234.5 and
// "1e3" gives 13. Only the first point counts, so "1.2.3" gives 1.23. A minus counts only as the
// very first character, so " -3" gives 3.
TEST(QzSysNum, TextToNumDigitWalk) {
  BuildGuard g(OlderNumbers());
  struct Case {
    const char* text;
    long double want;
  } cases[] = {
      {"", 0},      {"12.5", 12.5L}, {"-3.25", -3.25L}, {"1 234.5", 1234.5L}, {"1.2.3", 1.23L}, {"1,5", 15},
      {"a1b2", 12}, {" -3", 3},      {"+7", 7},         {"1e3", 13},          {".25", 0.25L},
  };
  for (auto& c : cases) EXPECT_EQ(TextToNum(c.text), c.want) << c.text;
}

// Money read from a file: blanks only, a number the suite's money holds, a
// number that is not finite or beyond the limit, or no number; the value of
// the kept ones as the build reads them.
TEST(QzSysNum, MoneyReadAgainstTheLimit) {
  // The kind and the value are separate answers. NotNumber still hands out what could be read,
  // "12ab" as 12.00, while Absurd gives zero. The limit is the one of the worded amounts:
  // 999999999999999.99 is kept, 10^15 is refused.
  struct Case {
    std::string text;
    TMoneyRead kind;
    const char* value;  // with two decimals
  } cases[] = {
      {"", TMoneyRead::Empty, "0.00"},
      {"   ", TMoneyRead::Empty, "0.00"},
      {"12.50", TMoneyRead::Number, "12.50"},
      {" -3 ", TMoneyRead::Number, "-3.00"},
      {".5", TMoneyRead::Number, "0.50"},
      {"1e2", TMoneyRead::Number, "100.00"},
      {"999999999999999.99", TMoneyRead::Number, "999999999999999.99"},
      {"-999999999999999.99", TMoneyRead::Number, "-999999999999999.99"},
      {"1000000000000000", TMoneyRead::Absurd, "0.00"},
      {"-1000000000000000.00", TMoneyRead::Absurd, "0.00"},
      {"1e309", TMoneyRead::Absurd, "0.00"},
      {"1e5000", TMoneyRead::Absurd, "0.00"},
      {std::string(40, '9'), TMoneyRead::Absurd, "0.00"},
      {"nan", TMoneyRead::NotNumber, "0.00"},
      {"-inf", TMoneyRead::NotNumber, "0.00"},
      {"0x10", TMoneyRead::NotNumber, "0.00"},
      {"12ab", TMoneyRead::NotNumber, "12.00"},
      {"1e", TMoneyRead::NotNumber, "1.00"},
      {".", TMoneyRead::NotNumber, "0.00"},
      {"\x98\x81", TMoneyRead::NotNumber, "0.00"},
      {"5\t", TMoneyRead::NotNumber, "5.00"},
  };
  for (const Case& c : cases) {
    // Starts at -1, so the rows that expect 0.00 show that MoneyRead wrote the value.
    long double value = -1;
    EXPECT_EQ(MoneyRead(c.text, value), c.kind) << c.text;
    EXPECT_EQ(NumToText(2, value), c.value) << c.text;
  }
  // the older builds' reading gives the value, the text's kind stays
  BuildGuard g(OlderNumbers());
  long double value = 0;
  EXPECT_EQ(MoneyRead("0x10", value), TMoneyRead::NotNumber);
  // The digit walk skips the x and reads 0, 1, 0 as 10; under the default reading the same text
  // gave zero.
  EXPECT_EQ(value, 10);
  EXPECT_EQ(MoneyRead("1e309", value), TMoneyRead::Absurd);
}

// Shared by the two rounding tests below, so their answers to the same input can be set side by
// side: -0.004 gives "0.00" in one and "-0.00" in the other.
struct NumCase {
  int n;
  long double x;
  const char* want;
};

TEST(QzSysNum, NumToTextDecimal18) {
  NumCase cases[] = {
      {2, 0, "0.00"},
      {2, -0.004L, "0.00"},
      {2, -0.001L, "0.00"},
      {2, -0.005L, "-0.01"},
      {2, 99.9999L, "100.00"},
      {2, 1.005L, "1.01"},
      {2, 0.125L, "0.13"},
      {2, -0.125L, "-0.13"},
      {2, 2.675L, "2.68"},
      {0, 2.5L, "3"},
      {0, -2.5L, "-3"},
      {0, 0.4L, "0"},
      {3, 1234567.8915L, "1234567.892"},
      {2, 1e20L, "100000000000000000000.00"},
      {2, -12345678901234567890.0L, "-12345678901234567900.00"},
      {2, 999999999999999.995L, "1000000000000000.00"},
      {4, 0.00005L, "0.0001"},
      {-1, 7.6L, "8"},
      // a share or a tax worked out, far from a whole number of units
      {2, 1234.56L * 13 / 100, "160.49"},
      {2, 12345678.905L, "12345678.91"},
      {2, 100000.0L / 3, "33333.33"},
      {0, 2000.0L * 2 / 3, "1333"},
      {3, 0.00012345L, "0.000"},
      {6, 0.00012345L, "0.000123"},
  };
  for (auto& c : cases) EXPECT_EQ(NumToText(c.n, c.x), c.want) << c.n << " " << double(c.x);
  // A double's own value: 1.005 as a double is 1.00499999999999989...
  EXPECT_EQ(NumToText(2, 1.005), "1.00");
  // The reading gives the long double nearest to 1.005, whose 18 digits are 1.005 again, so the
  // half is seen and goes up.
  EXPECT_EQ(NumToText(2, TextToNum("1.005")), "1.01");
  EXPECT_EQ(NumToText2(3.14159L), "3.14");
}

// Half a unit and a tiny surplus are added, then the rest is cut off. For 1.2449999999 that is
// 1.2449999999 + 0.005 + 0.00000000001 = 1.24999999991, still "1.24", because the surplus is
// smaller than the gap to the half.
TEST(QzSysNum, NumToTextAddHalf) {
  BuildGuard g(OlderNumbers());
  NumCase cases[] = {
      {2, 0, "0.00"},
      {2, -0.004L, "-0.00"},
      {2, 99.9999L, "100.00"},
      {2, 1.005, "1.01"},  // the added 0.00000000001 lifts the double's 1.00499999...
      {2, 0.125L, "0.13"},
      {2, -0.125L, "-0.13"},
      {2, 1.2449999999L, "1.24"},
      {0, 2.5L, "3"},
      {0, 0.49L, "0"},
      {2, 3000000000.5L, "3000000000.50"},  // beyond 32 bits: digits stay exact
      {2, 1e20L, "100000000000000000000.00"},
  };
  for (auto& c : cases) EXPECT_EQ(NumToText(c.n, c.x), c.want) << c.n << " " << double(c.x);
}

TEST(QzSysNum, NumToTextMixedBuild) {
  // The contribution builds: the added half with no "-" on a zero result.
  QzSysBuild b;
  // Minus and reading keep their defaults, so only the rounding is the older one.
  b.rounding = NumToTextRounding::AddHalf;
  BuildGuard g(b);
  EXPECT_EQ(NumToText(2, -0.004L), "0.00");
  EXPECT_EQ(NumToText(2, -0.006L), "-0.01");
}

TEST(QzSysNum, NonFinite) {
  EXPECT_EQ(NumToText(2, INFINITY), "INF");
  EXPECT_EQ(NumToText(2, -INFINITY), "-INF");
  EXPECT_EQ(NumToText(2, NAN), "NAN");
}

// A whole number of units of the n-th decimal, written with n decimals.
std::string UnitsText(std::int64_t units, int n) {
  // Works on the digits without the sign, so the padding counts digits only. 5 units with 2
  // decimals: "5" is padded to "005", and the point goes in front of the last two, giving "0.05".
  std::string digits = std::to_string(units < 0 ? -units : units);
  if (int(digits.size()) <= n) digits.insert(0, std::size_t(n + 1 - int(digits.size())), '0');
  if (n > 0) digits.insert(digits.size() - std::size_t(n), 1, '.');
  return units < 0 ? '-' + digits : digits;
}

// Amounts as read, summed and a few steps off their exact value are written
// with their own digits by every build, near the largest amounts too.
TEST(QzSysNum, NumbersNearTheirDecimalsWriteTheirDigits) {
  std::mt19937_64 random(42);
  std::vector<std::int64_t> units = {
      0, 1, -1, 5, 99, 100, -100, 12345, 999999999999999, -999999999999999, 1000000000000000, 123456789012345678};
  // The remainder runs from 0 to 2 * top - 1, so the units fall between -top and top - 1, once for
  // small, once for medium and once for large amounts.
  for (std::int64_t top : {std::int64_t(1000), std::int64_t(10000000), std::int64_t(100000000000000)})
    for (int i = 0; i < 300; ++i) units.push_back(std::int64_t(random() % std::uint64_t(2 * top)) - top);
  for (const QzSysBuild& build : {QzSysBuild{}, OlderNumbers()}) {
    BuildGuard g(build);
    for (int n : {0, 2, 3})
      for (std::int64_t u : units) {
        const std::string text = UnitsText(u, n);
        long double x = TextToNum(text);
        EXPECT_EQ(NumToText(n, x), text) << text;
        // One step of the long double up or down must not change the written digits; sums of money
        // end up that far off their decimal value.
        EXPECT_EQ(NumToText(n, std::nextafter(x, 1e30L)), text) << text;
        if (u != 0) {  // below zero the older builds write a minus
          EXPECT_EQ(NumToText(n, std::nextafter(x, -1e30L)), text) << text;
        }
        // Halving drops the remainder and the second part takes it up, so the parts add up exactly
        // in units: 5 splits into 2 and 3.
        const std::string half = UnitsText(u / 2, n), rest = UnitsText(u - u / 2, n);
        EXPECT_EQ(NumToText(n, TextToNum(half) + TextToNum(rest)), text) << half << " + " << rest;
      }
  }
}

// A sum rounded as a number is the value its text reads back as, and
// writes back as that text, in both number builds: whole units, halves and
// near-halves of the last decimal, minus zeros, values past 10^15 units
// (where only the text holds the value) and decimals past nine.
TEST(QzSysNum, NumRoundUnitsIsTheTextReadBack) {
  std::mt19937_64 random(415000);
  std::vector<long double> values = {0.0L,   -0.0L,
                                     0.005L, -0.005L,
                                     0.004L, -0.004L,
                                     1.125L, 2.675L,
                                     1e13L,  9999999999999.995L,
                                     1e15L,  123456789012345678.9L};
  for (int i = 0; i < 3000; ++i) {
    // Cast to a signed type before the subtraction, so that the difference can go below zero. The
    // units are thousandths, which makes amounts up to 10^9 in size.
    const long double units = (long double)(std::int64_t(random() % 2000000000000) - 1000000000000);
    values.push_back(units / 1000);
    // Half a unit of the third decimal on top, which puts the value on or next to a rounding
    // border for three decimals.
    values.push_back(units / 1000 + 0.0005L);
    values.push_back(units / 100 * 0.13L);
  }
  for (const QzSysBuild& build : {QzSysBuild{}, OlderNumbers()}) {
    BuildGuard g(build);
    for (int n : {0, 2, 3, 10})
      for (long double x : values) {
        const std::string text = NumToText(n, x);
        long double v = 0;
        // false only where the digits are not those of a whole number of units
        if (!NumRoundUnits(n, x, v)) continue;
        EXPECT_EQ(v, TextToNum(text)) << text;
        // Zero and minus zero compare equal, so the sign needs a check of its own. It matters for
        // the older settings, where a text can be "-0.00".
        EXPECT_EQ(std::signbit(v), std::signbit(TextToNum(text))) << text;
        EXPECT_EQ(NumRoundText(n, v), text) << text;
      }
    // every amount of money is a whole number of units
    long double v = 0;
    // A sum with long double error in it must land on the same value as the text "123456789.03".
    EXPECT_TRUE(NumRoundUnits(2, TextToNum("123456789.01") + TextToNum("0.02"), v));
    EXPECT_EQ(NumRoundText(2, v), "123456789.03");
    // 10^14 with two decimals is 10^16 units, past the 10^15 limit. The next line is refused for
    // its ten decimals, though the number itself is small.
    EXPECT_FALSE(NumRoundUnits(2, 1e14L, v));
    EXPECT_FALSE(NumRoundUnits(10, 1.0L, v));
  }
}

// Short decimal texts are read to the nearest value, as the full reading does.
TEST(QzSysNum, ShortDecimalsReadToTheNearestValue) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text = std::to_string(random() % 100000000000);
    // The point may fall in front of the first digit, as in ".25"; a position equal to the length
    // means a text without a point.
    const int point = int(random() % (text.size() + 1));
    if (point < int(text.size())) text.insert(std::size_t(point), 1, '.');
    long double want = 0;
    // The standard library's reading is the measure, and TextToNum must match it exactly, not just
    // closely.
    std::from_chars(text.data(), text.data() + text.size(), want);
    EXPECT_EQ(TextToNum(text), want) << text;
    EXPECT_EQ(TextToNum('-' + text), -want) << text;
  }
  EXPECT_EQ(TextToNum("0.1"), 0.1L);
  // 19 digits are more than a double can hold but still fit the 64-bit mantissa of an extended
  // long double.
  EXPECT_EQ(TextToNum("1234567890123456789"), 1234567890123456789.0L);
  EXPECT_EQ(TextToNum("0.0000000000000000001"), 1e-19L);
}

TEST(QzSysNum, TextToNum2Truncates) {
  EXPECT_EQ(NumToText2(TextToNum2("1.239")), "1.23");
  EXPECT_EQ(NumToText2(TextToNum2("-1.999")), "-1.99");
  EXPECT_EQ(TextToNum2("15"), 15);
  EXPECT_EQ(TextToNum2(""), 0);
}

// Counts the characters after the point, closing zeros included; this count sets how many decimals
// a sum is written with.
TEST(QzSysNum, Decimals) {
  EXPECT_EQ(NumStrDecimals("12"), 0);
  EXPECT_EQ(NumStrDecimals("12."), 0);
  EXPECT_EQ(NumStrDecimals("1.250"), 3);
  EXPECT_EQ(NumStrDecimals(".5"), 1);
}

// A result takes the largest number of decimals among its operands: "1" less "1.00" is "0.00", and
// "0.005" twice plus "1.00" is "1.010". An empty text counts as zero without decimals.
TEST(QzSysNum, Arithmetic) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {NumStrAdd("1.5", "2.25"), "3.75"},
      {NumStrSub("1", "1.00"), "0.00"},
      {NumStrAdd("", ""), "0"},
      {NumStrAdd("0.1", "0.2"), "0.3"},
      {NumStrSub("10", "12.5"), "-2.5"},
      {NumStrSub("0.1", "0.1"), "0.0"},
      {NumStrAdd("1000000000000.01", "0.02"), "1000000000000.03"},
      {NumStrAdd3("1", "2.5", "0.25"), "3.75"},
      {NumStrSub3("10", "2.5", "0.25"), "7.25"},
      {NumStrAdd4("1", "2", "3", "4.5"), "10.5"},
      {NumStrSub4("10", "1", "2", "3.5"), "3.5"},
      {NumStrAdd3("0.005", "0.005", "1.00"), "1.010"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
  std::string sum = "old";
  NumStrAdd4("0.5", "", "1", "2.25", sum);
  EXPECT_EQ(sum, "3.75");
}

// NumStrSign takes the sign off the caller's text and returns it as 1 or -1, so afterwards the
// text holds only the size. No sign counts as plus.
TEST(QzSysNum, SignAndCompare) {
  std::string t = "-12";
  EXPECT_EQ(NumStrSign(t), -1);
  EXPECT_EQ(t, "12");
  t = "+3";
  EXPECT_EQ(NumStrSign(t), 1);
  EXPECT_EQ(t, "3");
  t = "5";
  EXPECT_EQ(NumStrSign(t), 1);
  EXPECT_EQ(t, "5");

  // Whole parts are padded with zeros on the left and decimals on the right before the bytes are
  // compared: "2" against "10" becomes "02" against "10", and "1.25" against "1.3" becomes "1.25"
  // against "1.30". Different signs settle the order alone, which puts "-0" below "0".
  struct Case {
    const char* a;
    const char* b;
    int want;
  } cases[] = {
      {"10", "9.99", 1},
      {"-10", "-9", -1},
      {"0.10", ".1", 0},
      {"", "0", 0},
      {"-0", "0", -1},
      {"-5", "3", -1},
      {"3", "-5", 1},
      {"-5", "-3", -1},
      {"+5", "5", 0},
      {"1.5", "1.50", 0},
      {"001", "1", 0},
      {"2", "10", -1},
      // compared as padded texts byte by byte, whatever else they hold
      {" 5", "5", -1},
      {"1.2.3", "1.2", -1},
      {"1.25", "1.3", -1},
      {"-", "0", -1},
      {"12.", "12", 0},
      {"9a", "10", 1},
  };
  for (auto& c : cases) EXPECT_EQ(NumStrCompare(c.a, c.b), c.want) << c.a << " " << c.b;

  EXPECT_TRUE(NumStrIsZero(""));
  EXPECT_TRUE(NumStrIsZero("0.00"));
  // "-0" is not zero here, in line with the comparison above, so a caller that wants the value
  // must not depend on this test for signed texts.
  EXPECT_FALSE(NumStrIsZero("-0"));
  EXPECT_FALSE(NumStrIsZero("0.01"));
  EXPECT_TRUE(NumStrIsNonZero("-0"));
  EXPECT_FALSE(NumStrIsNonZero(""));
}

TEST(QzSysNum, OlderBuildsCompareNegativesByValue) {
  // Takes the number settings of a named build instead of setting fields by hand. The rows that
  // also stand in the table above give the same answers there.
  BuildGuard g(QzBuildOf("Karsen08a").sys);
  struct Case {
    const char* a;
    const char* b;
    int want;
  } cases[] = {
      {"10", "9.99", 1}, {"0.10", ".1", 0}, {"", "0", 0},      {"-5", "3", -1},
      {"-5", "-3", -1},  {"-3", "-5", 1},   {"-10", "-9", -1},
  };
  for (auto& c : cases) EXPECT_EQ(NumStrCompare(c.a, c.b), c.want) << c.a << " " << c.b;
}

// ---- TD_Class ----

TD_Class Moment(int y, int mo, int d, int h, int mi, int s, int ms) {
  TD_Class t;
  // The closing 0 fills a field that none of the stamp's readers below returns.
  t.SetDateTime(plat::DateTime{y, mo, d, h, mi, s, ms, 0});
  return t;
}

// The first word is the year shifted by 4 bits plus the month: 2019 is 0x7E3, so March gives
// 0x7E33. The second packs day, hour and minute: 7 * 2048 + 14 * 64 + 3 = 0x3B83. The third packs
// second and millisecond: 7 * 1024 + 52 = 0x1C34.
TEST(QzSysStamp, PacksWordsBigEndian) {
  TD_Class t = Moment(2019, 3, 7, 14, 3, 7, 52);
  EXPECT_EQ(t.GetStamp(), std::string("\x7E\x33\x3B\x83\x1C\x34", 6));
  EXPECT_EQ(t.Word1(), 0x7E33);
  EXPECT_EQ(t.Word2(), 0x3B83);
  EXPECT_EQ(t.Word3(), 0x1C34);
  EXPECT_EQ(t.Year(), 2019);
  EXPECT_EQ(t.Month(), 3);
  EXPECT_EQ(t.Day(), 7);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Minute(), 3);
  EXPECT_EQ(t.Second(), 7);
  EXPECT_EQ(t.MSec(), 52);

  TD_Class back;
  back.SetStamp(t.GetStamp());
  EXPECT_EQ(back.Compare(t), 0);
  EXPECT_EQ(back.GetStamp(), t.GetStamp());

  TD_Class four;
  // A stamp of four bytes leaves the third word at zero, and of a longer one only the first six
  // bytes count.
  four.SetStamp(std::string("\x7E\x33\x3B\x83", 4));
  EXPECT_EQ(four.Word1(), 0x7E33);
  EXPECT_EQ(four.Word2(), 0x3B83);
  EXPECT_EQ(four.Word3(), 0);

  TD_Class longer;
  longer.SetStamp(std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
  EXPECT_EQ(longer.Word3(), 0x0506);
}

// Several fields share a word, so a setter must change its own bits only. The minute shares its
// word with day and hour, the month with the year, the millisecond with the second.
TEST(QzSysStamp, FieldsKeepTheirNeighbours) {
  TD_Class t = Moment(2019, 3, 7, 14, 3, 7, 52);
  t.SetMinute(59);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Day(), 7);
  EXPECT_EQ(t.Minute(), 59);
  t.SetMonth(12);
  EXPECT_EQ(t.Year(), 2019);
  t.SetMSec(999);
  EXPECT_EQ(t.Second(), 7);
  // A value wider than its field keeps to its own bits.
  t.SetMonth(17);
  EXPECT_EQ(t.Year(), 2019);
  t.Clear();
  EXPECT_EQ(t.GetStamp(), std::string(6, '\0'));
}

TEST(QzSysStamp, CompareAndAssign) {
  TD_Class a = Moment(2019, 3, 7, 14, 3, 7, 52);
  TD_Class b = Moment(2019, 3, 7, 14, 3, 7, 53);
  // Each field below the year is larger than in a, yet the moment is earlier, so the comparison
  // has to weigh the year first.
  TD_Class c = Moment(2018, 12, 31, 23, 59, 59, 999);
  EXPECT_LT(a.Compare(b), 0);
  EXPECT_GT(b.Compare(a), 0);
  EXPECT_GT(a.Compare(c), 0);
  TD_Class d;
  EXPECT_EQ(&d.Assign(a), &d);
  EXPECT_EQ(d.Compare(a), 0);
}

// The rows carry into the minute, into a new year and into 29 February of a leap year.
TEST(QzSysStamp, AddMSecCarriesAcrossBoundaries) {
  struct Case {
    plat::DateTime from;
    std::int64_t ms;
    const char* want;
  } cases[] = {
      {{2019, 3, 7, 14, 3, 7, 52, 4}, 1, "2019.03.07 14:03:07.053"},
      {{2019, 3, 7, 14, 3, 59, 999, 4}, 1, "2019.03.07 14:04:00.000"},
      {{2020, 12, 31, 23, 59, 59, 999, 4}, 1, "2021.01.01 00:00:00.000"},
      {{2024, 2, 28, 23, 59, 59, 999, 3}, 1, "2024.02.29 00:00:00.000"},
  };
  for (const auto& c : cases) {
    TD_Class t;
    t.SetDateTime(c.from);
    EXPECT_TRUE(t.AddMSec(c.ms));
    EXPECT_EQ(t.ToTextStd(), c.want);
  }
  TD_Class empty;
  EXPECT_FALSE(empty.AddMSec(1));  // no valid date: left as it is
  EXPECT_EQ(empty.GetStamp(), std::string(6, '\0'));
}

TEST(QzSysStamp, ToText) {
  // The arguments are the date separator, the text between date and time, the time separator and
  // the milliseconds mode. A separator of 0 is left out. The mode 0 drops the milliseconds, 1 adds
  // them directly, and another character is written in front of them.
  TD_Class t = Moment(2019, 3, 7, 14, 3, 7, 52);
  EXPECT_EQ(t.ToTextStd(), "2019.03.07 14:03:07.052");
  EXPECT_EQ(t.ToText(0, "_", 0, '_'), "20190307_140307_052");
  EXPECT_EQ(t.ToText(0, " ", ':', '.'), "20190307 14:03:07.052");
  EXPECT_EQ(t.ToText('-', "T", ':', 0), "2019-03-07T14:03:07");
  EXPECT_EQ(t.ToText(0, "", 0, 1), "20190307140307052");
  QzSysBuild older;
  // With this setting mode 1 is also written as a character, so a byte 0x01 stands between seconds
  // and milliseconds.
  older.msecMode1 = StampMsecMode1::CharToo;
  BuildGuard g(older);
  // The literal is split because a hex escape takes as many hex digits as follow, so "\x01052"
  // would be read as one character.
  EXPECT_EQ(t.ToText(0, "", 0, 1), std::string("20190307140307\x01"
                                               "052"));
  EXPECT_EQ(t.ToTextStd(), "2019.03.07 14:03:07.052");
}

TEST(QzSysStamp, SetNowReadsTheClock) {
  plat::SetNowForTest(plat::DateTime{2024, 2, 29, 23, 59, 58, 999, 4});
  TD_Class t;
  t.SetNow();
  // Gives the clock back before the check, so that later tests do not read the fixed moment.
  plat::SetNowForTest(std::nullopt);
  EXPECT_EQ(t.ToTextStd(), "2024.02.29 23:59:58.999");
}

}  // namespace
