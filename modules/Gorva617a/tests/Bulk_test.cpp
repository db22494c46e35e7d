// The bulk commands of the document: the zero report (both sections, the
// three month-end lines of the last quarter or none) and the next period.
#include <gmock/gmock.h>

#include "library/tests/ask_answers.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_fixture.h"

namespace d060test {
namespace {

using ::testing::HasSubstr;

// Each case presses the button on a fresh document with period 33. Filling must give the month
// ends of July, August and September, clearing must leave section 2 empty, and cancelling the
// first question must keep the document as it was.
TEST_F(D060Tree, TheZeroReportFillsBothSectionsAndMarksTheDocument) {
  struct Case {
    const char* name;
    std::deque<int> answers;
    std::vector<std::string> dates;  // section 2's lines; each line's three dates alike
    bool changed;
  } cases[] = {
      {"fill twice", {kQzAskOK, kQzAskOK}, {"20190731", "20190831", "20190930"}, true},
      {"fill, then clear", {kQzAskOK, kQzAskCancel}, {}, true},
      {"cancel changes nothing", {kQzAskCancel}, {"20190131"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    Choose(m.ComboBoxPeriod, "33");
    // Choosing the period is itself an edit, so the mark is cleared here and Modified below
    // reflects the button alone.
    m.ClearModified();
    // The scripted answers must be in place before the click, which asks its questions at once.
    qztest::AskAnswers answers(c.answers);
    m.BitBtnZeroClick();
    // Stops the test on a wrong count, since the loop uses the same index into the expected dates.
    ASSERT_EQ(m.Razd2.Count(), int(c.dates.size()));
    for (int i = 0; i < m.Razd2.Count(); ++i) {
      const TD060Line2& l = m.Razd2.Rows[std::size_t(i)];
      EXPECT_EQ(l.Received, c.dates[std::size_t(i)]);
      // The cancelled case keeps the document's own line, of which only the first date is
      // compared.
      if (c.changed) {
        EXPECT_EQ(l.Values(), (std::vector<std::string>{l.Received, l.Received, l.Received, "0.00", "0", ""}));
      }
    }
    EXPECT_EQ(m.Modified(), c.changed);
    // A cancelled run ends with one question and no zero lines, so the rest doesn't apply to it.
    if (!c.changed) continue;
    ASSERT_EQ(m.Razd1.Count(), 1);
    EXPECT_EQ(m.Razd1.Rows[0], (TD060Line1{"13", "0.00", "0.00", "0.00", "0", "0", "0"}));
    for (const TD060Edit* e : {&m.Edit060, &m.Edit070, &m.Edit080, &m.Edit090}) EXPECT_EQ(e->Text, "0");
    // The first question lets the command start; the second chooses between filling and clearing
    // section 2.
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[1].title, S("Сообщение"_cp));
    EXPECT_EQ(answers.asked[1].first, S("Заполнить"_cp));
    EXPECT_EQ(answers.asked[1].second, S("Очистить"_cp));
  }
}

// The year moves on only when the period wraps: 34 of 2019 leads to 21 of 2020, but 21 leads to 31
// within 2019. Where no period follows, one message appears and nothing changes.
TEST_F(D060Tree, TheNextPeriodFollowsTheQuarters) {
  struct Case {
    const char* name;
    std::string period, year;
    bool section2;
    std::string text;                  // of the first question
    std::string nextPeriod, nextYear;  // empty: nothing changes
    std::size_t asked;
  } cases[] = {
      {"34 of 2019 gives 21 of 2020", "34", "2019", false,
       S("\rУстановленный период: (34) \"год-2019\"\rСледующий возможный: (21) \"1 квартал-2020\"\rУстановить следующий период?\r"_cp),
       "21", "2020", 1},
      {"21 gives 31 of the same year, and a notice for section 2", "21", "2019", true,
       S("Следующий возможный: (31) \"полугодие-2019\""_cp), "31", "2019", 2},
      {"51 has none", "51", "2019", false,
       S("\rДля периода (51) \"1 квартал при реорганизации (ликвидации) организации-2019\" нет следующего!\r"_cp), "",
       "", 1},
      {"21 of 2015 has none", "21", "2015", false, S("\rДля периода (21) \"1 квартал-2015\" нет следующего!\r"_cp), "",
       "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    Choose(m.ComboBoxPeriod, c.period);
    m.EditYear.Text = c.year;
    // A number other than "0" makes the reset visible after a move, and its survival visible after
    // a refusal.
    m.EditNum.Text = "2";
    // The notice about section 2 is expected only when that section still has lines.
    if (!c.section2) m.Razd2.Clear();
    m.ClearModified();
    // Copies, not references, so that they can be compared after the command has run.
    const auto before1 = m.Razd1.Rows;
    const auto before2 = m.Razd2.Rows;
    // Two answers cover the longest case; the count of questions is checked apart from them.
    qztest::AskAnswers answers({kQzAskOK, kQzAskOK});
    m.BitBtnPeriodClick();
    ASSERT_EQ(answers.asked.size(), c.asked);
    EXPECT_THAT(answers.asked[0].text, HasSubstr(c.text));
    if (c.nextPeriod.empty()) {
      EXPECT_EQ(m.ComboBoxPeriod.Code(), c.period);
      EXPECT_EQ(m.EditNum.Text, "2");
      EXPECT_FALSE(m.Modified());
    } else {
      EXPECT_EQ(m.ComboBoxPeriod.Code(), c.nextPeriod);
      EXPECT_EQ(m.EditYear.Text, c.nextYear);
      EXPECT_EQ(m.EditNum.Text, "0");
      EXPECT_TRUE(m.Modified());
    }
    if (c.asked == 2) {
      EXPECT_EQ(answers.asked[1].text, S("\rРаздел 2 оставлен без изменений!\r"_cp));
    }
    // Holds for moves and refusals alike: the command changes the period fields, not the lines of
    // either section.
    EXPECT_EQ(m.Razd1.Rows, before1);
    EXPECT_EQ(m.Razd2.Rows, before2);
  }
}

}  // namespace
}  // namespace d060test
