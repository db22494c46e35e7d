/*
 * Checks the validators for INN, KPP and SNILS numbers and the messages made from their results. A
 * validator returns 0 for a good number, a negative code for a fault of the whole text, such as
 * its length or check number, or the position, counted from 1, of a character that does not fit.
 * That result is then passed to a text function, and the At forms also need the same text to quote
 * the character.
 */
#include "library/base/QzINN.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

TEST(QzINN, CheckSum) {
  // 1*2 + 2*4 + 3*10 + 4*3 + 5*5 + 6*9 + 7*4 + 8*6 + 9*8 = 279; 279 mod 11 = 4.
  EXPECT_EQ(InnCheckSum("123456789"), 4);
  EXPECT_EQ(InnCheckChar("123456789"), '4');
  EXPECT_EQ(InnCheckSum(""), 0);
  EXPECT_EQ(InnCheckSum("000"), 0);
  // Characters 3 and 6 are both bad; the later one is reported, as a negative position so that it
  // cannot be taken for a remainder.
  EXPECT_EQ(InnCheckSum("12X45Y"), -6);
  EXPECT_EQ(InnCheckChar("12X45Y"), 'Y');
  // Ten digits put 7 in front of the weights: 257 modulo 11 = 4. With eleven, 3 comes before that
  // 7, and 282 modulo 11 = 7. These are the last two digits of 123456789047.
  EXPECT_EQ(InnCheckSum("1234567890"), 4);
  EXPECT_EQ(InnCheckSum("12345678904"), 7);
}

TEST(QzINN, Inn10And12) {
  struct Case {
    const char* text;
    int want10, want12;
  } cases[] = {
      {"1234567894", 0, -1},    {"1234567895", -2, -1},   {"12345678X4", 9, -1},
      {"1X3456789Y", 2, -1},    {"12345678901", -1, -1},  {"", -1, -1},
      {"123456789047", -1, 0},  {"123456789048", -1, -2}, {"123456789037", -1, -2},
      {"12345678904X", -1, -2},  // a check place that is no digit
      {"1234567890X7", -1, -2}, {"12345A789047", -1, 6},
  };
  for (auto& c : cases) {
    EXPECT_EQ(InnCheck10(c.text), c.want10) << c.text;
    EXPECT_EQ(InnCheck12(c.text), c.want12) << c.text;
  }
}

TEST(QzINN, Kpp) {
  // Places 5 and 6 also take capital letters such as A and B, but not G or a small a; the other
  // places take digits only.
  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {"0012AB001", -2}, {"7701AB001", 0}, {"7701G1001", 5}, {"7701A1B01", 7},
      {"770101001", 0},  {"77010100", -1}, {"7701ab001", 5}, {"A70101001", 1},
  };
  for (auto& c : cases) EXPECT_EQ(KppCheck(c.text), c.want) << c.text;
}

TEST(QzINN, Snils) {
  // The nine digits are weighted 9 down to 1, which gives 95 for 112-233-445. Places 4 and 8 must
  // hold a hyphen and place 12 a space.
  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {"112-233-445 95", 0},
      {"112 233-445 95", 4},
      {"112-233-445-95", 12},
      {"112233445 95", -1},
      {"112-233-44595", -1},  // 13 characters
      {"", -1},
      {"112-233-445 96", -2},
      {"112-233-445 950", -2},  // digits after the two check digits join the check number
      {"112-233-445 095", 0},
      {"112-233-4x5 95", 10},
      {"112-233-445 9-", 14},
      // Sums of 100 and 101 have the check number 00.
      {"920-000-004 00", 0},  // 9*9 + 2*8 + 4*1 = 101
      {"920-000-003 00", 0},  // 100
      {"920-000-003 01", -2},
  };
  for (auto& c : cases) EXPECT_EQ(SnilsCheck(c.text), c.want) << c.text;
}

TEST(QzINN, Messages) {
  EXPECT_EQ(InnErrorText(0), "Ошибок нет"_cp);
  EXPECT_EQ(InnErrorText(-1), "Неверная длина"_cp);
  EXPECT_EQ(InnErrorText(-2), "Неверная контрольная сумма"_cp);
  EXPECT_EQ(InnErrorText(9), "Неверный символ в позиции: 9"_cp);
  EXPECT_EQ(InnErrorTextAt("12345678X4", InnCheck10("12345678X4")), "Неверный символ \"X\" в позиции: 9"_cp);
  // A negative code names no position, so no character is quoted.
  EXPECT_EQ(InnErrorTextAt("12345678X4", -2), "Неверная контрольная сумма"_cp);
  EXPECT_EQ(KppErrorText(-2), "Не может начинаться с \"00\""_cp);
  EXPECT_EQ(KppErrorText(-1), "Неверная длина"_cp);
  EXPECT_EQ(KppErrorText(0), "Ошибок нет"_cp);
  EXPECT_EQ(KppErrorTextAt("7701G1001", 5), "Неверный символ \"G\" в позиции: 5"_cp);
  EXPECT_EQ(KppErrorTextAt("0012AB001", -2), "Не может начинаться с \"00\""_cp);
  EXPECT_EQ(SnilsErrorText(-2), "Неверная контрольная сумма"_cp);
  EXPECT_EQ(SnilsErrorText(12), "Неверный символ в позиции: 12"_cp);
  EXPECT_EQ(SnilsErrorTextAt("112-233-445-95", 12), "Неверный символ \"-\" в позиции: 12"_cp);
  EXPECT_EQ(SnilsErrorTextAt("x", 0), "Ошибок нет"_cp);
}

}  // namespace
