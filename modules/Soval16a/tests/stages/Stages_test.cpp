// The income-tax stage and the budget split over small month files of 2019,
// with the card module, code book, departments and budgets answered from
// tables; and the hand split's model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Soval/BackYolan.h"
#include "modules/Soval/DeductionRules.h"
#include "modules/Soval/tests/stages_fixture.h"
#include "modules/Soval16a/Stages.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace soval;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Person "1" (number T1, surname F1, department "A"); the code book's
// accruals 100 (income 2000), 110 (discount 501, allowance 4000), 120 (rate
// 13d), the taxes 930 (13) and 940 (13d, unless left out).
struct TTable : qztest::TStageTable<TCalcServices16a> {
  std::map<std::string, std::string> dedType;
  // A single tax row, 930 at 13. A person taxed at 13d therefore finds no deduction for that rate,
  // which is what RatesThatStopTheStage needs for its first message.
  std::string dataset = "\r\t930\t13\t1\t\r";
  TTable() {
    dept = {{"1", "A"}};
    // The rates form a comma-ended list that a test may replace before a run. The two accruals
    // belong to different budgets, so the sums on 100 and 101 set the proportion in which a
    // deduction is split between B1 and B2.
    rates = "13,";
    accrualBudget = {{"100", "B1"}, {"101", "B2"}};
  }
  std::string DedTypeOf(const std::string& k) override { return dedType[k]; }
  std::string DatasetSoval16() override { return dataset; }
  // Codes 100 and 101 share income 2010, and 110 alone brings a discount and an allowance. For an
  // unknown code the answer is false and the outputs stay as the caller passed them, so a caller
  // has to test the result before reading them.
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& united,
                    std::string& allowance, std::string& rate) override {
    if (code == "100" || code == "101") income = "2010", rate = "13";
    else if (code == "110") income = "2000", discount = "501", allowance = "4000", rate = "13";
    else if (code == "120") income = "1010", rate = "13d";
    else return false;
    return true;
  }
  std::string DepartmentName(const std::string& d) override { return "D" + d; }
  // The three lists are parallel and read by index: 700 and 930 are listed under B1 and again
  // under B2. A new rule needs an entry in all three, the empty texts of the last list included.
  bool BudgetRules(TTexts& b, TTexts& c, TTexts& e) override {
    b = {"B1", "B1", "B2", "B2"}, c = {"700", "930", "700", "930"}, e = {"", "", "", ""};
    return true;
  }
  // The general code and both of its budget codes give the same rows, so a line already split as
  // 701 leads back to the group 700. For that group B1 writes to 701 and B2 to 702; for 930 the
  // pair is 931 and 932.
  bool BudgetRowsOf(const std::string& code, TTexts& b, TTexts& g, TTexts& o) override {
    if (code == "700" || code == "701" || code == "702") b = {"B1", "B2"}, g = {"700", "700"}, o = {"701", "702"};
    else if (code == "930" || code == "931" || code == "932") b = {"B1", "B2"}, g = {"930", "930"}, o = {"931", "932"};
    else return false;
    return true;
  }
};

using TLineIn = qztest::TStageLine;

// The newer build: its stages over month files of 2019.
using TBuild16 = qztest::TStageBuild<TTable, TStageRun, 2019, IncomeTaxStage, BudgetSplitStage>;

class Stages : public qztest::TStagesFixture<TBuild16> {
 protected:
  // Runs a stage on a month, its tax split by departments as given, its
  // budget split on.
  bool Run(int month, bool budget = false, int taxSplit = 0, TBackSplit back = nullptr) {
    // The run refers to this object, so it is declared first and outlives the run. Persons 1 and 2
    // are the ones asked for; a test about another person builds its own run, as
    // ALostTaxLineIsTold does.
    TMainUse use;
    use.SetFileName(File(month));
    TStageRun run{s_, use, Data(), "Soval", 2019, month, {"1", "2"}};
    run.TaxSplit = taxSplit;
    run.BudgetSplit = 1;
    run.BackSplit = std::move(back);
    return Stage(run, budget);
  }
  // The tax lines (930) of a month.
  std::vector<std::string> Tax(int month) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(month))
      if (l.starts_with("930/")) out.push_back(l);
    return out;
  }
  // The budget split of April with a return: the answers to the messages,
  // the hand split, and the return line written last ("" for none).
  void ReturnRun(const std::vector<TLineIn>& april, const std::vector<std::string>& answers, TBackSplit back,
                 const std::string& line) {
    // Starts April from the given lines alone, since the cases of a test share one data folder and
    // an earlier case has already written its result there.
    std::filesystem::remove(File(4));
    Month(4, april);
    qztest::MsgScript messages(ui_);
    for (const std::string& a : answers) messages.Then(a);
    EXPECT_TRUE(Run(4, true, 0, std::move(back)));
    EXPECT_TRUE(messages.Done());
    EXPECT_EQ(messages.unexpected, 0);
    ui_->ClearAnswers();  // none of this run's answers outlives it
    const std::vector<std::string> lines = Lines(4);
    // The April lines given by the callers are two accruals, a fixed 701 and the general 700. The
    // split takes the general line away, which leaves three, and a return adds one at the end. A
    // failed ASSERT here leaves this helper only, so the calling test goes on to its next check.
    ASSERT_EQ(lines.size(), line.empty() ? 3u : 4u);
    if (!line.empty()) {
      EXPECT_EQ(lines.back(), line);
    }
  }
};

