// The row dialogs' models alone: the values in row-group order, the checks
// with their messages and focus, the previous-employer kinds, and a pick
// whose module is missing.
#include <gtest/gtest.h>

#include "library/modules/QzModule.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/RowModels.h"
#include "modules/Karsen/tests/card_editor.h"

namespace {

using namespace karsen;
using Values = std::vector<std::string>;

// Common ground for the model tests: a headless UI and two TRowSisters that differ in Fields
// alone, so the same row class can be tried with the newer and the older set of values.
class RowModels : public ::testing::Test {
 protected:
  RowModels() {
    // Turns a failure text handed over by the headless UI into a gtest failure without ending the
    // test body.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  plat::ui::HeadlessScope ui_;
  TRowSisters newer_{}, older_{.Fields = TCardFields::Older};
};

// Both texts are compared whole, spaces and carriage returns included. kNotFilled also decides
// which button a refused case presses.
const std::string kNotFilled = S("Не все поля заполнены !"_cp);
const std::string kBadDate = S("\rНеверно указана дата!\r\rИсправьте или удалите значение.\r"_cp);

TEST_F(RowModels, AccrualAndDeductionChecks) {
  // An empty said means that no message may appear; otherwise exactly one must, with this text.
  // The focus is compared in both outcomes.
  struct Case {
    const char* name;
    TPermanentRow::TKind kind;
    Values values;
    bool ok;
    std::string said;
    TRowFocus focus;
  };
  // Accrual rows carry eleven values, deduction rows ten and account rows four. A date is judged
  // by itself: blanks around 01.01.2016 are accepted, 31.02.2016 is refused, and an end earlier
  // than its start passes. A lone blank counts as an unfilled field.
  const Case cases[] = {
      {"accrual without dates",
       TPermanentRow::Accrual,
       {"100", "Salary", "t", "1", "d", "2", "", "0", "", "", ""},
       true,
       "",
       TRowFocus::None},
      {"month 13 refused at the start, the end not examined",
       TPermanentRow::Accrual,
       {"100", "n", "t", "1", "d", "2", "", "0", "01.13.2016", "99.99.9999", ""},
       false,
       kBadDate,
       TRowFocus::Start},
      {"a bad end",
       TPermanentRow::Deduction,
       {"200", "n", "t", "1", "d", "2", "", "0", " 01.01.2016 ", "31.02.2016"},
       false,
       kBadDate,
       TRowFocus::End},
      {"end before start",
       TPermanentRow::Deduction,
       {"200", "n", "t", "1", "d", "2", "", "1", "01.02.2016", "01.01.2016"},
       true,
       "",
       TRowFocus::None},
      {"no department",
       TPermanentRow::Accrual,
       {"100", "n", "t", "1", " ", "", "", "0", "", "", ""},
       false,
       kNotFilled,
       TRowFocus::None},
      {"accounts complete", TPermanentRow::Accounts, {"100", "n", "20", "70"}, true, "", TRowFocus::None},
      {"an empty account", TPermanentRow::Accounts, {"100", "n", "20", " "}, false, kNotFilled, TRowFocus::None},
  };
  qztest::MsgScript messages(ui_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script serves all cases, so the list is emptied to let the count below cover one case.
    messages.shown.clear();
    // The answer has to be queued before Check, which brings the message up. Unfilled fields are
    // answered with OK, a bad date with the other button.
    if (!c.said.empty())
      messages.Then(S(c.kind == TPermanentRow::Accounts || c.said == kNotFilled ? "OK" : "Вернуться"_cp));
    TPermanentRow row(c.kind, newer_);
    row.ValuesSet(c.values);
    TRowFocus focus;
    EXPECT_EQ(row.Check(focus), c.ok);
    EXPECT_EQ(focus, c.focus);
    ASSERT_EQ(messages.shown.size(), c.said.empty() ? 0u : 1u);
    if (!c.said.empty()) {
      EXPECT_EQ(messages.shown[0].text, c.said);
    }
    if (c.ok) {
      EXPECT_EQ(row.ValuesGet().size(), c.values.size());
    }
  }
}

// A chosen index wins over the text: 0 gives "0" even beside the text for yes. With -1 the text
// decides, and a text that is not recognised leaves "-1".
TEST_F(RowModels, TheFlagOfTheBox) {
  EXPECT_EQ(FlagOfBox(0, S("Да"_cp)), "0");
  EXPECT_EQ(FlagOfBox(1, S("Нет"_cp)), "1");
  EXPECT_EQ(FlagOfBox(-1, "maybe"), "-1");
  EXPECT_EQ(FlagOfBox(-1, S("Нет"_cp)), "1");
}

// The values are name, code, sum and flag. Zero and an empty sum are refused while a negative one
// passes. Passing rewrites the sum with two decimals, -100 to -100.00; a refused row keeps what
// was entered.
TEST_F(RowModels, TaxDeductionCheck) {
  struct Case {
    Values values;
    bool ok;
    std::string sum;
  };
  const Case cases[] = {
      {{"Ded", "", "1400", ""}, false, "1400"},  // no code chosen
      {{"Ded", "126", "", ""}, false, ""},           {{"Ded", "126", "0", ""}, false, "0"},
      {{"Ded", "126", "-100", ""}, true, "-100.00"}, {{" ", "126", "1400", "1"}, false, "1400"},
  };
  qztest::MsgScript messages(ui_);
  for (const Case& c : cases) {
    if (!c.ok) messages.Then("OK");
    TTaxDeductionRow row(newer_);
    row.ValuesSet(c.values);
    EXPECT_EQ(row.Check(), c.ok);
    EXPECT_EQ(row.Sum, c.sum);
    EXPECT_EQ(row.ValuesGet().size(), 4u);
  }
  // The older layout has no flag, so three values go in and three come out. Check is not called
  // here, which is why "5" stays without decimals.
  TTaxDeductionRow older(older_);
  older.ValuesSet({"n", "126", "5"});
  EXPECT_EQ(older.ValuesGet(), (Values{"n", "126", "5"}));
}

TEST_F(RowModels, ParameterChecksAndHiddenBankValues) {
  qztest::MsgScript messages(ui_);
  {
    // One Check raises all three messages in turn: the account has 19 characters instead of 20,
    // the BIK 8 instead of 9, and the bank name is empty. Each needs its own queued answer, and
    // the focus ends on the last failure.
    messages.Then(S("Вернуться"_cp)).Then(S("Вернуться"_cp)).Then(S("Вернуться"_cp));
    TParameterRow row(newer_);
    row.ValuesSet({"5", "Card", "K1", "1234567890123456789", "1", "", "12345678"});
    TRowFocus focus;
    EXPECT_FALSE(row.Check(focus));
    EXPECT_EQ(focus, TRowFocus::BankName);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, S("\rСчет должен содержать\r\rне менее и не более 20 знаков!\r"_cp));
    EXPECT_EQ(messages.shown[1].text, S("\rБИК должен содержать\r\rне менее и не более 9 знаков!\r"_cp));
    EXPECT_EQ(messages.shown[2].text, S("\rНаименование банка\r\rдолжно быть не пустое!\r"_cp));
  }
  // With "0" in the fifth place the row is not a bank account, so -12.5 meets no length check. The
  // bank name and BIK must still come back unchanged, or saving the row would lose them.
  TParameterRow other(newer_);
  const Values v = {"6", "Coef", "K2", "-12.5", "0", "Bank", "044525225"};
  other.ValuesSet(v);
  TRowFocus focus;
  EXPECT_TRUE(other.Check(focus));
  EXPECT_FALSE(other.IsBank());
  EXPECT_EQ(other.ValuesGet(), v);
  {
    messages.Then("OK");
    TParameterRow empty(older_);
    empty.ValuesSet({"6", "n", "K", " "});
    EXPECT_FALSE(empty.Check(focus));
    EXPECT_EQ(empty.ValuesGet().size(), 4u);
  }
}

// The kind follows from which values are filled. An income code wins over a deduction code, and a
// deduction code wins over a bare percent, which alone means Tax. ValuesGet then blanks the fields
// of the other kinds, so 126 and 1400 vanish from the income row.
TEST_F(RowModels, PreviousEmployerKinds) {
  TIncomeRow row(newer_);
  row.ValuesSet({" 2000 ", "100", "501", "10", "13", "", "126", "1400"});
  EXPECT_EQ(row.Kind, TIncomeRow::Income);
  EXPECT_EQ(row.ValuesGet(), (Values{"2000", "100", "501", "10", "13", "", "", ""}));
  row.ValuesSet({"", "", "", "", "13", "", "", ""});
  EXPECT_EQ(row.Kind, TIncomeRow::Tax);
  // Percent is held per kind, and the entry of the current kind is the one written out.
  row.Percent[TIncomeRow::Tax] = "30";
  row.TaxSum = "-123";
  EXPECT_EQ(row.ValuesGet(), (Values{"", "", "", "", "30", "-123", "", ""}));
  // The same row object is loaded again: the tax sum -123 set above must not show up in the sixth
  // value.
  row.ValuesSet({"", "", "", "", "13", "", "126", "500"});
  EXPECT_EQ(row.Kind, TIncomeRow::Deduction);
  EXPECT_EQ(row.ValuesGet(), (Values{"", "", "", "", "13", "", "126", "500"}));
  row.ValuesSet(Values(8));
  EXPECT_EQ(row.Kind, TIncomeRow::None);
  EXPECT_EQ(row.ValuesGet(), Values(8));
  EXPECT_EQ(TIncomeRow::Guidance(TIncomeRow::None), (Values{S("Укажите тип информации!"_cp)}));
  EXPECT_EQ(TIncomeRow::Guidance(TIncomeRow::Tax).size(), 4u);
  // a discount pick without the module still opens the discount sum of a row that has a code
  row.ValuesSet({"2000", "100", "501", "", "", "", "", ""});
  // Loading a row that already has discount code 501 does not open the sum by itself; the
  // attempted pick does, although it returns false.
  EXPECT_FALSE(row.DiscountEditable);
  EXPECT_FALSE(row.DiscountPick());
  EXPECT_TRUE(row.DiscountEditable);
}

// The year comes from the clone that TRowSisters points to, and the result is in YYYYMMDD form:
// 2017 gives 20170101.
TEST_F(RowModels, TheTaxPeriodIsTheFirstOfTheYear) {
  TQzHeadVarItem clone;
  clone.Year = 2017;
  TRowSisters s{.Clone = &clone};
  EXPECT_EQ(TaxPeriod(s), "20170101");
}

}  // namespace
