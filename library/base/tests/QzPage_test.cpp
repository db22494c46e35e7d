/*
 * Checks the conversion between code pages 1251 and 866, called with the target page first and the
 * source page second. Letters are compared with the platform's own table, then the block moves and
 * the way back are checked by code.
 */
#include "library/base/QzPage.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

TEST(QzPage, LettersLandOnTheirDosCodes) {
  std::string dos = CodePageStr("Привет"_cp, 866, 1251);
  EXPECT_EQ(dos, plat::Cp1251ToCp866("Привет"_cp));
  EXPECT_EQ(CodePageStr(dos, 1251, 866), "Привет"_cp);
  // Every letter А..я agrees with the published tables.
  for (int c = 0xC0; c <= 0xFF; ++c) {
    std::string one(1, char(c));
    EXPECT_EQ(CodePageStr(one, 866, 1251), plat::Cp1251ToCp866(one)) << c;
  }
}

TEST(QzPage, BlocksMoveAsAWhole) {
  struct Case {
    int from, to;
  } to866[] = {
      {128, 176}, {175, 223}, {176, 240}, {191, 255}, {192, 128},
      {239, 175}, {240, 224}, {255, 239}, {168, 216},  // Ё does not follow the published table
  };
  for (auto& c : to866) {
    // Without the cast a signed char would give a negative number for codes from 128 up.
    EXPECT_EQ(static_cast<unsigned char>(CodePageChar(char(c.from), 866, 1251)), c.to) << c.from;
    EXPECT_EQ(static_cast<unsigned char>(CodePageChar(char(c.to), 1251, 866)), c.from) << c.to;
  }
  // The two directions are inverse over the whole upper half.
  for (int c = 128; c < 256; ++c) {
    char there = CodePageChar(char(c), 866, 1251);
    EXPECT_EQ(static_cast<unsigned char>(CodePageChar(there, 1251, 866)), c);
  }
}

// Bytes below 128, a page converted to itself and a pair with an unknown page such as 437 come
// back unchanged.
TEST(QzPage, OtherPairsAndLowHalfStay) {
  EXPECT_EQ(CodePageStr("Abc 123 {}", 866, 1251), "Abc 123 {}");
  EXPECT_EQ(CodePageStr("Привет"_cp, 1251, 1251), "Привет"_cp);
  EXPECT_EQ(CodePageStr("Привет"_cp, 866, 866), "Привет"_cp);
  EXPECT_EQ(CodePageStr("Привет"_cp, 437, 1251), "Привет"_cp);
  EXPECT_EQ(CodePageStr("", 866, 1251), "");
}

}  // namespace
