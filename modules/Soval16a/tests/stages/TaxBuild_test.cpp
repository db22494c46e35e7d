// The register and annual builds over small month files of 2019, with the
// card module, the code book and the departments answered from tables: what
// each kind of line books, the department warning, the stops, the key lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/modules/bindings/DllDataset.h"
#include "library/tests/msg_script.h"
#include "modules/Soval16a/TaxBuild.h"
#include "modules/common/totals/Totals.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace soval;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Cards 1 to 3 (personnel keys G1 to G3, card 3 found by its number T3),
// card 9 typed by hand; departments A (OKTMO and KPP), B (OKTMO), C (none),
// D missing; accruals 100 and 110 (income 2000, the latter discount 501),
// 120 (1010 at 30); the tax codes 930 (13), 935 (30), Н35 (35).
struct TTable : TTaxServices {
  // The services note their calls in order, which lets a test check which months were opened and
  // which codes were looked up.
  std::vector<std::string> calls;
  std::map<std::string, std::string> book{
      {"100", "K100"}, {"110", "K110"}, {"120", "K120"}, {"930", "K930"}, {"935", "K935"}, {"581", "K581"},
      {"582", "K582"}, {"583", "K583"}, {"593", "K593"}, {"595", "K595"}, {"650", "K650"}, {S("Н35"_cp), S("KН35"_cp)}};
  bool CardsMonth(int, int month) override {
    calls.push_back("cards " + std::to_string(month));
    return true;
  }
  void CardsDone() override { calls.push_back("cards done"); }
  std::string KOfTN(const std::string& tn) override { return tn == "T3" ? "3" : ""; }
  // The answers come in two shapes, ";P1;G1" and "|G2", and the builds must find the G key in
  // both. Card 9 gets an empty answer, which is how its lines come to be passed over.
  std::string GBestorOf(const std::string& k) override {
    if (k == "1") return ";P1;G1";
    if (k == "2" || k == "3") return "|G" + k;
    return "";
  }
  // Each row is a department's code, OKTMO and KPP. C is listed with both blank and D is not
  // listed at all; the warning tests depend on that difference.
  std::string Departments(int, int) override { return "\r\tA\t45000\t7701\r\tB\t46000\t\r\tC\t\t"; }
  // The count comes first because indexing the map with an unknown code would add an empty entry,
  // which NUOf would then find for an empty key.
  std::string KOfNU(const std::string& code) override { return book.count(code) ? book[code] : ""; }
  std::string NUOf(const std::string& key) override {
    for (const auto& [code, k] : book)
      if (k == key) return code;
    return "";
  }
  // The call is noted before the code is judged, so lookups that end in false appear in the list
  // too.
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& rate) override {
    calls.push_back("dataset1 " + code);
    if (code == "100") income = "2000", rate = "13";
    else if (code == "110") income = "2000", discount = "501", rate = "13";
    else if (code == "120") income = "1010", rate = "30";
    else return false;
    return true;
  }
};

// The cases fill these fields by position, so their order is part of every test below. The
// department is A unless a line names another.
struct TLineIn {
  std::string Kod{}, Nach{}, Sum{}, Otd = "A", Nuk{}, Sskd{}, Kvych{}, Svych{}, PrVych{}, Tnm{};
};

class TaxBuild : public ::testing::Test {
 protected:
  qztest::TempDir root_;
  plat::ui::HeadlessScope ui_;
  TTable s_;
  const std::string taxCodes_ = S("\r\t930\t13\t1\t\r\t935\t30\t1\t\r\tН35\t35\t1\t\r"_cp);
  std::string Data() const { return root_.path() + "/Data/"; }
  void Month(int month, const std::vector<TLineIn>& lines) {
    std::filesystem::create_directories(Data() + "2019");
    TMainUse use;
    use.SetFileName(Data() + "2019/Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB");
    // The month file has to be prepared with its header before lines can be appended; ASSERT stops
    // the helper if that fails.
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const TLineIn& in : lines) {
      TTotalsLine l;
      // a blank КОД reads as no key
      l.Kod = in.Kod.empty() ? " " : in.Kod, l.Nach = in.Nach, l.Sum = in.Sum, l.Otd = in.Otd, l.Nuk = in.Nuk;
      l.Sskd = in.Sskd, l.Kvych = in.Kvych, l.Svych = in.Svych, l.PrVych = in.PrVych, l.Tnm = in.Tnm;
      ASSERT_TRUE(TotalsLineAppend(use, l));
    }
  }
  // The run starts without the codes' data set, so incomes are asked through Dataset1OfNU; a test
  // that wants the other way fills Ndfl2Codes itself.
  TTaxRun Run() { return TTaxRun{s_, Data(), "Soval", 2019, taxCodes_, {}, nullptr}; }
};

