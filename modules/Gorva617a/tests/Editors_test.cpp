// The line editors' models: the section 1 line's checks and their messages,
// the section 2 date buttons and checks, and what the document does with an
// added, merged or split line.
#include <gmock/gmock.h>

#include <deque>

#include "library/tests/ask_answers.h"
#include "modules/Gorva617a/D060Model.h"
#include "modules/Gorva617a/tests/d060_fixture.h"

namespace d060test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tables below script answers by these names: kBack refuses the line and returns to the
// editor, while kKeep accepts it in spite of a warning, where the check allows that.
constexpr int kBack = kQzAskOK;      // "Вернуться"
constexpr int kKeep = kQzAskCancel;  // "Оставить так"

// Each case fills the model with typed text, runs Prepare and then CheckInput under scripted
// answers, and compares the result, the questions asked and the control named in Focus. After the
// table, a separate model checks only the formatting done by Prepare.
TEST(Razd1Editor, TheChecksOfALineAndTheirMessages) {
  // The calculated tax is (1000.00-0.00)*13% = 130, so a typed 129 differs by 1, within the
  // allowance of 5. The expected text shows formatted amounts although its case types "1000" and a
  // blank deduction, so it also depends on Prepare having run.
  const std::string tax = S(
      "\r\"Сумма исчисленного налога\"=129\rотличается от расчетной\r(1000.00-0.00)*13%=130!\r"_cp
      "Разница (расчетная - исчисленная) = 1.\r\rДопустимое расхождение (стр.060 * 1 руб.) = 5\rне превышено.\r"_cp);
  struct Case {
    const char* name;
    std::string rate, income, deductions, taxA, advance, allowed;
    // Answers are listed in the order of the questions. The case without a rate scripts two kKeep
    // answers yet expects one question and a refusal, because a missing rate cannot be waved
    // through.
    std::deque<int> answers;
    bool accepted;
    std::vector<std::string> asked;  // texts, or parts of them after "~"
    // Name of the control to return to after a refusal; it stays empty when the line is accepted,
    // even if a warning was shown first.
    std::string focus;
  } cases[] = {
      {"the tax as calculated", "13", "1000.00", "0.00", "130", "0", "5", {}, true, {}, ""},
      {"a difference within the allowance", "13", "1000", "", "129", "", "5", {kKeep}, true, {tax}, ""},
      {"a difference above it",
       "13",
       "1000.00",
       "0.00",
       "100",
       "0",
       "5",
       {kBack},
       false,
       {S("~= 30.\r\rДопустимое расхождение (стр.060 * 1 руб.) = 5\rПРЕВЫШЕНО!\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)},
       "EditTaxA"},
      {"an advance that lowered the tax",
       "13",
       "1000.00",
       "0.00",
       "120",
       "10",
       "0",
       {kKeep},
       true,
       {S("~= 10.\rСумма фиксированного аванса (10)\rНЕ должна влиять на исчисленный налог!\r\r"_cp)},
       ""},
      {"no income: asked, then the later checks",
       "13",
       "",
       "",
       "",
       "",
       "0",
       {kKeep},
       true,
       {S("\rНе указано значение поля \r\"Сумма начисленного дохода\"!\r\rСумма должна быть ненулевой!\r"_cp)},
       ""},
      {"no rate: refused whatever the answers",
       "",
       "1000.00",
       "0.00",
       "130",
       "0",
       "0",
       {kKeep, kKeep},
       false,
       {S("\rПоле \"Ставка налога\" не заполнено!\r\rСтавка налога\rдолжна быть указана обязательно!\r"_cp)},
       "EditStav"},
      {"income below the deductions",
       "13",
       "100.00",
       "200.00",
       "0",
       "0",
       "0",
       {kBack},
       false,
       {S("\r\"Сумма начисленного дохода\" (стр.020)\rне может быть меньше\r\"Суммы налоговых вычетов\" (стр.030)!\r\r"_cp
          "100.00 < 200.00\r\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)},
       "EditSumV"},
      {"a tax below the advance",
       "13",
       "1000.00",
       "0.00",
       "130",
       "150",
       "0",
       {kBack},
       false,
       {S("\r\"Сумма исчисленного налога\" (стр.040)\rне может быть меньше\r\"Суммы фикс. авансового платежа\" (стр.050)!"_cp
          "\r\r130 < 150\r\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)},
       "EditTaxP"},
  };
  plat::ui::HeadlessScope ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRazd1Model m;
    m.EditStav = c.rate;
    m.EditSumA = c.income;
    m.EditSumV = c.deductions;
    m.EditTaxA = c.taxA;
    m.EditTaxP = c.advance;
    m.Allowed = c.allowed;
    // Must come before CheckInput, which builds its messages from the formatted fields: "1000" has
    // to read 1000.00 and a blank deduction 0.00.
    m.Prepare();
    // Created anew for each case, so the recorded questions and the remaining answers of one case
    // cannot leak into the next.
    qztest::AskAnswers answers(c.answers);
    EXPECT_EQ(m.CheckInput(), c.accepted);
    // Fatal on purpose: the loop below indexes answers.asked by the expected count and would run
    // past its end if fewer questions came.
    ASSERT_EQ(answers.asked.size(), c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_EQ(answers.asked[i].title, S("Внимание"_cp));
      EXPECT_EQ(answers.asked[i].first, S("Вернуться"_cp));
      // A leading "~" asks for a partial match and is cut off before the search: "~= 30." looks
      // for "= 30.", the difference between the calculated 130 and the typed 100.
      if (c.asked[i].starts_with("~")) EXPECT_THAT(answers.asked[i].text, HasSubstr(c.asked[i].substr(1)));
      else EXPECT_EQ(answers.asked[i].text, c.asked[i]);
    }
    EXPECT_EQ(m.Focus, c.focus);
  }
  // the formats the edits keep; the allowance whole
  TRazd1Model m;
  // Spaces are trimmed, income gets two decimals, and taxes and the allowance are rounded to whole
  // numbers, not truncated: 129.5 becomes 130 and 3.7 becomes 4. EditSumD and EditTaxD are not set
  // here, so they show that blanks become "0.00" and "0".
  m.EditStav = " 13 ";
  m.EditSumA = "1000.5";
  m.EditTaxA = "129.5";
  m.Allowed = "3.7";
  m.Prepare();
  EXPECT_EQ(m.EditStav, "13");
  EXPECT_EQ(m.EditSumA, "1000.50");
  EXPECT_EQ(m.EditSumD, "0.00");
  EXPECT_EQ(m.EditTaxA, "130");
  EXPECT_EQ(m.EditTaxD, "0");
  EXPECT_EQ(m.Allowed, "4");
}

// The steps share one model and build on each other: the second date is derived from EditDate1 and
// the third from the second. With 31.03.2019, Button210 gives the 10th of the next month, Button3p
// the day after that, and Button31 the end of April, not of March.
TEST(Razd2Editor, TheDateButtonsSetTheirDateAndMoveTheFocus) {
  TRazd2Model m;
  m.EditDate1 = "31.03.2019";
  EXPECT_THAT(m.Button210(), ElementsAre("Button3p", "Button31", "EditDate3"));
  EXPECT_EQ(m.EditDate2, "10.04.2019");
  EXPECT_EQ(m.LabelDate2Info, S("Среда"_cp));
  EXPECT_THAT(m.Button3p(), ElementsAre("EditSum"));
  EXPECT_EQ(m.EditDate3, "11.04.2019");
  m.Button31();
  EXPECT_EQ(m.EditDate3, "30.04.2019");
  m.Button2();
  EXPECT_EQ(m.EditDate2, "31.03.2019");
  // The last day of a year checks the rollover: the next day is 01.01.2019, and the 10th of the
  // next month falls in January of the new year.
  m.EditDate1 = "31.12.2018";
  m.Button2p();
  EXPECT_EQ(m.EditDate2, "01.01.2019");
  m.Button210();
  EXPECT_EQ(m.EditDate2, "10.01.2019");
  // A blank, an impossible day and the zero date all count as no date here. The second date is
  // cleared instead of keeping its earlier value, its label goes back to the format hint, and the
  // empty second date in turn clears the third.
  for (const char* none : {"", "31.02.2019", "00.00.0000"}) {
    SCOPED_TRACE(none);
    m.EditDate1 = none;
    m.Button2p();
    EXPECT_EQ(m.EditDate2, "");
    EXPECT_EQ(m.LabelDate2Info, S("ДД.ММ.ГГГГ"_cp));
    m.Button3p();
    EXPECT_EQ(m.EditDate3, "");
  }
}

// The dates are checked in field order, each for its form, and then the second and third as a
// pair. A malformed date refuses the line outright, whereas a transfer date without a withholding
// date, or the reverse, is a warning that the user may override.
TEST(Razd2Editor, TheDateChecksOfALine) {
  const std::string before110 = S(
      "\rЕсли \"Дата удержания налога\" НЕ указана,\rто и \"Срок перечисления налога\"\rНЕ УКАЗЫВАЕТСЯ!\r\r"_cp
      "\"Дата удержания налога\" = \"\"\r\"Срок перечисления налога\" = \"11.04.2019\"\r"_cp);
  const std::string after110 = S(
      "\rЕсли УКАЗАНА \"Дата удержания налога\" (стр.110),\rто и \"Срок перечисления налога\" (стр.120)\r"_cp
      "ДОЛЖЕН БЫТЬ УКАЗАН!\r\r\"Дата удержания налога\" = \"01.04.2019\"\r\"Срок перечисления налога\" = \"\"\r"_cp);
  // An empty asked means that no question is expected. The zero date passes as a filled field, and
  // as a withholding date it does not demand a transfer date; "1.2.2019" is refused because day
  // and month need two digits.
  struct Case {
    const char *d1, *d2, *d3;
    std::deque<int> answers;
    bool accepted;
    std::string asked;
    std::string focus;
  } cases[] = {
      {"", "", "", {}, false, S("\rНЕ ЗАПОЛНЕНО поле\r\"Дата фактического получения дохода\"!\r"_cp), "EditDate1"},
      {"32.01.2019",
       "",
       "",
       {},
       false,
       S("\rОшибка в поле\r\"Дата фактического получения дохода\"!\r"_cp),
       "EditDate1"},
      {"31.01.2019", "31.02.2019", "", {}, false, S("\rОшибка в поле\r\"Дата удержания налога\"!\r"_cp), "EditDate2"},
      {"31.01.2019", "", "1.2.2019", {}, false, S("\rОшибка в поле\r\"Срок перечисления налога\"!\r"_cp), "EditDate3"},
      {"31.03.2019", "", "11.04.2019", {kBack}, false, before110, "EditDate2"},
      {"31.03.2019", "", "11.04.2019", {kKeep}, true, before110, ""},
      {"31.03.2019", "01.04.2019", "", {kBack}, false, after110, "EditDate3"},
      {"00.00.0000", "00.00.0000", "", {}, true, "", ""},
      {"31.03.2019", "01.04.2019", "02.04.2019", {}, true, "", ""},
  };
  plat::ui::HeadlessScope ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.d1) + "|" + c.d2 + "|" + c.d3);
    TRazd2Model m;
    m.EditDate1 = c.d1;
    m.EditDate2 = c.d2;
    m.EditDate3 = c.d3;
    qztest::AskAnswers answers(c.answers);
    EXPECT_EQ(m.CheckInput(), c.accepted);
    ASSERT_EQ(answers.asked.size(), c.asked.empty() ? 0u : 1u);
    if (!c.asked.empty()) {
      EXPECT_EQ(answers.asked[0].title, S("Внимание"_cp));
      EXPECT_EQ(answers.asked[0].text, c.asked);
    }
    EXPECT_EQ(m.Focus, c.focus);
  }
}

// The callback put into Editors.Razd2 plays the editor window: it receives the model, types into
// it, and its return value decides whether the document stores the line.
TEST_F(D060Tree, AnAddedLineTakesItsDatesBack) {
  TD060Model m(Var);
  m.Editors.Razd2 = [](TRazd2Model& e) {
    EXPECT_TRUE(e.CheckBoxV);
    e.EditDate1 = "00.00.0000";
    e.EditDate2 = "31.04.2019";
    e.EditDate3 = "11.04.2019";
    e.EditSum = "100.00";
    e.EditTax = "13";
    return e.CheckInput();
  };
  qztest::AskAnswers answers({kKeep});
  m.Razd2Add();
  ASSERT_EQ(m.Razd2.Count(), 0);  // 31.04 is no date: refused
  m.Editors.Razd2 = [](TRazd2Model& e) {
    e.EditDate1 = "00.00.0000";
    e.EditDate2 = "";
    e.EditDate3 = "11.04.2019";
    e.EditSum = "100";
    e.EditTax = "13";
    e.CheckBoxV = false;
    return e.CheckInput();
  };
  m.Razd2Add();
  ASSERT_EQ(m.Razd2.Count(), 1);
  // Dates are stored as YYYYMMDD, and both the typed zero date and the blank one become
  // "00000000". The amount gains its decimals, and the cleared CheckBoxV is stored as the mark
  // "-1".
  EXPECT_EQ(m.Razd2.Rows[0], (TD060Line2{"00000000", "00000000", "20190411", "100.00", "13", "", "-1"}));
  EXPECT_TRUE(m.Modified());
  // a new line starts as a copy of the selected one
  m.Razd2.Selected = 0;
  m.Razd2.Rows[0].Remark = "import";
  // The stored row comes back in screen form: zeros as 00.00.0000, and the mark "-1" as a cleared
  // box. Ticking the box empties the mark again. Returning true without CheckInput keeps the pair
  // warning out of this step.
  m.Editors.Razd2 = [](TRazd2Model& e) {
    EXPECT_EQ(e.EditDate1, "00.00.0000");
    EXPECT_EQ(e.EditDate3, "11.04.2019");
    EXPECT_FALSE(e.CheckBoxV);
    e.CheckBoxV = true;
    return true;
  };
  m.Razd2Edit();
  EXPECT_EQ(m.Razd2.Rows[0].Mark, "");
  EXPECT_EQ(m.Razd2.Rows[0].Remark, "import");  // the remark stays
}

// The surviving line keeps the January dates, the remark "first" and its mark, and takes the sums
// of both lines: 100.00 + 50.50 = 150.50 and 13 + 7 = 20.
TEST_F(D060Tree, MergedLinesAddTheirAmountsIntoTheFirst) {
  struct Case {
    const char *income1, *tax1, *income2, *tax2, *income, *tax;
  } cases[] = {{"100.00", "13", "50.50", "7", "150.50", "20"}, {"1000.50", "130", "200.25", "26", "1200.75", "156"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.income);
    TD060Model m(Var);
    m.Razd2.Add({"20190228", "20190228", "20190301", c.income2, c.tax2, "second", ""});
    m.Razd2.Add({"20190131", "20190131", "20190201", c.income1, c.tax1, "first", "-1"});
    m.Sort(2);
    m.Razd2.Selected = 1;
    // Declared outside the callback because the merge model is available only inside it; the text
    // is copied out and compared once Razd2Merge has returned.
    std::string label;
    m.Editors.Merge = [&label](TRazd2MergeModel& e) {
      EXPECT_EQ(e.FirstChosen, 1);      // the selected line
      EXPECT_EQ(e.First[0].Number, 1);  // in the order shown
      // Choosing the second line is what fills the result label, so it has to precede reading
      // Label4Text and returning OK.
      e.SecondRowChange(0);
      label = e.Label4Text;
      return e.OK;
    };
    m.Razd2Merge();
    EXPECT_EQ(label,
              S("Результат: "_cp) + "\"31.01.2019\"  \"31.01.2019\"  \"01.02.2019\"  " + c.income + "  " + c.tax);
    ASSERT_EQ(m.Razd2.Count(), 1);
    EXPECT_EQ(m.Razd2.Rows[0], (TD060Line2{"20190131", "20190131", "20190201", c.income, c.tax, "first", "-1"}));
    EXPECT_EQ(m.Razd2.Selected, 0);
    EXPECT_TRUE(m.Modified());
  }
  // without two lines chosen: said, nothing changes
  TD060Model m(Var);
  m.Razd2.Add({"20190131", "", "", "1.00", "0", "", ""});
  m.Razd2.Add({"20190228", "", "", "2.00", "0", "", ""});
  // No second line is chosen, so CheckInput fails, yet the callback returns true. Razd2Merge must
  // not rely on that return value alone: both rows stay and the document remains unmodified.
  m.Editors.Merge = [](TRazd2MergeModel& e) {
    EXPECT_FALSE(e.CheckInput());
    return true;
  };
  qztest::AskAnswers answers;
  m.Razd2Merge();
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].text, S("\rНе выбраны объединяемые строки!\r"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Вернуться"_cp));
  EXPECT_EQ(answers.asked[1].first, S("Отмена"_cp));
  EXPECT_EQ(m.Razd2.Count(), 2);
  EXPECT_FALSE(m.Modified());
}

// The first part's tax is its share of the income, rounded to a whole number, and the second part
// takes the remainder, so the two still add up: 130*333.33/1000.00 = 43.33 gives 43, leaving 87.
// With zero income there is no ratio to apply, so the whole tax stays in the second part.
TEST(Razd2Editor, ASplitSharesTheTaxInProportion) {
  struct Case {
    const char *income, *tax, *first;
    const char *second, *tax1, *tax2;
  } cases[] = {{"1000.00", "130", "300.00", "700.00", "39", "91"},
               {"1000.00", "130", "333.33", "666.67", "43", "87"},
               {"0.00", "130", "300.00", "-300.00", "0", "130"},
               {"1000.00", "0", "300.00", "700.00", "0", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.income) + "/" + c.tax + "/" + c.first);
    TRazd2SplitModel m;
    m.EditSum = c.income;
    m.EditTax = c.tax;
    // Sets the starting state in which the second part holds the whole line and the first holds
    // nothing; SetSum1 then moves amounts from one to the other.
    m.Prepare();
    EXPECT_EQ(m.EditSum1, "0.00");
    EXPECT_EQ(m.EditTax1, "0");
    EXPECT_EQ(m.EditSum2, c.income);
    EXPECT_EQ(m.EditTax2, c.tax);
    m.SetSum1(c.first);
    EXPECT_EQ(m.EditSum2, c.second);
    EXPECT_EQ(m.EditTax1, c.tax1);
    EXPECT_EQ(m.EditTax2, c.tax2);
  }
  // a tax typed over the share
  TRazd2SplitModel m;
  m.EditSum = "1000.00";
  m.EditTax = "130";
  m.Prepare();
  m.SetSum1("300.00");
  // A typed tax replaces the calculated 39, and the second part is again the remainder, 130 - 40 =
  // 90.
  m.SetTax1("40");
  EXPECT_EQ(m.EditTax2, "90");
}

TEST(Razd2Editor, ASplitRefusesAPartAboveTheLine) {
  const std::string income = S(
      "\rПервая часть \"Суммы фактически полученного дохода\"\rНЕ МОЖЕТ быть больше всей суммы "_cp
      "строки\rили иметь другой знак!\r"_cp);
  const std::string tax = S("\rПервая часть \"Суммы удержанного налога\"\rНЕ МОЖЕТ быть больше всей суммы строки\r"_cp
                            "или иметь другой знак!\r"_cp);
  // A part equal to the whole is allowed, and a negative line may be split into negative parts, so
  // -300.00 of -1000.00 passes. For 1200.00 the proportional tax of 156 would exceed 130 as well,
  // but only the income is reported, since the check stops at the first error.
  struct Case {
    const char *date, *income, *tax, *first, *firstTax;
    bool accepted;
    std::string asked, focus;
  } cases[] = {
      {"31.01.2019", "1000.00", "130", "1000.00", "", true, "", ""},
      {"31.01.2019", "1000.00", "130", "1200.00", "", false, income, "EditSum1"},
      {"31.01.2019", "1000.00", "130", "-100.00", "", false, income, "EditSum1"},
      {"31.01.2019", "-1000.00", "-130", "-300.00", "", true, "", ""},
      {"31.01.2019", "1000.00", "130", "300.00", "200", false, tax, "EditTax1"},
      {"", "1000.00", "130", "300.00", "", false,
       S("\rНЕ ЗАПОЛНЕНО поле\r\"Дата фактического получения дохода\"!\r"_cp), "EditDate1"},
  };
  plat::ui::HeadlessScope ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.firstTax);
    TRazd2SplitModel m;
    m.EditDate1 = c.date;
    m.EditSum = c.income;
    m.EditTax = c.tax;
    m.Prepare();
    m.SetSum1(c.first);
    // An empty firstTax leaves the share worked out by SetSum1; calling SetTax1 with it would
    // overwrite that share.
    if (*c.firstTax) m.SetTax1(c.firstTax);
    qztest::AskAnswers answers;
    EXPECT_EQ(m.CheckInput(), c.accepted);
    ASSERT_EQ(answers.asked.size(), c.asked.empty() ? 0u : 1u);
    if (!c.asked.empty()) {
      EXPECT_EQ(answers.asked[0].title, S("Внимание"_cp));
      EXPECT_EQ(answers.asked[0].first, S("Вернуться"_cp));
      // Unlike the line warnings, these refusals offer a single button, so the user cannot keep
      // the values.
      EXPECT_EQ(answers.asked[0].buttons, QzAskButtons::OK);
      EXPECT_EQ(answers.asked[0].text, c.asked);
    }
    EXPECT_EQ(m.Focus, c.focus);
  }
}

