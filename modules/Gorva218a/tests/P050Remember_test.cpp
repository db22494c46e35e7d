// What the card and its editors remember in the parameter record, written
// to the file and read back by a fresh object.
#include <gmock/gmock.h>

#include "library/base/QzAsk.h"
#include "library/tests/ask_answers.h"
#include "library/tests/record_clock.h"
#include "modules/Gorva218a/P050Remember.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "platform/tests/temp_dir.h"

namespace {

// Where a check builds a second TI050Use and calls Load, it sees what reached the file and not
// what the saving object still holds in memory.
class Remember : public ::testing::Test {
 protected:
  // Members are built before this body runs, so dir_ already exists when File() is called here.
  // The file starts with two records of one field each.
  Remember() { qztest::MakeRecordFile(File(), {{{qztest::kK, S("Код"_cp)}}, {{qztest::kK, S(i050::kRecord)}}}); }
  std::string File() const { return dir_ / "Init.QzB"; }
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  p050_test::Books books;
};

TEST_F(Remember, TheMainDataGoAndComeBackWithoutTheNumbers) {
  TI050Use params(File());
  TP050Card card(books);
  card.Surname = S(" ИВАНОВ "_cp);
  card.Sign = 2;
  card.Status = "3";
  card.Citizen = "643";
  card.Number = "5";
  // The answers are used in order: OK for the message after the save, Yes for the first load,
  // Cancel for the second, which must leave its card untouched.
  qztest::AskAnswers answers({kQzAskOK, kQzAskYes, kQzAskCancel});
  ASSERT_TRUE(P050MainSave(card, params));
  EXPECT_EQ(answers.asked[0].text, S("\rОсновные сведения запомнены!\r"_cp));
  TI050Use fresh(File());
  ASSERT_TRUE(fresh.Load());
  TP050Card other(books);
  // The card has a number of its own here, so the check below can tell that loading leaves it
  // alone and that the saved "5" does not come back.
  other.Number = "9";
  ASSERT_TRUE(P050MainLoad(other, fresh));
  EXPECT_EQ(other.Surname, S("ИВАНОВ"_cp));
  EXPECT_EQ(other.Sign, 2);
  EXPECT_EQ(other.Status, "3");
  EXPECT_EQ(other.Citizen, "643");
  EXPECT_EQ(other.Number, "9");
  TP050Card kept(books);
  EXPECT_FALSE(P050MainLoad(kept, fresh));  // "Отмена"
  EXPECT_EQ(kept.Surname, "");
}

TEST_F(Remember, LinesByRateLetterJoinedOrReplacing) {
  TI050Use params(File());
  TP050Section s(books);
  {
    qztest::AskAnswers answers;
    EXPECT_FALSE(P050LinesSave(s, params));  // no rate yet
    EXPECT_EQ(answers.asked[0].text, S("\rНужно определить ставку налога!\r"_cp));
  }
  // The two OKs close the messages of the two saves; the Yes is for the last load, which replaces
  // the lines already there.
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK, kQzAskYes});
  s.Rate = S("П"_cp);
  s.RateShow();
  s.LineAdd({"1", "2000", "100.00", "104\\105", "1.00\\2.00"});
  ASSERT_TRUE(P050LinesSave(s, params));
  TP050Section other(books);
  // Another letter is saved beside the first and does not overwrite it: two entries are
  // remembered, and only the one under П comes back below.
  other.Rate = S("Ц"_cp);
  other.LineAdd({"2", "2000", "5.00", "", ""});
  ASSERT_TRUE(P050LinesSave(other, params));
  TI050Use fresh(File());
  ASSERT_TRUE(fresh.Load());
  ASSERT_EQ(fresh.Lines.size(), 2u);
  TP050Section back(books);
  back.Rate = S("П"_cp);
  back.RateShow();
  ASSERT_TRUE(P050LinesLoad(back, fresh));  // no lines: nothing asked
  ASSERT_TRUE(P050LinesLoadAdd(back, fresh));
  // The same line is there twice, once from each load, so the full sum is 100.00 + 100.00 =
  // 200.00.
  EXPECT_THAT(back.Lines, testing::ElementsAre(s.Lines[0], s.Lines[0]));
  EXPECT_EQ(back.SumsCalc[kP050SumFull], "200.00");
  ASSERT_TRUE(P050LinesLoad(back, fresh));  // "Заменить"
  EXPECT_EQ(back.Lines.size(), 1u);
}

TEST_F(Remember, TheEditorsLineAndTheTablesByLetter) {
  TI050Use params(File());
  TP050LineEditor e;
  e.MonthChange(4);
  e.Pro = "2000";
  e.ProSum = "10.00";
  ASSERT_TRUE(P050LineSave(e, params));
  TI050Use fresh(File());
  ASSERT_TRUE(fresh.Load());
  TP050LineEditor back;
  P050LineLoad(back, fresh);
  EXPECT_EQ(back.Line(), e.Line());

  qztest::AskAnswers answers({kQzAskOK});
  TP050Table t;
  t.Rate = S("П"_cp);
  t.Pro = "2000";
  t.ProSums[1] = "7.00";
  ASSERT_TRUE(P050TableSave(t, books, params));
  TP050Table other;
  other.Rate = S("Ц"_cp);
  // Only П has been remembered, so a table set to Ц finds nothing to load.
  EXPECT_FALSE(P050TableLoad(other, params));
  TP050Table same;
  same.Rate = S("П"_cp);
  ASSERT_TRUE(P050TableLoad(same, params));
  EXPECT_EQ(same.Remembered(), t.Remembered());
  EXPECT_EQ(same.ProTotal, "7.00");
}

}  // namespace
