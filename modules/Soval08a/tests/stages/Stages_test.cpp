// The older build's income-tax stage and budget split over small month files
// of 2010 to 2014, with the card module, code book and budgets answered
// from tables; the family's deduction rows of the older builds.
#include "modules/Soval08a/Stages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Soval/BackYolan.h"
#include "modules/Soval/DeductionRules.h"
#include "modules/Soval/tests/stages_fixture.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace soval;
using soval08::TStageRun;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Persons "1" and "2" (number T<k>, surname F<k>, department "A"); the code
// book's accruals 100 (income 2000), 110 (discount 501, allowance 4000), 111
// and 112 (the united discount 503, allowance 4000), 130 (rate 30), 140 (no
// rate). Budgets B1 (pays 100) and B2 (pays 101, 140), each with its own
// code for the tax 82 (821, 822) and the deduction 700 (701, 702).
struct TTable : qztest::TStageTable<TCalcServices> {
  // The codes 110, 111, 112 and 130 have no entry in accrualBudget, so the budget tests keep to
  // 100, 101 and 140. The rates are a comma-ended list, and each one also becomes part of a file
  // name, which ARateThatNamesNoPlainFile relies on.
  TTable() {
    dept = {{"1", "A"}, {"2", "A"}};
    rates = "13,30,";
    accrualBudget = {{"100", "B1"}, {"101", "B2"}, {"140", "B2"}};
  }
  // A known code sets just the outputs it has and leaves the rest as the caller passed them; an
  // unknown code answers false. 111 and 112 report different incomes, 2000 and 2001, but the same
  // discount 503 with the united mark, so that one limit has to span two income codes. 140 is
  // known yet gives no rate, which the budget split treats differently from a taxable accrual.
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& united,
                    std::string& allowance, std::string& rate) override {
    if (code == "100" || code == "101") income = "2000", rate = "13";
    else if (code == "110") income = "2000", discount = "501", allowance = "4000", rate = "13";
    else if (code == "111" || code == "112")
      income = code == "111" ? "2000" : "2001", discount = "503", united = "1", allowance = "4000", rate = "13";
    else if (code == "130") income = "2000", rate = "30";
    else if (code == "140") income = "2000";
    else return false;
    return true;
  }
  // The three lists are parallel: row i pairs budget b[i] with code c[i]. Both budgets have a row
  // for 700 and one for 82, so either code needs splitting between B1 and B2.
  bool BudgetRules(TTexts& b, TTexts& c, TTexts& e) override {
    b = {"B1", "B1", "B2", "B2"}, c = {"700", "82", "700", "82"}, e = {"", "", "", ""};
    return true;
  }
  // The general code and both budgets' own codes give the same rows, so the group can be found
  // from any of the three: asking for 82, 821 or 822 yields B1 with 821 and B2 with 822.
  bool BudgetRowsOf(const std::string& code, TTexts& b, TTexts& g, TTexts& o) override {
    if (code == "700" || code == "701" || code == "702") b = {"B1", "B2"}, g = {"700", "700"}, o = {"701", "702"};
    else if (code == "82" || code == "821" || code == "822") b = {"B1", "B2"}, g = {"82", "82"}, o = {"821", "822"};
    else return false;
    return true;
  }
};

using TLineIn = qztest::TStageLine;

// The older build: its stages over month files of 2014 (other years set by a case).
using TBuild08 = qztest::TStageBuild<TTable, TStageRun, 2014, soval08::IncomeTaxStage, soval08::BudgetSplitStage>;

// A test fills a month with Month, calls Run, which rewrites that month's file, and reads the
// result back through Lines or Of. A case for another year sets year_ before both Month and Run,
// so that the stored file and the run agree on the year.
class Stages08 : public qztest::TStagesFixture<TBuild08> {
 protected:
  // Runs the income-tax stage, or the budget split when budget is true. A case that expects a
  // return among budgets passes back, which stands for the split by hand.
  bool Run(int month, bool budget = false, soval::TBackSplit back = nullptr) {
    TMainUse use;
    use.SetFileName(File(month));
    // The run names persons 1 and 2 whatever the month holds, so a line or card record of anybody
    // else is outside it; the tests with persons 9 and 7 use this.
    TStageRun run{s_, use, Data(), "Soval", year_, month, {"1", "2"}};
    run.BackSplit = std::move(back);
    return Stage(run, budget);
  }
  // The lines of a code (НАЧ, or КВЫЧ of the deductions) of a month.
  std::vector<std::string> Of(int month, const std::string& code) {
    // An accrual or tax line reads code/sum/department, with the discount appended if it has one,
    // as in 110/3000/A/1000. A deduction line reads code:granted:counted/department, as in
    // 114:1400.00:900.00/A.
    std::vector<std::string> out;
    for (const std::string& l : Lines(month))
      if (l.starts_with(code + "/") || l.starts_with(code + ":")) out.push_back(l);
    return out;
  }
};

