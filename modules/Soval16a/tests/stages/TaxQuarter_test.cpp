// The quarterly data set over small month files, with the card module, the
// code book, the departments and the leave modules answered from tables:
// the dates of each mark, December of the year before, section 1's
// arithmetic, the questions and the text read back by the binding's parser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllDataset.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "modules/Soval16a/TaxQuarter.h"
#include "modules/common/totals/Totals.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/forms.h"

namespace {

using namespace soval;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Cards 1 and 2; departments A (OKTMO and KPP) and C (none), D missing; the
// 6-NDFL codes 100 (2000 at 13), 101 (2012), 102 (2300), 103 (1010), 104
// (not taxed); the tax code 930 (13); sick-leave document 7 and vacation
// document 8 with dates, the others without.
struct TTable : TQuarterServices {
  // Every logged question in the order asked. The tests compare it to prove what was opened, how
  // often, and what was not asked at all.
  std::vector<std::string> calls;
  bool sickUp = true;
  // Each record is "\r\t" followed by the key, the code, the income code and the rate. The month
  // lines below refer to these records by the key, such as K100.
  std::string ndfl6 = "\r\tK100\t100\t2000\t13\r\tK101\t101\t2012\t13\r\tK102\t102\t2300\t13\r\tK103\t103\t1010\t13"
                      "\r\tK104\t104\t\t";
  bool CardsMonth(int year, int month) override {
    calls.push_back("cards " + std::to_string(year) + "." + std::to_string(month));
    return true;
  }
  void CardsDone() override {}
  std::string KOfTN(const std::string&) override { return ""; }
  std::string GBestorOf(const std::string&) override { return ""; }
  std::string Departments(int, int) override { return "\r\tA\t45000\t7701\r\tC\t\t"; }
  std::string TNOf(const std::string& k) override { return "T" + k; }
  std::string FIOOf(const std::string& k) override { return "F" + k; }
  bool BookYear(int year, int, std::string& n6, std::string& tax) override {
    calls.push_back("book " + std::to_string(year));
    n6 = ndfl6, tax = "\r\t930\t13\t1\t\r";
    return true;
  }
  void LeaveMonth(int year, int month) override {
    calls.push_back("leave " + std::to_string(year) + "." + std::to_string(month));
  }
  void LeaveDone() override {}
  // Logged before the key is looked up, so a question that finds nothing is counted too.
  bool SickDates(const std::string& key, std::string& paid, std::string& taxed) override {
    calls.push_back("sick " + key);
    if (!sickUp || key != "7") return false;
    paid = "20190305", taxed = "20190310";
    return true;
  }
  // Document 8 gives a payment date but leaves the withholding date unset, which is the half-known
  // case the date test needs.
  bool VacationDates(const std::string& key, std::string& paid, std::string& taxed) override {
    calls.push_back("vacation " + key);
    if (key != "8") return false;
    paid = "20190225";
    return true;
  }
};

// Salary is dated at the month's end and the two days after it. A leave document uses the dates
// its module returns, and the third date is then the end of a month: vacation paid on February 25
// ends on February 28, though the pass is for March. Where no date is found all three fall on
// March 31, and the remark names what is missing. A mark that is not known, like V12, is sorted by
// its income code.
TEST(QuarterDates, ByMarkAndIncomeCode) {
  TTable s;
  struct Case {
    std::string mark;
    const char* code;
    TLineDates d;
  };
  const std::string both = S("\"Дата начисления\"-? \"Дата удержания\"-?"_cp);
  const Case cases[] = {
      {"", "2000", {"20190331", "20190401", "20190402", S("Зарплата"_cp)}},
      {S("ПРНУ"_cp), "2000", {"20190331", "20190401", "20190402", S("Зарплата"_cp)}},
      {S("БС_5"_cp), "2300", {"20190331", "20190331", "20190331", S("Больничные (стар.форма) (Код=\"5\") "_cp) + both}},
      {S("БЛА_15"_cp),
       "2300",
       {"20190331", "20190331", "20190331", S("Больничные (стар.форма) (Код=\"15\") "_cp) + both}},
      {S("БЛ_7"_cp), "2300", {"20190305", "20190310", "20190331", S("Больничные (Код=\"7\")"_cp)}},
      {S("БЛ_9"_cp), "2300", {"20190331", "20190331", "20190331", S("Больничные (Код=\"9\") "_cp) + both}},
      {S("ОТ_8"_cp), "2012", {"20190225", "20190225", "20190228", S("Отпускные (Код=\"8\") \"Дата удержания\"-?"_cp)}},
      {S("ОТ_"_cp), "2012", {"20190331", "20190331", "20190331", S("Отпускные (Указаны вручную?)"_cp)}},
      {"V12", "2300", {"20190331", "20190331", "20190331", S("Больничные (Указаны вручную?)"_cp)}},
  };
  for (const Case& c : cases) {
    const TLineDates d = QuarterLineDates(s, 2019, 3, c.mark, c.code);
    EXPECT_EQ(d.Date1, c.d.Date1) << c.mark;
    EXPECT_EQ(d.Date2, c.d.Date2) << c.mark;
    EXPECT_EQ(d.Date3, c.d.Date3) << c.mark;
    EXPECT_EQ(d.Remark, c.d.Remark) << c.mark;
  }
  // The other marks ask nothing: the old sick-leave form has no module to ask here, and "ОТ_" and
  // V12 carry no document key.
  EXPECT_THAT(s.calls, ElementsAre("sick 7", "sick 9", "vacation 8"));  // "БЛА_15" is never asked
}

// "БЛ_" lines of the older sick-leave build carry keys of its own file: a
// sheet of the key in the pass month's alternative sheets that belongs to
// another person keeps the module from being asked.
TEST(QuarterDates, ASheetOfAnotherPersonUnderTheKeyIsNotAsked) {
  qztest::TempDir root;
  const std::string sheets = root.path() + "/HsAl03.QzB";
  // The first record is the file's heading. The sheet with key 7 belongs to card 2, written with
  // spaces around it, so the first case also shows that the card is compared without them.
  qztest::MakeRecordFile(sheets, {{{S("К"_cp), S("Код"_cp)}}, {{S("К"_cp), "7"}, {S("КОД"_cp), " 2 "}}});
  TTable s;
  const std::string missing = S("Больничные (Код=\"7\") \"Дата начисления\"-? \"Дата удержания\"-?"_cp);
  struct Case {
    const char* name;
    std::string card, sheets;
    TLineDates d;
  } cases[] = {
      {"the sheet is the line's person's",
       "2",
       sheets,
       {"20190305", "20190310", "20190331", S("Больничные (Код=\"7\")"_cp)}},
      {"another person's sheet", "1", sheets, {"20190331", "20190331", "20190331", missing}},
      {"no such file",
       "1",
       root.path() + "/HsAl04.QzB",
       {"20190305", "20190310", "20190331", S("Больничные (Код=\"7\")"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLineDates d = QuarterLineDates(s, 2019, 3, S("БЛ_7"_cp), "2300", c.card, c.sheets);
    EXPECT_EQ(d.Date1, c.d.Date1);
    EXPECT_EQ(d.Date2, c.d.Date2);
    EXPECT_EQ(d.Date3, c.d.Date3);
    EXPECT_EQ(d.Remark, c.d.Remark);
  }
  // Three cases but two questions: the case with another person's sheet is settled without the
  // module. A sheets file that does not exist does not block the question.
  EXPECT_THAT(s.calls, ElementsAre("sick 7", "sick 7"));
  // the vacation-pay module is asked whoever's sheet it is
  s.calls.clear();
  QuarterLineDates(s, 2019, 3, S("ОТ_7"_cp), "2012", "1", sheets);
  EXPECT_THAT(s.calls, ElementsAre("vacation 7"));
}

// The tests fill this by position, so the order of the fields matters. Lines that name no
// department go to A, which has both OKTMO and KPP.
struct TLineIn {
  std::string Kod{}, Nuk{}, Sum{}, Otd = "A", Nach{}, Kved{}, Kvych{}, Svych{};
};

class Quarter : public ::testing::Test {
 protected:
  qztest::TempDir root_;
  plat::ui::HeadlessScope ui_;
  TTable s_;
  TQuarterResult out_;
  std::string Data() const { return root_.path() + "/Data/"; }
  // Adds to the month's file if it is already there, so a test that lays out the same month twice
  // must clear the folder first. The ASSERT macros need a function returning void, and a failure
  // leaves this method but not the test that called it.
  void Month(int year, int month, const std::vector<TLineIn>& lines) {
    std::filesystem::create_directories(Data() + std::to_string(year));
    TMainUse use;
    // The folder and "Soval" must agree with those in Run, or the build will not find the month.
    use.SetFileName(TaxMonthFile(Data(), "Soval", year, month));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const TLineIn& in : lines) {
      TTotalsLine l;
      l.Kod = in.Kod, l.Nuk = in.Nuk, l.Sum = in.Sum, l.Otd = in.Otd, l.Nach = in.Nach, l.Kved = in.Kved;
      l.Kvych = in.Kvych, l.Svych = in.Svych;
      ASSERT_TRUE(TotalsLineAppend(use, l));
    }
  }
  // The month is the last one of the period: Run(3) covers January to March. No wait window is
  // passed in, so the build makes its own.
  bool Run(int month) {
    TQuarterRun run{s_, Data(), "Soval", 2019, month, nullptr};
    return QuarterBuild(run, out_);
  }
};

// Person 1 is in department A for all three months and person 2 in C for February only. C has
// neither OKTMO nor KPP, so its lines count in the first variant alone.
TEST_F(Quarter, SectionsAndTheText) {
  Month(2019, 1, {{"1", "K100", "10000.50"}, {"1", "", "1300", "A", "930"}});
  Month(2019, 2, {{"2", "K100", "1000", "C"}, {"2", "K104", "500", "C"}, {"1", "", "2000", "A", "582"}});
  Month(2019, 3, {{"1", "K100", "5000"}, {"1", "K103", "100"}, {"1", "", "650", "A", "930"}});
  qztest::MsgScript messages(ui_);
  ASSERT_TRUE(Run(3));
  EXPECT_TRUE(messages.shown.empty());
  Ndfl616Data d;
  NDFL616Parse(out_.Text(), d);
  // One column for each variant: the whole, by OKTMO, by KPP, and by both. The persons are
  // therefore 2, 1, 1 and 1.
  EXPECT_THAT(d.oktmo, ElementsAre("", "45000", "", "45000"));
  EXPECT_THAT(d.kpp, ElementsAre("", "", "7701", "7701"));
  EXPECT_THAT(d.line060, ElementsAre("2", "1", "1", "1"));  // persons
  // March's tax is withheld on April 1, past the period
  EXPECT_THAT(d.line070, ElementsAre("1300", "1300", "1300", "1300"));
  ASSERT_EQ(d.s1Rate.size(), 4u);
  EXPECT_EQ(d.s1Group[0], "0");
  EXPECT_EQ(d.s1Rate[0], "13");
  EXPECT_EQ(d.s1Line020[0], "16100.50");
  EXPECT_EQ(d.s1Line025[0], "100");
  EXPECT_EQ(d.s1Line030[0], "");
  // The tax is rounded to whole roubles for each person and then added, so it cannot be checked
  // from the total income alone.
  EXPECT_EQ(d.s1Line040[0], "2093");  // 15100.50 gives 1963, 1000 gives 130
  EXPECT_EQ(d.s1Line045[0], "13");
  EXPECT_EQ(d.s1Line050[0], "1963");  // the advance of 2000 cut to the tax
  // Section 2 names the variant by its index from 0, with three rows for each.
  EXPECT_THAT(d.s2Group, ElementsAre("0", "0", "0", "1", "1", "1", "2", "2", "2", "3", "3", "3"));
  EXPECT_THAT(std::vector<std::string>(d.s2Line100.begin(), d.s2Line100.begin() + 3),
              ElementsAre("20190131", "20190228", "20190331"));
  EXPECT_THAT(std::vector<std::string>(d.s2Line110.begin(), d.s2Line110.begin() + 3),
              ElementsAre("20190201", "20190301", "20190401"));
  // March's salary of 5000 and dividends of 100 share the same dates and so merge into one row of
  // 5100.
  EXPECT_THAT(std::vector<std::string>(d.s2Line130.begin(), d.s2Line130.begin() + 3),
              ElementsAre("10000.50", "1000", "5100"));
  EXPECT_THAT(std::vector<std::string>(d.s2Line140.begin(), d.s2Line140.begin() + 3), ElementsAre("1300", "", "650"));
  EXPECT_EQ(d.s2Remark[0], S("Зарплата"_cp));
  // The code book is fetched once for the year, while the leave modules and the cards come up anew
  // each month. The cards of the last month are opened once more after the passes.
  EXPECT_THAT(s_.calls, ElementsAre("leave 2019.1", "book 2019", "cards 2019.1", "leave 2019.2", "cards 2019.2",
                                    "leave 2019.3", "cards 2019.3", "cards 2019.3"));
}

// December's salary is withheld on January 1 and so belongs to this period if it was paid in the
// new year. A statement settles that without a question; lacking one, the user is asked.
TEST_F(Quarter, DecemberBefore) {
  struct Case {
    bool statement;      // a December statement paid in 2019
    std::string answer;  // to the question, when asked
    bool taken;
  };
  const Case cases[] = {{true, "", true}, {false, S("Учитывать"_cp), true}, {false, S("Нет"_cp), false}};
  for (const Case& c : cases) {
    // Otherwise the lines of the last case would stay in the month files, and its December
    // statement would answer for the cases that must ask.
    std::filesystem::remove_all(Data());
    Month(2018, 12, {{"3", "K100", "3000"}, {"3", "", "390", "A", "930"}});
    Month(2019, 1, {{"1", "K100", "10000.50"}});
    // One statement paid in 2019 is enough, even next to another paid on December 31, and spaces
    // around the date do not matter.
    if (c.statement)
      qztest::MakeRecordFile(Data() + "2018/Vedm12.QzB", {{{S("К"_cp), S("Код"_cp)}},
                                                          {{S("К"_cp), "1"}, {S("ДВД"_cp), "31.12.2018"}},
                                                          {{S("К"_cp), "2"}, {S("ДВД"_cp), " 05.01.2019 "}}});
    s_.calls.clear();
    qztest::MsgScript messages(ui_);
    if (!c.answer.empty()) messages.Then(c.answer);
    ASSERT_TRUE(Run(1));
    // All scripted answers must be used up, which proves the question came in the two cases
    // without a statement.
    EXPECT_TRUE(messages.Done());
    Ndfl616Data d;
    NDFL616Parse(out_.Text(), d);
    EXPECT_THAT(d.line060, ElementsAre("1", "1", "1", "1"));  // the December person is not counted
    EXPECT_EQ(d.line070[0], c.taken ? "390" : "");
    EXPECT_EQ(d.s1Line020[0], "10000.50");  // December's income stays out of section 1
    EXPECT_EQ(d.s1Line040[0], "1300");
    EXPECT_EQ(d.s2Line110[0], c.taken ? "20190101" : "20190201");
    // December is passed first when it is taken, so the very first call tells whether it was.
    EXPECT_EQ(s_.calls[0] == "leave 2018.12", c.taken) << c.answer;
  }
}

// January has a department missing from the book on two lines, a deduction above the income, and
// code 150 without an income code. February has no file. The first run is cancelled at February,
// the second goes on to the end.
TEST_F(Quarter, QuestionsAndMessages) {
  Month(2019, 1, {{"1", "K100", "1000", "D"}, {"1", "", "", "D", "", "", "126", "1400"}, {"1", "", "5", "A", "150"}});
  Month(2019, 3, {{"2", "K100", "1000"}});
  const std::string department = S(
      "\rОшибка в справочнике Отделов!\rНет информации об ОТДЕЛЕ!\r\rМесяц=\"1\" Год=\"2019\""_cp
      "\rКод=\"D\" ОКТМО=\"\" КПП=\"\"\r\rСообщите обслуживающему персоналу!\r"_cp);
  // one script for both runs: the first cancels at the missing February
  qztest::MsgScript messages(ui_);
  // Three answers for the first run: department, code 150, missing month. "Отмена" at the code
  // question does not end the run, as the next question still comes.
  messages.Then(S("Продолжить"_cp)).Then(S("Отмена"_cp)).Then(S("Отменить"_cp));
  // The second run asks the same three and then, having got past February, about the income below
  // the deductions.
  messages.Then(S("Продолжить"_cp)).Then(S("Отмена"_cp)).Then(S("Продолжить"_cp)).Then(S("Продолжить"_cp));
  EXPECT_FALSE(Run(3));
  // A cancelled run leaves no partial result behind.
  EXPECT_EQ(out_.Text(), "");
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, department);  // once a pass, from 2017 in any month
  EXPECT_THAT(messages.shown[1].text, HasSubstr(S("(150)\rНет информации о \"Коде дохода\""_cp)));
  EXPECT_EQ(messages.shown[2].text, S("\rНет информации за \"02-Февраль 2019\"!\r"_cp));
  ASSERT_TRUE(Run(3));
  EXPECT_TRUE(messages.Done());
  ASSERT_EQ(messages.shown.size(), 7u);
  EXPECT_EQ(messages.shown[6].title, S("Сообщение"_cp));
  EXPECT_EQ(messages.shown[6].text, S("\r(T1) \"F1\"\r\rДоход МЕНЬШЕ Вычетов (1000 < 1400)!\r"_cp));
  Ndfl616Data d;
  NDFL616Parse(out_.Text(), d);
  // 1000 from each person; the 5 booked under the unknown code 150 is not in it.
  EXPECT_EQ(d.s1Line020[0], "2000");
  EXPECT_EQ(d.s1Line030[0], "1000");  // the 1400 cut to the income
  // Person 1 has 1000 less the deduction cut to 1000, hence no tax; the 130 is person 2's alone.
  EXPECT_EQ(d.s1Line040[0], "130");
}

TEST_F(Quarter, TheStopButton) {
  // The month exists and would build, so the false below can come only from the stop.
  Month(2019, 1, {{"1", "K100", "1000"}});
  ui_->Answer(
      "FormQzMsg", [](plat::ui::Form& f) { f.SetModalResult(1); }, -1);
  TFormWait wait;
  // Set before the run, as if the button had been pressed already; the message form that may
  // follow is closed with result 1.
  wait.Stopped = true;
  TQuarterRun run{s_, Data(), "Soval", 2019, 1, &wait};
  EXPECT_FALSE(QuarterBuild(run, out_));
  EXPECT_EQ(out_.Text(), "");
}

}  // namespace

// An unexpected error leaves the stage it happened in noted for the log, and
// the windows closed.
TEST_F(Quarter, TheStageOfAnUnexpectedError) {
  // The sick-leave mark makes the calculation ask for dates, which is where the second case
  // throws.
  Month(2019, 1, {{"1", "K100", "1000", "A", "", S("БЛ_7"_cp)}});
  // Throws at the one place named in where and otherwise answers like the table, so each case
  // fails in a known stage.
  struct TThrowing : TTable {
    std::string where;
    std::string Departments(int y, int m) override {
      if (where == "departments") throw std::runtime_error("x");
      return TTable::Departments(y, m);
    }
    bool SickDates(const std::string& k, std::string& p, std::string& t) override {
      if (where == "dates") throw std::runtime_error("x");
      return TTable::SickDates(k, p, t);
    }
  };
  struct Case {
    const char* where;
    std::string stage;
  } cases[] = {
      {"departments", S("\"Подъем\" Dll (2019.1)"_cp)},
      {"dates", S("Расчет 2019.1"_cp)},
  };
  for (const Case& c : cases) {
    TThrowing s;
    s.where = c.where;
    std::string stage;
    TQuarterRun run{s, Data(), "Soval", 2019, 1, nullptr, &stage};
    EXPECT_THROW(QuarterBuild(run, out_), std::runtime_error) << c.where;
    // The text is written as a stage begins and is not cleared by the exception, so the caller can
    // still read it after the throw.
    EXPECT_EQ(stage, c.stage) << c.where;
    // The window the build opened for itself must not stay behind in the run after the error.
    EXPECT_EQ(run.Wait, nullptr);
  }
  // a clean run ends in the result's stage
  std::string stage;
  TQuarterRun run{s_, Data(), "Soval", 2019, 1, nullptr, &stage};
  EXPECT_TRUE(QuarterBuild(run, out_));
  EXPECT_EQ(stage, S("Формирование результата"_cp));
}

// Sections 1 and 2 each show a side window right of the main one while they
// are summed; both are gone afterwards.
TEST_F(Quarter, SideWindowsOfTheSections) {
  Month(2019, 1, {{"1", "K100", "1000"}});
  std::vector<std::string> sides;
  // Runs again and again while the build works. A caption is kept only when two wait windows are
  // visible, the second starts exactly at the right edge of the first, and the caption differs
  // from the last one kept.
  ui_->OnPump = [&] {
    std::vector<TFormWait*> shown;
    for (plat::ui::Form* f : plat::ui::App().Forms())
      if (auto* w = dynamic_cast<TFormWait*>(f); w && w->Visible()) shown.push_back(w);
    if (shown.size() == 2 && shown[1]->Left() == shown[0]->Left() + shown[0]->Width())
      if (sides.empty() || sides.back() != shown[1]->LabelRem->Caption())
        sides.push_back(shown[1]->LabelRem->Caption());
  };
  ASSERT_TRUE(Run(1));
  // The hook refers to the local list, which is gone before the fixture's window scope is, so it
  // has to be taken off here.
  ui_->OnPump = nullptr;
  // a pair for each of the four variants of department A
  const std::string one = S("Выбор сведений для Раздела 1..."_cp), two = S("Выбор сведений для Раздела 2..."_cp);
  // The two sections alternate, so the skipping of repeated captions cannot hide a variant: four
  // variants give eight entries.
  EXPECT_THAT(sides, ElementsAre(one, two, one, two, one, two, one, two));
  // No wait window may remain among the open forms, neither the main one nor a side one.
  for (plat::ui::Form* f : plat::ui::App().Forms()) EXPECT_EQ(dynamic_cast<TFormWait*>(f), nullptr);
}
