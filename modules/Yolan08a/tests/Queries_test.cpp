// The budget queries over small files of 2012 and 2019: the last budget of
// an accrual, trimmed stored codes against an untrimmed one, a split
// deduction's rows from a general or a budget code, the deductions of one
// budget, the tables of every budget, the out-of-calculation list, the
// count; missing files, empty ones and one another program holds.
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "modules/Yolan08a/Queries.h"
#include "modules/common/tests/yolan_files.h"

namespace {

using namespace yolan;
using qztest::Budget;

// Budget 1 pays 2001 and 2002 and splits 7001 (as 7101, without 2001 and
// 2002) and 7002 (as 7102); budget 2 pays " 2005" as stored and splits 7001
// as 7201; budget 3 pays 2001 too and splits nothing.
std::vector<qztest::Fields> Fixture() {
  return {Budget("1", S("Федеральный"_cp), {{"2001", S("Оклад"_cp)}, {"2002", S("Премия"_cp)}},
                 {{"7001", S("НДФЛ"_cp), "7101", S("НДФЛ фед."_cp), ",2001,2002"},
                  {"7002", S("Профсоюз"_cp), "7102", S("Профсоюз фед."_cp), ""}}),
          Budget("2", S("Местный"_cp), {{" 2005", S("Надбавка"_cp)}},
                 {{"7001", S("НДФЛ"_cp), "7201", S("НДФЛ мест."_cp), ""}}),
          Budget("3", S("Внебюджет"_cp), {{"2001", S("Оклад"_cp)}})};
}

class BudgetQueries : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    file_ = qztest::DataFile(root_, GetParam(), "Yolan", 3);
    qztest::WriteBudgets(file_, Fixture());
  }
  qztest::TempDir root_;
  std::string file_;
};

TEST_P(BudgetQueries, BudgetOfACode) {
  struct Case {
    std::string code;
    bool found;
    std::string key;
  } cases[] = {
      {"2001", true, "3"},    // listed in 1 and 3: the last wins
      {"2002", true, "1"},    //
      {"2005", true, "2"},    // stored " 2005" matches when trimmed
      {" 2005", false, "-"},  // the code itself is not trimmed
      {"7001", false, "-"},   // deductions are not searched
      {"", false, "-"},       //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.code + "]");
    std::string key = "-";
    EXPECT_EQ(FindKOfNach(file_, c.code, key), c.found);
    EXPECT_EQ(key, c.key);
  }
}

TEST_P(BudgetQueries, RowsOfASplitDeduction) {
  struct Case {
    std::string code;
    bool ok;
    std::string keys, general, budget;
  } cases[] = {
      {"7101", true, "\\1\\2", "\\7001\\7001", "\\7101\\7201"},  // a budget's own code: its general one's rows
      {"7001", true, "\\1\\2", "\\7001\\7001", "\\7101\\7201"},
      {"7102", true, "\\1", "\\7002", "\\7102"},
      {"9999", true, "", "", ""},  // no split deduction
      {"", false, "-", "-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string keys = "-", general = "-", budget = "-";
    EXPECT_EQ(FindDataset1OfUder(file_, c.code, keys, general, budget), c.ok);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(general, c.general);
    EXPECT_EQ(budget, c.budget);
  }
}

TEST_P(BudgetQueries, DeductionsOfOneBudget) {
  struct Case {
    std::string key;
    bool ok;
    std::string list;
  } cases[] = {
      {"1", true, "\\7001\\7002"}, {"2", true, "\\7001"}, {"3", false, "-"},  // no deduction rows
      {"9", false, "-"},           {"", false, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string list = "-";
    EXPECT_EQ(FindQUderOfK(file_, c.key, list), c.ok);
    EXPECT_EQ(list, c.list);
  }
}

TEST_P(BudgetQueries, TablesOfEveryBudget) {
  std::string text;
  EXPECT_TRUE(FindQKQUder(file_, false, text));
  EXPECT_EQ(text, "\r1\r\t7001\t7002\r2\r\t7001\r3\r");
  EXPECT_TRUE(FindQKQUder(file_, true, text));
  // a row without excluded accruals holds one blank there
  EXPECT_EQ(text, "\r1\r\t7001\t,2001,2002\t7002\t \r2\r\t7001\t \r3\r");
  std::int32_t count = -1;
  EXPECT_TRUE(CountGet(file_, count));
  EXPECT_EQ(count, 3);
}

INSTANTIATE_TEST_SUITE_P(Years, BudgetQueries, ::testing::Values(2012, 2019));

TEST(BudgetFiles, MissingEmptyAndSmallFiles) {
  qztest::TempDir root;
  const std::string budgets = qztest::DataFile(root, 2019, "Yolan", 1);
  const std::string nach = qztest::DataFile(root, 2019, "BdNc", 1);
  std::string text = "-";
  std::int32_t count = -1;
  // no files at all
  EXPECT_TRUE(FindQKQUder(budgets, false, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(CountGet(budgets, count));
  EXPECT_EQ(count, -1);
  text = "-";
  EXPECT_FALSE(FindKOfNach(budgets, "2001", text));
  EXPECT_FALSE(FindQUderOfK(budgets, "1", text));
  std::string a = "-", b = "-", c = "-";
  EXPECT_FALSE(FindDataset1OfUder(budgets, "7001", a, b, c));
  EXPECT_EQ(a + b + c, "---");
  EXPECT_TRUE(FindUnusableList(nach, "\r", text));
  EXPECT_EQ(text, "\r");
  // new files of their header record alone
  qztest::WriteBudgets(budgets, {});
  qztest::WriteList(nach, {});
  EXPECT_TRUE(CountGet(budgets, count));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(FindQKQUder(budgets, true, text));
  EXPECT_EQ(text, "");
  text = "-";
  EXPECT_TRUE(FindUnusableList(nach, "\r", text));
  EXPECT_EQ(text, "\r");
  // one budget without rows; two accruals out of the calculation
  qztest::WriteBudgets(budgets, {Budget("1", "", {})});
  EXPECT_TRUE(FindQKQUder(budgets, false, text));
  EXPECT_EQ(text, "\r1\r");
  qztest::WriteList(nach, {{"2001", "a"}, {"2002", "b"}});
  EXPECT_TRUE(FindUnusableList(nach, "\r", text));
  EXPECT_EQ(text, "\r2001\r2002\r");
  text = "-";
  EXPECT_FALSE(FindUnusableList(nach, "", text));
  EXPECT_EQ(text, "-");
}

TEST(BudgetFiles, AFileAnotherProgramHoldsAnswersFalse) {
  qztest::TempDir root;
  const std::string budgets = qztest::DataFile(root, 2012, "Yolan", 5);
  qztest::WriteBudgets(budgets, Fixture());
  TQzBase other;
  other.Assign(budgets);
  ASSERT_TRUE(other.BaseOpen());
  qztest::AskAnswers answers;  // every question of the retries answered "Отмена"
  std::string text = "-";
  std::int32_t count = -1;
  EXPECT_FALSE(FindQKQUder(budgets, false, text));
  EXPECT_FALSE(FindKOfNach(budgets, "2001", text));
  EXPECT_FALSE(CountGet(budgets, count));
  EXPECT_EQ(text, "-");
  EXPECT_EQ(count, -1);
  EXPECT_FALSE(answers.asked.empty());
  other.BaseClose();
  // the queries never wrote: the file is as it was
  EXPECT_EQ(qztest::FileRecords(budgets).size(), 3u);
  EXPECT_TRUE(FindQKQUder(budgets, false, text));
}

}  // namespace