// Checks the helpers without any files. 13 % of 1250 is 162.5 and comes out as 163, so a half is
// rounded up to a whole unit.
TEST(StageArithmetic08, RatesAndShares) {
  EXPECT_EQ(TaxOfBase("1250", "13"), "163");
  // A part of 1000 takes 1000.00*1000/7000=142.86. The last part takes the remainder,
  // 1000.00-3*142.86=571.42, and not its own rounded 571.43, so the shares add up to the sum
  // exactly.
  EXPECT_THAT(ShareByParts("1000.00", {"1000", "1000", "1000", "4000"}, "7000", 2),
              ElementsAre("142.86", "142.86", "142.86", "571.42"));
  // The rate table can be looked up by rate, by tax code or by advance code. A key without a row,
  // such as advance 599 or rate 13d, gives a null pointer, so a caller has to test the result
  // before using it.
  ASSERT_NE(soval08::TaxRateOf("9"), nullptr);
  EXPECT_EQ(soval08::TaxRateOf("9")->Tax, "83");
  EXPECT_EQ(soval08::TaxRateOfTaxCode("930")->Rate, "30");
  EXPECT_EQ(soval08::TaxRateOfAdvance("595")->Rate, "35");
  EXPECT_EQ(soval08::TaxRateOfAdvance("599"), nullptr);
  EXPECT_EQ(soval08::TaxRateOf("13d"), nullptr);
}

TEST(DeductionValidity08, ByYearAndCode) {
  // The verdict depends on the year and the code, and the last field on the sum. 101 in 2008 stays
  // Granted at 40000.01 while its flag turns false, so the limit itself still counts as within.
  // Limits move with the year: 103 stops at 20000 in 2008 and at 40000 in 2010.
  const qztest::TDeductionCase cases[] = {
      {2008, "101", "40000", TDeductionVerdict::Granted, true},
      {2008, "101", "40000.01", TDeductionVerdict::Granted, false},
      {2008, "103", "20000", TDeductionVerdict::Granted, true},
      {2008, "103", "20000.01", TDeductionVerdict::Granted, false},
      {2008, "108", "1", TDeductionVerdict::Refused, false},
      {2008, "114", "1", TDeductionVerdict::Refused, false},
      {2009, "107", "1", TDeductionVerdict::Refused, false},
      {2010, "103", "40000", TDeductionVerdict::Granted, true},
      {2010, "103", "40000.01", TDeductionVerdict::Granted, false},
      {2010, "113", "280000", TDeductionVerdict::Granted, true},
      {2010, "125", "1", TDeductionVerdict::Refused, false},
      {2011, "114", "280000", TDeductionVerdict::Granted, true},
      {2011, "103", "40000", TDeductionVerdict::Granted, true},
      {2012, "103", "1", TDeductionVerdict::Refused, false},
      {2012, "110", "1", TDeductionVerdict::Refused, false},
      {2015, "125", "280000.01", TDeductionVerdict::Granted, false},
      {2016, "114", "350000", TDeductionVerdict::Granted, true},
      // other codes without limit, in every year
      {2014, "126", "99999999", TDeductionVerdict::Granted, true},
      {2008, "104", "99999999", TDeductionVerdict::Granted, true},
      {2014, "311", "99999999", TDeductionVerdict::Granted, true},
  };
  qztest::ExpectDeductions(DeductionRules08a(), cases, true);
  // The phrase names the year the rule changed, not the year asked about: 103 asked for 2013
  // answers with 2012. A code not yet in force and one no longer in force have different wording.
  EXPECT_EQ(DeductionCheck(DeductionRules08a(), 2008, "110").Phrase, S("применяется с 2009 года!"_cp));
  EXPECT_EQ(DeductionCheck(DeductionRules08a(), 2010, "114").Phrase, S("применяется с 2011 года!"_cp));
  EXPECT_EQ(DeductionCheck(DeductionRules08a(), 2009, "101").Phrase, S("НЕ применяется с 2009 года!"_cp));
  EXPECT_EQ(DeductionCheck(DeductionRules08a(), 2013, "103").Phrase, S("НЕ применяется с 2012 года!"_cp));
}

