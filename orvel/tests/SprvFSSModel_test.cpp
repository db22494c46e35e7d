// The certificate of insured earnings' rules over real files: a year's sum
// over the person's contribution cards, the excluded days of a year cut to
// it, the person's passport, address and work period, the year checks, and
// the document read back by a word processor.
#include "orvel/SprvFSSModel.h"

#include <gtest/gtest.h>

#include "library/base/QzMoney.h"
#include "library/tests/ask_answers.h"
#include "library/tests/print_readback.h"
#include "orvel/tests/insured_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

// gtest builds a new fixture for every test, so the files one test writes under root_ are not seen
// by the next.
class InsuredModel : public ::testing::Test {
 protected:
  std::string Root() const { return root_.path() + "/"; }
  // The writers in these tests take Root() while SprvFSSCardsFile takes Data(), so WinOrvel/Data/
  // here has to be the folder in which WriteCards puts its files. If the two part, a sum comes
  // back as not counted instead of as an amount.
  std::string Data() const { return Root() + "WinOrvel/Data/"; }
  qztest::TempDir root_;
};

// A card in short: the key, the payments as pairs of month and amount, and the exempt rows. The
// second field stays "01" because none of the sums below depends on it.
qztest::CardSpec Card(const std::string& person, std::vector<std::pair<int, std::string>> paid,
                      std::vector<tiral::TExemptRow> fss = {}) {
  return {person, "01", std::move(paid), std::move(fss)};
}

TEST_F(InsuredModel, TheSumIsPaymentsLessExemptAmountsOverEveryCardOfThePerson) {
  std::vector<std::pair<int, std::string>> year;
  for (int m = 1; m <= 12; ++m) year.emplace_back(m, "35000.00");
  // K1 is paid 12 x 35000.00 = 420000.00, less 1000.00 and 500.50 in two exempt rows of different
  // codes, which leaves 418499.50. K12 is there for its key: were keys compared by their
  // beginning, its 7.00 would be added to K1. K2 has two cards, 100 - 40.25 = 59.75 and 50.5 - 10
  // = 40.50, together 100.25.
  qztest::WriteCards(Root(), 2016,
                     {Card("K1", year, {qztest::FssRow("01", {{1, "1000.00"}}), qztest::FssRow("02", {{5, "500.50"}})}),
                      Card("K12", {{1, "7.00"}}), Card("K2", {{1, "100"}}, {qztest::FssRow("01", {{1, "40.25"}})}),
                      Card("K2", {{2, "50.5"}}, {qztest::FssRow("01", {{2, "10"}})})});
  const std::string cards = SprvFSSCardsFile(Data(), "2016");
  // A key without cards gives the words for "not counted" and not "0.00", so a caller can tell a
  // missing person from a zero sum.
  struct Case {
    const char* key;
    std::string sum;
  } cases[] = {
      {"K1", "418499.50"},
      {"K2", "100.25"},  // two cards summed
      {"K3", S("Не посчитал"_cp)},
      {"K", S("Не посчитал"_cp)},  // the key matched exactly
  };
  for (const Case& c : cases) EXPECT_EQ(SprvFSSSum(cards, c.key), c.sum) << c.key;
}

// Nothing is written here, so the cards file for 2015 does not exist. The result is the same text
// as for an unknown person; what differs is the question asked on the way, which asks has to be in
// place to catch before the sum is called.
TEST_F(InsuredModel, AYearWithoutAFileAsksAndIsNotCounted) {
  qztest::AskAnswers asks;
  EXPECT_EQ(SprvFSSSum(SprvFSSCardsFile(Data(), "2015"), "K1"), S("Не посчитал"_cp));
  EXPECT_FALSE(asks.asked.empty());  // the record file's own retry question, cancelled
}

