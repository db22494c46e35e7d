// The two sections of the calculation in the document model: storage in the
// record (screen order, blanks), the totals' whole numbers, the period and
// its last quarter, the marks of a line's dates, the running totals and the
// reflected sums, and the commands that ask or mark.
#include <gmock/gmock.h>

#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "modules/Gorva617a/D060Model.h"
#include "modules/Gorva617a/tests/d060_fixture.h"

namespace d060test {
namespace {

using ::testing::ElementsAre;

TD060Line2 Line(std::string received, std::string withheld, std::string deadline, std::string income, std::string tax,
                std::string mark = "") {
  return {std::move(received), std::move(withheld), std::move(deadline), std::move(income), std::move(tax), "",
          std::move(mark)};
}

// The values of a field in the record, in order.
std::vector<std::string> Values(TQzBFieldList& record, std::string_view code) {
  std::vector<std::string> out;
  for (bool found = record.FieldFind(code); found; found = record.FieldFindNext(code))
    out.push_back(record.FieldValueGet());
  return out;
}

TEST_F(D060Tree, TheRecordHoldsTheLinesInScreenOrder) {
  {
    TD060Model m(Var);
    m.Razd1.Add({"13", "1000.00", "0.00", "0.00", "130", "0", "0"});
    m.Razd1.Add({"30", "100.00", "", "0.00", "30", "0", "0"});
    m.Razd1.Order = {1, 0};
    m.Razd2.Add(Line("20190131", "20190131", "20190201", "100.00", "13"));
    m.Razd2.Add(Line("20190228", "", "", "200.00", "26", "-1"));
    m.Razd2.Order = {1, 0};
    m.SetText(m.Edit060, "2");
    ASSERT_TRUE(m.Ini.Save());
  }
  // on disk: blanks for the empty values, the lines in the order shown
  TQzBase b;
  b.Assign(Var.FileMain);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordFind(qztest::kK, S(kD060Record)) && b.RecordRead());
  EXPECT_THAT(Values(b, "R1_%"), ElementsAre("30", "13"));
  EXPECT_THAT(Values(b, "R1_D"), ElementsAre(" ", "0.00"));
  EXPECT_THAT(Values(b, "R2_2"), ElementsAre(" ", "20190131"));
  EXPECT_THAT(Values(b, "R2_V"), ElementsAre("-1", " "));
  EXPECT_EQ(b.FieldGet("R1_060", "-"), "2");
  EXPECT_EQ(b.FieldGet("R1_070", "-"), "-");                 // empty: not stored
  EXPECT_EQ(b.FieldGet(S(kD060AgentInFileName), "-"), "0");  // always stored
  EXPECT_EQ(b.FieldGet("Ф_П"_cp, "-"), "1");
  EXPECT_EQ(b.FieldGet("Ф_Ре"_cp, "-"), "-");  // no reorganisation: no code
  b.BaseClose();
  // read back: the former screen order is the order of the lines
  TD060Model m(Var);
  m.Ini.Load();
  EXPECT_EQ(m.Razd1.Rows[0].Rate, "30");
  EXPECT_EQ(m.Razd1.Rows[0].Dividends, "");
  EXPECT_THAT(m.Razd1.Order, ElementsAre(0, 1));
  EXPECT_EQ(m.Razd2.Rows[0], Line("20190228", "", "", "200.00", "26", "-1"));
  EXPECT_EQ(m.Razd2.Rows[1], Line("20190131", "20190131", "20190201", "100.00", "13"));
  EXPECT_THAT(m.Razd2.Order, ElementsAre(1, 0));  // kept sorted by the dates
  EXPECT_FALSE(m.Modified());
}

TEST_F(D060Tree, TheTotalsAreWholeNumbers) {
  WriteDocument({{"R1_060", ""}, {"R1_070", "12.7"}, {"R1_080", "-5"}, {"R1_090", "x"}});
  TD060Model m(Var);
  m.Ini.Load();
  EXPECT_EQ(m.Edit060.Text, "0");
  EXPECT_EQ(m.Edit070.Text, "12");
  EXPECT_EQ(m.Edit080.Text, "-5");
  EXPECT_EQ(m.Edit090.Text, "0");
  m.SetText(m.Edit060, "");
  m.Edit060Exit(m.Edit060);
  EXPECT_EQ(m.Edit060.Text, "0");
  EXPECT_TRUE(m.Modified());
}

TEST(D060Period, TheLastMonthAndQuarterOfEachCode) {
  struct Case {
    const char* code;
    int month;
    const char* start;
    const char* end;
  } cases[] = {{"21", 3, "20190101", "20190331"}, {"31", 6, "20190401", "20190630"},
               {"33", 9, "20190701", "20190930"}, {"34", 12, "20191001", "20191231"},
               {"51", 3, "20190101", "20190331"}, {"52", 6, "20190401", "20190630"},
               {"53", 9, "20190701", "20190930"}, {"90", 12, "20191001", "20191231"},
               {"", 3, "20190101", "20190331"},   {"77", 3, "20190101", "20190331"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(D060PeriodLastMonth(c.code), c.month);
    const TD060Quarter q = D060LastQuarter(c.code, 2019);
    EXPECT_EQ(q.Start, c.start);
    EXPECT_EQ(q.End, c.end);
  }
}

TEST(D060Period, TheMarkOfALinesDates) {
  struct Case {
    const char *d100, *d110, *d120, *mark;
  } cases[] = {{"20190131", "20190201", "20190301", ""},   {"20180301", "20180305", "20181231", "-1"},
               {"20190331", "20190331", "20190401", "-1"}, {"20181231", "20181231", "20190109", ""},
               {"20190331", "00000000", "00000000", ""},   {"00000000", "00000000", "00000000", "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d100);
    EXPECT_EQ(Razd2MarkOfDates("20190101", "20190331", c.d100, c.d110, c.d120), c.mark);
  }
}

TEST_F(D060Tree, RunningTotalsCountTheLinesOfTheYearFromTheTop) {
  TD060Model m(Var);
  m.EditYear.Text = "2019";
  m.Razd2.Add(Line("20181228", "20190110", "20190111", "50.00", "7"));
  m.Razd2.Add(Line("20190131", "20190131", "20190201", "100.00", "13", "-1"));
  m.Razd2.Add(Line("20190228", "", "", "200.50", "26"));
  m.Sort(2);
  struct Case {
    int row;
    const char *income, *tax;
  } cases[] = {{0, "", "7"}, {1, "100.00", "20"}, {2, "300.50", "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(m.Razd2Running(c.row).Income, c.income);
    EXPECT_EQ(m.Razd2Running(c.row).Tax, c.tax);
  }
  // the sums below the list: the reflected lines only
  EXPECT_EQ(m.Razd2Reflected().Income, "250.50");
  EXPECT_EQ(m.Razd2Reflected().Tax, "33");
  // the screen order decides what lies above a line
  m.Razd2.Order = {2, 1, 0};
  EXPECT_EQ(m.Razd2Running(1).Income, "300.50");
}

TEST_F(D060Tree, DeleteAsksAndTheMarkOfThePeriodMarksTheDocument) {
  TD060Model m(Var);
  m.Razd2.Add(Line("20190131", "20190201", "20190301", "100.00", "13", "-1"));
  m.Razd2.Add(Line("20180301", "20180305", "20181231", "50.00", "7"));
  m.Razd2.Add(Line("20190331", "20190331", "20190401", "10.00", "1"));
  m.Sort(2);
  m.SetText(m.EditYear, "2019");
  m.Select(m.ComboBoxPeriod, 0);
  m.ClearModified();
  // "Соответств." rewrites the marks: the document is changed
  m.Razd2MarkPeriod();
  EXPECT_EQ(m.Razd2.Rows[0].Mark, "");
  EXPECT_EQ(m.Razd2.Rows[1].Mark, "-1");
  EXPECT_EQ(m.Razd2.Rows[2].Mark, "-1");
  EXPECT_TRUE(m.Modified());
  EXPECT_TRUE(m.Razd2Commands().Mark);
  EXPECT_FALSE(m.Razd2Commands().Edit);  // no line selected
  // without a line nothing is asked
  qztest::AskAnswers answers({kQzAskCancel, kQzAskOK});
  m.Razd2Delete();
  EXPECT_TRUE(answers.asked.empty());
  m.Razd2.Selected = 1;
  m.ClearModified();
  m.Razd2Delete();  // "Отменить"
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание!"_cp));
  EXPECT_EQ(answers.asked[0].text, S("\rУдалить запись?\r"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Удалить"_cp));
  EXPECT_EQ(answers.asked[0].second, S("Отменить"_cp));
  EXPECT_EQ(m.Razd2.Count(), 3);
  EXPECT_FALSE(m.Modified());
  m.Razd2Delete();  // "Удалить"
  EXPECT_EQ(m.Razd2.Count(), 2);
  EXPECT_EQ(m.Razd2.Rows[1].Income, "10.00");
  EXPECT_TRUE(m.Modified());
  EXPECT_EQ(m.Razd2.Selected, 0);  // the line now at its place: the first shown
  EXPECT_EQ(m.Razd2.Rows[0].Income, "100.00");
}

}  // namespace
}  // namespace d060test