TEST(StageArithmetic, RoundingAndShares) {
  // 1250 * 13 / 100 is 162.5 and goes up to 163. The rate 13d gives the same sum: its letter tells
  // the rates apart but does not enter the arithmetic.
  EXPECT_EQ(TaxOfBase("1250", "13"), "163");
  EXPECT_EQ(TaxOfBase("1250.00", "13d"), "163");
  // 1001 * 3000 / 4000 is 750.75, rounded to 751, and the last part gets the 250 that is left.
  // With equal parts, 500.5 becomes 501 and the rest is 500; rounding both on their own would give
  // 1002 out of 1001.
  EXPECT_THAT(ShareByParts("1001", {"3000", "1000"}, "4000", 0), ElementsAre("751", "250"));
  EXPECT_THAT(ShareByParts("1000", {"3000", "1000"}, "4000", 2), ElementsAre("750.00", "250.00"));
  EXPECT_THAT(ShareByParts("1001", {"5000", "5000"}, "10000", 0), ElementsAre("501", "500"));
  EXPECT_EQ(MulDiv("1001", "2000", "3000", 0), "667");
  // A zero divisor yields zero with the asked number of decimals instead of a failure, so a share
  // of an empty total can still be written.
  EXPECT_EQ(MulDiv("1", "1", "0", 2), "0.00");
}

TEST(DeductionValidity, ByYearAndCode) {
  // Each row gives the year, the deduction code, the income so far, the expected verdict and
  // whether that income is still within the limit. The limits are inclusive: 280000.00 passes for
  // code 114 and 280000.01 does not. The verdict is separate from the limit, so 126 stays Granted
  // in 2019 at 360000 although the income is over. Neighbouring years pin the turn of a rule, such
  // as 118 warned in 2016 and refused in 2017.
  const qztest::TDeductionCase cases[] = {
      {2013, "114", "280000.00", TDeductionVerdict::Granted, true},
      {2013, "114", "280000.01", TDeductionVerdict::Granted, false},
      {2016, "118", "350000", TDeductionVerdict::Warned, true},
      {2016, "118", "350000.01", TDeductionVerdict::Warned, false},
      {2017, "118", "1", TDeductionVerdict::Refused, false},
      {2019, "126", "350000", TDeductionVerdict::Granted, true},
      {2019, "126", "360000", TDeductionVerdict::Granted, false},
      {2015, "126", "1", TDeductionVerdict::Refused, false},
      {2008, "101", "40000", TDeductionVerdict::Granted, true},
      {2009, "101", "1", TDeductionVerdict::Refused, false},
      {2011, "103", "40000", TDeductionVerdict::Granted, true},
      {2012, "103", "1", TDeductionVerdict::Refused, false},
      {2010, "110", "280000", TDeductionVerdict::Granted, true},
      {2019, "104", "99999999", TDeductionVerdict::Granted, true},
      {2019, "150", "99999999", TDeductionVerdict::Granted, true},
  };
  qztest::ExpectDeductions(DeductionRules16a(), cases, false);
  EXPECT_EQ(DeductionCheck(DeductionRules16a(), 2017, "118").Phrase, S("НЕ применяется с 2016 года!"_cp));
  EXPECT_TRUE(DeductionCheck(DeductionRules16a(), 2017, "118").Note);
}

