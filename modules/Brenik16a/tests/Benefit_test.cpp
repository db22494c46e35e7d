// The benefit calculation of the card's first page, driven as the card
// drives it, on small benefit-parameter and minimum-wage tables, cards of the
// contribution files, the 2009 file and timesheets in the timesheet modules'
// formats: the days of both payers, the year captions and the table periods,
// the average and the minimum-wage question, the sums of both payers and of
// the care dialog, the monthly allowance and the end of child care, the page
// of each reason, the continuation question, the warning about the working
// period and the tax through the real code book.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Brenik/Earnings.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/Tessar/tests/tessar_files.h"

namespace {

using namespace qztest;
using brenik16::TBenefitModel;

const std::string kPeriod = Said("Внимание"_cp, "\rОшибка в периоде больничного!\r"_cp);
const std::string kWorking = Said("Предупреждение !!!"_cp,
                                  "\rНачало больничного не соответствует\rРабочему периоду\r"_cp);

// Told hands over what has been said and empties the record, as the repeated missing-module
// message in WithoutTheCodeBookItsMessageAndNoTax shows. Messages left unread would turn up in the
// next comparison, hence the bare Told() calls in some tests.
class Benefit : public BrenikFixture {
 protected:
  // The periods mix years and months: "201607" to "2016" runs from July to the end of the year, so
  // the two minimum-wage rows meet without a gap.
  void Tables() {
    WriteValidity(System() + "WFSS.qzb", {S("ПРВ"_cp), S("ВТР"_cp), S("УХД"_cp)},
                  {{"2016", "2016", "2908.62", "5817.24", "21554.82"},
                   {"2017", "2017", "3065.69", "6131.37", "23120.66"}});
    WriteValidity(System() + "Mrot.qzb", {S("МРОТ"_cp)}, {{"201601", "201606", "6204"}, {"201607", "2016", "7500"}});
  }
};

// The period counts both ends. 1 to 3 March is 3 days, all the employer's; 1 to 4 March is 4, of
// which the employer has 3 and the fund 1. A continued sheet or reason 2 puts all 10 days on the
// fund. A period that cannot be counted gives -1, in the employer's box for reason 0 and in the
// fund's for reason 3, with a message.
TEST_F(Benefit, TheDaysOfBothPayers) {
  struct Case {
    int reason;
    const char* prod;  // the sheet continued
    const char* start;
    const char* end;
    const char* employer;
    const char* fund;
    bool told;
  } cases[] = {
      {0, "", "01.03.2016", "03.03.2016", "3", "", false},
      {0, "", "01.03.2016", "04.03.2016", "3", "1", false},
      {0, "0123456789", "01.03.2016", "10.03.2016", "", "10", false},
      {2, "", "01.03.2016", "10.03.2016", "", "10", false},
      {0, "", "10.03.2016", "01.03.2016", "-1", "", true},
      {3, "", "10.03.2016", "01.03.2016", "", "-1", true},
      {0, "", "10.03.2016", "", "-1", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "-" + c.end + " reason " + std::to_string(c.reason));
    TBenefitModel& m = Model();
    Person(m, c.start, c.end, c.reason);
    m.Set(m.EditProd, c.prod);
    m.ButtonCalcClick();
    EXPECT_EQ(m.EditD_Or, c.employer);
    EXPECT_EQ(m.EditD_Fss, c.fund);
    EXPECT_EQ(Told(), c.told ? std::vector<std::string>{kPeriod} : std::vector<std::string>{});
    EXPECT_FALSE(m.Busy);
  }
  // the day after the end is the return to work, also for an end before the start
  TBenefitModel& m = Model();
  Person(m, "10.03.2016", "31.03.2016", 0);
  m.ButtonCalcClick();
  EXPECT_EQ(m.EditWorkBl, "01.04.2016");
}

// The start date, 05.01.2017, picks the table row. A range given by days includes its last day,
// 20170105; a range ending with 201612 is already over; of two fitting rows the earlier one in the
// file counts.
TEST_F(Benefit, TheYearsAndThePeriodsOfTheTables) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> wfss;
    const char* first;  // ПРВ kept; empty: no match
  } cases[] = {
      {"a year", {{"2017", "2017", "3065.69", "6131.37", "23120.66"}}, "3065.69"},
      {"ended in 2016", {{"2016", "201612", "2908.62", "5817.24", "21554.82"}}, ""},
      {"a day range", {{"20170101", "20170105", "1", "2", "3"}, {"2017", "2017", "4", "5", "6"}}, "1"},
      {"the first match wins", {{"2016", "2017", "7", "8", "9"}, {"2017", "2017", "4", "5", "6"}}, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteValidity(System() + "WFSS.qzb", {S("ПРВ"_cp), S("ВТР"_cp), S("УХД"_cp)}, c.wfss);
    TBenefitModel& m = Model(2017, 1);
    Person(m, "05.01.2017", "09.01.2017", 0);
    // Each pair of captions is the year before the start and the one before that: 2017 gives 2016
    // and 2015.
    EXPECT_EQ(m.ButtonK1 + "/" + m.ButtonK2 + "/" + m.ButtonK3 + "/" + m.ButtonK4 + "/" + m.ButtonV1 + "/" + m.ButtonV2,
              "2016/2015/2016/2015/2016/2015");
    EXPECT_EQ(brenik::StartDateKey(m.EditSt), "20170105");
    m.ButtonCalcClick();
    EXPECT_EQ(m.Amounts.First, c.first);
    EXPECT_EQ(m.RadioButton3Caption, S("Перв&ый ребенок  (мин."_cp) + c.first + " )");
    Told();
  }
  // a new start date forgets them; a start not ten characters long has no years
  TBenefitModel& m = *model_;
  // Nine characters, as while the date is still being typed: the amounts go, and so do the years.
  m.Set(m.EditSt, "05.01.201");
  EXPECT_EQ(m.Amounts.First, "");
  EXPECT_EQ(m.RadioButton3Caption, S("Перв&ый ребенок  (мин. )"_cp));
  EXPECT_EQ(m.ButtonK1 + m.ButtonV2, "??????");
}

