#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace plat;

TEST(Codepage, LiteralIsConvertedAtCompileTime) {
  constexpr std::string_view s = "Ёж №5"_cp;
  static_assert(s.size() == 5);
  EXPECT_EQ(s, std::string_view("\xA8\xE6 \xB9"
                                "5"));
  EXPECT_EQ(s.data()[s.size()], '\0');  // usable as a zero-terminated text
}

TEST(Codepage, Utf8RoundTripOfEvery1251Byte) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all)), all);
}

TEST(Codepage, Utf8OutsideCp1251BecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                         "b"),
            "a?b");  // a CJK letter
  EXPECT_EQ(Utf8ToCp1251("\xFF"
                         "x\xD0"),
            "?x?");                                         // broken sequences
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xE1"), "\xD0\x90\xD0\xB1");  // Аб
}

TEST(Codepage, Cp866KeepsCyrillicYoAndNumeroSign) {
  struct Case {
    std::string_view cp1251, cp866;
  };
  const Case cases[] = {
      {"\xA8", "\xF0"},  // Ё
      {"\xB8", "\xF1"},  // ё
      {"\xB9", "\xFC"},  // №
      {"\xC0\xDF\xE0\xEF\xF0\xFF", "\x80\x9F\xA0\xAF\xE0\xEF"},
      {"abc 123", "abc 123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToCp866(c.cp1251), c.cp866);
    EXPECT_EQ(Cp866ToCp1251(c.cp866), c.cp1251);
  }
  EXPECT_EQ(Cp1251ToCp866("\x80"), "?");  // Ђ has no place in 866
  EXPECT_EQ(Cp866ToCp1251("\xB0"), "?");  // a box-drawing character has none in 1251
}

TEST(Codepage, CaseOfCyrillicLetters) {
  EXPECT_EQ(AnsiUpper("абв ёж iz №"_cp), "АБВ ЁЖ IZ №"_cp);
  EXPECT_EQ(AnsiLower("ЯЁЇІЎ"_cp), "яёїіў"_cp);
  EXPECT_TRUE(AnsiSameText("Иванов"_cp, "иВАНОВ"_cp));
  EXPECT_FALSE(AnsiSameText("Ёж"_cp, "Еж"_cp));
}

TEST(Codepage, LocaleComparison) {
  struct Case {
    std::string_view a, b;
    int sign;
  };
  const Case cases[] = {
      {"ежик"_cp, "ёжик"_cp, -1},  // Ё right after Е, not at 0xA8
      {"ёжик"_cp, "жук"_cp, -1},
      {"Ягода"_cp, "арбуз"_cp, 1},
      {"abc", "ABC", 0},
      {"9", "a", -1},     // digits before letters
      {"z", "а"_cp, -1},  // Latin before Cyrillic
      {"-", "0", -1},
      {"Петров"_cp, "петров"_cp, 0},
      {"ab", "abc", -1},
  };
  for (const auto& c : cases) {
    int r = AnsiCompareText(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << Cp1251ToUtf8(c.a) << " vs " << Cp1251ToUtf8(c.b);
  }
  EXPECT_LT(AnsiCompareStr("петров"_cp, "Петров"_cp), 0);
  EXPECT_GT(AnsiCompareStr("Петров"_cp, "петров"_cp), 0);
  EXPECT_EQ(AnsiCompareStr("Петров"_cp, "Петров"_cp), 0);
}

// Sort keys must order every pair of texts as AnsiCompareText does: all pairs
// of one and two bytes, and random texts that share long heads (as padded
// sort keys do) and differ late or in length.
TEST(Codepage, SortKeyOrdersAsCompareText) {
  auto sign = [](int r) { return (r > 0) - (r < 0); };
  auto keyed = [](std::string_view a, std::string_view b) {
    std::string x, y;
    AnsiSortKeyAppend(x, a);
    AnsiSortKeyAppend(y, b);
    return x.compare(y);
  };
  std::vector<std::string> texts{""};
  for (int c = 0; c < 256; ++c) texts.push_back(std::string(1, char(c)));
  for (int c = 0; c < 256; c += 7)
    for (int d = 0; d < 256; d += 5) texts.push_back(std::string{char(c), char(d)});
  for (const std::string& a : texts)
    for (const std::string& b : texts)
      ASSERT_EQ(sign(keyed(a, b)), sign(AnsiCompareText(a, b))) << int(a[0]) << " vs " << int(b[0]);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
  const std::string head("Иванов Пётр      00012"_cp);
  for (int i = 0; i < 20000; ++i) {
    std::string a = head.substr(0, next() % head.size()), b = a;
    for (int k = int(next() % 4); k > 0; --k) a += char(next());
    for (int k = int(next() % 4); k > 0; --k) b += char(next());
    ASSERT_EQ(sign(keyed(a, b)), sign(AnsiCompareText(a, b))) << Cp1251ToUtf8(a) << " vs " << Cp1251ToUtf8(b);
  }
}
