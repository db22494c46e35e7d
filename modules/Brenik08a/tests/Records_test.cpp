// The 2008 calculations file on real files: the header's dictionary in its
// order (the months, the three rows, the panel, the total last), the nouns
// of the messages, a record as the delete question names it.
#include <gtest/gtest.h>

#include "library/tests/build_scope.h"
#include "modules/Brenik08a/tests/brenik08_host.h"

namespace {

using namespace qztest;

class Brenik08Records : public ::testing::Test {
 protected:
  Brenik08Records() : build_(QzBuildOf("Brenik08a")) {
    use_.SetFileName(root_.path() + "/Brenik03.QzB");
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
  }
  QzBuildScope build_;
  TempDir root_;
  brenik08::TMainUse use_;
};

TEST_F(Brenik08Records, TheHeaderIsTheDictionaryInOrder) {
  TQzBase b;
  b.Assign(use_.FileName);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  std::vector<std::string> codes;
  for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  EXPECT_EQ(b.FieldGet("К"_cp, ""), S("Код"_cp));
  EXPECT_EQ(b.FieldGet("ТБ12"_cp, ""), S("дней в  месяце #"_cp));  // two blanks
  EXPECT_EQ(b.FieldGet("МИН2"_cp, ""), S("Минималка "_cp));        // a trailing blank
  EXPECT_EQ(b.FieldGet("НЧС"_cp, ""), S("Начисление СП"_cp));
  EXPECT_EQ(b.FieldGet("ВСГ"_cp, ""), S("Всего"_cp));
  b.BaseClose();
  std::vector<std::string> want = {S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp)};
  for (std::string_view c : {"ТНМ"_cp, "ФИО"_cp, "ДНБ"_cp, "ДКБ"_cp, "РРП"_cp, "ПРЧ"_cp}) want.push_back(S(c));
  for (int n = 1; n <= 12; ++n) {
    want.push_back(S("СУМ"_cp) + std::to_string(n));
    want.push_back(S("ТБ"_cp) + std::to_string(n));
  }
  for (std::string_view c : {"НЧ2"_cp, "НЧФ"_cp, "НЧС"_cp, "НАЗ2"_cp, "НАЗФ"_cp, "НАЗС"_cp, "ДН2"_cp, "ДНФ"_cp,
                             "ДНС"_cp, "СМ2"_cp, "СМФ"_cp, "СМС"_cp})
    want.push_back(S(c));
  for (int j = 1; j <= 3; ++j)
    for (std::string_view c : {"МИН"_cp, "ФКТ"_cp, "БЛН"_cp, "ИТГ"_cp}) want.push_back(S(c) + std::to_string(j));
  want.push_back(S("ВСГ"_cp));
  EXPECT_EQ(codes, want);
}

TEST_F(Brenik08Records, TheNounsOfACalculation) {
  const std::pair<int, std::string_view> cases[] = {
      {0, "операция"_cp},
      {1, "операции"_cp},
      {2, "операции"_cp},
      {3, "операцию"_cp},
      {4, "операцией"_cp},
      {5, "операции"_cp},
      {6, ""},
      {256, ""},
      {257, ""},
      {258, ""},
      {259, ""},
      {260, ""},
      {261, ""},
  };
  for (const auto& [wordCase, noun] : cases) EXPECT_EQ(use_.Noun(0, wordCase), noun) << wordCase;
}

// The delete question names a calculation by "<tab number>": <name>, two
// quotes for a record without either.
TEST_F(Brenik08Records, ARecordAsMessagesNameIt) {
  TQzBase r;
  r.FieldAdd("ТНМ"_cp, "007");
  r.FieldAdd("ФИО"_cp, "Иванов Иван Иванович"_cp);
  std::string code;
  use_.CodeOf(0, r, code);
  EXPECT_EQ(code, S("\"007\": Иванов Иван Иванович"_cp));
  TQzBase none;
  use_.CodeOf(0, none, code);
  EXPECT_EQ(code, "\"\": ");
  EXPECT_EQ(use_.CodeField(0), S("К"_cp));
  EXPECT_EQ(use_.CloneNo, -1);  // until Alarm
}

}  // namespace