TEST_F(InsuredModel, ExcludedDaysAreCountedInEveryYearTheyOverlap) {
  // Puts several rows into one person's card by joining their fields one after another, so the
  // order of the rows here is the order in which the periods are expected back.
  const auto person = [](const std::vector<qztest::Fields>& rows) {
    qztest::Fields card = {{S("К"_cp), "K1"}, {S("ФН"_cp), "1"}};
    for (const auto& r : rows) card = qztest::Join({card, r});
    return card;
  };
  const std::string sick = S("ВРНЕТРУД"_cp);
  // The three files get the same rows, so the different results below come from the year alone.
  // The first row crosses from 2011 into 2012, and the third starts in 2011, covers the whole of
  // 2012 and ends in 2013.
  for (int year : {2011, 2012, 2013})
    qztest::WritePersonnel(Root(), year,
                           {person({qztest::ExcludedRow("20111220", "20120110", sick),
                                    qztest::ExcludedRow("20120201", "20120205", ""),  // not marked
                                    qztest::ExcludedRow("20111115", "20130330", sick)}),
                            {{S("К"_cp), "K2"}}});
  using P = TSprvFSSPeriod;
  // Both ends of a period count: 20 to 31 December is 12 days, and 15 November to 31 December is
  // 16 + 31 = 47, in total 59. Overlapping rows are added and not merged, so 2012 gives 10 + 366 =
  // 376, more than the leap year has. In 2013 the row that ended in 2012 is left out of the list,
  // and 31 + 28 + 30 makes 89.
  struct Case {
    int year;
    std::vector<P> rows;
    std::string total;
  } cases[] = {
      {2011, {{"20.12.2011", "31.12.2011", "12"}, {"15.11.2011", "31.12.2011", "47"}}, "59"},
      {2012, {{"01.01.2012", "10.01.2012", "10"}, {"01.01.2012", "31.12.2012", "366"}}, "376"},
      {2013, {{"01.01.2013", "30.03.2013", "89"}}, "89"},
  };
  for (const Case& c : cases) {
    const std::string y = std::to_string(c.year);
    // The last argument is the date of issue as yyyymmdd. It has no effect on these rows, since
    // all of them have an end; the next test has one that needs it.
    const TSprvFSSDays days = SprvFSSDays(qztest::PersonnelOf(Root(), c.year), "K1", y, "20190315");
    EXPECT_EQ(days.Rows, c.rows) << y;
    EXPECT_EQ(days.Total, c.total) << y;
  }
  // a person without marked rows: nothing listed, no count
  const TSprvFSSDays none = SprvFSSDays(qztest::PersonnelOf(Root(), 2012), "K2", "2012", "20190315");
  // The total is an empty string here, not "0", so "no excluded days" stays distinct from a listed
  // period that counts for nothing.
  EXPECT_TRUE(none.Rows.empty());
  EXPECT_EQ(none.Total, "");
}

// An empty end date is replaced by the date of issue, 15.03.2012, and not by the end of the year:
// 1 to 15 March is 15 days. The row with the unreadable start stays in the list with its text as
// stored and "0" days, while its good end date is still formatted. The total is 366 + 0 + 15 =
// 381.
TEST_F(InsuredModel, AnOpenPeriodLastsToTheIssueAndABadDateAddsNoDays) {
  const std::string sick = S("ДЕКРЕТ"_cp);
  qztest::WritePersonnel(Root(), 2012,
                         {qztest::Join({{{S("К"_cp), "K1"}},
                                        qztest::ExcludedRow("20120101", "20121231", sick),
                                        qztest::ExcludedRow("2012AB01", "20120105", sick),
                                        qztest::ExcludedRow("20120301", "", sick)})});
  const TSprvFSSDays days = SprvFSSDays(qztest::PersonnelOf(Root(), 2012), "K1", "2012", "20120315");
  EXPECT_EQ(days.Rows, (std::vector<TSprvFSSPeriod>{{"01.01.2012", "31.12.2012", "366"},
                                                    {"2012AB01", "05.01.2012", "0"},
                                                    {"01.03.2012", "15.03.2012", "15"}}));
  EXPECT_EQ(days.Total, "381");
}