// The daily minimum agrees with 7500 × 24 / 730 = 246.575, rounded to 246.58. July falls in the
// second row of the table, so the wage is 7500 and not 6204. The panel appears for an average
// below that amount: 246.57 shows it, 246.58 does not.
TEST_F(Benefit, TheMinimumWageAndItsQuestion) {
  Tables();
  struct Case {
    const char* average;
    bool panel;
  } cases[] = {{"200.00", true}, {"246.58", false}, {"246.57", true}, {"1000.00", false}};
  TBenefitModel& m = Model(2016, 7);
  Person(m, "01.07.2016", "10.07.2016", 0, "100");
  m.ButtonCalcClick();
  EXPECT_EQ(m.Mrot, "7500");
  EXPECT_EQ(m.EditMROT, "246.58");
  // With the divisor 1 the average equals the earnings typed, which lets each case state it
  // directly. Typing the divisor recalculates nothing yet; setting Edit1 in the loop does.
  m.Set(m.EditT1, "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.average);
    m.Set(m.Edit1, c.average);
    m.Set(m.Edit2, "0");
    EXPECT_EQ(m.EditSped, c.average);
    EXPECT_EQ(m.Shown("Panel2"), c.panel);
  }
  // "Да" at the rate 0.5: the daily amount used is 123.29
  m.Set(m.Edit1, "200.00");
  m.Set(m.EditStav, "0.5");
  EXPECT_EQ(m.EditMpot_It, "123.29");
  // One day at 100 percent: with the answer "Да" the sum is the daily share, 246.58 × 0.5 =
  // 123.29, and without it the average, 200.00.
  m.Set(m.EditD_Or, "1");
  m.RadioButton1 = true;
  m.ButtonITGClick();
  EXPECT_EQ(m.EditSym_Or, "123.29");
  m.RadioButton1 = false;
  m.ButtonITGClick();
  EXPECT_EQ(m.EditSym_Or, "200.00");
  // a divisor typed before the box was entered changes nothing yet
  m.Set(m.EditT1, "2");
  EXPECT_EQ(m.EditMROT, "246.58");
  EXPECT_EQ(m.EditSped, "200.00");
  // once entered, the minimum-wage amount of the kept МРОТ and the average again
  m.Set(m.EditStav, "1");
  // Set by hand to tell the kept wage from the table's: 5965 × 24 / 730 = 196.11. The average of
  // 200.00 now lies above the minimum, so the panel goes.
  m.Mrot = "5965";
  m.EditT1Enter();
  m.Set(m.EditT1, "1");
  EXPECT_EQ(m.EditMROT, "196.11");
  EXPECT_EQ(m.EditSped, "200.00");
  EXPECT_FALSE(m.Shown("Panel2"));
  EXPECT_EQ(m.EditMpot_It, "196.11");
  Told();
}

// The numbers worked through: 1100000 / 730 = 1506.849, shown as 1506.85, and 7 days at 60 percent
// give 1506.85 × 7 × 0.6 = 6328.77. With reason 2 there is no employer's part, so the total equals
// the fund's sum.
TEST_F(Benefit, TheAverageTheSumsAndTheirEmptying) {
  TBenefitModel& m = Model();
  Person(m, "01.03.2016", "07.03.2016", 2);
  m.Set(m.Edit1, "600000.00");
  m.Set(m.Edit2, "500000.00");
  EXPECT_EQ(m.Label20, "1100000.00");
  EXPECT_EQ(m.EditSped, "1506.85");
  m.Set(m.EditD_Fss, "7");
  m.ButtonITGClick();
  EXPECT_EQ(m.EditSym_Fss, "6328.77");
  EXPECT_EQ(m.EditSym_Or, "");  // no employer's row
  EXPECT_EQ(m.EditItN, "6328.77");
  EXPECT_EQ(m.EditItR, "6328.77");
  EXPECT_EQ(m.Focus, "EditItN");
  // the same text again fires nothing
  m.Set(m.Edit2, "500000.00");
  EXPECT_EQ(m.EditSym_Fss, "6328.77");
  // a changed average empties the sums, the allowance and the total
  m.Set(m.EditPocob, "1");
  m.Set(m.Edit3, "730");
  EXPECT_EQ(m.EditSped, "1507.85");
  EXPECT_EQ(m.EditSym_Fss + m.EditSym_Or + m.EditItN + m.EditPocob, "");
  EXPECT_EQ(m.EditItR, "0.00");
  // so does a changed minimum-wage amount at the rate
  m.Set(m.EditMROT, "200.00");
  m.ButtonITGClick();
  // 1507.85 × 7 × 0.6 = 6332.97. This one must hold before going on, since finding the sums empty
  // afterwards means nothing unless they were there.
  ASSERT_EQ(m.EditItN, "6332.97");
  m.Set(m.EditStav, "0.5");
  EXPECT_EQ(m.EditSym_Fss + m.EditItN, "");
  // no divisor: no average
  m.Set(m.EditT1, "0");
  EXPECT_EQ(m.EditSped, "1507.85");  // not entered: kept
  m.EditT1Enter();
  // An empty text and not "0" again, as a text that does not change fires no handler.
  m.Set(m.EditT1, "");
  EXPECT_EQ(m.EditSped, "");
  // the decimals of the average
  m.Set(m.EditT1, "730");
  m.Set(m.EditDec, "4");
  EXPECT_EQ(m.EditSped, "1507.8493");
}