// The tax is worked out on the year's income to date, less what was withheld. With January it is
// 20000 at 13 %=2600, less 1000 of tax and 200 of advance, so 1400. For 769.23 it is 100 against
// 150 withheld: the new line has an empty sum and the difference of -50 goes to the report.
TEST_F(Stages08, TaxCases) {
  struct Case {
    const char* name;
    // The fields of an input line are person, code, sum, department, statement, discount and the
    // fixed mark. A line given without a department is stored with A, and "55" marks it as
    // belonging to a statement.
    std::vector<TLineIn> january, march;
    std::vector<std::string> tax;  // the 82 lines of March
    // The 93 lines of March, the tax at 30 %. They stay apart from 82: 1000 at each rate gives 130
    // on 82 and 300 on 93.
    std::vector<std::string> thirty;
    bool report;
  } cases[] = {
      {"base 1250", {}, {{"1", "100", "1250"}}, {"82/163/A"}, {}, false},
      // the statement's tax of the month counts as withheld
      {"due equal to withheld",
       {},
       {{"1", "100", "10000"}, {"1", "82", "1300", "A", "55"}},
       {"82/1300/A", "82/0/A"},
       {},
       false},
      {"due 100 against 150 withheld",
       {},
       {{"1", "100", "769.23"}, {"1", "82", "150", "A", "55"}},
       {"82/150/A", "82//A"},
       {},
       true},
      {"January's tax and advance credited",
       {{"1", "100", "10000"}, {"1", "82", "1000"}, {"1", "582", "200"}},
       {{"1", "100", "10000"}},
       {"82/1400/A"},
       {},
       false},
      {"a line of 30 %", {}, {{"1", "100", "1000"}, {"1", "130", "1000"}}, {"82/130/A"}, {"93/300/A"}, false},
      {"a 599 and a 600 not counted",
       {{"1", "599", "50"}, {"1", "600", "70"}},
       {{"1", "100", "1000"}},
       {"82/130/A"},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Anew();
    Month(1, c.january);
    Month(3, c.march);
    ASSERT_TRUE(Run(3));
    EXPECT_FALSE(lost_);
    EXPECT_EQ(Of(3, "82"), c.tax);
    EXPECT_EQ(Of(3, "93"), c.thirty);
    // The stage must leave no file per rate behind, and this is checked for both rates even in the
    // cases that have no income at 30 %.
    for (const char* rate : {"13", "30"})
      EXPECT_FALSE(std::filesystem::exists(Data() + "2014/Soval03_" + std::string(rate) + ".QzB")) << rate;
    // Compares in both directions, so a report of too much withheld tax that appears in a case not
    // expecting one fails as well.
    EXPECT_EQ(!infos_.empty() && infos_[0] == S("Переудержанный налог"_cp), c.report);
    if (c.report) {
      EXPECT_THAT(infos_, Contains(S("(T1) \"F1\""_cp)));
      EXPECT_THAT(infos_, Contains(S("  Ставка 13%: Был удержан=\"150\" Нужно=\"100\" Разница=\"-50\"."_cp)));
    }
  }
}

// Fills three months but runs the stage for January and March alone. February therefore has income
// and no tax line, and March has to pick up its 130 together with its own: 390-130=260.
TEST_F(Stages08, EarlierMonthsAreReadOnce) {
  Month(1, {{"1", "100", "1000"}});
  ASSERT_TRUE(Run(1));
  // January has no earlier months, so its run must not log reading any.
  EXPECT_THAT(Log(), ::testing::Not(HasSubstr(S("S: (0) БД=\""_cp))));
  Month(2, {{"1", "100", "1000"}});
  Month(3, {{"1", "100", "1000"}});
  ASSERT_TRUE(Run(3));
  const std::string log = Log();
  for (const char* m : {"01", "02"}) {
    // The log writes the path with a backslash before the file name, unlike the paths the test
    // opens.
    const std::string line = S("БД=\""_cp) + Data() + "2014\\Soval" + m + ".QzB\"";
    ASSERT_NE(log.find(line), std::string::npos) << m;
    // Searching again from one character past the first hit proves that the month's file was
    // opened once in the whole log, not once per person.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << m;
  }
  // 3000 at 13 %, less January's 130
  EXPECT_THAT(Of(3, "82"), ElementsAre("82/260/A"));
}

// Follows one allowance of 4000 through a year, through two codes and past a fixed discount. A
// line's discount is the smaller of its sum and what is left of the allowance.
TEST_F(Stages08, Discounts) {
  // allowance 4000: 3000 in January, the 1000 left in March
  Month(1, {{"1", "110", "3000"}});
  ASSERT_TRUE(Run(1));
  // 3000 fits into the allowance whole, so the base is zero, and a tax line is written all the
  // same, with the sum 0.
  EXPECT_THAT(Lines(1), ElementsAre("110/3000/A/3000", "82/0/A"));
  // a statement's line gets its discount as well
  Month(3, {{"1", "110", "3000", "A", "55"}});
  ASSERT_TRUE(Run(3));
  // For the year, 6000 of income less 4000 of discount leaves 2000, and 13 % of it is 260.
  EXPECT_THAT(Lines(3), ElementsAre("110/3000/A/1000", "82/260/A"));

  // the united discount: two codes draw on one limit
  std::filesystem::remove_all(Data());
  // 111 takes 2500 and leaves 1500 of the shared 4000 for 112. The remaining base of 1000 gives
  // 130. The year's files are removed first, because January and March above have already used up
  // person 1's allowance.
  Month(1, {{"1", "111", "2500"}, {"1", "112", "2500"}});
  ASSERT_TRUE(Run(1));
  EXPECT_THAT(Lines(1), ElementsAre("111/2500/A/2500", "112/2500/A/1500", "82/130/A"));

  // a fixed discount is counted before the computed ones and kept
  std::filesystem::remove_all(Data());
  Month(1, {{"1", "110", "1000"}, {"1", "110", "3000", "A", "", "3500", "1"}});
  ASSERT_TRUE(Run(1));
  EXPECT_THAT(Lines(1), ElementsAre("110/1000/A/500", "110/3000/A/3500", "82/0/A"));
}

// The check for a department covers the whole month file, even a line whose person is outside the
// run. The stage then answers false before it writes a tax line, so the month stays as it was.
TEST_F(Stages08, ALineWithoutDepartmentStopsTheStage) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  // person 9 is not in the run
  Month(3, {{"1", "100", "1000"}, {"9", "100", "5", ""}});
  EXPECT_FALSE(Run(3));
  EXPECT_THAT(infos_, Contains(S("Внимание! Ошибки!"_cp)));
  EXPECT_THAT(infos_, Contains(HasSubstr(S("Нет отдела! () "_cp))));
  EXPECT_THAT(Lines(3), ElementsAre("100/1000/A", "100/5/"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rОшибка при выполнении расчета!\r"_cp));
}

// A rate goes into the name of a work file, so a rate containing a path must be refused. The
// refusal comes as a message of its own, followed by the stage's general one, and the month's
// lines are left unchanged.
TEST_F(Stages08, ARateThatNamesNoPlainFile) {
  s_.rates = "13,../x,";
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));  // the name's message and the stage's
  Month(3, {{"1", "100", "1000"}});
  EXPECT_FALSE(Run(3));
  EXPECT_THAT(Lines(3), ElementsAre("100/1000/A"));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("\rНедопустимое имя файла:\r\"../x\""_cp)));
  EXPECT_EQ(messages.shown.back().text, S("\rОшибка при выполнении расчета!\r"_cp));
}

