// The section's editors on their models: the line editor's codes, prefill
// and check; the twelve-month table's functions, keys, check, remembered
// value and lines; the notification dialog's check and the section's
// questions on a new notification.
#include <gmock/gmock.h>

#include "library/base/QzAsk.h"
#include "library/tests/ask_answers.h"
#include "modules/Gorva218a/P050Editors.h"
#include "modules/Gorva218a/tests/p050_books.h"

namespace {

// Works the editors' models without any window: a test fills the fields, calls the function behind
// a button and looks at the fields, the section and the focus. A callback takes the place of the
// line dialog, and qztest::AskAnswers supplies the replies to questions in order and keeps the
// texts asked. The line and table editors end in lines of a TP050Section, where the row returned
// by one call is the selection handed to the next. The notification editor yields a TP050Notice,
// which is then offered to the section.
TEST(P050Editors, CodesAndSumsAsOnLeavingTheirEdits) {
  EXPECT_EQ(P050CodePad("0401", 4), "0401");
  EXPECT_EQ(P050CodePad("0", 4), "");
  EXPECT_EQ(P050CodePad("77", 4), "0077");
  EXPECT_EQ(P050CodePad("7", 3), "007");
  EXPECT_EQ(P050SumLeave("0"), "");
  EXPECT_EQ(P050SumLeave("12.5"), "12.50");
}

// Items count from zero, so the number of the previous line's month is the item of the next month:
// after May, "5", item 5 is June. After December comes item 12, the one without a month, and a
// line of month 13 stays on it.
TEST(P050Editors, TheLineEditorsPrefillAndMonthRule) {
  struct Case {
    const char* month;
    int item;
  } cases[] = {{"5", 5}, {"12", 12}, {"13", 12}};
  for (const Case& c : cases) {
    TP050LineEditor e;
    const TP050Line line{c.month, "2000", "1.00", "", ""};
    e.PrefillAdd(&line);
    EXPECT_EQ(e.MonthItem, c.item) << c.month;
  }
  TP050LineEditor e;
  e.PrefillEdit({"13", "", "", "104", "500.00"});
  EXPECT_EQ(e.MonthItem, TP050LineEditor::kNoMonth);
  // Without a month a line carries a deduction alone, so the income fields are closed.
  EXPECT_FALSE(e.IncomeEnabled());
  p050_test::Books books;
  EXPECT_EQ(e.DeductionKindsOffered(books), S("СИФЦ"_cp));
  e.MonthChange(0);
  e.Pro = "1010";
  EXPECT_EQ(e.DeductionKindsOffered(books), "?");
  e.Pro = "9999";
  // Going back to no month drops the income code typed meanwhile, while the deduction code and sum
  // survive both changes.
  e.MonthChange(TP050LineEditor::kNoMonth);
  EXPECT_EQ(e.Pro, "");
  EXPECT_EQ(e.Line(), (TP050Line{"13", "", "", "104", "500.00"}));
}

TEST(P050Editors, CheckLineStopsAtTheFirstFailure) {
  p050_test::Books books;
  // Income 2000 goes with the letter П but not with Ц, which is what the last row is asked about.
  books.incomeRates["2000"] = S("ПНБ"_cp);
  struct Case {
    const char* what;
    // In order: month item, income code and sum, deduction code and sum, the section's rate
    // letter.
    TP050LineEditor editor;
    // In "negative kept" the answer No goes on with what was typed; in "wrong rate, back" Yes
    // returns to the field.
    std::deque<int> answers;
    bool passes;
    TP050LineFocus focus;
    std::string_view said;  // the start of the last text asked
  } cases[] = {
      {"valid", {0, "2000", "1000", "", "", S("П"_cp)}, {}, true, TP050LineFocus::None, ""},
      {"month without income code",
       {0, "", "", "104", "1", S("П"_cp)},
       {},
       false,
       TP050LineFocus::ButtonPro,
       "\rНе указан код дохода!"_cp},
      {"no month, no deduction",
       {12, "", "", "", "", S("П"_cp)},
       {},
       false,
       TP050LineFocus::ButtonDed,
       "\rНе указан код вычета!"_cp},
      {"income 0",
       {0, "2000", "0", "", "", S("П"_cp)},
       {},
       false,
       TP050LineFocus::ProSum,
       "\rНе указана сумма дохода!"_cp},
      {"1500.00 on 1000.00",
       {0, "2000", "1000", "104", "1500", S("П"_cp)},
       {kQzAskNo},
       false,
       TP050LineFocus::DedSum,
       "\rСумма вычета не может быть больше"_cp},
      {"negative kept",
       {0, "2000", "-5", "", "", S("П"_cp)},
       {kQzAskNo},
       true,
       TP050LineFocus::None,
       "\rУказана отрицательная сумма дохода!"_cp},
      {"wrong rate, back",
       {0, "2000", "5", "", "", S("Ц"_cp)},
       {kQzAskYes},
       false,
       TP050LineFocus::ButtonPro,
       "\rКод дохода (2000)"_cp},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    qztest::AskAnswers answers(c.answers);
    // Starts on a real field, so the passing rows prove that the check itself sets None.
    TP050LineFocus focus = TP050LineFocus::ButtonDed;
    EXPECT_EQ(P050CheckLine(c.editor, books, focus), c.passes);
    EXPECT_EQ(focus, c.focus);
    if (c.said.empty()) continue;
    ASSERT_FALSE(answers.asked.empty());
    EXPECT_THAT(answers.asked.back().text, testing::StartsWith(S(c.said)));
  }
}

TEST(P050Editors, TheLineListWithItsEditor) {
  p050_test::Books books;
  TP050Section s(books);
  s.Rate = S("П"_cp);
  s.RateShow();
  TP050LineEditor e;
  int runs = 0;
  // Plays the dialog: true stands for saving, false for cancelling. It leaves the month alone, so
  // the prefilled one reaches the section.
  const TP050EditorRun save = [&runs](TP050LineEditor& editor) {
    ++runs;
    editor.Pro = "2000";
    editor.ProSum = "10.00";
    return true;
  };
  const TP050EditorRun cancel = [](TP050LineEditor&) { return false; };
  int at = P050LineAdd(s, -1, e, save);  // January
  EXPECT_EQ(e.MonthItem, 0);
  at = P050LineAdd(s, at, e, save);  // prefilled after January: February
  EXPECT_EQ(e.MonthItem, 1);
  EXPECT_EQ(at, 1);
  // A cancelled editor adds nothing and keeps the selection where it was.
  EXPECT_EQ(P050LineAdd(s, at, e, cancel), 1);
  EXPECT_EQ(s.Lines.size(), 2u);
  // Two lines of 10.00: the section's sums follow each added line without a further call.
  EXPECT_EQ(s.SumsCalc[kP050SumFull], "20.00");
  // Moving January to December puts the line after February, so row 0 comes back as row 1.
  at = P050LineEdit(s, 0, e, [](TP050LineEditor& editor) {
    editor.MonthChange(11);  // December
    return true;
  });
  EXPECT_EQ(at, 1);
  EXPECT_EQ(s.Lines[1].Month, "12");
  EXPECT_THAT(P050LineMemo({"1", "2000", "1.00", "104", "1.00"}, books),
              testing::ElementsAre(S("Доход: 2000 - income 2000"_cp), S("Вычет: 104 - deduction 104"_cp)));
  {
    // Used up in order: No leaves both lines, Yes deletes the second.
    qztest::AskAnswers answers({kQzAskNo, kQzAskYes});
    EXPECT_EQ(P050LineDelete(s, 1), 1);  // "Нет"
    EXPECT_EQ(s.Lines.size(), 2u);
    EXPECT_EQ(P050LineDelete(s, 1), 0);  // the last one gone: the one before selected
    EXPECT_EQ(s.Lines.size(), 1u);
  }
  // the rate changed under lines: the notice; a first rate: none
  qztest::AskAnswers answers;
  P050RateChosen(s, S("Ц"_cp));
  EXPECT_EQ(s.RateText, "9");
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_THAT(answers.asked[0].text, testing::StartsWith(S("\rСтавка налога изменена!"_cp)));
  TP050Section fresh(books);
  P050RateChosen(fresh, S("П"_cp));
  EXPECT_EQ(answers.asked.size(), 1u);
}

TEST(P050Editors, TheTablesFunctionsKeysAndTotals) {
  TP050Table t;
  t.Pro = "2000";
  t.Fun = "1000";
  // Puts 1000 into all twelve months, hence the total of 12000.00.
  t.FunSet();
  EXPECT_EQ(t.ProSums[0], "1000.00");
  EXPECT_EQ(t.ProTotal, "12000.00");
  t.ProSums[2] = "10.25";
  t.Fun = "0.5";
  t.FunMul();
  // 10.25 by 0.5 is 5.125, rounded up to whole kopecks.
  EXPECT_EQ(t.ProSums[2], "5.13");
  t.Fun = "";
  // An empty factor multiplies as zero and so clears the income column.
  t.FunMul();
  EXPECT_EQ(t.ProTotal, "0.00");
  EXPECT_FALSE(t.FunEnabled());
  t.ProSums[2] = "300.00";
  t.Ded = "104";
  // Rows count from one: row 3 is index 2, and its income is copied into its deduction.
  EXPECT_TRUE(t.DedSlash(3));
  EXPECT_EQ(t.DedSums[2], "300.00");
  EXPECT_FALSE(t.ProStar(1));  // January has no month before it
  // Copies March into April, the row above into row 4.
  EXPECT_TRUE(t.ProStar(4));
  EXPECT_EQ(t.ProSums[3], "300.00");
  // Dropping the income code clears both columns, 600.00 of income and 300.00 of deductions,
  // although the deduction code is still there.
  t.Pro = "";
  t.SumsEnable();
  EXPECT_EQ(t.ProTotal, "0.00");
  EXPECT_EQ(t.DedTotal, "0.00");
}

TEST(P050Editors, TheRememberedTableAndItsLines) {
  TP050Table t;
  t.Rate = S("П"_cp);
  t.Pro = "2000";
  t.Ded = "104";
  t.ProSums[0] = "1000.00";
  const std::string v = t.Remembered();
  EXPECT_EQ(v.substr(0, 30), S("\\П\\2000\\104\\1000.00\\0.00\\0.00\\"_cp).substr(0, 30));
  // A leading separator, then one after each of 27 values: the rate, two codes and twelve sums of
  // each kind.
  EXPECT_EQ(std::count(v.begin(), v.end(), '\\'), 28);
  EXPECT_EQ(TP050Table::RememberedRate(v), S("П"_cp));
  TP050Table back;
  back.Restore(v);
  back.Rate = t.Rate;  // restoring leaves the letter to the caller
  EXPECT_EQ(back.Remembered(), v);

  p050_test::Books books;
  TP050Section s(books);
  s.Rate = S("П"_cp);
  s.RateShow();
  t.ProSums[2] = "500.00";
  t.DedSums[2] = "400.00";
  // Only months with a sum become lines. January has no deduction sum, so its line goes without
  // code 104 as well; March carries both.
  P050LinesByMonths(s, t);
  EXPECT_THAT(s.Lines, testing::ElementsAre(TP050Line{"1", "2000", "1000.00", "", ""},
                                            TP050Line{"3", "2000", "500.00", "104", "400.00"}));
}

TEST(P050Editors, CheckTableWithItsFocus) {
  p050_test::Books books;
  struct Case {
    const char* what;
    std::function<void(TP050Table&)> fill;
    std::deque<int> answers;
    bool passes;
    // The second value is the month from 1, or 0 for a button: index 2 of the sums is reported as
    // 3.
    TP050TableFocus focus;
  } cases[] = {
      {"valid", [](TP050Table& t) { t.ProSums[0] = "1.00"; }, {}, true, {}},
      {"no income code", [](TP050Table& t) { t.Pro = ""; }, {}, false, {TP050TableFocus::ButtonPro, 0}},
      {"zero total, back", [](TP050Table&) {}, {kQzAskYes}, false, {TP050TableFocus::ProSum, 1}},
      {"March deduction above income",
       [](TP050Table& t) {
         t.Ded = "104";
         t.ProSums[2] = "100.00";
         t.DedSums[2] = "200.00";
       },
       {kQzAskNo},
       false,
       {TP050TableFocus::DedSum, 3}},  // the codes' kinds kept
      {"deduction without code",
       [](TP050Table& t) {
         t.ProSums[0] = "1.00";
         t.DedSums[0] = "1.00";
       },
       {},
       false,
       {TP050TableFocus::ButtonDed, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TP050Table t;
    t.Rate = S("П"_cp);
    t.Pro = "2000";
    c.fill(t);
    qztest::AskAnswers answers(c.answers);
    // No row expects month 9, so the valid row proves that the focus is reset.
    TP050TableFocus focus{TP050TableFocus::ProSum, 9};
    EXPECT_EQ(P050CheckTable(t, books, focus), c.passes);
    EXPECT_EQ(focus, c.focus);
  }
}

TEST(P050Editors, TheNotificationDialogAndTheSectionsQuestions) {
  struct Case {
    const char* what;
    TP050NoticeEditor editor;
    std::deque<int> answers;
    bool passes;
    TP050NoticeFocus focus;
  } cases[] = {
      {"valid", {2, "7707", "15", "01.03.2019"}, {}, true, TP050NoticeFocus::None},
      {"no type, back", {-1, "7707", "15", "01.03.2019"}, {kQzAskYes}, false, TP050NoticeFocus::Type},
      {"empty number kept", {0, "7707", "", "01.03.2019"}, {kQzAskNo}, true, TP050NoticeFocus::None},
      {"31.02.2019", {0, "7707", "1", "31.02.2019"}, {}, false, TP050NoticeFocus::Date},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    qztest::AskAnswers answers(c.answers);
    TP050NoticeFocus focus = TP050NoticeFocus::Fns;
    EXPECT_EQ(P050CheckUved(c.editor, focus), c.passes);
    EXPECT_EQ(focus, c.focus);
  }
  TP050NoticeEditor e{2, " 7707 ", "15", "01.03.2019"};
  // Item 2 becomes type "3", the spaces round the office code go, and the date is turned into
  // year, month, day.
  EXPECT_EQ(e.Notice(), (TP050Notice{"3", "7707", "15", "20190301"}));

  p050_test::Books books;
  TP050Section s(books);
  ASSERT_TRUE(s.CancelAllowed());
  s.NoticeAdd({"3", "7707", "15", "20190301"});
  EXPECT_FALSE(s.CancelAllowed());
  {
    qztest::AskAnswers answers({kQzAskYes});  // "Вернуться"
    // A second notification of the same type raises a question, and going back refuses it. Naming
    // row 0 in the next call leaves that row out of the comparison, so an edited notification does
    // not clash with itself.
    EXPECT_FALSE(P050NoticeAccept(s, {"3", "7708", "16", "20190302"}));
    EXPECT_TRUE(P050NoticeAccept(s, {"3", "7708", "16", "20190302"}, 0));  // the row edited itself
  }
  qztest::AskAnswers kept({kQzAskNo, kQzAskNo});  // "Оставить так" twice
  EXPECT_TRUE(P050NoticeAccept(s, {"3", "7707", "15", "20190301"}));
  // An exact repeat raises two separate questions, and both must be kept for it to be accepted.
  EXPECT_EQ(kept.asked.size(), 2u);
}

}  // namespace