// The lines of one person in January, each with what it books.
TEST_F(TaxBuild, RegisterBooksEachKindOfLine) {
  Month(1, {
               {"1", "100", "1000"},
               {"1", "110", "500", "A", "", "100"},
               {"1", "120", "300"},
               {"1", "930", "130"},
               {"1", "935", "90"},
               {"1", S("Н35"_cp), "7"},
               {"1", "650", "11"},  // a deduction, no tax code: nothing
               {"1", "581", "1"},
               {"1", "582", "2"},
               {"1", "583", "3"},
               {"1", "593", "4"},
               {"1", "595", "5"},
               {"1", "", "", "A", "", "", "126", "1400", ""},
               {"2", "100", "999"},  // not requested
               {"9", "100", "999"},  // a card typed by hand: passed over
           });
  TRegisterStore r;
  // Keys in the request are each led by a return character. Person 2 has a valid line but is not
  // named here, so the 999 must not show up.
  r.Request("\rG1");
  TTaxRun run = Run();
  ASSERT_TRUE(RegisterBuild(run, r));
  std::string rates;
  ASSERT_TRUE(r.RatesText("G1", rates));
  // The rates are ordered as texts, which puts 9 after 35. Rate 9 is there because of the advance
  // on 583 alone, as no income or tax line has it.
  EXPECT_EQ(rates, "\r13\r30\r35\r9");
  Ndfl116Data d;
  ASSERT_TRUE(NDFL116Parse(r.PersonText("G1", "13"), "13", d));
  // Income 2000 appears twice because a row is kept per pair of income and discount code: 1000
  // without a discount and 500 with 501.
  EXPECT_THAT(d.incomeCodes, ElementsAre("2000", "2000"));
  EXPECT_THAT(d.discountCodes, ElementsAre("", "501"));
  EXPECT_THAT(d.income[0], ElementsAre("1000", "500"));
  EXPECT_THAT(d.discounts[0], ElementsAre("", "100"));
  EXPECT_THAT(d.deductions[0], ElementsAre("1400"));
  EXPECT_THAT(d.deductionsTaken[0], ElementsAre("1400"));  // СВЫЧ stands in for an empty ПрВЫЧ
  EXPECT_EQ(d.taxWithheld[0], "130");
  EXPECT_EQ(d.fixedAdvance[0], "2");
  struct Case {
    const char* rate;
    const char* tax;
    const char* advance;
  };
  // Each rate has its own tax code and advance code: 935 and 593 for 30, Н35 and 595 for 35. Rate
  // 9 has the advance of 583 and no withheld tax.
  for (const Case& c : {Case{"30", "90", "4"}, Case{"35", "7", "5"}, Case{"9", "", "3"}}) {
    ASSERT_TRUE(NDFL116Parse(r.PersonText("G1", c.rate), c.rate, d));
    // The first parse checks that the text can be read, but d still held the rate before it.
    // Clearing and parsing again makes the figures below belong to this rate alone.
    d.Clear();
    NDFL116Parse(r.PersonText("G1", c.rate), c.rate, d);
    EXPECT_EQ(d.taxWithheld[0], c.tax) << c.rate;
    EXPECT_EQ(d.fixedAdvance[0], c.advance) << c.rate;
  }
  // four entries: the dialog's four pairs
  EXPECT_EQ(r.Entries.PairList(), "\r\t\t\r\t45000\t\r\t\t7701\r\t45000\t7701");
  EXPECT_THAT(s_.calls, ::testing::Contains("dataset1 100"));
  EXPECT_THAT(s_.calls, ::testing::Not(::testing::Contains("dataset1 650")));
}

TEST_F(TaxBuild, MissingDepartmentWarnsOnceFromJuly) {
  // March and September hold the same lines, two on the missing department D and one on C. March
  // must stay silent, and the second D line of September must not ask again, hence the single
  // answer queued.
  for (int m : {3, 9}) Month(m, {{"1", "100", "10", "D"}, {"1", "100", "20", "D"}, {"1", "100", "5", "C"}});
  TRegisterStore r;
  r.Request("\rG1");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  TTaxRun run = Run();
  ASSERT_TRUE(RegisterBuild(run, r));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание! Ошибка!"_cp));
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("Месяц=\"9\"\rКод=\"D\""_cp)));
  // Neither department adds an entry: D is unknown and C has no OKTMO or KPP, so just the blank
  // pair remains.
  EXPECT_EQ(r.Entries.PairList(), "\r\t\t");
  EXPECT_THAT(s_.calls, ElementsAre("cards 3", "dataset1 100", "dataset1 100", "dataset1 100", "cards done", "cards 9",
                                    "dataset1 100", "dataset1 100", "dataset1 100", "cards done"));
}

TEST_F(TaxBuild, TheStopsKeepWhatWasGathered) {
  struct Case {
    TLineIn bad;
    std::string says;
  };
  const Case cases[] = {
      {{"", "100", "1", "A", "", "", "", "", "", "T7"}, S("Нет такого человека"_cp)},
      {{"1", "777", "1"}, S("нет такого начисления/удержания"_cp)},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(Data());
    // The faulty line stands between two good ones, and February follows, to show where the build
    // stops. T7 is a number no card answers to, and 777 is in neither the book nor the data set.
    Month(1, {{"1", "100", "10"}, c.bad, {"1", "100", "20"}});
    Month(2, {{"1", "100", "30"}});
    TRegisterStore r;
    r.Request("\rG1");
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    TTaxRun run = Run();
    EXPECT_FALSE(RegisterBuild(run, r));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0].text, HasSubstr(c.says));
    Ndfl116Data d;
    NDFL116Parse(r.PersonText("G1", "13"), "13", d);
    // The 10 booked before the fault is kept, while the 20 after it and February's 30 are not
    // reached.
    EXPECT_THAT(d.income[0], ElementsAre("10")) << c.says;
    EXPECT_THAT(d.income[1], ElementsAre("")) << c.says;
  }
}

