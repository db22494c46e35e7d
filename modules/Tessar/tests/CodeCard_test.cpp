// The code card's model without a window: the rules of a save against a code
// book on disk, the record's fields into the card and back, and what the
// handlers lock, fill and clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/CardModel.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/codepage.h"

namespace {

using qztest::Code;
using qztest::Cp;
using qztest::Fields;
using qztest::P;
using tessar::TCardModel;

// An accrual, the income tax of the calculation at 13 and the budgets' one at 13d.
std::vector<Fields> CardBook() {
  // The first argument is the record's key and the second its code; a card that edits a record
  // sets the same key. Records 2 and 3 differ in kind, 1 against 2, as well as in the "d" of the
  // rate. Record 4 is of kind 0, so it counts as no income tax in spite of its name.
  return {Code("1", "101", Cp("Оклад"_cp), {P("НДФЛ"_cp, "13")}),
          Code("2", "701", Cp("НДФЛ"_cp), {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")}),
          Code("3", "790", Cp("НДФЛ бюджет"_cp), {P("НДФЛ"_cp, "13d"), P("Тип"_cp, "1"), P("Тип1"_cp, "2")}),
          Code("4", "82", Cp("НДФЛ 13"_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "0")})};
}

// gtest builds a new fixture for each test, so a book is written under that test's own root_. The
// build set here stays 16a throughout; the tests of the older cards vary the card by its flags and
// by the build handed to TMainUse.
class Card : public ::testing::Test {
 protected:
  void SetUp() override { QzBuildSet(QzBuildOf("Tessar16a")); }
  // Writes the records with the type fields and returns the path for TMainUse. Root and year are
  // fixed, so a second call in the same test, as in the table loop below, aims at the same file.
  std::string Book(const std::vector<Fields>& records) {
    std::string file = qztest::CodeBookFile(root_, 2017);
    qztest::WriteCodeBook(file, true, records);
    return file;
  }
  qztest::TempDir root_;
};

// The code goes in through CodeChange and not by assignment, since that handler lays the card out
// by the code; name and rate follow it so that it cannot clear them. Key stays unset, which makes
// the card a new record. The class comes from the code alone: "501" and "640" are built here too.
TCardModel Accrual(const std::string& code, std::string rate) {
  TCardModel m;
  m.CodeChange(code);
  m.Name = "X";
  m.Rate = std::move(rate);
  return m;
}

TCardModel Deduction(const std::string& code, int type, int kind, std::string rate, bool dividend = false) {
  TCardModel m;
  m.CodeChange(code);
  m.Name = "X";
  m.TypeChange(type);
  // TypeChange(1) picks kind 0 by itself, so the kind has to be set after it: Deduction("702", 1,
  // 1, "13") goes from 0 to 1. A kind of -1 leaves what the handler chose.
  if (kind >= 0) m.KindIndex = kind;
  m.Rate = std::move(rate);
  m.Dividend = dividend;
  return m;
}

// A record of fields as the card stores them.
Fields Stored(const TCardModel& m, const Fields& before = {}) {
  // The earlier fields go in first, so that Store works on a record that already holds them. The
  // tests compare the whole field list, so a field too many fails as a missing one does.
  TQzBase r;
  for (const auto& [k, v] : before) r.FieldSet(k, v);
  m.Store(r);
  return qztest::FieldsOf(r);
}

// Focus and message together tell three outcomes apart: no focus means the save was accepted, both
// mean a rule refused it, and a focus alone means the user went back from a question. The card is
// a function so that the loop builds a fresh model for its case.
struct CheckCase {
  const char* what;
  std::function<TCardModel()> card;
  std::vector<Fields> extra;  // records beyond the card book
  std::vector<bool> answers;  // "Оставить так" for each question asked
  std::string message;        // empty: accepted, or gone back from a question
  std::string focus;
  int asked = 0;
};

TEST_F(Card, ValuesCheckRunsTheRulesInOrder) {
  const std::string rate4 = Cp("\rСтавка налога не указана!\r\rНеобходимо указать ставку налога!\r"_cp);
  // The common head of the duplicate-rate message. It ends without a line break because
  // "(дивиденды)" continues the line of the rate; the plain case starts its tail with the break
  // instead.
  const std::string dup8 = Cp("\rУже существует Удержание \"НДФЛ для расчета\"\rс указанной ставкой НДФЛ=13%"_cp);
  // Income tax is matched by kind and full rate. A new 702 of kind 1 at 13 clashes with 701, yet
  // at 13d it passes, because 790 holds 13d under kind 2. It takes the extra record 702, kind 1 at
  // 13d, to get 703 refused.
  const std::vector<CheckCase> cases = {
      {"empty code",
       [] { return Accrual("  ", "13"); },
       {},
       {},
       Cp("\rПоле \"Код\" не заполнено!\r\rКод должен быть указан обязательно!\r"_cp),
       "EditTessar"},
      {"duplicate of another record",
       [] { return Accrual("101", "13"); },
       {},
       {},
       Cp("\rЗапись с кодом \"101\" уже существует!\r\rКод НЕ МОЖЕТ дублироваться!\r"_cp),
       "EditTessar"},
      {"own code kept",
       [] {
         auto m = Accrual("101", "13");
         // With the key of record 1 the card meets its own code 101 in the book, which is no
         // duplicate.
         m.Key = "1";
         return m;
       },
       {},
       {},
       "",
       ""},
      {"no name",
       [] {
         auto m = Accrual("102", "13");
         m.Name = " ";
         return m;
       },
       {},
       {},
       Cp("\rПоле \"Наименование\" не заполнено!\r\rНеобходимо указать наименование!\r"_cp),
       "EditName"},
      {"401 without a rate", [] { return Accrual("401", ""); }, {}, {}, rate4, "EditNDFL"},
      {"501",
       [] { return Accrual("501", ""); },
       {},
       {},
       Cp("\r\"Код\" не может начинаться с символа \"5\"!\r\rПервый символ реквизита \"Код\" может быть:\r"_cp
          "\"0\"..\"4\" - для НАЧИСЛЕНИЙ;\r\"6\"..\"9\" - для УДЕРЖАНИЙ!\r"_cp),
       "EditTessar"},
      {"deduction without type",
       [] { return Deduction("640", 0, -1, ""); },
       {},
       {},
       Cp("\rПоле \"Тип\" НЕ определено.\r\rНеобходимо выбрать тип из списка!\r"_cp),
       "ComboBoxType"},
      {"income tax without a rate", [] { return Deduction("702", 1, 2, ""); }, {}, {}, rate4, "EditNDFL"},
      {"second income tax at 13",
       [] { return Deduction("702", 1, 1, "13"); },
       {},
       {},
       dup8 + Cp("\r(701) \"НДФЛ\"!\r"_cp),
       "EditNDFL"},
      {"the same one edited",
       [] {
         auto m = Deduction("701", 1, 1, "13");
         // Key "2" is the record of 701 itself, the one holder of kind 1 at 13 in this book, so
         // neither its code nor its rate counts as taken.
         m.Key = "2";
         return m;
       },
       {},
       {},
       "",
       ""},
      {"13 with dividends", [] { return Deduction("702", 1, 1, "13", true); }, {}, {}, "", ""},
      {"second 13 with dividends",
       [] { return Deduction("703", 1, 1, "13", true); },
       {Code("5", "702", Cp("НДФЛ див"_cp), {P("НДФЛ"_cp, "13d"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")})},
       {},
       dup8 + Cp("(дивиденды)\r(702) \"НДФЛ див\"!\r"_cp),
       "EditNDFL"},
      {"dividends only at 13", [] { return Deduction("702", 1, 1, "9", true); }, {}, {}, "", ""},
      {"discount without a sum",
       [] {
         auto m = Accrual("102", "13");
         // The discount code alone brings in the rule of the sum: 102 is free and the rate is
         // given, so nothing refuses the card earlier.
         m.DiscountChange("103");
         return m;
       },
       {},
       {},
       Cp("\rПоле \"Код скидки\" определено,\rа \"Сумма скидки\" не указана.\r\rНеобходимо указать сумму!\r"_cp),
       "EditSum"},
      {"82 gone back",
       [] {
         auto m = Deduction("82", 1, 0, "");
         // 82 is in the book as record 4, so the key keeps the duplicate rule quiet; kind 0 needs
         // no rate. That lets the check get as far as the question about the reserved prefix.
         m.Key = "4";
         return m;
       },
       {},
       {false},
       "",
       "EditTessar",
       1},
      {"82 left so",
       [] {
         auto m = Deduction("82", 1, 0, "");
         m.Key = "4";
         return m;
       },
       {},
       {true},
       "",
       "",
       1},
      {"95 gone back", [] { return Deduction("95", 2, -1, ""); }, {}, {false}, "", "EditTessar", 1},
      {"830 asked too", [] { return Deduction("830", 2, -1, ""); }, {}, {true}, "", "", 1},
      {"a payment needs no rate", [] { return Deduction("640", 2, -1, ""); }, {}, {}, "", ""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy of the card book for each case, so that extra records do not reach the next
    // one.
    std::vector<Fields> records = CardBook();
    records.insert(records.end(), c.extra.begin(), c.extra.end());
    tessar::TMainUse use(tessar::TessarBuild16(), Book(records), 0);
    TCardModel m = c.card();
    std::size_t asked = 0;
    std::string question;
    const auto refusal = m.ValuesCheck(use, [&](const tessar::TMessage& q) {
      question = q.Text;
      // Questions beyond the listed answers are still counted and answered with "go back". With
      // {true}, the first question takes answer 0 and makes asked 1; a second would get false and
      // make it 2, which the count check below reports.
      return asked < c.answers.size() ? bool(c.answers[asked++]) : (++asked, false);
    });
    EXPECT_EQ(int(asked), c.asked);
    if (c.focus.empty()) {
      EXPECT_FALSE(refusal.has_value());
      continue;
    }
    // A failed ASSERT leaves the whole test, not just this case; it has to, since the lines below
    // dereference the refusal.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Focus, c.focus);
    // Going back from a question still names the control to focus, but carries no message, as the
    // user has already read the question.
    if (c.message.empty()) {
      EXPECT_FALSE(refusal->Message.has_value());
    } else {
      ASSERT_TRUE(refusal->Message.has_value());
      EXPECT_EQ(refusal->Message->Title, Cp("Внимание!"_cp));
      EXPECT_EQ(refusal->Message->Text, c.message);
    }
  }
}

TEST_F(Card, ReservationQuestionText) {
  tessar::TMainUse use(tessar::TessarBuild16(), Book(CardBook()), 0);
  // 93 is not in the book and type 2 needs no rate, so no rule refuses the card before the
  // question.
  TCardModel m = Deduction("93", 2, -1, "");
  std::vector<std::string> asked;
  auto leave = [&](const tessar::TMessage& q) {
    asked.push_back(q.Text);
    return true;
  };
  EXPECT_FALSE(m.ValuesCheck(use, leave).has_value());
  EXPECT_FALSE(m.ValuesCheck(use, leave).has_value());  // asked at every save
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], Cp("\r\"Код\", начинающийся с \"93\"\rзарезервирован для НДФЛ 30%!\r\r"_cp
                         "Обратитесь за консультацией\rк обслуживающему персоналу!\r"_cp
                         "Если все правильно, нажмите \"Оставить так\".\r"_cp));
}

TEST_F(Card, ValuesCheckTrimsAndNormalises) {
  tessar::TMainUse use(tessar::TessarBuild16(), Book(CardBook()), 0);
  TCardModel m = Accrual("  105 ", "013");
  m.Name = " Премия "_cp;
  EXPECT_FALSE(m.ValuesCheck(use, [](const tessar::TMessage&) { return true; }).has_value());
  EXPECT_EQ(m.Code, "105");
  EXPECT_EQ(m.Rate, "13");
  // The leading space hides the class: CodeChange sees a space as the first character, so the card
  // is no deduction until ValuesCheck trims the code to "640".
  TCardModel d = Deduction(" 640", 2, -1, "");
  EXPECT_FALSE(d.Deduction());
  EXPECT_FALSE(d.ValuesCheck(use, [](const tessar::TMessage&) { return true; }).has_value());
  EXPECT_TRUE(d.Deduction());  // laid out again by its trimmed code
  EXPECT_EQ(Stored(d), (Fields{P("КОД"_cp, "640"), P("НАЗ"_cp, "X"), P("Тип"_cp, "2"), P("ДБКР"_cp, "-1")}));
  // Leading zeros go and decimals stay as typed: "013.5" becomes "13.5", while "13.50" keeps its
  // last zero. An empty rate stays empty.
  const std::pair<std::string, std::string> rates[] = {
      {"", ""}, {"013", "13"}, {"9", "9"}, {"13.50", "13.50"}, {"013.5", "13.5"}};
  for (const auto& [in, out] : rates) EXPECT_EQ(tessar::RateNormal(in), out) << in;
}

TEST_F(Card, StoreWritesTheFieldsOfEachClass) {
  struct StoreCase {
    const char* what;
    std::function<TCardModel()> card;
    Fields stored;
  };
  // Store runs here without ValuesCheck, so it has to drop by itself what the class does not have:
  // the 13 given to 640 of kind 0 and to payment 700 is not written, and the payment gets no kind.
  // Rate and dividend flag go into one field, 13 with the flag as "13d".
  const std::vector<StoreCase> cases = {
      {"not income tax",
       [] { return Deduction("640", 1, 0, "13"); },
       {P("КОД"_cp, "640"), P("НАЗ"_cp, "X"), P("Тип"_cp, "1"), P("Тип1"_cp, "0"), P("ДБКР"_cp, "-1")}},
      {"a payment",
       [] { return Deduction("700", 2, -1, "13"); },
       {P("КОД"_cp, "700"), P("НАЗ"_cp, "X"), P("Тип"_cp, "2"), P("ДБКР"_cp, "-1")}},
      {"income tax at 13d",
       [] { return Deduction("702", 1, 1, "13", true); },
       {P("КОД"_cp, "702"), P("НАЗ"_cp, "X"), P("НДФЛ"_cp, "13d"), P("Тип"_cp, "1"), P("Тип1"_cp, "1"),
        P("ДБКР"_cp, "-1")}},
      {"dividends only at 13",
       [] { return Accrual("102", "9"); },
       {P("КОД"_cp, "102"), P("НАЗ"_cp, "X"), P("НДФЛ"_cp, "9"), P("ДБКР"_cp, "-1")}},
      {"an accrual with a discount",
       [] {
         auto m = Accrual("103", "13");
         m.Hide = true;
         // The discount code comes before the sum and the union box, because a card without a
         // discount keeps those locked.
         m.DiscountChange("503");
         m.Sum = "4000";
         m.JoinDiscountsClick(true);
         m.Payroll = "70";
         m.SideIndex = 1;
         return m;
       },
       {P("КОД"_cp, "103"), P("ЪЫ"_cp, "1"), P("НАЗ"_cp, "X"), P("НУС"_cp, "503"), P("НУУ"_cp, "4000"),
        P("НУСЪ"_cp, "1"), P("НДФЛ"_cp, "13"), P("БуЗП"_cp, "70"), P("ДБКР"_cp, "1")}},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Stored(c.card()), c.stored);
  }
}

TEST_F(Card, LoadThenStoreKeepsACodeAndAddsTheDefaultAccount) {
  TQzBase r;
  for (const auto& [k, v] :
       Code("2", "102", "D",
            {P("НУД"_cp, " 1010 "), P("НУС"_cp, "503"), P("НУУ"_cp, "100"), P("НДФЛ"_cp, "13d"), P("ДБКР"_cp, "0")}))
    r.FieldSet(k, v);
  TCardModel m;
  // The second argument is the default payroll account, used because this record has none. Load
  // splits "13d" into rate 13 and the dividend flag, and Store below joins them again.
  m.Load(r, "70");
  m.Activate();
  EXPECT_EQ(m.Key, "2");
  EXPECT_EQ(m.Rate, "13");
  EXPECT_TRUE(m.Dividend && m.DividendEnabled());
  EXPECT_TRUE(m.JoinIncomes && !m.JoinDiscounts && m.SumEnabled);
  EXPECT_EQ(m.AccountingSide(), 1);
  m.Store(r);
  EXPECT_EQ(r.FieldGet("НДФЛ"_cp, ""), "13d");
  EXPECT_EQ(r.FieldGet("НУД"_cp, ""), "1010");
  EXPECT_EQ(r.FieldGet("БуЗП"_cp, ""), "70");  // the clone's default written into a code that had none
  // Dividends belong to 13 alone: at 9 the box is disabled and Store writes a plain "9" over the
  // "13d" in the same record.
  m.Rate = "9";
  EXPECT_FALSE(m.DividendEnabled());
  m.Store(r);
  EXPECT_EQ(r.FieldGet("НДФЛ"_cp, ""), "9");

  // a deduction of the budgets keeps its kind; the discount box locks without a discount
  TQzBase d;
  for (const auto& [k, v] : Code("8", "782", "B", {P("НДФЛ"_cp, "13d"), P("Тип"_cp, "1"), P("Тип1"_cp, "2")}))
    d.FieldSet(k, v);
  // A new model, so that the discount and the account of the card above cannot show through in the
  // next checks.
  m = TCardModel();
  m.Load(d, "");
  m.Activate();
  EXPECT_EQ(m.TypeIndex, 1);
  EXPECT_EQ(m.KindIndex, 2);
  EXPECT_TRUE(m.RateShown());
  EXPECT_FALSE(m.SumEnabled || m.JoinsEnabled || m.JoinIncomes);
}

TEST_F(Card, LayoutFollowsTheCodeAndTheTaxKind) {
  TCardModel m;
  m.CodeChange("101");
  // Tax and fund codes are filled while the card is still an accrual, so that the change to "7"
  // has something to clear. One character is enough to decide the class.
  m.Income = "2000";
  m.Funds = {"01", "01", "01", "01", "01"};
  EXPECT_FALSE(m.Deduction());
  EXPECT_EQ(m.TaxKind(), 1);
  m.CodeChange("7");
  EXPECT_TRUE(m.Deduction());
  EXPECT_TRUE(m.Income.empty() && m.Funds[tessar::kFundPF].empty());  // a deduction has no tax or fund codes
  EXPECT_FALSE(m.RateShown());
  m.TypeChange(1);
  EXPECT_EQ(m.KindIndex, 0);  // "--- Не является НДФЛ ---" chosen for a new type 1
  EXPECT_FALSE(m.RateShown());
  m.KindIndex = 1;
  EXPECT_TRUE(m.RateShown());
  m.TypeChange(2);
  EXPECT_FALSE(m.KindEnabled() || m.RateShown());
}

TEST_F(Card, FundZeroFillsAndLocksTheOtherFunds) {
  TCardModel m;
  m.CodeChange("101");
  // The pick of "01" traced by place: the empty first and third take it, "02" stays, the fourth
  // changes from "0.0" to "01", and the fifth just loses its "0.0" and is left empty.
  m.Funds = {"", "02", "", "0.0", "0.0"};
  m.FundPicked(tessar::kFundPF, std::string("01"));
  // a social-insurance code stays; empty and "0.0" funds take the pension code
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{"01", "02", "01", "01", ""}));
  // Unlike an ordinary code, "0.0" overwrites the other four funds, "02" included, and sets the
  // lock.
  m.FundPicked(tessar::kFundPF, std::string("0.0"));
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{"0.0", "0.0", "0.0", "0.0", "0.0"}));
  EXPECT_TRUE(m.FundsZeroed);
  m.FundPicked(tessar::kFundTR, std::nullopt);  // nothing chosen changes nothing
  EXPECT_EQ(m.Funds[tessar::kFundTR], "0.0");
  // Clearing the pension code while the lock is on empties the five funds together and lifts the
  // lock.
  m.FundClear(tessar::kFundPF);
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{}));
  EXPECT_FALSE(m.FundsZeroed);
  // The lock is not tied to the pension picker: "0.0" chosen in another fund sets it too.
  m.FundPicked(tessar::kFundFO, std::string("0.0"));
  EXPECT_TRUE(m.FundsZeroed);

  TQzBase r;
  for (const auto& [k, v] : Code("3", "150", "M", {P("НУПФ"_cp, "0.0"), P("НУФС"_cp, "05")})) r.FieldSet(k, v);
  m = TCardModel();
  m.Load(r, "");
  EXPECT_TRUE(m.FundsZeroed);  // a loaded code shows its own values where "0.0" locked the pickers
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{"0.0", "05", "", "", ""}));
}

}  // namespace