// An average of 1000.00 gives 1000 × 30.4 × 0.4 = 12160.00 a month, and the cases move the limits
// around that sum: a minimum above it raises it, a maximum below it lowers it. The minimum is that
// of the child button chosen.
TEST_F(Benefit, TheMonthlyAllowanceAndTheEndOfChildCare) {
  Tables();
  TBenefitModel& m = Model(2016, 9);
  Person(m, "01.09.2016", "", 4, "40");
  EXPECT_EQ(m.EditPr, "40");
  EXPECT_FALSE(m.Enabled("EditPr"));
  m.ButtonCalcClick();
  Told();
  ASSERT_EQ(m.Amounts.Max, "21554.82");
  m.Set(m.EditK_D1, "730");  // the divisor of the timesheet days
  ASSERT_EQ(m.EditT1, "730");
  m.Set(m.Edit1, "730000.00");
  m.Set(m.Edit2, "0");
  ASSERT_EQ(m.EditSped, "1000.00");
  EXPECT_EQ(m.EditRasSym, "12160.00");
  EXPECT_FALSE(m.Shown("Panel2"));  // not asked for child care
  struct Case {
    const char* what;
    bool first;
    // A limit is taken over as the text it was given: 12160.5 and 13000 come out without the two
    // decimals a calculated sum has.
    brenik::TChildCareAmounts limits;
    const char* allowance;
  } cases[] = {
      {"within both", true, {"2908.62", "5817.24", "21554.82"}, "12160.00"},
      {"below the first child's minimum", true, {"12160.5", "5817.24", "21554.82"}, "12160.5"},
      {"below the second child's minimum", false, {"2908.62", "13000", "21554.82"}, "13000"},
      {"above the maximum", false, {"2908.62", "5817.24", "11000.00"}, "11000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.Amounts = c.limits;
    // True stands for the first child, so the flag decides which of the two minimums the next
    // calculation uses.
    m.RadioButton4Click(c.first);
    EXPECT_EQ(m.EditPocob, "");
    m.Button2Click();
    EXPECT_EQ(m.EditPocob, c.allowance);
    m.RadioButton4Click(!c.first);
    EXPECT_EQ(m.EditPocob, "");  // either child button empties it
  }
  // the end of child care keeps the birth day as typed
  struct End {
    const char* birth;
    const char* end;
  } ends[] = {
      {"31.08.2016", "31.02.2018"}, {"17.03.2016", "17.09.2017"}, {"17.07.2016", "17.01.2018"}, {"17.03.201", ""}};
  for (const End& e : ends) {
    // The end lies 18 months on: March 2016 gives September 2017, and July 2016 passes the turn of
    // the year to January 2018. A birth date one character short empties it.
    m.Set(m.EditDRR, e.birth);
    EXPECT_EQ(m.EditFn, e.end) << e.birth;
  }
  // another reason keeps the end the user typed, unless the birth date is cut
  m.ComboBox1 = 0;
  m.ComboBox1Click();
  m.Set(m.EditFn, "20.09.2016");
  m.Set(m.EditDRR, "17.03.2016");
  EXPECT_EQ(m.EditFn, "20.09.2016");
  m.Set(m.EditDRR, "");
  EXPECT_EQ(m.EditFn, "");
}

// For 2015 the days are 31 in March on sheet 1, 20 on sheet 2 (the codes В and П count, Б does
// not) and 8 months of 25, together 251. For 2014 they are 12 × 20 = 240, so the divisor is 491.
// Reasons 0 and 2 keep the day boxes empty and divide by 730.
TEST_F(Benefit, DaysOfTheTimesheetsGiveTheDivisor) {
  std::filesystem::create_directories(Data() + "2015");
  MakeList(ListFile(Data(), 2015, 3), {ListRow("1", "A", "", ""), ListRow("2", "B", "", "")});
  MakeSheet(SheetFile(Data(), 2015, 3, "1"), {SheetRow("1", "7", "15", "X", "", "", Days(1, 31, "8"))});
  Fields mixed = Days(1, 10, S("В"_cp));
  for (const auto& f : Days(11, 20, S("П"_cp))) mixed.push_back(f);
  for (const auto& f : Days(21, 30, S("Б"_cp))) mixed.push_back(f);  // sick days do not count
  // Person 8 has 31 worked days on the same sheet; the year would come to 282 if the rows were not
  // told apart by the person's code.
  MakeSheet(SheetFile(Data(), 2015, 3, "2"),
            {SheetRow("1", "7", "15", "X", "", "", mixed), SheetRow("2", "8", "16", "Y", "", "", Days(1, 31, "8"))});
  for (int month : {4, 5, 6, 7, 8, 9, 10, 11}) {
    MakeList(ListFile(Data(), 2015, month), {ListRow("1", "A", "", "")});
    MakeSheet(SheetFile(Data(), 2015, month, "1"), {SheetRow("1", "7", "15", "X", "", "", Days(1, 25, "7"))});
  }
  std::filesystem::create_directories(Data() + "2014");
  for (int month = 1; month <= 12; ++month) {
    MakeList(ListFile(Data(), 2014, month), {ListRow("1", "A", "", "")});
    MakeSheet(SheetFile(Data(), 2014, month, "1"), {SheetRow("1", "7", "15", "X", "", "", Days(1, 20, "6"))});
  }
  struct Case {
    int reason;
    const char* d1;
    const char* d2;
    const char* divisor;
  } cases[] = {{3, "251", "240", "491"}, {4, "251", "240", "491"}, {0, "", "", "730"}, {2, "", "", "730"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TBenefitModel& m = Model();
    Person(m, "15.03.2016", "20.03.2016", c.reason);
    m.ButtonCalcClick();
    Told();
    EXPECT_EQ(m.EditK_D1, c.d1);
    EXPECT_EQ(m.EditK_D2, c.d2);
    EXPECT_EQ(m.EditT1, c.divisor);
  }
  // days typed: 250 and 240 give 490; a text that is no number counts as 0
  TBenefitModel& m = *model_;
  m.ComboBox1 = 3;
  m.ComboBox1Click();
  m.Set(m.EditK_D1, "250");
  m.Set(m.EditK_D2, "240");
  EXPECT_EQ(m.EditT1, "490");
  m.Set(m.EditK_D2, "abc");
  EXPECT_EQ(m.EditT1, "250");
}

// The years follow from the start date: 2016 reads the cards of 2015 and 2014, 2011 the cards of
// 2010 and the separate file for 2009. For the starts in 2010 and 2009 nothing is loaded, which
// "kept" in both boxes proves.
TEST_F(Benefit, TheLoadTakesTheEarningsOfTheTwoYears) {
  WriteCards(Root(), 2015, {{"7", "01", {{1, "600000.00"}}, {}}});
  WriteCards(Root(), 2014, {{"7", "01", {{2, "500000.00"}}, {}}});
  WriteCards(Root(), 2010, {{"7", "01", {{1, "1"}}, {}}});
  Write2009(Root(), {{{S("КФ"_cp), "7"}, {S("ВС1"_cp), "300000.00"}}});
  struct Case {
    int year, month;
    const char* start;
    const char* edit1;
    const char* edit2;
  } cases[] = {
      {2016, 3, "15.03.2016", "600000.00", "500000.00"},
      {2011, 3, "15.03.2011", "1.00", "300000.00"},  // the 2009 file for year 2
      {2010, 3, "15.03.2010", "kept", "kept"},       // 2009 as year 1 loads nothing
      {2009, 3, "15.03.2009", "kept", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TBenefitModel& m = Model(c.year, c.month);
    Person(m, c.start, c.start, 0);
    m.Set(m.Edit1, "kept");
    m.Set(m.Edit2, "kept");
    m.ButtonCalcClick();
    EXPECT_EQ(m.Edit1, c.edit1);
    EXPECT_EQ(m.Edit2, c.edit2);
    EXPECT_TRUE(Told().empty());
  }
  // Asked for directly, a missing year gives the fixed text kNotCounted and not 0, so earnings not
  // found can be told from earnings of nothing.
  EXPECT_EQ(model_->open_Tiral10("7", "2013"), S(brenik::kNotCounted));  // no file that year
  EXPECT_EQ(model_->open_Tiral10("8", "2015"), S(brenik::kNotCounted));  // no card of the person
}

// A card of nobody in a year's cards, or an amount of the person's card that
// the suite's money cannot hold, stops the load's earnings: told with the
// file, the card and the field, neither year set; a sum that is no number
// counts 0.
TEST_F(Benefit, AbsurdAmountsAndCardsOfNobodyStopTheEarnings) {
  // The earlier year is sound throughout, so a second box still at "kept" comes from the failure
  // in 2015 alone.
  WriteCards(Root(), 2014, {{"7", "01", {{2, "500000.00"}}, {}}});
  const std::string march = S(tiral::GroupCodes(tiral::kGroupFss)[3]);
  // The closing quote belongs to the message, so the match runs to the very end of the file name.
  const std::string file = "Tiral10\\Data\\2015\\SocProf.QzB\"";
  struct Case {
    const char* what;
    std::vector<CardSpec> cards;
    std::string said;  // in the one message; none: loaded
    const char* edit1;
  } cases[] = {
      {"a paid month beyond a double",
       {{"7", "01", {{1, "1e309"}, {2, "10.00"}}, {}}},
       S("\rЗапись: К=\"2\"\rПоле: \"ИТ01\"\rЗначение: \"1e309\""_cp),
       "kept"},
      {"an exempt month of forty digits",
       {{"7", "01", {{1, "10.00"}}, {FssRow("501", {{3, std::string(40, '9')}})}}},
       S("\rЗапись: К=\"2\"\rПоле: \""_cp) + march + "\"",
       "kept"},
      {"another person's absurd card is not read",
       {{"8", "01", {{1, "1e309"}}, {}}, {"7", "01", {{1, "10.00"}}, {}}},
       "",
       "10.00"},
      {"nan counts 0", {{"7", "01", {{1, "nan"}, {2, "10.00"}}, {}}}, "", "10.00"},
      {"a card of nobody",
       {{"", "01", {{1, "5.00"}}, {}}, {"7", "01", {{1, "10.00"}}, {}}},
       S("есть карточка, у которой не указан сотрудник!"_cp),
       "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards(Root(), 2015, c.cards);
    TBenefitModel& m = Model(2016, 3);
    Person(m, "15.03.2016", "15.03.2016", 0);
    m.Set(m.Edit1, "kept");
    m.Set(m.Edit2, "kept");
    m.ButtonCalcClick();
    EXPECT_EQ(m.Edit1, c.edit1);
    EXPECT_EQ(m.Edit2, c.said.empty() ? "500000.00" : "kept");
    const std::vector<std::string> told = Told();
    if (c.said.empty()) {
      EXPECT_TRUE(told.empty()) << ::testing::PrintToString(told);
      continue;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.said), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(file), std::string::npos) << told[0];
  }
}

// Earnings are the paid months less the exempt ones, over all cards of the person: 12 × 10000 −
// 500 = 119500, and 60000 + 40000 − 1000 = 99000 whether the exemption lies on the first card or
// the second. The card of person 8 between two of person 7 is passed over.
TEST_F(Benefit, TheEarningsSources) {
  struct Case {
    const char* what;
    std::vector<CardSpec> cards;
    const char* result;
  } cases[] = {
      {"one card, 500.00 exempt in March",
       {{"7",
         "01",
         {{1, "10000.00"},
          {2, "10000.00"},
          {3, "10000.00"},
          {4, "10000.00"},
          {5, "10000.00"},
          {6, "10000.00"},
          {7, "10000.00"},
          {8, "10000.00"},
          {9, "10000.00"},
          {10, "10000.00"},
          {11, "10000.00"},
          {12, "10000.00"}},
         {FssRow("501", {{3, "500.00"}})}}},
       "119500.00"},
      {"two cards, the first card's exemptions",
       {{"7", "01", {{1, "30000.00"}, {2, "30000.00"}}, {FssRow("501", {{1, "1000.00"}})}},
        {"8", "01", {{1, "5"}}, {FssRow("501", {{1, "5"}})}},
        {"7", "02", {{1, "40000.00"}}, {}}},
       "99000.00"},
      {"the exemptions of the second card count too",
       {{"7", "01", {{1, "60000.00"}}, {}}, {"7", "02", {{1, "40000.00"}}, {FssRow("501", {{1, "1000.00"}})}}},
       "99000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards(Root(), 2015, c.cards);
    TBenefitModel& m = Model();
    EXPECT_EQ(m.open_Tiral10("7", "2015"), c.result);
  }
  TBenefitModel& m = *model_;
  EXPECT_EQ(m.open_Tiral10("7", "2012"), S(brenik::kNotCounted));  // a year folder without the file
  // the 2009 file: every record of the person, each code summed month by month
  Write2009(Root(), {{{S("КФ"_cp), "7"},
                      {S("ВС1"_cp), "1000.00"},
                      {S("ФСС1"_cp), "100.00"},
                      {S("СП2"_cp), "50.00"},
                      {S("СФСС2"_cp), "10.00"}},
                     {{S("КФ"_cp), "8"}, {S("ВС1"_cp), "99999.00"}},
                     {{S("КФ"_cp), "7"}, {S("ВС12"_cp), "2000.00"}, {S("236П312"_cp), "0.50"}, {S("МАТ3"_cp), "1"}}});
  // Person 8's 99999.00 lies between two records of person 7 and leaves no trace. The two ВС
  // amounts make 3000.00, and the other codes bring that to 2938.50.
  EXPECT_EQ(m.open_Velsor("7"), "2938.50");
  EXPECT_EQ(m.open_Velsor("9"), S(brenik::kNotCounted));
  // the total of the four earnings
  m.Edit1 = "100.5";
  m.Edit2 = S(brenik::kNotCounted);
  m.Edit3 = "";
  m.Edit4 = "0.25";
  EXPECT_EQ(m.Choose_Sr(), "100.75");
}

// The flags are, in order, the employer's row, the button and the box of the total, the enabling
// of the percent, Panels 6, 4, 8, 3 and 5 and the child-care box. Of these reasons 0 alone has the
// employer's row, and 4 alone locks the percent at 40 and shows the child-care box.
TEST_F(Benefit, ThePageOfEachReason) {
  const std::string reg = S("Р&еестр (приложение №1)"_cp);
  struct Case {
    int reason;
    bool employer, itg, itn, prEnabled, p6, p4, p8, p3, p5, child;
    std::string label, page;
  } cases[] = {
      {0, true, true, true, true, true, true, false, false, false, false, S("Начислено больничных"_cp), reg},
      {1, false, true, true, true, true, true, false, false, false, false, S("Начислено больничных"_cp), reg},
      {2, false, false, false, true, true, true, false, false, false, false, S("Начислено больничных"_cp), reg},
      {3, false, false, false, true, true, true, false, true, true, false, S("Начислено больничных"_cp), reg},
      {4, false, false, false, false, false, true, true, true, false, true, S("Сумма ежем.пособия"_cp),
       S("Р&еестр ежемесячного пособия по уходу за ребенком"_cp)},
      {5, false, false, false, true, false, false, false, false, false, false, S("Начислено больничных"_cp),
       S("Р&еестр единовременного пособия при рождении ребенка"_cp)},
      {6, false, false, false, true, true, true, false, false, true, false, S("Начислено больничных"_cp), reg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TBenefitModel& m = Model();
    m.Set(m.EditSt, "15.03.2016");
    for (std::string* e : {&m.EditC_Or, &m.EditNch_Or, &m.EditD_Or, &m.EditSym_Or, &m.EditItN}) m.Set(*e, "1");
    m.Set(m.EditPr, "60");
    // Marked after the start date is set, since a new start date empties the amounts itself and
    // would hide what the reason does.
    m.Amounts.First = "kept";
    m.ComboBox1 = c.reason;
    m.ComboBox1Click();
    for (const char* row :
         {"Label25", "Button31", "EditNch_Or", "EditC_Or", "EditD_Or", "EditSym_Or", "Label27", "LabelNazVpl"})
      EXPECT_EQ(m.Shown(row), c.employer) << row;
    // The three texts of "1" survive with reason 0 alone; for the others the row is not just
    // hidden but emptied.
    EXPECT_EQ(m.EditC_Or + m.EditNch_Or + m.EditD_Or, c.employer ? "111" : "");
    EXPECT_EQ(m.Shown("ButtonITG"), c.itg);
    EXPECT_EQ(m.Shown("EditItN"), c.itn);
    EXPECT_EQ(m.Enabled("EditPr"), c.prEnabled);
    EXPECT_EQ(m.EditPr, c.reason == 4 ? "40" : "60");
    EXPECT_EQ(m.Shown("Panel6"), c.p6);
    EXPECT_EQ(m.Shown("Panel4"), c.p4);
    EXPECT_EQ(m.Shown("Panel8"), c.p8);
    EXPECT_EQ(m.Shown("Panel3"), c.p3);
    EXPECT_EQ(m.Shown("Panel5"), c.p5);
    EXPECT_EQ(m.Shown("GroupBoxDo1_5"), c.child);
    EXPECT_EQ(m.LabelNazVpl, c.label);
    EXPECT_EQ(m.RegisterCaption, c.page);
    // the care sheet empties the total; 5 and 6 take the year captions again
    if (c.reason == 1) {
      EXPECT_EQ(m.EditItN, "");
    }
    EXPECT_EQ(m.Amounts.First, c.reason >= 5 ? "" : "kept");
    EXPECT_EQ(m.ButtonK1, "2015");
  }
}

// Reason 0 asks whether the sheet is a continuation. "Продолжение" leads to the sheet page and the
// box for the earlier sheet's number; "Первичный" clears that number and frees the employer's row.
TEST_F(Benefit, TheContinuationQuestionBothWays) {
  TBenefitModel& m = Model();
  Person(m, "01.03.2016", "10.03.2016", 2);
  m.Set(m.EditItN, "5");
  // The fixture's recorder has to go first, so that the model gets the scripted answers; the inner
  // block ends the script before the recorder is put back.
  said_.reset();
  {
    MsgScript messages(ui_);
    messages.Then(S("Продолжение"_cp));
    m.ReasonPick(0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Вопрос"_cp));
    EXPECT_EQ(messages.shown[0].text, S("Продолжение больничного листа ?"_cp));
    EXPECT_THAT(messages.shown[0].buttons, ::testing::UnorderedElementsAre(S("Первичный"_cp), S("Продолжение"_cp)));
  }
  said_.emplace(ui_);
  EXPECT_EQ(m.EditItN, "");
  EXPECT_EQ(m.Page, S(brenik16::kSheetPage));
  EXPECT_EQ(m.Focus, "EditProd");
  EXPECT_TRUE(m.EditProdYellow);
  // the number of the sheet continued locks the employer's row and empties its days and sum
  m.Set(m.EditD_Or, "3");
  m.Set(m.EditSym_Or, "100.00");
  m.Set(m.EditProd, "910000000001");
  for (const char* c : {"EditC_Or", "EditNch_Or", "Button31", "EditD_Or", "EditSym_Or", "Label27", "Label25"})
    EXPECT_FALSE(m.Enabled(c)) << c;
  EXPECT_EQ(m.EditD_Or + m.EditSym_Or, "");
  m.ButtonCalcClick();
  // With the number of an earlier sheet the employer has no days left to pay, so 1 to 10 March is
  // the fund's in full.
  EXPECT_EQ(m.EditD_Or + "/" + m.EditD_Fss, "/10");
  Told();
  said_.reset();
  {
    MsgScript messages(ui_);
    messages.Then(S("Первичный"_cp));
    m.ReasonPick(0);
    EXPECT_TRUE(messages.Done());
  }
  said_.emplace(ui_);
  EXPECT_EQ(m.EditProd, "");
  EXPECT_FALSE(m.EditProdYellow);
  EXPECT_TRUE(m.Enabled("EditD_Or"));
  m.ButtonCalcClick();
  EXPECT_EQ(m.EditD_Or + "/" + m.EditD_Fss, "3/7");
  // no question for the other reasons
  m.ReasonPick(1);
  EXPECT_TRUE(Told().empty());
}

// The start, 15.03.2016, is compared with the working period by month and year together: March
// 2017 is told just like April 2016. That is a warning, after which the focus is on ButtonCalc; a
// missing person, reason or percent puts it on the control to fill.
TEST_F(Benefit, TheChecksAndTheWorkingPeriod) {
  struct Case {
    const char* what;
    int year, month;
    std::function<void(TBenefitModel&)> spoil;
    std::vector<std::string> said;
    const char* focus;
  } cases[] = {
      {"in the working month", 2016, 3, [](TBenefitModel&) {}, {}, "ButtonCalc"},
      {"another month", 2016, 4, [](TBenefitModel&) {}, {kWorking}, "ButtonCalc"},
      {"another year", 2017, 3, [](TBenefitModel&) {}, {kWorking}, "ButtonCalc"},
      {"no person",
       2016,
       3,
       [](TBenefitModel& m) {
         // Two things are missing but one message is expected: the person is asked for before the
         // percent.
         m.EditFio.clear();
         m.EditPr.clear();
       },
       {Said("Ошибка!"_cp, "Не выбран человек, кому нужна справка."_cp)},
       "EditFio"},
      {"no reason",
       2016,
       3,
       [](TBenefitModel& m) { m.ComboBox1 = -1; },
       {Said("Ошибка!"_cp, "Не указана причина больничного."_cp)},
       "ComboBox1"},
      {"no percent",
       2016,
       3,
       [](TBenefitModel& m) { m.EditPr.clear(); },
       {Said("Ошибка!"_cp, "Не указан процент больничного."_cp)},
       "EditPr"},
  };
  WriteCards(Root(), 2015, {{"7", "01", {{1, "1000"}}, {}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBenefitModel& m = Model(c.year, c.month);
    Person(m, "15.03.2016", "20.03.2016", 2);
    c.spoil(m);
    m.ButtonCalcClick();
    EXPECT_EQ(Told(), c.said);
    EXPECT_EQ(m.Focus, c.focus);
    EXPECT_EQ(m.Edit1, "1000.00");  // loaded all the same
  }
}

// The dialog gets an average of 73000 / 730 = 100.00, 80 percent and 10 fund days. In-patient days
// count both ends, 2 to 6 March being 5; a single date gives 0 and no complaint. Wrong dates stop
// the calculation before the dialog opens.
TEST_F(Benefit, TheCareDialogAndItsInPatientDates) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    bool shown;  // the dialog
    int days;
    const char* fund;
  } cases[] = {
      {"no in-patient days", "", "", true, 0, "777.00"},
      {"five in-patient days", "02.03.2016", "06.03.2016", true, 5, "777.00"},
      {"one date only", "02.03.2016", "", true, 0, "777.00"},
      {"a date that is none", "32.03.2016", "06.03.2016", false, 0, "kept"},
      {"the end before the start", "06.03.2016", "02.03.2016", false, 0, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBenefitModel& m = Model();
    Person(m, "01.03.2016", "10.03.2016", 1, "80");
    m.Set(m.EditT1, "730");
    m.Set(m.Edit1, "73000");
    m.Set(m.EditD_Fss, "10");
    m.Set(m.EditHsp1, c.from);
    m.Set(m.EditHsp2, c.to);
    m.Set(m.EditSym_Fss, "kept");
    brenik16::TCareCase seen;
    bool shown = false;
    // Takes the window's place: true means the user accepted, and the total it fills in becomes
    // the fund's sum.
    m.CareDialog = [&](const brenik16::TCareCase& k, std::string& total) {
      shown = true;
      seen = k;
      total = "777.00";
      return true;
    };
    m.ButtonITGClick();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(m.EditSym_Fss, c.fund);
    if (c.shown) {
      EXPECT_EQ(seen.InPatientDays, c.days);
      EXPECT_EQ(seen.Percent + "/" + seen.FundDays + "/" + seen.Daily, "80/10/100.00");
      EXPECT_EQ(seen.Caption, S("Расчет по уходу за членом семьи "_cp));
      EXPECT_EQ(m.EditItN, "777.00");
      EXPECT_TRUE(Told().empty());
    } else {
      EXPECT_EQ(Told(), std::vector<std::string>{Said("Внимание"_cp, "\rОшибка дат стационара!\r"_cp)});
    }
  }
  // a dialog cancelled keeps the fund's sum
  TBenefitModel& m = *model_;
  // The last case left the end before the start. Emptying one date turns that into a single date,
  // which passes, and so the dialog is reached.
  m.Set(m.EditHsp1, "");
  m.CareDialog = [](const brenik16::TCareCase&, std::string&) { return false; };
  m.ButtonITGClick();
  EXPECT_EQ(m.EditSym_Fss, "kept");
}

TEST_F(Benefit, TheYearButtonsOpenThePickers) {
  WriteCards(Root(), 2015, {{"7", "01", {{1, "1000.00"}, {2, "500.00"}}, {}}});
  TBenefitModel& m = Model();
  Person(m, "15.03.2016", "20.03.2016", 3);
  m.EditTn = "15";
  std::string caption, key, tn;
  // The model has filled the picker before this call, so caption, person and staff number can be
  // read here, and the accepted result is the card's total, 1000.00 + 500.00.
  m.EarningsPicker = [&](brenik::TBrenikKartModel& p) {
    caption = p.Caption;
    key = p.EditKF;
    tn = p.EditTN;
    p.Activate();
    return true;
  };
  m.ButtonK1Click();
  EXPECT_EQ(caption, S("Выплаты за 2015"_cp));
  EXPECT_EQ(key + "/" + tn, "7/15");
  EXPECT_EQ(m.Edit1, "1500.00");
  m.EarningsPicker = [&](brenik::TBrenikKartModel&) { return false; };
  m.ButtonK2Click();
  EXPECT_EQ(m.Edit2, "");
  m.DaysPicker = [&](brenik::TBrenikGendoModel& p) {
    caption = p.Caption;
    p.EditIt = "240";
    return true;
  };
  m.ButtonV2Click();
  EXPECT_EQ(caption, S("Табель за 2014"_cp));
  EXPECT_EQ(m.EditK_D2, "240");
  // The first day box is empty and counts as 0, so the divisor is the 240 alone.
  EXPECT_EQ(m.EditT1, "240");
}

// The tax of the employer's part at the rate of its accrual code, from the
// real code book of the clone.
TEST_F(Benefit, TheTaxThroughTheCodeBook) {
  // The module has to be in place before the model looks for it; the next test leaves it out and
  // gets the missing-module message.
  Place({"Tessar16a"});
  std::filesystem::create_directories(Data() + "2016");
  WriteCodeBook(Data() + "2016/Tessar.QzB", true,
                {Code("1", "2300", S("Больничный"_cp), {P("НДФЛ"_cp, "13")}), Code("2", "2301", "X")});
  struct Case {
    const char* code;
    const char* sum;
    const char* tax;
  } cases[] = {{"2300", "1000.00", "130"}, {"2300", "1234.56", "160"}, {"2301", "1000.00", "0"}, {"", "1000.00", "0"}};
  TBenefitModel& m = Model();
  ASSERT_NE(m.Context.Tessar16a, nullptr);
  ASSERT_FALSE(m.Context.Tessar16a->Unloaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.sum);
    m.EditC_Or = c.code;
    m.EditSym_Or = c.sum;
    m.ButtonClNdflClick();
    EXPECT_EQ(m.EditSNDFL, c.tax);
  }
  EXPECT_TRUE(Told().empty());
  // the variant with the allowances is not there
  m.RadioButton6 = false;
  m.RadioButton5 = true;
  m.ButtonClNdflClick();
  // The earlier tax does not stay behind: the "0" of the last case is emptied when the calculation
  // is refused.
  EXPECT_EQ(m.EditSNDFL, "");
  EXPECT_EQ(Told(), std::vector<std::string>{Said("Внимание"_cp, "\rДанный расчет в стадии разработки\r"_cp)});
}

// The missing module is told at each call. The tax falls to "0", while the accrual code, which the
// button would have let the user choose, is kept.
TEST_F(Benefit, WithoutTheCodeBookItsMessageAndNoTax) {
  TBenefitModel& m = Model();
  m.EditC_Or = "2300";
  m.EditSym_Or = "1000.00";
  m.ButtonClNdflClick();
  EXPECT_EQ(m.EditSNDFL, "0");
  const std::string missing = Said("Внимание!"_cp, "\rВыполнение невозможно!\rНеобходим модуль \"Tessar16a.so\".\r"_cp
                                                   "\rОбратитесь к обслуживающему персоналу.\r"_cp);
  EXPECT_EQ(Told(), std::vector<std::string>{missing});
  m.Button31Click();
  EXPECT_EQ(m.EditC_Or, "2300");
  EXPECT_EQ(Told(), std::vector<std::string>{missing});
}

// A sister found nowhere leaves Alarm true; a call through it shows its
// missing-module text and nothing else.
TEST_F(Benefit, AMissingReferenceModule) {
  // The pointer is there even when the module is not, so a null test would not reveal its absence;
  // Unloaded does, and QzGuardedCall refuses the call.
  brenik16::TBrenikItem& c = Clone(2016, 3);
  ASSERT_NE(c.Zentra16a(), nullptr);
  EXPECT_TRUE(c.Zentra16a()->Unloaded());
  bool called = false;
  EXPECT_FALSE(QzGuardedCall(*c.Zentra16a(), [&] { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(Told(), std::vector<std::string>{Said("Внимание!"_cp,
                                                  "\rВыполнение невозможно!\rНеобходим модуль \"Zentra16a.so\".\r"_cp
                                                  "\rОбратитесь к обслуживающему персоналу.\r"_cp)});
}

}  // namespace