TEST_F(Stages, AYearOfOneDeduction) {
  // 30000.00 a month, deduction 126 of 1400: the limit 350000 is passed in December
  s_.dedList["1"] = "126=1400";
  qztest::MsgScript messages(ui_);
  // The months run in order because the tax of a month is the year's tax less what the earlier
  // files already hold; the stage has to have written those files first.
  for (int m = 1; m <= 12; ++m) {
    Month(m, {{"1", "100", "30000.00"}});
    ASSERT_TRUE(Run(m)) << m;
  }
  // January is (30000 - 1400) * 13 % = 3718. The deduction line reads code, amount due and amount
  // taken, here 1400 of 1400.
  EXPECT_THAT(Tax(1), ElementsAre("930/3718/A"));
  EXPECT_THAT(Lines(1), ::testing::Contains("126:1400:1400/A"));
  long double year = 0;
  // Cutting four characters drops "930/" and leaves a text such as "3718/A", of which the number
  // is summed. Eleven months give (330000 - 15400) * 13 % = 40898, so the monthly roundings do not
  // pile up.
  for (int m = 1; m <= 11; ++m) year += TextToNum(Tax(m).at(0).substr(4));
  EXPECT_EQ(NumToText(0, year), "40898");
  // December brings the income to 360000, over the limit, yet the eleven deductions already taken
  // remain: (360000 - 15400) * 13 % = 44798, less 40898 withheld, is 3900.
  EXPECT_THAT(Tax(12), ElementsAre("930/3900/A"));
  EXPECT_THAT(Lines(12), ::testing::Not(::testing::Contains(HasSubstr("126:"))));
  EXPECT_TRUE(messages.shown.empty());
  // The working file of rate 13 has to be gone once the stage is done; its name is the month
  // file's with the rate added.
  EXPECT_FALSE(std::filesystem::exists(Data() + "2019/Soval12_13.QzB"));
}