// A rate file already present when the stage starts has to be gone afterwards, although nobody has
// income at 30 % this month, and it must not lead to a 93 line.
TEST_F(Stages08, ALeftoverRateFileIsDeleted) {
  Month(3, {{"1", "100", "1000"}});
  qztest::MakeRecordFile(Data() + "2014/Soval03_30.QzB", {{{S("К"_cp), S("Код"_cp)}}});
  ASSERT_TRUE(Run(3));
  EXPECT_FALSE(std::filesystem::exists(Data() + "2014/Soval03_30.QzB"));
  EXPECT_THAT(Of(3, "93"), ElementsAre());
}

// With accounts off the tax line cannot be written. The stage still answers true, and the loss
// shows in lost_ and in the log; a caller that looks at the result alone would miss it. The budget
// split answers false in the same situation.
TEST_F(Stages08, ATaxLineNotWrittenIsLost) {
  s_.accounts = false;
  Month(3, {{"1", "100", "1000"}});
  EXPECT_TRUE(Run(3));
  EXPECT_TRUE(lost_);
  EXPECT_THAT(Lines(3), ElementsAre("100/1000/A"));
  EXPECT_THAT(Log(), HasSubstr(S(" Итоги: НДФЛ (130) НЕ записан"_cp)));
}

// The card file supplies income, withheld tax and a deduction from before this employer.
TEST_F(Stages08, PreviousEmployers) {
  // income 20000 with 2600 withheld before this employer: this employer's
  // 10000 is taxed at 1300, less nothing; a deduction of 400 keyed
  // elsewhere counts toward the limit base only
  Month(3, {{"1", "100", "10000"}});
  qztest::MakeRecordFile(Data() + "2014/Karsen03.QzB", {{{S("К"_cp), S("Код"_cp)}},
                                                        {{S("К"_cp), "1"},
                                                         {S("ЦКД"_cp), "2000"},
                                                         {S("ЦСД"_cp), "20000"},
                                                         {S("ЦКС"_cp), " "},
                                                         {S("ЦСС"_cp), " "},
                                                         {S("ЦПР"_cp), " "},
                                                         {S("ЦФЛ"_cp), "2600"},
                                                         {S("ЦКВ"_cp), "103"},
                                                         {S("ЦСВ"_cp), "400"}},
                                                        {{S("К"_cp), "7"}, {S("ЦФЛ"_cp), "99"}}});
  ASSERT_TRUE(Run(3));
  // the previous employer's withheld tax is credited: nothing is refunded
  EXPECT_THAT(Of(3, "82"), ElementsAre("82//A"));
  // The card record of 7 belongs to nobody in the run: it is passed over with a line in the log,
  // and the stage goes on.
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr(S(" \"7\" пропущен"_cp)));
  EXPECT_THAT(log, HasSubstr(S("   ВычетИное(103)=400.00"_cp)));
}