namespace {

// The older cards' pension pick fills only the empty social-insurance and
// medical codes, knows no "0.0" and its clearing clears the pension code only.
TEST_F(Card, OlderPensionPickFillsOnlyTheEmptyFunds) {
  TCardModel m;
  m.ZeroFund = false;
  m.CodeChange("101");
  // Traced by place: only the empty third fund takes "01". "02" stays, the fourth keeps its "0.0",
  // which counts as a code here, and the empty fifth is not filled.
  m.Funds = {"", "02", "", "0.0", ""};
  m.FundPicked(tessar::kFundPF, std::string("01"));
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{"01", "02", "01", "0.0", ""}));
  m.FundPicked(tessar::kFundPF, std::string("0.0"));
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{"0.0", "02", "01", "0.0", ""}));
  EXPECT_FALSE(m.FundsZeroed);
  m.FundPicked(tessar::kFundTR, std::nullopt);  // nothing chosen changes nothing
  EXPECT_EQ(m.Funds[tessar::kFundTR], "");
  m.FundClear(tessar::kFundPF);
  EXPECT_EQ(m.Funds, (std::array<std::string, 5>{"", "02", "01", "0.0", ""}));
  TQzBase r;
  for (const auto& [k, v] : Code("3", "150", "M", {P("НУПФ"_cp, "0.0")})) r.FieldSet(k, v);
  // Loaded into the same model and not a new one, because a new TCardModel would have ZeroFund on
  // again and would lock at the "0.0".
  m.Load(r, "");
  EXPECT_FALSE(m.FundsZeroed);
}