TEST_F(InsuredModel, ThePersonsPassportAddressAndWorkPeriod) {
  // The spaces around the insurance number are deliberate: it has to come back trimmed. The date
  // of issue of the passport is stored as yyyymmdd and is expected as 03.02.2001 after the issuing
  // office.
  const qztest::Fields full = {{S("К"_cp), "K1"},
                               {S("ФПФН"_cp), " 112-233-445 95 "},
                               {S("ФМс"_cp), "45 01"},
                               {S("ФМн"_cp), "123456"},
                               {S("ФМв"_cp), S("ОВД Района"_cp)},
                               {S("ФМд"_cp), "20010203"},
                               {S("РИ"_cp), "101000"},
                               {S("РСН"_cp), S("РОССИЯ"_cp)},
                               {S("РРН"_cp), S("Московская"_cp)},
                               {S("РРС"_cp), S("обл"_cp)},
                               {S("РЙН"_cp), S("Одинцовский"_cp)},
                               {S("РЙС"_cp), S("р-н"_cp)},
                               {S("РГН"_cp), S("Одинцово"_cp)},
                               {S("РГС"_cp), S("г"_cp)},
                               {S("РУН"_cp), S("Ленина"_cp)},
                               {S("РУС"_cp), S("ул"_cp)},
                               {S("РД"_cp), "5"},
                               {S("РО"_cp), "2"},
                               {S("РК"_cp), "17"}};
  // A date of "0" counts as no date, so the office stands alone. Of the address just the house
  // number is filled, which shows what the empty parts leave behind.
  const qztest::Fields bare = {{S("К"_cp), "K2"}, {S("ФМв"_cp), S("УФМС"_cp)}, {S("ФМд"_cp), "0"}, {S("РД"_cp), "9"}};
  // These two rows carry no mark, so they are periods of work and not excluded days. The second
  // has no end, meaning the person still works.
  qztest::WritePersonnel(
      Root(), 2019,
      {qztest::Join({full, qztest::ExcludedRow("20100301", "20151231", ""), qztest::ExcludedRow("20160101", "", "")}),
       bare});
  const std::string file = qztest::PersonnelOf(Root(), 2019);
  const TSprvFSSPerson k1 = SprvFSSPersonRead(file, "K1", "20190315");
  EXPECT_TRUE(k1.Found);
  EXPECT_EQ(k1.Snils, "112-233-445 95");
  EXPECT_EQ(k1.IssuedBy, S("ОВД Района 03.02.2001"_cp));
  EXPECT_EQ(k1.Address,
            S("101000 РОССИЯ Московская обл., Одинцовский р-н.,  г. Одинцово ул. Ленина д.5 корпус 2 кв. 17"_cp));
  // The start is that of the earlier row and the end is the date of issue, because the later row
  // is open. The date is passed here as dd.mm.yyyy, the form in which it is returned.
  EXPECT_EQ(SprvFSSWorkPeriod(k1, "15.03.2019"), (std::pair<std::string, std::string>{"01.03.2010", "15.03.2019"}));

  const TSprvFSSPerson k2 = SprvFSSPersonRead(file, "K2", "20190315");
  EXPECT_EQ(k2.IssuedBy, S("УФМС"_cp));  // no date
  // Region and district keep their dots and commas even when empty, while the town, street,
  // building and flat drop out together with their labels. The spaces in the expected text are
  // therefore part of the rule.
  EXPECT_EQ(k2.Address, S("   .,  .,  д.9"_cp));
  // without rows the period is the date of issue
  EXPECT_EQ(SprvFSSWorkPeriod(k2, "15.03.2019"), (std::pair<std::string, std::string>{"15.03.2019", "15.03.2019"}));

  // An unknown key still returns a usable record with empty fields. Its work period has an empty
  // start, unlike K2, whose card exists without rows and gets the date of issue at both ends.
  const TSprvFSSPerson none = SprvFSSPersonRead(file, "K9", "20190315");
  EXPECT_FALSE(none.Found);
  EXPECT_EQ(none.Snils, "");
  EXPECT_EQ(SprvFSSWorkPeriod(none, "15.03.2019"), (std::pair<std::string, std::string>{"", "15.03.2019"}));
}

