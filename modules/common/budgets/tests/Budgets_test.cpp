// The budget files' record classes: the dictionaries of header record 1,
// the nouns as they stand, the record texts and the rows of a row group.
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "modules/common/budgets/Budgets.h"
#include "platform/codepage.h"

namespace {

using namespace budgets;

// Fills header record 1 through the common base pointer and compares the field codes as whole
// vectors, so an extra, missing or reordered code fails the test. The expected list is the four
// shared codes followed by the class's own, which for "uder" gives К, В, И, З, НАЧ, НАЗ.
TEST(BudgetRecords, DictionariesAfterTheLibrarysFields) {
  struct Case {
    const char* name;
    TQzBUseIt* use;
    std::vector<std::string> codes;
  };
  TYolanRecord budget;
  TUderUse uder;
  TNachUse nach;
  const std::vector<std::string> base = {S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp)};
  const Case cases[] = {
      {"budget",
       &budget,
       {S("НАЗ"_cp), S("ДБЮ"_cp), S("КБЮ"_cp), S("НЧС"_cp), S("НЗВ"_cp), S("УДЖ"_cp), S("УНЗ"_cp), S("БДЖ"_cp),
        S("БНЗ"_cp), S("ИНЧ"_cp)}},
      {"uder", &uder, {S("НАЧ"_cp), S("НАЗ"_cp)}},
      {"nach", &nach, {S("НАЧ"_cp), S("НАЗ"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQzBase header;
    c.use->HeaderFill(header, 1);
    std::vector<std::string> codes;
    for (const auto& [code, caption] : qztest::FieldsOf(header)) codes.push_back(code);
    std::vector<std::string> expected = base;
    expected.insert(expected.end(), c.codes.begin(), c.codes.end());
    EXPECT_EQ(codes, expected);
  }
  // The loop above drops the captions and compares codes only, so a few captions are looked up
  // here by code.
  TQzBase header;
  budget.HeaderFill(header, 1);
  EXPECT_EQ(header.FieldGet("КБЮ"_cp, ""), S("Кредит бюджета"_cp));
  EXPECT_EQ(header.FieldGet("ИНЧ"_cp, ""), S("Исключаемые начисления"_cp));
  TQzBase list;
  nach.HeaderFill(list, 1);
  EXPECT_EQ(list.FieldGet("НАЧ"_cp, ""), S("Номер начисления"_cp));
}

// A form number is a case from 0 to 5, with 256 added for the second set: 261 is 256 + 5 and gives
// "бюджетах". The numbers just past each set, 6 and 262, must give an empty noun. The expected
// words are compared letter for letter, so a change to any ending shows up here.
TEST(BudgetRecords, NounsAsTheyStand) {
  TYolanRecord budget;
  TUderUse uder;
  TNachUse nach;
  struct Case {
    int form;
    std::string_view budget, uder, nach;
  } cases[] = {
      {0, "бюджет"_cp, "удержание"_cp, "начисление"_cp},
      {1, "бюджеты"_cp, "удержания"_cp, "начисления"_cp},
      {2, "бюджету"_cp, "удержанию"_cp, "начислению"_cp},
      {3, "бюджет"_cp, "удержание"_cp, "начисление"_cp},
      {4, "бюджетом"_cp, "удержанием"_cp, "начислением"_cp},
      {5, "бюджет"_cp, "удержании"_cp, "начислении"_cp},
      {256, "бюджеты"_cp, "удержания"_cp, "начисления"_cp},
      {257, "бюджетов"_cp, "удержаний"_cp, "начислений"_cp},
      {258, "бюджетам"_cp, "удержаниям"_cp, "начислениям"_cp},
      {259, "бюджеты"_cp, "удержания"_cp, "начисления"_cp},
      {260, "бюджетами"_cp, "удержаниями"_cp, "начислениями"_cp},
      {261, "бюджетах"_cp, "удержаниях"_cp, "начислениях"_cp},
      {6, "", "", ""},
      {262, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(budget.Noun(0, c.form), c.budget);
    EXPECT_EQ(uder.Noun(0, c.form), c.uder);
    EXPECT_EQ(nach.Noun(0, c.form), c.nach);
  }
}

// The budget's text is built from К in quotes, a colon and the name. The other two classes take
// НАЧ instead of К: with К "3" and НАЧ "2001" the text starts with 2001.
TEST(BudgetRecords, RecordTexts) {
  TQzBase r;
  qztest::FieldsSet(r, {{S("К"_cp), "12"}, {S("НАЗ"_cp), S("Местный"_cp)}});
  EXPECT_EQ(TYolanRecord().CodeOfText(0, r), "\"12\": " + S("Местный"_cp));
  qztest::FieldsSet(r, {{S("К"_cp), "3"}, {S("НАЧ"_cp), "2001"}, {S("НАЗ"_cp), S("Оклад"_cp)}});
  EXPECT_EQ(TUderUse().CodeOfText(0, r), "2001 " + S("Оклад"_cp));
  EXPECT_EQ(TNachUse().CodeOfText(0, r), "2001 " + S("Оклад"_cp));
}

// Rows are put together from repeated fields by the order in which they occur, even with another
// group's fields between them. The single space in the second НЗВ must come back as it is, neither
// trimmed nor taken for a missing value.
TEST(BudgetRecords, RowsOfAGroupInRowOrder) {
  TQzBase r;
  // the rows of the two groups interleaved field by field; the second
  // deduction row lacks its ИНЧ
  qztest::FieldsSet(r, {{S("НЧС"_cp), "2001"},
                        {S("НЗВ"_cp), "a"},
                        {S("НЧС"_cp), "2002"},
                        {S("НЗВ"_cp), " "},
                        {S("УДЖ"_cp), "7001"},
                        {S("ИНЧ"_cp), ",2001"},
                        {S("УДЖ"_cp), "7002"}});
  std::vector<std::vector<std::string>> rows;
  RowsOf(r, {kNchs, kNzv}, [&](const std::vector<std::string>& row) { rows.push_back(row); });
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"2001", "a"}, {"2002", " "}}));
  // The callback only appends, so the rows of the previous group are dropped before the next call.
  rows.clear();
  // The second УДЖ has no ИНЧ after it, so its row keeps both columns and the last one is empty.
  // The first row's ",2001" must not move or be repeated there.
  RowsOf(r, {kUdj, kInch}, [&](const std::vector<std::string>& row) { rows.push_back(row); });
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"7001", ",2001"}, {"7002", ""}}));
  rows.clear();
  // With no БДЖ in the record the callback is not called at all, rather than once with an empty
  // row.
  RowsOf(r, {kBdj}, [&](const std::vector<std::string>& row) { rows.push_back(row); });
  EXPECT_TRUE(rows.empty());
}

}  // namespace