// The limit of 103 in 2010 is 40000 of income since January. January's 30000 is below it, so
// (30000-400)*13 %=3848. February brings the year to 60000 and the deduction is no longer given,
// but January's 400 still counts: 59600*13 %=7748, less 3848 is 3900.
TEST_F(Stages08, StandardDeductionsByHand) {
  // 2010, 30000.00 a month, the card's 103 of 400
  year_ = 2010;
  // The card's deductions are written as code=sum, with a semicolon between several.
  s_.dedList["1"] = "103=400";
  Month(1, {{"1", "100", "30000.00"}});
  ASSERT_TRUE(Run(1));
  EXPECT_THAT(Lines(1), ElementsAre("100/30000.00/A", "103:400.00:400.00/A", "82/3848/A"));
  Month(2, {{"1", "100", "30000.00"}});
  ASSERT_TRUE(Run(2));
  EXPECT_THAT(Lines(2), ElementsAre("100/30000.00/A", "82/3900/A"));
  EXPECT_THAT(Log(), HasSubstr(S(" Итоги: Вычет (103) НЕ предоставляется"_cp)));
}

// Runs the same month at the limit and one hundredth above it. Exactly 40000.00 still gets the
// deduction, 40000.01 does not. The files are removed between the rounds so that the first leaves
// nothing for the second.
TEST_F(Stages08, StandardDeductionsAtTheLimit) {
  year_ = 2010;
  for (const char* income : {"40000.00", "40000.01"}) {
    SCOPED_TRACE(income);
    std::filesystem::remove_all(Data());
    s_.dedList["1"] = "103=400";
    Month(1, {{"1", "100", income}});
    ASSERT_TRUE(Run(1));
    EXPECT_EQ(Of(1, "103").size(), std::string(income) == "40000.00" ? 1u : 0u);
  }
}

// A deduction is divided in proportion to each department's income. The lines are entered as D, C,
// A, B but the shares come out in department order, so D is last and takes the rounding remainder
// of 571.42. The tax is not divided: the person gets one line.
TEST_F(Stages08, TheDeductionSpreadOverDepartments) {
  year_ = 2012;
  s_.dedList["1"] = "114=1000.00";
  Month(1,
        {{"1", "100", "4000", "D"}, {"1", "100", "1000", "C"}, {"1", "100", "1000", "A"}, {"1", "100", "1000", "B"}});
  ASSERT_TRUE(Run(1));
  EXPECT_THAT(Of(1, "114"),
              ElementsAre("114:142.86:142.86/A", "114:142.86:142.86/B", "114:142.86:142.86/C", "114:571.42:571.42/D"));
  // 7000 less 1000 at 13 %
  EXPECT_THAT(Of(1, "82"), ElementsAre("82/780/A"));
}

// The log of a person's tax: the year's sums with "Иное" on a line of its
// own, the deduction spread over the departments, one tax line; the
// accrual lines indented by two.
TEST_F(Stages08, TheLogOfAPersonsTax) {
  year_ = 2012;
  s_.dedList["1"] = "114=1000.00";
  Month(1, {{"1", "100", "4000", "D"}, {"1", "100", "1000", "C"}});
  ASSERT_TRUE(Run(1));
  // The whole sequence is compared, so a changed wording, order or indent in the stage's log fails
  // here. C is reckoned first, 1000.00*1000/5000=200.00, and D takes the remaining 800.00; the
  // base of 4000 then gives 520. Person 2 is in the run but has no lines and does not appear.
  EXPECT_THAT(
      LogLines(S("Расчет скидок..."_cp)),
      ElementsAre(S("(0) Расчет скидок..."_cp), S("(1)   Доход(2000)=0+4000=4000 Скидка()=0+0=0"_cp),
                  S("(1)   Доход(2000)=4000+1000=5000 Скидка()=0+0=0"_cp), S("(0) Расчет скидок завершен"_cp),
                  S("(0) Расчет НДФЛ..."_cp), "(0) \"1\":", S("(0)  Иное=0-0=0"_cp),
                  S("(0)  Доходы-Скидки=5000-0=5000 Иное=0-0=0"_cp), S("(0)  Вычеты=0 (Учтено=0) Иное=0"_cp),
                  S("(0)  СуммаДляПредела(+Иное)=5000+0=5000"_cp), S("(0)  Вычеты(текущие): \"114=1000.00\""_cp),
                  S("(0)  Вычет (114)=1000.00 Всего=1000.00 Учесть=1000.00 Учтено=1000.00"_cp),
                  S("(0)   Отдел=\"C\": 1000.00*1000/5000=200.00 (Учтено=1000.00*1000/5000=200.00)"_cp),
                  S("(0)   Отдел=\"D\": 800.00 (Учтено=800.00)"_cp),
                  S("(0)   Итоги: Вычет (114)=200.00 (Учтено=200.00) Отдел=\"C\" (Сумма=5000-200.00=4800.00)"_cp),
                  S("(0)   Итоги: Вычет (114)=800.00 (Учтено=800.00) Отдел=\"D\" (Сумма=4800.00-800.00=4000.00)"_cp),
                  S("(0)  Вычеты(новые)=1000.00 Учтено=1000.00"_cp), S("(0)  СГД=5000-1000.00=4000.00"_cp),
                  S("(0)  НДФЛ: 520-0(аванс)-0=520"_cp), S("(0)  Итоги: НДФЛ (520) записан"_cp), "(0) \"1\".",
                  S("(0) Расчет НДФЛ завершен"_cp)));
}