TEST_F(TaxBuild, CardByPersonnelNumberAndAMissingMonth) {
  // The card key is blank, so the person is found by the number T3, which leads to card 3 and from
  // there to G3.
  Month(2, {{"", "100", "10", "B", "", "", "", "", "", "T3"}});
  TRegisterStore r;
  r.Request("\rG3");
  TTaxRun run = Run();
  ASSERT_TRUE(RegisterBuild(run, r));
  // Department B has an OKTMO without a KPP, so there is one entry besides the blank pair. January
  // has no file, and its cards are not opened either.
  EXPECT_EQ(r.Entries.PairList(), "\r\t\t\r\t46000\t");
  EXPECT_THAT(s_.calls, ElementsAre("cards 2", "dataset1 100", "cards done"));
}

TEST_F(TaxBuild, AnnualRowsByMonthAndTheLastMonth) {
  // Odd months name the accrual by its code 100, even months leave the code blank and give the key
  // K100. Both ways have to lead to the same income.
  for (int m = 1; m <= 12; ++m)
    Month(m, {{"1", "", "", "A", "", "", "126", "1400", ""},
              {"1", m % 2 ? "100" : "", "1000", "A", m % 2 ? "" : "K100"},
              {"1", "582", "10"},
              {"1", "930", "120"},
              {"1", "593", "7"},
              {"2", "120", "50"}});
  // An empty request takes everybody, a list takes the persons named, and a lone tab names nobody.
  // A null rate text means the person must have no entry; G1's rate 30 comes from the advance on
  // 593.
  struct Case {
    const char* keys;
    int last;
    const char *g1, *g2;
  };
  const Case cases[] = {
      {"", 12, "\t13\t30", "\t30"},
      {"\tG1\t", 9, "\t13\t30", nullptr},
      {"\t", 12, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    TAnnualStore a;
    a.Request(c.keys);
    a.LastMonth = c.last;
    TTaxRun run = Run();
    ASSERT_TRUE(AnnualBuild(run, a)) << c.keys;
    std::string rates;
    EXPECT_EQ(a.RatesText("G1", rates), c.g1 != nullptr) << c.keys;
    if (c.g1) {
      EXPECT_EQ(rates, c.g1);
    }
    EXPECT_EQ(a.RatesText("G2", rates), c.g2 != nullptr) << c.keys;
    if (c.g2) {
      EXPECT_EQ(rates, c.g2);
    }
    if (!c.g1) continue;
    std::string text;
    ASSERT_TRUE(a.PersonText("G1", "13", text));
    Ndfl215Data d;
    NDFL215Parse(text, d);
    EXPECT_EQ(d.months.size(), std::size_t(c.last));
    // The sums follow the last month: 1400 * 12 = 16800 or * 9 = 12600 for the deductions, 10 a
    // month for the advances and 120 a month for the tax, so 1440 or 1080.
    EXPECT_THAT(d.deductionSums, ElementsAre(c.last == 12 ? "16800" : "12600"));
    EXPECT_EQ(d.totals[1], c.last == 12 ? "120" : "90");
    EXPECT_EQ(d.totals[2], c.last == 12 ? "1440" : "1080");
  }
}

TEST_F(TaxBuild, AnnualReadsTheCodeDatasetWhenFetched) {
  Month(1, {{"1", "xx", "1000", "A", "K100"}, {"1", "120", "300", "A", "K999"}, {"1", S("Н35"_cp), "35", "A"}});
  TAnnualStore a;
  TTaxRun run = Run();
  // The data set gives K100 income 2010 where the table would say 2000, so the text below shows
  // which source was read. The line's own code "xx" does not matter, as the row is found by its
  // key.
  run.Ndfl2Codes = "\r\tK100\t100\t2010\t\t\t\t13";
  ASSERT_TRUE(AnnualBuild(run, a));
  std::string text;
  ASSERT_TRUE(a.PersonText("G1", "13", text));
  EXPECT_EQ(text, "\r\t1\t1\t2010\t1000\t\t");  // K999 is not in the data set: nothing
  ASSERT_TRUE(a.PersonText("G1", "35", text));
  EXPECT_EQ(text, "\r\t3\t\t\t35\t\t");  // a letter code among the tax codes
  // Once the data set is filled in, the service is not asked for a single code, not even for K999,
  // which the set lacks.
  EXPECT_THAT(s_.calls, ::testing::Not(::testing::Contains(::testing::StartsWith("dataset1"))));
}

}  // namespace