// The first part stays in the row of the original with its remark, and the second becomes a new
// row with the same dates and mark but no remark. Of 130 tax, 300.00 out of 1000.00 takes 39 and
// the other row 91.
TEST_F(D060Tree, ASplitLineKeepsItsPlaceAndAddsTheSecondPart) {
  TD060Model m(Var);
  m.Razd2.Add({"20190131", "20190131", "20190201", "1000.00", "130", "import", "-1"});
  m.Razd2.Selected = 0;
  m.Editors.Split = [](TRazd2SplitModel& e) {
    EXPECT_EQ(e.EditDate1, "31.01.2019");
    EXPECT_EQ(e.EditDate3, "01.02.2019");
    e.Prepare();
    e.SetSum1("300.00");
    return e.CheckInput();
  };
  m.Razd2Split();
  ASSERT_EQ(m.Razd2.Count(), 2);
  EXPECT_EQ(m.Razd2.Rows[0], (TD060Line2{"20190131", "20190131", "20190201", "300.00", "39", "import", "-1"}));
  EXPECT_EQ(m.Razd2.Rows[1], (TD060Line2{"20190131", "20190131", "20190201", "700.00", "91", "", "-1"}));
  EXPECT_TRUE(m.Modified());
  // a line whose date of receipt is no date cannot be split
  m.Razd2.Rows[0].Received = "00000000";
  m.Razd2.Selected = 0;
  m.Editors.Split = [](TRazd2SplitModel& e) {
    EXPECT_EQ(e.EditDate1, "");
    e.Prepare();
    return e.CheckInput();
  };
  qztest::AskAnswers answers;
  m.Razd2Split();
  EXPECT_EQ(m.Razd2.Count(), 2);
  EXPECT_EQ(answers.asked.size(), 1u);
}

}  // namespace
}  // namespace d060test
