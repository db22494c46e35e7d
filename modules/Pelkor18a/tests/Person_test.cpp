// The insured person editor's model with the length-of-service editor
// answered by the test: the proposals of a new period, the date questions
// and "Вернуться", the SNILS label and the save checks.
#include <gmock/gmock.h>

#include <deque>

#include "library/base/QzAsk.h"
#include "library/tests/ask_answers.h"
#include "modules/Pelkor18a/SmallRaschetModel.h"
#include "platform/codepage.h"

namespace {

using ::testing::HasSubstr;

// Dates are written yyyymmdd, and an empty finish means an open period. p{} leaves the other
// fields empty, so that two periods can be compared whole.
TPeriod P(const std::string& start, const std::string& finish = "", const std::string& ter = "") {
  TPeriod p{};
  p[kStart] = start;
  p[kFinish] = finish;
  p[kTer] = ter;
  return p;
}

// The period editor of the test: records what it was given and answers
// with the next values (or refuses when none are left).
struct FakeColvi {
  std::deque<TPeriod> answers;
  std::vector<TPeriod> given;
  bool operator()(TPeriod& p) {
    // Recorded before p is overwritten, so given holds what the model passed in. On a refusal p
    // stays as it came.
    given.push_back(p);
    if (answers.empty()) return false;
    p = answers.front();
    answers.pop_front();
    return true;
  }
};

// Builds a model for the report year 2018; selected is an index into periods, or -1 for none. The
// periods go in through the text form that PeriodsTextBuild writes.
TSmallRaschetModel Person(const std::vector<TPeriod>& periods, int selected, FakeColvi& colvi) {
  TSmallRaschetModel m;
  m.Year = "2018";
  m.PeriodsTextSet(PeriodsTextBuild(periods));
  m.Selected = selected;
  // std::ref makes the model call the test's own editor and not a copy, so that given can be
  // looked at afterwards. The editor must outlive the model.
  m.Colvi = std::ref(colvi);
  return m;
}

TEST(PersonEditor, TheProposalsOfANewPeriod) {
  FakeColvi colvi;
  const struct {
    const char* what;
    std::vector<TPeriod> periods;
    int selected;
    TPeriod proposed;
  } cases[] = {
      {"an empty list: the year's first day", {}, -1, P("20180101")},
      {"all closed: the selected one's codes from the day after the latest end",
       {P("20180101", "20180930", "X"), P("20180201", "20180315", "Y")},
       1,
       P("20181001", "", "Y")},
      {"one open: the selected one as it is",
       {P("20180101", "20180131"), P("20180201", "", "Z")},
       1,
       P("20180201", "", "Z")},
      {"nothing selected, all closed: the day after the latest end", {P("20180101", "20180131")}, -1, P("20180201")},
  };
  // In the second case the selected period ends on 15.03.2018, but the proposal starts after the
  // latest end in the whole list, 30.09.2018, and takes only the code Y from the selected one:
  // 01.10.2018 with Y.
  for (const auto& c : cases) EXPECT_EQ(Person(c.periods, c.selected, colvi).Proposal(), c.proposed) << c.what;
}

TEST(PersonEditor, TheDateQuestions) {
  const std::string outside = S("находится вне отчетного периода"_cp),
                    other = S("принадлежит периоду другого стажа"_cp);
  // The questions concern the two entered dates, one at a time. 01.03-31.05 encloses the stored
  // 01.04-30.04, yet neither of its ends lies inside that, so nothing is asked. An open stored
  // period counts as lasting to 31.12.2018, which puts 10.03.2018 inside the one from 01.02.2018.
  // editing is the index of the period being changed, which is not compared with itself, or -1 for
  // a new one.
  const struct {
    const char* what;
    std::vector<TPeriod> periods;
    int editing;
    TPeriod entered;
    std::vector<std::string> asked;
  } cases[] = {
      {"beside: 01.03-31.05 with 01.04-30.04", {P("20180401", "20180430")}, -1, P("20180301", "20180531"), {}},
      {"against itself", {P("20180401", "20180430")}, 0, P("20180401", "20180430"), {}},
      {"the end on 1 January of the next year",
       {},
       -1,
       P("20180101", "20190101"),
       {S("\rКонечная дата стажа (01.01.2019)\r"_cp) + outside + "\r(01.01.2018-31.12.2018)\r"}},
      {"the start before the year, then the end inside another",
       {P("20180201", "")},
       -1,
       P("20171201", "20180310"),
       {S("\rНачальная дата стажа (01.12.2017)\r"_cp) + outside + "\r(01.01.2018-31.12.2018)\r",
        S("\rКонечная дата стажа (10.03.2018)\r"_cp) + other + "\r(01.02.2018-31.12.2018)\r"}},
      {"the open period proposed again",
       {P("20180201", "")},
       -1,
       P("20180201", ""),
       {S("\rНачальная дата стажа (01.02.2018)\r"_cp) + other + "\r(01.02.2018-31.12.2018)\r"}},
  };
  for (const auto& c : cases) {
    FakeColvi colvi;
    colvi.answers = {c.entered};
    TSmallRaschetModel m = Person(c.periods, c.editing, colvi);
    // Three answers are ready though no case expects more than two questions, so a surplus
    // question shows up in the comparison below.
    qztest::AskAnswers answers({kQzAskCancel, kQzAskCancel, kQzAskCancel});  // "Оставить так"
    TPeriod values = c.periods.empty() || c.editing < 0 ? m.Proposal() : m.Periods[std::size_t(c.editing)];
    EXPECT_TRUE(m.Cycle(values, c.editing)) << c.what;
    std::vector<std::string> asked;
    for (const QzQuestion& q : answers.asked) asked.push_back(q.text);
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

TEST(PersonEditor, BackReopensTheEditorWithTheValuesEntered) {
  FakeColvi colvi;
  // The first answer ends on 31.01.2019, outside 2018, which brings up the question; the second
  // stays inside the year and ends the loop.
  colvi.answers = {P("20180101", "20190131", "T"), P("20180101", "20181231", "T")};
  TSmallRaschetModel m = Person({}, -1, colvi);
  qztest::AskAnswers answers({kQzAskOK});  // "Вернуться"
  m.Add();
  ASSERT_EQ(colvi.given.size(), 2u);
  EXPECT_EQ(colvi.given[0], P("20180101"));
  EXPECT_EQ(colvi.given[1], P("20180101", "20190131", "T"));
  ASSERT_EQ(m.Periods.size(), 1u);
  EXPECT_EQ(m.Periods[0], P("20180101", "20181231", "T"));
  EXPECT_EQ(answers.asked[0].first, S("Вернуться"_cp));
  EXPECT_EQ(answers.asked[0].second, S("Оставить так"_cp));
  // the module refusing (or missing) stores nothing
  m.Add();
  // The first Add has used both answers, so the fake now refuses and the list keeps its one
  // period.
  EXPECT_EQ(m.Periods.size(), 1u);
  TSmallRaschetModel none = Person({}, -1, colvi);
  none.Colvi = nullptr;
  none.Add();
  EXPECT_TRUE(none.Periods.empty());
}

TEST(PersonEditor, DeletingAsksAboutTheServiceRecord) {
  FakeColvi colvi;
  TSmallRaschetModel m = Person({P("20180101", "20180131"), P("20180201")}, 0, colvi);
  qztest::AskAnswers answers({kQzAskCancel, kQzAskOK});
  m.Delete();
  EXPECT_EQ(m.Periods.size(), 2u);
  m.Delete();
  ASSERT_EQ(m.Periods.size(), 1u);
  EXPECT_EQ(m.Periods[0], P("20180201"));
  EXPECT_EQ(answers.asked[0].text, S("\rУдалить запись ог стаже?\r"_cp));
}

// For 112-233-445 the sum is 1*9 + 1*8 + 2*7 + 2*6 + 3*5 + 3*4 + 4*3 + 4*2 + 5*1 = 95, so 95
// passes and 96 does not. While a digit is still to be typed the label shows the mask.
TEST(PersonEditor, TheSnilsLabel) {
  const std::pair<const char*, std::string> cases[] = {
      {"112-233-445 9", "999-999-999 99"},
      {"112-233-445 95", S("Ошибок нет"_cp)},
      {"112-233-445 96", S("Неверная контрольная сумма"_cp)},
  };
  for (const auto& [snils, label] : cases) {
    TSmallRaschetModel m;
    m.EditSNILS = snils;
    m.EditSNILSChange();
    EXPECT_EQ(m.LabelSNILSInfo, label) << snils;
  }
}

TEST(PersonEditor, TheSaveChecks) {
  TSmallRaschetModel m;
  m.EditName0 = S("ИВАНОВ   "_cp);
  m.EditName1 = "";
  m.EditName2 = S(" ИВАНОВИЧ "_cp);
  m.EditSNILS = "112-233-445 96 ";
  {
    qztest::AskAnswers answers({kQzAskOK});  // "Вернуться" on the first name
    EXPECT_FALSE(m.FieldsCheck());
    EXPECT_EQ(m.Focus, "EditName1");
    // Going back at the first name ends the checks before the wrong SNILS is reached, hence one
    // question.
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, S("Внимание! Ошибка!"_cp));
    EXPECT_EQ(answers.asked[0].text,
              S("\rНе указано \"Имя\"!\r\rКритическая ошибка!\rЕсли не исправить, отчет НЕ БУДЕТ принят!\r"_cp));
  }
  // every edit trimmed, also after the stop
  EXPECT_EQ(m.EditName0, S("ИВАНОВ"_cp));
  EXPECT_EQ(m.EditName2, S("ИВАНОВИЧ"_cp));
  EXPECT_EQ(m.EditSNILS, "112-233-445 96");
  {
    qztest::AskAnswers answers({kQzAskCancel, kQzAskCancel});  // "Оставить так" twice
    // An error let stand leads on to the next check, and the result is true once both have been
    // answered that way.
    EXPECT_TRUE(m.FieldsCheck());
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_THAT(answers.asked[1].text, HasSubstr(S("\"СНИЛС\" указан неверно!"_cp)));
  }
}

}  // namespace