// The 2008 card: a deduction locks and clears the tax-code row, the typed
// key decides before the text does, and a discount code leaves the sum and
// the union boxes as the code set them.
TEST_F(Card, The2008CardLocksTheTaxCodeRowOnADeduction) {
  TCardModel m;
  m.Types = false;
  m.LockOnDeduction = true;
  m.RateOpen = false;  // the rate opens with the first accrual
  m.Activate();
  m.DiscountChange("103");
  EXPECT_FALSE(m.SumEnabled || m.JoinsEnabled || m.JoinIncomes);
  // The code is still empty, so the typed key decides: '6' locks the row as a deduction before any
  // text has changed.
  m.CodeKey('6');
  EXPECT_TRUE(m.Locked);
  EXPECT_FALSE(m.RateOpen || m.SumEnabled || m.JoinsEnabled);
  // An accrual key opens the sum and the union boxes as well as the rate; a change of the text, at
  // the end of this test, does not open the sum.
  m.CodeKey('1');
  EXPECT_FALSE(m.Locked);
  EXPECT_TRUE(m.RateOpen && m.SumEnabled && m.JoinsEnabled);
  m.CodeChange("1");
  m.Income = "2000";
  m.Esn = "07";
  m.Sum = "400";
  m.Rate = "13";
  m.JoinIncomesClick(true);
  m.CodeKey('0');  // the first character decides once there is one
  EXPECT_FALSE(m.Locked);
  m.CodeChange("6");
  EXPECT_TRUE(m.Locked);
  EXPECT_FALSE(m.SumEnabled || m.JoinsEnabled || m.JoinIncomes || m.JoinDiscounts || m.RateOpen);
  // The five strings are joined, so the comparison holds only if each of them was cleared.
  EXPECT_EQ(m.Income + m.Discount + m.Esn + m.Sum + m.Rate, "");
  m.CodeChange("");
  EXPECT_FALSE(m.Locked);
  EXPECT_TRUE(m.RateOpen);
  EXPECT_FALSE(m.SumEnabled);  // the change opens the edits and pickers only
}