TEST_F(Stages, TaxDueCases) {
  // January supplies what the year already holds and April is the month computed. 7692.31 at 13 %
  // is 1000, so 1200 withheld leaves -200: the line is written as 0 and the surplus is reported.
  // When April already holds -200, nothing is left to report. 10000 at 13 % is 1300, less 299 is
  // 1001, shared 501 and 500. 7700 gives 1001 as well, shared 3 to 1 as 751 and 250. The advances
  // on 582 count, 1000 - 600 - 300 = 100, while those on 599 do not.
  struct Case {
    const char* name;
    std::vector<TLineIn> january, april;
    int taxSplit;
    std::vector<std::string> tax;
    bool report;
  } cases[] = {
      {"base 1250 at 13 %", {}, {{"1", "100", "1250"}}, 0, {"930/163/A"}, false},
      {"computed 1000 against 1200 withheld",
       {{"1", "100", "7692.31"}, {"1", "930", "1200"}},
       {},
       0,
       {"930/0/A"},
       true},
      {"a negative due already present",
       {{"1", "100", "7692.31"}, {"1", "930", "1200"}},
       {{"1", "930", "-200"}},
       0,
       {"930/-200/A"},
       false},
      // 1300 less 299 withheld in January
      {"two equal departments",
       {{"1", "930", "299"}},
       {{"1", "100", "5000", "A"}, {"1", "100", "5000", "B"}},
       1,
       {"930/501/A", "930/500/B"},
       false},
      {"due 1001 over 3000/1000",
       {},
       {{"1", "100", "5775", "A"}, {"1", "100", "1925", "B"}},
       1,
       {"930/751/A", "930/250/B"},
       false},
      {"advances 600 + 300, a 599 ignored",
       {{"1", "100", "7692.31"}, {"1", "582", "600"}, {"1", "599", "50"}},
       {{"1", "582", "300"}, {"1", "599", "70"}},
       0,
       {"930/100/A"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check below reads infos_[0] as the first report of this case, so neither reports nor
    // month files of the case before may remain.
    Anew();
    Month(1, c.january);
    Month(4, c.april);
    ASSERT_TRUE(Run(4, false, c.taxSplit));
    EXPECT_EQ(Tax(4), c.tax);
    // The emptiness test has to stand first, as a case without a surplus may leave no report to
    // index. Comparing with c.report checks both ways: the report comes when expected and stays
    // away otherwise.
    EXPECT_EQ(!infos_.empty() && infos_[0] == S("Переудержанный налог"_cp), c.report);
    if (c.report) {
      EXPECT_THAT(infos_, ::testing::Contains(HasSubstr(S(" Нужно=\"-200\" Уже в БД=\"0\" Разница=\"-200\"."_cp))));
    }
  }
}

TEST_F(Stages, Discounts) {
  // allowance 4000: 3000 in February, the 1000 left in May; a statement's
  // line gets its discount, a fixed one keeps its own
  Month(2, {{"1", "110", "3000"}});
  // This run has to write February's discount of 3000 before May is computed, because what is left
  // of the allowance depends on it. With the whole 3000 covered the tax is 0.
  ASSERT_TRUE(Run(2));
  EXPECT_THAT(Lines(2), ElementsAre("110/3000/A/3000", "930/0/A"));
  Month(5, {{"1", "110", "5000", "A", "55"}, {"1", "100", "100", "A", "", "7", "1"}});
  ASSERT_TRUE(Run(5));
  // The year's income is 3000 + 5000 + 100 = 8100 and its discounts 3000 + 1000 + 7 = 4007. The
  // base of 4093 at 13 % is 532.09, written as 532, with nothing withheld in February to take off.
  EXPECT_THAT(Lines(5), ElementsAre("110/5000/A/1000", "100/100/A/7", "930/532/A"));
}

TEST_F(Stages, PreviousEmployersTax) {
  // The tax of the month itself is 10000 * 13 % = 1300. The sum from the card is subtracted with
  // its sign, so 123 gives 1177 and -123 gives 1423.
  for (const char* paid : {"123", "-123"}) {
    SCOPED_TRACE(paid);
    std::filesystem::remove_all(Data());
    Month(4, {{"1", "100", "10000"}});
    // The first record holds the field names and the second is the card of person 1. Only the rate
    // and the tax carry values; the other sums are blanks, which must count as nothing.
    qztest::MakeRecordFile(Data() + "2019/Karsen04.QzB", {{{S("К"_cp), S("Код"_cp)}},
                                                          {{S("К"_cp), "1"},
                                                           {S("ЦКД"_cp), " "},
                                                           {S("ЦСД"_cp), " "},
                                                           {S("ЦКС"_cp), " "},
                                                           {S("ЦСС"_cp), " "},
                                                           {S("ЦПР"_cp), "13"},
                                                           {S("ЦФЛ"_cp), paid},
                                                           {S("ЦКВ"_cp), " "},
                                                           {S("ЦСВ"_cp), " "}}});
    ASSERT_TRUE(Run(4));
    EXPECT_THAT(Tax(4), ElementsAre(paid[0] == '-' ? "930/1423/A" : "930/1177/A"));
  }
}

TEST_F(Stages, StandardDeductions) {
  // An income of 1000 caps the 1400 at 1000 and the tax is 0. For code 104, (400000 - 500) * 13 %
  // = 51935 shows that a large income does not stop it. With type 4 the deduction is held to the
  // 1000 of department A although B has 5000 more, and the tax is (6000 - 1000) * 13 % = 650. In
  // the last case April has no income, the answer is no, and January's untaxed 1000 gives 130
  // without a deduction line.
  struct Case {
    const char* name;
    std::string list, type;
    std::vector<TLineIn> january, april;
    std::vector<std::string> answers;
    std::vector<std::string> lines;
  } cases[] = {
      {"1400 against 1000",
       "126=1400",
       "",
       {},
       {{"1", "100", "1000"}},
       {},
       {"100/1000/A", "126:1400:1000/A", "930/0/A"}},
      {"code 104 has no limit",
       "104=500",
       "",
       {},
       {{"1", "100", "400000"}},
       {},
       {"100/400000/A", "104:500:500/A", "930/51935/A"}},
      {"type 4 reduces without a question",
       "126=1400",
       "4",
       {},
       {{"1", "100", "1000", "A"}, {"1", "100", "5000", "B"}},
       {},
       {"100/1000/A", "100/5000/B", "126:1400.00:1000.00/A", "930/650/A"}},
      {"no income this month: the question, no",
       "126=1400",
       "",
       {{"1", "100", "1000"}},
       {},
       {S("Нет"_cp)},
       {"930/130/A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A January file left by one case would enter the year's sums of the next, so the folder is
    // emptied before the months are written.
    std::filesystem::remove_all(Data());
    s_.dedList["1"] = c.list;
    s_.dedType["1"] = c.type;
    Month(1, c.january);
    Month(4, c.april);
    qztest::MsgScript messages(ui_);
    // The answers are queued before the run because the questions come up inside it. Done() then
    // shows that every queued answer was used, and the count of unexpected messages that no other
    // question was asked.
    for (const std::string& a : c.answers) messages.Then(a);
    EXPECT_TRUE(Run(4));
    EXPECT_EQ(Lines(4), c.lines);
    EXPECT_TRUE(messages.Done());
    EXPECT_EQ(messages.unexpected, 0);
  }
  // next month the 400 still to take is carried
  std::filesystem::remove_all(Data());
  s_.dedList["1"] = "126=1400";
  s_.dedType["1"] = "";
  Month(4, {{"1", "100", "1000"}});
  ASSERT_TRUE(Run(4));
  // With the list empty nothing new is due in May, so the line shows 0 due and 400 taken: the part
  // of April's 1400 that its income of 1000 could not absorb.
  s_.dedList["1"] = "";
  Month(5, {{"1", "100", "1000"}});
  ASSERT_TRUE(Run(5));
  EXPECT_THAT(Lines(5), ::testing::Contains("126:0:400/A"));
}

// The log of a person's tax: the year's sums on one line, the deduction
// taken in the card's department, the tax per department less what the
// file holds; the accrual lines indented by one, the fixed discounts' end
// told.
TEST_F(Stages, TheLogOfAPersonsTax) {
  s_.dedList["1"] = "126=1400";
  Month(4, {{"1", "100", "1000"}});
  ASSERT_TRUE(Run(4));
  // The list fixes the order of the lines as well as their words, and the number in brackets
  // before each is part of the match. The figures follow one case: 1400 due, 1000 taken because
  // the income ends there, a base of 1000 - 1000 = 0 and so no tax.
  EXPECT_THAT(
      LogLines(S("Учет фиксированных скидок..."_cp)),
      ElementsAre(S("(0) Учет фиксированных скидок..."_cp), S("(0) Учет фиксированных скидок завершен"_cp),
                  S("(0) Расчет скидок..."_cp), S("(1)  Доход(2010)=0+1000=1000 Скидка()=0+0=0"_cp),
                  S("(0) Расчет скидок завершен"_cp), S("(0) Расчет НДФЛ..."_cp),
                  "(0) \"1\":", S("(0)  Доходы-Скидки=1000-0=1000 Иное=0-0=0"_cp),
                  S("(0)  Вычеты=0 (Учтено=0) Иное=0"_cp), S("(0)  СуммаДляПредела(+Иное)=1000+0=1000"_cp),
                  S("(0)  Вычеты(текущие): \"126=1400\""_cp), S("(0)  Вычет (126)=1400 Учесть=1400 Учтено=1000"_cp),
                  S("(0)   Итоги: Вычет (126)=1400 (Учтено=1000) Отдел=\"A\" (Сумма=1000-1000=0)"_cp),
                  S("(0)  Вычеты(новые)=1400 Учтено=1000"_cp), S("(0)  СГД=1000-1000=0"_cp), S("(0)  НДФЛ: 0-0=0"_cp),
                  S("(0)  НДФЛ(уже в БД)=0"_cp), S("(1)  Отдел=\"A\": 0-0(уже в БД, разные отделы)=0"_cp),
                  S("(0)  Итоги: НДФЛ (0) Отдел=\"A\"=0"_cp), "(0) \"1\".", S("(0) Расчет НДФЛ завершен"_cp)));
}

TEST_F(Stages, RatesThatStopTheStage) {
  // a dividend rate without its tax code
  s_.rates = "13,13d,";
  Month(4, {{"1", "120", "1000"}});
  {
    qztest::MsgScript messages(ui_);
    // Two messages come in a row: the first names the rate that has no deduction and is answered
    // by stopping, the second tells that the calculation failed. Swapping the answers would not
    // fit the buttons of the windows.
    messages.Then(S("Прервать"_cp)).Then(S("Отмена"_cp));
    EXPECT_FALSE(Run(4));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, S("\rНЕТ удержания для ставки \"13% (дивиденды)\"\r"_cp));
    EXPECT_EQ(messages.shown[1].text, S("\rОшибка при выполнении расчета!\r"_cp));
  }
  // a rate naming another folder touches no file; it is told, naming the rate
  s_.rates = "13,../x,";
  std::filesystem::create_directories(Data() + "2019");
  {
    qztest::MsgScript messages(ui_);
    // A rate becomes part of the working file's name, as in Soval04_13.QzB, so one holding a path
    // is refused before a file is made from it. The second message is again the general failure,
    // and the stage returns false.
    messages.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
    EXPECT_FALSE(Run(4));
    EXPECT_TRUE(messages.Done());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              S("\rНедопустимое имя файла:\r\"../x\"\r\rЗапись: ставка налога \"../x\" в книге кодов"_cp
                "\r\rДействие НЕ выполнено!\r"_cp));
    EXPECT_EQ(messages.shown[1].text, S("\rОшибка при выполнении расчета!\r"_cp));
  }
  // a leftover working file goes first
  s_.rates = "13,";
  // The leftover has the very name the stage uses for April at rate 13, and holds just a header.
  // The run has to succeed in spite of it and leave no file of that name behind.
  qztest::MakeRecordFile(Data() + "2019/Soval04_13.QzB", {{{S("К"_cp), S("Код"_cp)}}});
  EXPECT_TRUE(Run(4));
  EXPECT_FALSE(std::filesystem::exists(Data() + "2019/Soval04_13.QzB"));
}

TEST_F(Stages, ALostTaxLineIsTold) {
  // person 3 has no card: no accounts, the message, the run's flag
  Month(4, {{"3", "100", "1000"}});
  TMainUse use;
  use.SetFileName(File(4));
  // Built by hand because Run asks for persons 1 and 2, and because the flag checked below lives
  // in the run object, which Run does not hand back.
  TStageRun run{s_, use, Data(), "Soval", 2019, 4, {"3"}};
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  // The stage still returns true after the user chooses to go on. The loss is told by LineLost
  // alone, so a caller that looks at the result only would miss it.
  EXPECT_TRUE(IncomeTaxStage(run));
  EXPECT_TRUE(run.LineLost);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("ОШИБКА записи НДФЛ!"_cp)));
}

