// The 2010 sheet file and the accrual lists on real files: the header's
// dictionary (the earnings source last, neither ДЕС nor a minimum wage in
// it), the nouns of the messages, a record as the delete question names it.
#include <gtest/gtest.h>

#include "library/tests/build_scope.h"
#include "modules/Brenik10a/tests/brenik10_host.h"

namespace {

using namespace qztest;

class Brenik10Records : public ::testing::Test {
 protected:
  Brenik10Records() : build_(QzBuildOf("Brenik10a")) {
    use_.SetFileName(root_.path() + "/Brenik03.QzB");
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
  }
  QzBuildScope build_;
  TempDir root_;
  brenik10::TMainUse use_;
};

TEST_F(Brenik10Records, TheHeaderIsTheDictionary) {
  TQzBase b;
  b.Assign(use_.FileName);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  std::vector<std::string> codes;
  for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  EXPECT_EQ(b.FieldGet("К"_cp, ""), S("Код"_cp));
  EXPECT_EQ(b.FieldGet("ТБ12"_cp, ""), S("дней в  месяце #"_cp));  // two blanks
  EXPECT_EQ(b.FieldGet("ЗРПЛ"_cp, ""), S("Какая зарплата"_cp));
  EXPECT_EQ(b.FieldGet("ФсНДФН"_cp, ""), S("Ном начисления"_cp));
  b.BaseClose();
  ASSERT_EQ(codes.size(), 4u + 59u);
  EXPECT_EQ(codes[4], S("КОД"_cp));
  EXPECT_EQ(codes[11], S("ПРЧ"_cp));
  EXPECT_EQ(codes[12], S("СУМ1"_cp));
  EXPECT_EQ(codes[13], S("ТБ1"_cp));
  EXPECT_EQ(codes[35], S("ТБ12"_cp));
  EXPECT_EQ(codes.back(), S("ЗРПЛ"_cp));
  for (const std::string& c : codes) {
    EXPECT_NE(c, S("ДЕС"_cp));
    EXPECT_NE(c, S("МРОТ"_cp));
  }
}

TEST_F(Brenik10Records, TheNounsOfTheSheetAndTheLists) {
  struct Case {
    int wordCase;
    std::string_view sheet, list;
  };
  const Case cases[] = {
      {0, "больничный"_cp, "начисление"_cp},
      {1, "больничного"_cp, "начисления"_cp},
      {2, "", "начислению"_cp},
      {3, "больничный"_cp, "начисление"_cp},
      {4, "больничным"_cp, "начислением"_cp},
      {5, "", "начислении"_cp},
      {256, "", "начисления"_cp},
      {257, "", "начислений"_cp},
      {258, "", "начислениям"_cp},
      {259, "", "начисления"_cp},
      {260, "", "начислениями"_cp},
      {261, "", "начислениях"_cp},
  };
  brenik10::TSpiNUse list(lumev::SpisBook(), root_.path() + "/SpHn03.QzB");
  for (const Case& c : cases) {
    EXPECT_EQ(use_.Noun(0, c.wordCase), c.sheet) << c.wordCase;
    EXPECT_EQ(list.Noun(0, c.wordCase), c.list) << c.wordCase;
  }
}

// The delete question names a sheet by "<tab number>": <name>, a list row
// by its code and name.
TEST_F(Brenik10Records, ARecordAsMessagesNameIt) {
  TQzBase r;
  r.FieldAdd("ТНМ"_cp, "7");
  r.FieldAdd("ФИО"_cp, "Иванов И.И."_cp);
  std::string code;
  use_.CodeOf(0, r, code);
  EXPECT_EQ(code, S("\"7\": Иванов И.И."_cp));
  EXPECT_EQ(use_.CodeField(0), S("К"_cp));
  EXPECT_EQ(use_.CloneNo, -1);  // until Alarm
  TQzBase row;
  row.FieldAdd("НАЧ"_cp, "120");
  row.FieldAdd("НАЗ"_cp, "Оклад"_cp);
  brenik10::TSpiNUse list(lumev::SpisBook(), root_.path() + "/SpHn03.QzB");
  std::string text;
  list.CodeOf(0, row, text);
  EXPECT_EQ(text, S("120 Оклад"_cp));
}

}  // namespace