// The 2012 card: no types and their rules, the rate only trimmed, and only
// its own fields written.
TEST_F(Card, The2012CardKeepsToItsFieldsAndRules) {
  tessar::TMainUse use(tessar::TessarBuild12(), Book(CardBook()), 0);
  // The flags are set after Accrual has already run CodeChange under the default ones. Stored
  // names the fields that Store may write, taken from the build's own list.
  auto card12 = [](const std::string& code, std::string rate) {
    TCardModel m = Accrual(code, std::move(rate));
    m.Types = m.Normalise = false;
    m.Stored = tessar::TessarBuild12().CardFields;
    return m;
  };
  auto leave = [](const tessar::TMessage&) { return true; };
  TCardModel d = card12("640", "13");
  // The same code again, so that the card is laid out once more with the 2012 flags in place.
  d.CodeChange("640");
  EXPECT_FALSE(d.ValuesCheck(use, leave).has_value());  // a deduction needs no type
  EXPECT_FALSE(d.RateShown());
  EXPECT_EQ(Stored(d), (Fields{P("КОД"_cp, "640"), P("НАЗ"_cp, "X"), P("ДБКР"_cp, "-1")}));
  // Without normalising, the blanks go but the leading zero stays: " 013 " is kept and stored as
  // "013".
  TCardModel a = card12("105", " 013 ");
  a.Hide = true;
  EXPECT_FALSE(a.ValuesCheck(use, leave).has_value());
  EXPECT_EQ(a.Rate, "013");
  EXPECT_EQ(Stored(a),
            (Fields{P("КОД"_cp, "105"), P("ЪЫ"_cp, "1"), P("НАЗ"_cp, "X"), P("НДФЛ"_cp, "013"), P("ДБКР"_cp, "-1")}));
  // FiveAccrues is not set on this card, so a code beginning with 5 is refused even with a rate.
  TCardModel r = card12("501", "13");
  const auto refusal = r.ValuesCheck(use, leave);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->Focus, "EditTessar");
}