TEST_F(Stages, BudgetSplit) {
  std::filesystem::create_directories(Data() + "2019");
  // The budget file of the month, even with nothing but a header, is what lets the split work;
  // without it the stage leaves the lines alone, as BudgetReturnsAndNoBudgetFile shows.
  qztest::MakeRecordFile(Data() + "2019/Yolan04.QzB", {{{S("К"_cp), S("Код"_cp)}}});
  // 1000 over 3000 and 1000 gives 750.00 and 250.00. The tax is shared by income less discount,
  // 2000 to 1000, in whole units: 1001 * 2000 / 3000 is 667, and 334 remains. A general line
  // marked 55 stays beside its parts. In the last case 900 + 100 = 1000 is to be placed and B1's
  // share is 750, but its fixed 900 stays, so B2 gets the remaining 100 and not 250.
  struct Case {
    const char* name;
    std::vector<TLineIn> april;
    std::vector<std::string> lines;
  } cases[] = {
      {"1000 over 3000/1000",
       {{"1", "100", "3000"}, {"1", "101", "1000"}, {"1", "700", "1000"}},
       {"100/3000/A", "101/1000/A", "701/750.00/A", "702/250.00/A"}},
      {"the tax by income less discount",
       {{"1", "100", "2500", "A", "", "500"}, {"1", "101", "1000"}, {"1", "930", "1001"}},
       {"100/2500/A/500", "101/1000/A", "931/667/A", "932/334/A"}},
      {"a marked general line is counted and kept",
       {{"1", "100", "3000"}, {"1", "101", "1000"}, {"1", "700", "1000", "A", "55"}},
       {"100/3000/A", "101/1000/A", "700/1000/A", "701/750.00/A", "702/250.00/A"}},
      {"a budget over its share keeps its line",
       {{"1", "100", "3000"}, {"1", "101", "1000"}, {"1", "701", "900", "A", "55"}, {"1", "700", "100"}},
       {"100/3000/A", "101/1000/A", "701/900/A", "702/100/A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Month(4, c.april);
    qztest::MsgScript messages(ui_);
    // The expected message is tied to the beginning of the case's name, so renaming that case
    // would leave its message without an answer.
    if (std::string(c.name).starts_with("a budget")) messages.Then(S("Продолжить"_cp));
    EXPECT_TRUE(Run(4, true));
    EXPECT_EQ(Lines(4), c.lines);
    EXPECT_TRUE(messages.Done());
    std::filesystem::remove(File(4));
  }
}

// The log of a group's split: the group's key on a line of its own, its
// department named.
TEST_F(Stages, TheLogOfABudgetGroup) {
  std::filesystem::create_directories(Data() + "2019");
  qztest::MakeRecordFile(Data() + "2019/Yolan04.QzB", {{{S("К"_cp), S("Код"_cp)}}});
  Month(4, {{"1", "100", "3000"}, {"1", "101", "1000"}, {"1", "700", "1000"}});
  ASSERT_TRUE(Run(4, true));
  // The first budget is computed, 1000 * 3000 / 4000 = 750.00, while the last takes the remainder,
  // 1000 - 750.00 = 250.00. That way the parts add up to the group's sum whatever the rounding
  // did.
  EXPECT_THAT(LogLines(S("Анализ удержаний..."_cp)),
              ElementsAre(S("(1)  Анализ удержаний..."_cp),
                          "(1)   \"\\1\\700\\A\":", S("(1)    НадоРазнести=1000 УжеРазнесено=0"_cp),
                          S("(1)    НадоРазнести>УжеРазнесено (1000>0) РАЗБИВКА..."_cp),
                          S("(1)    Бюджет=B1 Сумма=3000"_cp), S("(1)    Бюджет=B2 Сумма=1000"_cp),
                          S("(1)    Надо=1000*3000/4000=750.00"_cp),
                          S("(1)     Бюджет=B1 \"700=>701\" Сумма=Надо-Уже=750.00-0=750.00"_cp),
                          S("(1)    ВсегоРазнесено(+Надо)=750.00"_cp),
                          S("(1)    Надо=ОСТАТОК=НадоРазнести-ВсегоРазнесено=1000-750.00=250.00"_cp),
                          S("(1)     Бюджет=B2 \"700=>702\" Сумма=Надо-Уже=250.00-0=250.00"_cp),
                          S("(1)    ВсегоРазнесено(+Надо)=1000.00"_cp), S("(1)  Анализ удержаний завершен"_cp),
                          S("(0) Разбивка по бюджетам выполнена"_cp)));
}

TEST_F(Stages, BudgetReturnsAndNoBudgetFile) {
  const std::vector<TLineIn> april = {
      {"1", "100", "3000"}, {"1", "101", "1000"}, {"1", "701", "900", "A", "55"}, {"1", "700", "-300"}};
  // no budget file: nothing changes
  Month(4, april);
  // The run succeeds and all four lines stay, the negative general one among them. No messages are
  // scripted here, since without the budget file the question of a return does not arise.
  EXPECT_TRUE(Run(4, true));
  EXPECT_EQ(Lines(4).size(), 4u);
  qztest::MakeRecordFile(Data() + "2019/Yolan04.QzB", {{{S("К"_cp), S("Код"_cp)}}});
  struct Case {
    const char* name;
    bool confirmed;
    std::vector<std::string> answers;
    std::string line;
  } cases[] = {
      {"split by hand", true, {S("Продолжить"_cp)}, "701/-300.00/A"},
      {"cancelled, returned on the general code", false, {S("Продолжить"_cp), S("Вернуть"_cp)}, "700/-300/A"},
      {"cancelled, refused", false, {S("Продолжить"_cp), S("Нет"_cp)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so that a hand split that is not called fails the check below instead
    // of passing on the text of the case before.
    std::string asked;
    ReturnRun(
        april, c.answers,
        [&](const std::string& person, const std::string& code, const std::string& sum,
            std::vector<std::pair<std::string, std::string>>& rows) {
          // The hand split receives the return as a positive 300, and the stage turns the sign
          // when it writes 701/-300.00. The row of B2 with 0.00 produces no line.
          asked = person + "/" + code + "/" + sum;
          rows = {{"B1", "300.00"}, {"B2", "0.00"}};
          // When this is false the rows filled in above are ignored: the stage asks whether to
          // return the sum on the general code, and writes either 700/-300 or nothing.
          return c.confirmed;
        },
        c.line);
    EXPECT_EQ(asked, "1/700/300");
  }
}

// The return split in the dialogs as the user works them: rows sorted by the
// budgets' names (B1 first), edited, deleted, the split left uneven or cancelled.
TEST_F(Stages, BudgetReturnThroughTheWindows) {
  const std::vector<TLineIn> april = {
      {"1", "100", "3000"}, {"1", "101", "1000"}, {"1", "701", "900", "A", "55"}, {"1", "700", "-300"}};
  std::filesystem::create_directories(Data() + "2019");
  qztest::MakeRecordFile(Data() + "2019/Yolan04.QzB", {{{S("К"_cp), S("Код"_cp)}}});
  // The names of the row list and of the edit button, nested in their panels, as the window
  // scripts address them.
  const std::string list = "PanelYolanQzMasterPanelMainQzColLiListBox", edit = "PanelYolanQzMasterBitBtnEdit";
  // Each script plays FormBackYolan, and FormBackForm when a row is opened for editing. In the
  // second case row #1 is B2, as rows count from 0; 400 against 300 leaves -100, so the first OK
  // is answered by going back and the second by leaving it so, and -400.00 is written. In the
  // third case B1 is deleted, and the whole 300 is then proposed for B2.
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> answers;
    std::string line;
  } cases[] = {
      {"the remainder proposed and written with the sign turned",
       "window FormBackYolan\n  expect EditTN T1\n  expect EditNU 700\n  expect LabelSum \"" +
           qztest::U(S("Осталось: 300.00"_cp)) + "\"\n  click " + edit + "\n  expect LabelSum \"" +
           qztest::U(S("Сумма разделена!"_cp)) +
           "\"\n  click BitBtnOK\nend\n"
           "window FormBackForm\n  expect EditYolan \"Budget B1\"\n  expect EditBudU 701\n"
           "  expect EditSum 300.00\n  click BitBtnOK\nend\n",
       {S("Продолжить"_cp)},
       "701/-300.00/A"},
      {"too much placed, corrected, then left so",
       "window FormBackYolan\n  select " + list + " #1\n  key " + list + " Space\n  expect LabelSum \"" +
           qztest::U(S("Перебор: -100.00"_cp)) +
           "\"\n  click BitBtnOK\n  click BitBtnOK\nend\n"
           "window FormBackForm\n  expect EditBudU 702\n  set EditSum 400\n  click BitBtnOK\nend\n",
       {S("Продолжить"_cp), S("Вернуться"_cp), S("Оставить так"_cp)},
       "702/-400.00/A"},
      {"a deleted row takes its budget along",
       "window FormBackYolan\n  key " + list + " Del\n  click " + edit +
           "\n  click BitBtnOK\nend\n"
           "window FormBackForm\n  expect EditYolan \"Budget B2\"\n  click BitBtnOK\nend\n",
       {S("Продолжить"_cp), S("Удалить"_cp)},
       "702/-300.00/A"},
      {"cancelled, returned on the general code",
       "window FormBackYolan\n  click BitBtnCancel\nend\n",
       {S("Продолжить"_cp), S("Вернуть"_cp)},
       "700/-300/A"},
      {"cancelled, refused",
       "window FormBackYolan\n  click BitBtnCancel\nend\n",
       {S("Продолжить"_cp), S("Нет"_cp)},
       ""},
  };
  // The dialog gets its texts and rows through these four functions, here taken from the same
  // table the stage uses, so the codes 701 and 702 agree on both sides.
  const TBackSources sources{
      [this](const std::string& k) { return s_.TNOf(k); }, [this](const std::string& k) { return s_.FIOOf(k); },
      [this](const std::string& k) { return s_.BudgetName(k); },
      [this](const std::string& code, TTexts& b, TTexts& g, TTexts& o) { return s_.BudgetRowsOf(code, b, g, o); }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because ReturnRun clears the window answers when its run is over.
    qztest::AnswerByScript(ui_, c.script);
    ReturnRun(
        april, c.answers,
        [&](const std::string& person, const std::string& code, const std::string& sum,
            std::vector<std::pair<std::string, std::string>>& rows) {
          return BackYolanSplit(sources, 0, person, code, sum, rows);
        },
        c.line);
  }
  // a deduction the budgets module cannot tell: no dialog, not written
  std::vector<std::pair<std::string, std::string>> rows;
  const TBackSources silent{nullptr, nullptr, nullptr,
                            [](const std::string&, TTexts&, TTexts&, TTexts&) { return false; }};
  EXPECT_FALSE(BackYolanSplit(silent, 0, "1", "700", "300", rows));
  EXPECT_TRUE(rows.empty());
}

TEST(BackYolan, TheLabelAndTheRows) {
  TBackYolanModel m;
  m.Sum = "1000.00";
  // The keys and own codes are parallel lists given out of order. Sorting by name has to move both
  // together, so B1 comes first and still carries 701.
  m.Fill({"B2", "B1", "B3"}, {"702", "701", "703"}, [](const std::string& k) { return "Budget " + k; });
  ASSERT_EQ(m.Rows.size(), 3u);
  EXPECT_EQ(m.Rows[0].Budget, "B1");
  EXPECT_EQ(m.Rows[0].Own, "701");
  EXPECT_EQ(m.Label().Text, S("Осталось: 1000.00"_cp));
  // a zero row proposes the remainder, which places it all
  EXPECT_EQ(m.Proposed(0), "1000.00");
  EXPECT_EQ(m.Edited(0, m.Proposed(0)), 0u);
  EXPECT_EQ(m.Label().Text, S("Сумма разделена!"_cp));
  EXPECT_FALSE(m.CloseAsks());
  // The label shows the sum less what is placed: 1000 - 600 = 400.00 and 1000 - 1200 = -200.00,
  // red only when too much is placed. An uneven split asks before closing in either direction. The
  // amount of row 0 is replaced each time, not added to.
  struct Case {
    const char* first;
    std::string_view label;
    bool red;
  } cases[] = {{"600.00", "Осталось: 400.00"_cp, false}, {"1200.00", "Перебор: -200.00"_cp, true}};
  for (const Case& c : cases) {
    m.Edited(0, c.first);
    EXPECT_EQ(m.Label().Text, S(c.label));
    EXPECT_EQ(m.Label().Red, c.red);
    EXPECT_TRUE(m.CloseAsks());
  }
  // deleting keeps keys and amounts together
  m.Edited(0, "600.00");
  // Rows B1 and B3 now hold 600 and 400 around an empty B2. Deleting the middle row has to shift
  // key and amount alike, or B3 would lose its 400; the total stays 1000, so the split is still
  // complete.
  m.Edited(2, "400.00");
  m.Delete(1);
  EXPECT_EQ(m.Result(), (std::vector<std::pair<std::string, std::string>>{{"B1", "600.00"}, {"B3", "400.00"}}));
  EXPECT_EQ(m.Label().Text, S("Сумма разделена!"_cp));
  // no budget rows: all of it remains
  TBackYolanModel none;
  // Without rows nothing can be placed, so the 10.00 is left over and closing asks. The name
  // function may be null here as there is no key to name.
  none.Sum = "10.00";
  none.Fill({}, {}, nullptr);
  EXPECT_TRUE(none.CloseAsks());
}

}  // namespace