// An empty message means the check has passed. 2009 is refused and 2010 accepted, and an empty
// year gets the same message as one too early.
TEST(InsuredChecks, TheYearComesBeforeThePerson) {
  struct Case {
    const char* year;
    const char* key;
    std::string message;
  } cases[] = {{"2009", "K1", S("Заполните год!"_cp)},
               {"", "K1", S("Заполните год!"_cp)},
               {"2010", "", S("Выберите человека!"_cp)},
               {"2010", "K1", ""}};
  for (const Case& c : cases) EXPECT_EQ(SprvFSSYearCheck(c.year, c.key), c.message) << c.year << "/" << c.key;
}

TEST(InsuredDocument, TheWordProcessorReadsTheCertificate) {
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  TSprvFSSPrint p;
  p.Issue = "15.03.2019";
  // The spaces must be gone in print: the search for the number below expects a single space after
  // the sign.
  p.Number = " 12 ";
  p.Org = S("ООО \"Ромашка\""_cp);
  // Braces open and close groups in RTF, so they reach the reader as text only if the document
  // escapes them.
  p.Address = S("г. Москва, ул. Тверская {1}"_cp);
  p.Fio = S("Иванов Иван Иванович"_cp);
  // The three years cover three cases: a counted sum without days, an uncounted sum with days, and
  // a zero sum without days.
  p.Years[0] = {"2017", "418499.50", "", {}};
  p.Years[1] = {"2018", S("Не посчитал"_cp), "12", {{"20.12.2018", "31.12.2018", "12"}}};
  p.Years[2] = {"2019", "0.00", "", {}};
  p.DirectorPost = S("Директор"_cp);
  p.DirectorName = S("Петров П.П."_cp);
  p.AccountantName = S("Сидорова С.С."_cp);
  qztest::TempDir dir;
  const std::string file = qztest::WrittenDocument(dir, "SFss182n.rtf",
                                                   [&](TQzFile& f) { f.WriteStr(SprvFSSDocument(p)); });
  std::string text;
  // The pages are joined before the search, so the checks do not depend on where the word
  // processor breaks them.
  for (const std::string& page : qztest::PageTexts(qztest::FlatOdf(dir, soffice, file))) text += page;
  // The expected texts are in code page 1251 and the text read back is UTF-8, so each is converted
  // before the search. A failure prints the whole text.
  const auto has = [&](std::string_view cp) {
    EXPECT_NE(text.find(plat::Cp1251ToUtf8(cp)), std::string::npos) << plat::Cp1251ToUtf8(cp) << "\n" << text;
  };
  for (const char* year : {"2017", "2018", "2019"}) has(year + std::string(" год "_cp));
  has("418499.50 " + AmountInWords(418499.50L));
  // A sum that is not a number is printed as it stands, followed by the words for zero.
  has(S("Не посчитал "_cp) + AmountInWords(0));
  has(S("2018 год"_cp));
  has(S("всего 12 , в том числе:"_cp));
  has("20.12.2018|");
  has(S("(календарных дней)"_cp));
  has(S("г. Москва, ул. Тверская {1}"_cp));
  has(S("Директор"_cp));
  has(S("Петров П.П."_cp));
  has(S("Сидорова С.С."_cp));
  has(S("№ 12"_cp));
  // only the year with days has its block in item 4
  EXPECT_EQ(text.find(plat::Cp1251ToUtf8("2017 год  "_cp)), std::string::npos);
}

}  // namespace