// A deduction larger than the income is granted in full but counted only as far as the income
// goes, and the rest is carried over to a later month.
TEST_F(Stages08, AnOwedDeductionIsCountedNextMonth) {
  year_ = 2012;
  s_.dedList["1"] = "114=1400";
  Month(1, {{"1", "100", "900"}});
  ASSERT_TRUE(Run(1));
  // 1400 is granted against 900 of income, so 900 is counted and 500 stays owed.
  EXPECT_THAT(Of(1, "114"), ElementsAre("114:1400.00:900.00/A"));
  // The card has no deduction in February, so whatever February counts can come only from
  // January's remainder.
  s_.dedList["1"] = "";
  Month(2, {{"1", "100", "10000"}});
  ASSERT_TRUE(Run(2));
  // Nothing new is granted, hence 0.00, and the owed 500 is counted now that there is income to
  // set it against.
  EXPECT_THAT(Of(2, "114"), ElementsAre("114:0.00:500.00/A"));
  // 10900 less 1400 at 13 %, nothing withheld before
  EXPECT_THAT(Of(2, "82"), ElementsAre("82/1235/A"));
}

// A person with a deduction on the card but no accruals in the month is put to the user, with the
// dismissal date and the card's deductions quoted. The stage answers true either way; the reply
// decides whether the deduction line is written.
TEST_F(Stages08, NoIncomeAsksBeforeADeduction) {
  s_.dedList["1"] = "126=1400";
  s_.dismissal["1"] = "10.02.2014";
  Month(1, {{"1", "100", "1000"}});
  Month(2, {});
  for (const std::string_view answer : {"Нет"_cp, "Да"_cp}) {
    SCOPED_TRACE(answer == "Да"_cp);
    // February is emptied again for each reply, so a line written in one round cannot be counted
    // in the next.
    Month(2, {});
    qztest::MsgScript messages(ui_);
    messages.Then(S(answer));
    ASSERT_TRUE(Run(2));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание! Нет начислений!"_cp));
    EXPECT_THAT(messages.shown[0].text, HasSubstr(S("\rДата увольнения=\"10.02.2014\""_cp)));
    EXPECT_THAT(messages.shown[0].text, HasSubstr(S("\r\"126=1400\"?\r"_cp)));
    // January's 1000 allows 1000 of the deduction: its 130 stays unrefunded
    EXPECT_EQ(Of(2, "126").size(), answer == "Да"_cp ? 1u : 0u);
  }
}

// In 2014 the code 103 is out of force. It costs one message and is left out, and the run goes on
// to 104 on the same card instead of failing.
TEST_F(Stages08, ARefusedCodeIsToldAndSkipped) {
  s_.dedList["1"] = "103=400;104=500";
  Month(1, {{"1", "100", "10000"}});
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  ASSERT_TRUE(Run(1));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Ошибка!"_cp));
  EXPECT_EQ(messages.shown[0].text, S("\r(T1) \"F1\"\r\rВычет (103) НЕ применяется с 2012 года!\r"_cp));
  EXPECT_THAT(Of(1, "103"), ElementsAre());
  EXPECT_THAT(Of(1, "104"), ElementsAre("104:500.00:500.00/A"));
}

// ---- the budget split ----

class Budgets08 : public Stages08 {
 protected:
  // The split looks for the month's Yolan file before it does anything. Here the file holds just a
  // word, as the rules themselves come from the table; a test of another month would need its own
  // file.
  void SetUp() override {
    Stages08::SetUp();
    std::filesystem::create_directories(Data() + "2014");
    qztest::WriteAll(File(3, "Yolan"), "budgets");
  }
};

// A missing budget file means that no split is wanted, which is a success and not an error: true
// is answered and the 82 line keeps its general code.
TEST_F(Budgets08, WithoutTheBudgetFileNothingChanges) {
  std::filesystem::remove(File(3, "Yolan"));
  Month(3, {{"1", "100", "60000"}, {"1", "82", "1000"}});
  EXPECT_TRUE(Run(3, true));
  EXPECT_THAT(Lines(3), ElementsAre("100/60000/A", "82/1000/A"));
  EXPECT_THAT(Log(), HasSubstr(S("Разбивка по бюджетам НЕ требуется"_cp)));
}