// The 2010 card: "5xx" is an accrual that needs a rate; no prefix is reserved.
TEST_F(Card, The2010CardTakesFiveAsAnAccrual) {
  tessar::TMainUse use(tessar::TessarBuild10(), Book(CardBook()), 0);
  int asked = 0;
  // Counts the question and answers "go back", so an unexpected one would show twice: as a refusal
  // and in the count.
  auto leave = [&](const tessar::TMessage&) { return ++asked, false; };
  auto card10 = [](const std::string& code, std::string rate) {
    TCardModel m = Accrual(code, std::move(rate));
    m.Types = m.Normalise = false;
    m.FiveAccrues = true;
    m.Stored = tessar::TessarBuild10().CardFields;
    return m;
  };
  TCardModel noRate = card10("501", "");
  const auto refusal = noRate.ValuesCheck(use, leave);
  ASSERT_TRUE(refusal.has_value() && refusal->Message.has_value());
  EXPECT_EQ(refusal->Focus, "EditNDFL");
  TCardModel five = card10("501", "13");
  EXPECT_FALSE(five.ValuesCheck(use, leave).has_value());
  // The 2016 rules ask about 830; here it is accepted with asked still at 0.
  TCardModel reserved = card10("830", "");
  EXPECT_FALSE(reserved.ValuesCheck(use, leave).has_value());
  EXPECT_EQ(asked, 0);
  reserved.Hide = true;
  // Both values are set on the model to show that Store leaves them out when the build's field
  // list lacks them.
  reserved.Payroll = "70";
  EXPECT_EQ(Stored(reserved), (Fields{P("КОД"_cp, "830"), P("НАЗ"_cp, "X")}));  // no hiding, no accounts
}

}  // namespace