// Tax is shared by taxable income: 1000*60000/100000=600 for B1 and 400 for B2. Accrual 140 has no
// rate, so it adds nothing to that base and B1 gets the whole 1000. Deduction 700 is shared by
// accrued sums, where 140 does count: 100.00*3000/4000=75.00 and 25.00.
TEST_F(Budgets08, SplitCases) {
  struct Case {
    const char* name;
    std::vector<TLineIn> lines;
    std::vector<std::string> after;
    // The replies to give, in order. An empty list means that no message may appear, which the
    // check of unexpected enforces.
    std::vector<std::string> messages;
  } cases[] = {
      {"the tax by taxable income",
       {{"1", "100", "60000"}, {"1", "101", "40000"}, {"1", "82", "1000"}},
       {"100/60000/A", "101/40000/A", "821/600/A", "822/400/A"},
       {}},
      {"a statement's general line counted and kept",
       {{"1", "100", "60000"}, {"1", "101", "40000"}, {"1", "82", "1000", "A", "55"}},
       {"100/60000/A", "101/40000/A", "82/1000/A", "821/600/A", "822/400/A"},
       {}},
      {"an accrual without a rate counts as discount",
       {{"1", "100", "60000"}, {"1", "140", "40000"}, {"1", "82", "1000"}},
       {"100/60000/A", "140/40000/A", "821/1000/A"},
       {}},
      {"a deduction by accrued amounts",
       {{"1", "100", "3000"}, {"1", "140", "1000"}, {"1", "700", "100.00"}},
       {"100/3000/A", "140/1000/A", "701/75.00/A", "702/25.00/A"},
       {}},
      // B2 keeps 500 of a statement, more than its share of 400: the rest to B1
      {"a budget over its share",
       {{"1", "100", "60000"}, {"1", "101", "40000"}, {"1", "82", "500"}, {"1", "822", "500", "A", "55"}},
       {"100/60000/A", "101/40000/A", "822/500/A", "821/500/A"},
       {S("Продолжить"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Month(3, c.lines);
    qztest::MsgScript messages(ui_);
    for (const std::string& a : c.messages) messages.Then(a);
    EXPECT_TRUE(Run(3, true));
    EXPECT_FALSE(lost_);
    EXPECT_EQ(Lines(3), c.after);
    EXPECT_TRUE(messages.Done());
    EXPECT_EQ(messages.unexpected, 0);
    if (!c.messages.empty()) {
      // Of the 1000 in all, B2's share is 400, yet a statement has already placed 500 there. That
      // line cannot be reduced, so B1 gets 500 in place of its 600 and the total still holds.
      EXPECT_THAT(messages.shown[0].text, HasSubstr(S("\rпопала бОльшая сумма 500,\rчем должна была 400\r"_cp)));
    }
  }
}

// The log of a group's split: the group's key ahead of its lines, its end
// told.
TEST_F(Budgets08, TheLogOfAGroup) {
  Month(3, {{"1", "100", "60000"}, {"1", "101", "40000"}, {"1", "82", "1000"}});
  ASSERT_TRUE(Run(3, true));
  // The first budget's sum comes from the proportion and the last one's from what is left,
  // 1000-600=400, so rounding cannot make the parts differ from the total. The group's key is made
  // of the person and the general code.
  EXPECT_THAT(
      LogLines(S("Анализ удержаний..."_cp)),
      ElementsAre(
          S("(1)  Анализ удержаний..."_cp), S("(1)   \"\\1\\82\" НадоРазнести=1000 УжеРазнесено=0"_cp),
          S("(1)   \"\\1\\82\" НадоРазнести>УжеРазнесено (1000>0) РАЗБИВКА..."_cp),
          S("(1)    Бюджет=B1 Сумма=60000 для 82-го начисления"_cp),
          S("(1)    Бюджет=B2 Сумма=40000 для 82-го начисления"_cp), S("(1)    Надо=1000*60000/100000=600"_cp),
          S("(1)     Бюджет=B1 \"82=>821\" Сумма=Надо-Уже=600-0=600"_cp), S("(1)    ВсегоРазнесено(+Надо)=600"_cp),
          S("(1)    Надо=ОСТАТОК=НадоРазнести-ВсегоРазнесено=1000-600=400"_cp),
          S("(1)     Бюджет=B2 \"82=>822\" Сумма=Надо-Уже=400-0=400"_cp), S("(1)    ВсегоРазнесено(+Надо)=1000"_cp),
          S("(1)   \"\\1\\82\" НадоРазнести>УжеРазнесено (1000>0) РАЗБИВКА завершена"_cp),
          S("(1)  Анализ удержаний завершен"_cp), S("(0) Разбивка по бюджетам выполнена"_cp)));
}

TEST_F(Budgets08, AReturnAmongBudgets) {
  // 600 withheld on the budgets' codes by statements, 400 due in all: 200 to return
  const std::vector<TLineIn> month = {
      {"1", "100", "60000"}, {"1", "82", "-200"}, {"1", "821", "300", "A", "55"}, {"1", "822", "300", "A", "55"}};
  struct Case {
    const char* name;
    // What the split by hand answers. The rows are filled in whichever way it answers, so the
    // cancelled cases also show that rows are ignored after false.
    bool confirmed;
    std::vector<std::string> answers;
    // The lines expected after the three that are kept. Sums typed as 100 and +50 are written as
    // -100 and -50, since they are returns.
    std::vector<std::string> written;
  } cases[] = {
      {"split by hand", true, {S("Продолжить"_cp)}, {"821/-100/A", "822/-50/A"}},
      {"cancelled, returned on the general code", false, {S("Продолжить"_cp), S("Вернуть"_cp)}, {"82/-200/A"}},
      {"cancelled, not returned", false, {S("Продолжить"_cp), S("Нет"_cp)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Month(3, month);
    qztest::MsgScript messages(ui_);
    for (const std::string& a : c.answers) messages.Then(a);
    std::string asked;
    EXPECT_TRUE(Run(3, true,
                    [&](const std::string& person, const std::string& code, const std::string& sum,
                        std::vector<std::pair<std::string, std::string>>& rows) {
                      // The sum is handed over as 200, without the minus of the stored line.
                      asked = person + "/" + code + "/" + sum;
                      rows = {{"B1", "100"}, {"B2", "+50"}};
                      return c.confirmed;
                    }));
    EXPECT_EQ(asked, "1/82/200");
    EXPECT_TRUE(messages.Done());
    EXPECT_THAT(messages.shown[0].text, HasSubstr(S("\rСумма к возврату: 200\r"_cp)));
    std::vector<std::string> lines = Lines(3);
    // The accrual and the two statement lines remain. The general line of -200 is taken out in
    // each case and comes back at the end if the user chooses to return on the general code.
    ASSERT_EQ(lines.size(), 3u + c.written.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.written);
  }
}

// The same return as above, but through the real windows in place of a ready answer, to check that
// what is typed there reaches the written lines.
TEST_F(Budgets08, AReturnThroughTheWindows) {
  const std::string list = "PanelYolanQzMasterPanelMainQzColLiListBox", edit = "PanelYolanQzMasterBitBtnEdit";
  // 100 typed for the first budget, "+50" for the second, 50 left unplaced
  qztest::AnswerByScript(ui_, "window FormBackYolan\n  expect EditNU 82\n  click " + edit + "\n  select " + list +
                                  " #1\n  click " + edit +
                                  "\n  click BitBtnOK\nend\n"
                                  "window FormBackForm\n  set EditSum 100\n  click BitBtnOK\nend\n"
                                  "window FormBackForm\n  set EditSum +50\n  click BitBtnOK\nend\n");
  // The windows get their names and budget rows through these callbacks, which capture the fixture
  // and so must not outlive the test.
  const TBackSources sources{
      [this](const std::string& k) { return s_.TNOf(k); }, [this](const std::string& k) { return s_.FIOOf(k); },
      [this](const std::string& k) { return s_.BudgetName(k); },
      [this](const std::string& code, TTexts& b, TTexts& g, TTexts& o) { return s_.BudgetRowsOf(code, b, g, o); }};
  Month(3,
        {{"1", "100", "60000"}, {"1", "82", "-200"}, {"1", "821", "300", "A", "55"}, {"1", "822", "300", "A", "55"}});
  qztest::MsgScript messages(ui_);
  // The second reply answers for the 50 not placed, 200-100-50: the user is asked and leaves it
  // so, and the two typed parts are still written.
  messages.Then(S("Продолжить"_cp)).Then(S("Оставить так"_cp));
  EXPECT_TRUE(Run(3, true,
                  [&](const std::string& person, const std::string& code, const std::string& sum,
                      std::vector<std::pair<std::string, std::string>>& rows) {
                    return BackYolanSplit(sources, 0, person, code, sum, rows);
                  }));
  EXPECT_TRUE(messages.Done());
  EXPECT_EQ(messages.unexpected, 0);
  ui_->ClearAnswers();
  // The windows hand back sums with two decimals, so -100.00 stands here where the direct answer
  // above gave -100.
  EXPECT_THAT(Lines(3), ElementsAre("100/60000/A", "821/300/A", "822/300/A", "821/-100.00/A", "822/-50.00/A"));
}

// With 101 removed from the table, its 40000 belongs to no budget. The message names the code, and
// the reply decides the outcome: continuing ends in true, breaking off in false.
TEST_F(Budgets08, AnAccrualOfNoBudget) {
  s_.accrualBudget.erase("101");
  for (const std::string_view answer : {"Продолжить"_cp, "Прервать"_cp}) {
    SCOPED_TRACE(answer == "Прервать"_cp);
    Month(3, {{"1", "100", "60000"}, {"1", "101", "40000"}, {"1", "82", "1000"}});
    qztest::MsgScript messages(ui_);
    messages.Then(S(answer));
    EXPECT_EQ(Run(3, true), answer == "Продолжить"_cp);
    EXPECT_EQ(messages.shown.at(0).text, S("\rНачисления (101) нет ни в одном бюджете!\r"_cp));
  }
}

// The split answers false when a budget's line cannot be written, besides setting lost_.
TEST_F(Budgets08, ABudgetLineNotWrittenIsLost) {
  s_.accounts = false;
  Month(3, {{"1", "100", "60000"}, {"1", "101", "40000"}, {"1", "82", "1000"}});
  EXPECT_FALSE(Run(3, true));
  EXPECT_TRUE(lost_);
  EXPECT_THAT(Log(), HasSubstr(S("Разбивка по бюджетам НЕ выполнена"_cp)));
}

}  // namespace
