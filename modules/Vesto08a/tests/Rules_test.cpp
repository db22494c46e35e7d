// The money rules, the header's and the line's models and the settings view,
// in-process over fixture files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/record_clock.h"
#include "modules/Vesto08a/Amounts.h"
#include "modules/Vesto08a/Header.h"
#include "modules/Vesto08a/IniD.h"
#include "modules/Vesto08a/Line.h"
#include "modules/Vesto08a/Records.h"
#include "modules/Vesto08a/tests/vesto_files.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace vesto;
using qztest::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A lone number keeps its text, so "007" stays "007", but a range is counted out as numbers and
// loses its leading zeros: "008-010" gives 8, 9, 10. Characters that are neither digits, commas
// nor dashes drop out before reading, which joins "a1 2" into "12". A reversed range gives
// nothing, an open one gives its first number, and "2" and "02" both stay because they differ as
// text.
TEST(VestoNumberList, ReadsRangesNumbersAndSkipsTheRest) {
  struct Case {
    std::string text;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"1-3,7", {"1", "2", "3", "7"}},
      {"10-12", {"10", "11", "12"}},
      {"007", {"007"}},
      {"1-3,", {"1", "2", "3"}},  // the empty item names nobody
      {"", {}},
      {",,", {}},
      {"5-3", {}},
      {"5-", {"5"}},
      {"a1 2", {"12"}},
      {"1 - 3", {"1", "2", "3"}},
      {"008-010", {"8", "9", "10"}},
      {"2,02", {"2", "02"}},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberList(c.text), c.numbers) << c.text;
}

// A leading 1 or 4 adds the sum, 6 or 9 subtracts it and 5 makes it zero, whatever the debit. With
// other codes the debit decides: equal to the salary account "70" it subtracts, otherwise it adds.
// AsPayment changes this for an empty code alone, which then subtracts even with debit 26; "A1"
// with debit 26 still gives +100.
TEST(VestoPaidPart, GoesByTheCodesFirstCharacter) {
  struct Case {
    std::string nach, deb;
    TEmptyCode empty;
    long double part;
  };
  const Case cases[] = {
      {"1001", "70", TEmptyCode::ByDebit, 100}, {"401", "70", TEmptyCode::ByDebit, 100},
      {"601", "70", TEmptyCode::ByDebit, -100}, {"901", "70", TEmptyCode::AsPayment, -100},
      {"582", "70", TEmptyCode::ByDebit, 0},    {"582", "26", TEmptyCode::AsPayment, 0},  // tax advances left out
      {"", "70", TEmptyCode::ByDebit, -100},    {"", "26", TEmptyCode::ByDebit, 100},
      {"", "26", TEmptyCode::AsPayment, -100},  {"A1", "70", TEmptyCode::AsPayment, -100},
      {"A1", "26", TEmptyCode::AsPayment, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(PaidPart(c.nach, c.deb, 100, "70", c.empty), c.part) << c.nach << " " << c.deb;
}

class VestoAmounts : public ::testing::Test {
 protected:
  std::string File() const { return dir_.path() + "/2019/Soval03.QzB"; }
  // Budget 1 pays the codes 1001 and 601; 2 pays 1002.
  TBudgetOfCode BudgetOf() const {
    // A code outside the three, such as 1003 or the empty one, belongs to no budget and gives an
    // empty string.
    return [](const std::string& code) -> std::string {
      if (code == "1001" || code == "601") return "1";
      if (code == "1002") return "2";
      return "";
    };
  }
  TempDir dir_;
};

// The columns of a row are the line's key, the person's number, the code, the sum, the debit, the
// line's own budget and the statement that paid it.
TEST_F(VestoAmounts, TheLineEditorsAmount) {
  qztest::WriteTotals(File(), {{"1", "12", "1003", "1000", "20"},
                               {"2", "12", "603", "200", "70"},
                               {"3", "12", "582", "130", "70"},  // fixed tax advances: left out
                               {"4", "12", "583", "20", "26"},
                               {"5", "13", "1003", "100", "20"},
                               {"6", "13", "", "30", "70", "", "9"},  // paid by statement 9
                               {"7", "13", "", "40", "70", "", "7"},  // this statement's own
                               {"8", "14", "1001", "100", "20", "2"},
                               {"9", "14", "1001", "50", "20"},
                               {"10", "14", "1002", "10", "20"},
                               {"11", "15", "1003", "0", "20"},
                               {"12", "120", "1003", "999", "20"}});
  // The statement is fixed at key 7, so a line marked "7" is skipped while a line marked "9"
  // counts as already paid.
  const auto amount = [&](std::string_view tn, std::string_view budget) {
    return StatementAmount(File(), tn, "7", budget, "70", BudgetOf());
  };
  // 1000 - 200 = 800. The 582 and 583 lines add nothing, and person 120's 999 stays out because
  // the number is compared whole, not by its beginning.
  EXPECT_EQ(amount("12", ""), "800.00");
  // 100 - 30 = 70. Taking off this statement's own 40 as well would give 30, so opening a line
  // again would shrink what is due.
  EXPECT_EQ(amount("13", ""), "70.00");
  // budget 2: by its own БЮД, or by the code's budget
  EXPECT_EQ(amount("14", "2"), "110.00");
  EXPECT_EQ(amount("14", "1"), "150.00");
  EXPECT_EQ(amount("15", ""), "0.00");
  // A file that does not exist gives a plain zero, not a failure.
  EXPECT_EQ(StatementAmount(File() + "x", "12", "7", "", "70", BudgetOf()), "0.00");
  // The budget is a single blank, which must count as none chosen.
  TLine line{.TabNumber = "12", .Budget = " "};
  TStatement st{.Key = "7", .Debit = "70"};
  EXPECT_FALSE(LineAmount(line, st, true, File(), BudgetOf()));  // budgets in use, none chosen
  EXPECT_TRUE(LineAmount(line, st, false, File(), BudgetOf()));
  EXPECT_EQ(line.Amount, "800.00");
}

// A bank statement (key 7, deduction 901) counts its own lines: a person's
// second line is reduced by the first; the line being edited leaves itself out.
TEST_F(VestoAmounts, TheBankLineEditorsAmount) {
  // Person 12 has 1000 - 200 - 300 = 500 left once the first bank line is counted.
  qztest::WriteTotals(File(), {{"1", "12", "1003", "1000", "20"},
                               {"2", "12", "603", "200", "70"},
                               {"3", "12", "901", "300", "70", "", "7"},  // the first bank line
                               {"4", "13", "1003", "100", "20"},
                               {"5", "14", "1001", "100", "20"},
                               {"6", "14", "1002", "10", "20"}});
  TStatement st{.Key = "7", .Debit = "70", .Credit = "51", .Type = "4"};
  struct Case {
    std::string tn, key, budget, amount;
  } cases[] = {
      {"12", "", "", "500.00"},   // a new second line
      {"12", "3", "", "800.00"},  // the first line edited: not reduced by itself
      {"12", "2", "", "700.00"},  // another line edited: it alone is left out
      {"13", "", "", "100.00"},  {"14", "", "2", "10.00"}, {" 12", "", "", "0.00"},  // ТНМ as stored, not trimmed
  };
  // Budgets are switched on just for the case that names one, since LineAmount refuses a line
  // without a budget while they are in use. Person 14 under budget 2 then gets the 10 of code 1002
  // and not the 100 of 1001.
  for (const Case& c : cases) {
    TLine line{.TabNumber = c.tn, .Budget = c.budget, .Key = c.key};
    ASSERT_TRUE(LineAmount(line, st, !c.budget.empty(), File(), BudgetOf())) << c.tn << " " << c.key;
    EXPECT_EQ(line.Amount, c.amount) << c.tn << " " << c.key;
  }
  // the salary statement still leaves out all of its own lines
  TLine salary{.TabNumber = "12", .Key = "3"};
  // The type alone decides which rule applies; the statement's key and accounts stay the same.
  st.Type = "1";
  ASSERT_TRUE(LineAmount(salary, st, false, File(), BudgetOf()));
  EXPECT_EQ(salary.Amount, "800.00");
}

TEST_F(VestoAmounts, TheChoicesScan) {
  qztest::WriteTotals(File(), {{"1", "12", "1001", "1000", "20"},
                               {"2", "12", "601", "130", "70"},
                               {"3", "7", "1001", "100", "20"},
                               {"4", "7", "601", "100", "70"},
                               {"5", "12", "", "10", "70"},  // without a code by its debit: less
                               {"6", "12", "", "5", "26"},   // more
                               {"7", "12", "582", "99", "70"}});
  std::vector<TPayee> all;
  // With the flag true the scan builds the list itself. Budget 1 takes 1000 - 130 = 870 for person
  // 12; the lines without a code belong to no budget and stay out. Person 7 comes to 100 - 100 = 0
  // and is listed all the same.
  TotalsScan(File(), all, true, "1", "70", BudgetOf());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].TabNumber, "12");
  EXPECT_EQ(all[0].Amount, "870.00");
  EXPECT_EQ(all[1].Amount, "0.00");
  // A given list is only filled in: the repeated 7 and the unknown 99 both keep their places, and
  // nobody is added.
  std::vector<TPayee> listed = {{"7"}, {"12"}, {"7"}, {"99"}};
  TotalsScan(File(), listed, false, "", "70", BudgetOf());
  EXPECT_EQ(listed.size(), 4u);
  // no budget: every line with an empty БЮД; the lines without a code by their debit
  EXPECT_EQ(listed[1].Amount, "865.00");
  // 1000 - 130 - 10 + 5 = 865: the codeless line with debit 70 is taken off, the one with debit 26
  // is added, and 582 counts as nothing.
  EXPECT_EQ(listed[2].Amount, "0.00");
  // A person without lines gets "0.00", not an empty text.
  EXPECT_EQ(listed[3].Amount, "0.00");
}

TEST(VestoHeader, StatesAndChecksByType) {
  EXPECT_TRUE(HeaderStates(0).Accrual && HeaderStates(0).Deduction && !HeaderStates(0).PaymentOrder);
  EXPECT_FALSE(HeaderStates(1).Accrual || HeaderStates(1).Deduction || HeaderStates(1).PaymentOrder);
  EXPECT_TRUE(!HeaderStates(3).Accrual && HeaderStates(3).Deduction && !HeaderStates(3).PaymentOrder);
  EXPECT_TRUE(!HeaderStates(4).Accrual && HeaderStates(4).Deduction && HeaderStates(4).PaymentOrder);
  const std::string all = S("Все поля должны быть заполнены!"_cp);
  THeader h{.Number = "1", .Date = "01.03.2019", .Name = "x"};
  EXPECT_THAT(HeaderCheck(h, "t"), IsEmpty());
  h.Type = 2;
  // The same message comes once for each missing field, so a caller that shows them all shows it
  // twice.
  EXPECT_THAT(HeaderCheck(h, "t"), ElementsAre(all, all));
  h.Type = 3;
  EXPECT_THAT(HeaderCheck(h, "t"), ElementsAre(all));
  h.Type = 4;
  EXPECT_THAT(HeaderCheck(h, "t"), ElementsAre(S("Номер платежного документа должен быть заполнен!"_cp),
                                               S("Дата платежного документа должна быть заполнена!"_cp)));
  // A blank name counts as empty, and that failure ends the check before the payment document is
  // looked at.
  h.Name = " ";
  EXPECT_THAT(HeaderCheck(h, "t"), ElementsAre(all));  // the first check alone
}

TEST(VestoLine, StoredWithTheStatementsAccountsAndChecked) {
  TStatement st{
      .Key = "7", .Debit = "70", .Credit = "50", .Type = "3", .Deduction = "901", .DeductionName = S("Аванс"_cp)};
  TQzBase r;
  TLine line;
  // The record is empty, so the deduction can only come from the statement.
  line.Load(r, st);  // a new line of an advance statement
  EXPECT_EQ(line.Deduction, "901");
  line.TabNumber = " 12 ";
  line.Amount = "-5";
  line.Department = "1";
  EXPECT_TRUE(LineValid(line));  // negative amounts are accepted
  line.Store(r, st);
  // The second argument of FieldGet comes back when the record lacks the field, so "-" means never
  // written. The blanks typed around the number are gone by now.
  EXPECT_EQ(r.FieldGet(soval::kTnm, "-"), "12");
  EXPECT_EQ(r.FieldGet(soval::kDeb, "-"), "70");
  EXPECT_EQ(r.FieldGet(soval::kKrd, "-"), "50");
  EXPECT_EQ(r.FieldGet(soval::kKved, "-"), "7");
  EXPECT_EQ(r.FieldGet(soval::kNach, "-"), "901");
  EXPECT_EQ(r.FieldGet(soval::kBud, "-"), "-");  // empty: not stored
  // Each pair has one bad value and one good one, and both fields are set every time, so a refusal
  // can't be left over from the pair before.
  for (auto [amount, department] : {std::pair{"0", "1"}, {"0.00", "1"}, {"5", " "}, {"abc", "1"}}) {
    line.Amount = amount;
    line.Department = department;
    EXPECT_FALSE(LineValid(line)) << amount;
  }
}

TEST(VestoLine, BankLineKeepsTheCardAccountAndNoBudget) {
  TStatement st{.Key = "7", .Debit = "70", .Credit = "51", .Type = "4", .Deduction = "901", .CardCode = "KK"};
  TQzBase r;
  // The record holds a budget although the statement is a bank one, to show that Load passes over
  // it.
  r.FieldSet(soval::kBud, "2");
  r.FieldSet(soval::kPrm, " 40817 ");
  r.FieldSet(soval::kKod, "00012");
  TLine line;
  line.Load(r, st);
  EXPECT_EQ(line.Budget, "");  // not filled on a bank line
  EXPECT_EQ(line.Account, "40817");
  line.PersonKey = " 12 ";  // typed
  line.Budget = "1";        // chosen for the amount only
  line.Account = "40817810";
  // A fresh record is needed here: the fields set in the first one would otherwise hide what Store
  // itself writes.
  TQzBase out;
  line.Store(out, st);
  EXPECT_EQ(out.FieldGet(soval::kKod, "-"), "12");
  EXPECT_EQ(out.FieldGet(soval::kPrm, "-"), "40817810");
  EXPECT_EQ(out.FieldGet(soval::kKrd, "-"), "51");
  EXPECT_EQ(out.FieldGet(soval::kBud, "-"), "-");
  // The line still holds both a budget and an account; the statement's type picks which of them
  // reaches the record.
  st.Type = "1";  // a salary line keeps its budget and writes no ПРМ
  TQzBase salary;
  line.Store(salary, st);
  EXPECT_EQ(salary.FieldGet(soval::kBud, "-"), "1");
  EXPECT_EQ(salary.FieldGet(soval::kPrm, "-"), "-");
}

// The dictionaries differ in where the deduction's caption stands: under kNach for the salary
// statement, under kUdr for the bank one, which also has a caption for the account.
TEST(VestoLine, TheTwoStatementsDictionaries) {
  TQzBase salary, bank;
  TVDPAUse().HeaderFill(salary, 1);
  TDPVDUse().HeaderFill(bank, 1);
  for (TQzBase* r : {&salary, &bank}) {
    EXPECT_EQ(r->FieldGet(soval::kKod, "-"), S("Код человека"_cp));
    EXPECT_EQ(r->FieldGet(soval::kKzr, "-"), S("Куда записываем результат"_cp));
  }
  EXPECT_EQ(salary.FieldGet(soval::kNach, "-"), S("Удержание"_cp));
  EXPECT_EQ(salary.FieldGet(soval::kPrm, "-"), "-");
  EXPECT_EQ(bank.FieldGet(kUdr, "-"), S("Удержание"_cp));
  EXPECT_EQ(bank.FieldGet(soval::kPrm, "-"), S("Лицевой счет"_cp));
  EXPECT_EQ(bank.FieldGet(soval::kNach, "-"), "-");
}

TEST(VestoSettings, ReadOnlyWithDefaults) {
  TempDir dir;
  const std::string file = dir.path() + "/Init.QzB";
  TIniDUse ini;
  // Load answers false without a file, yet Text can still be called and gives the defaults. A
  // setting without a default, such as СЧ_ЗП, reads as empty.
  EXPECT_FALSE(ini.Load(file));
  EXPECT_FALSE(std::filesystem::exists(file));  // never created here
  EXPECT_EQ(ini.Text("МЕС"_cp), "01");
  EXPECT_EQ(ini.Text("ГОД"_cp), "2011");
  EXPECT_EQ(ini.Text("МРТ"_cp), "5205");
  EXPECT_EQ(ini.Text("СЧ_ЗП"_cp), "");
  // The file exists, but its one record has another К, so the defaults stay in force.
  qztest::MakeRecordFile(file, {{{S("К"_cp), S("Код"_cp)}}, {{S("К"_cp), "other"}}});
  EXPECT_FALSE(ini.Load(file));  // no record
  EXPECT_EQ(ini.Text("ГОД"_cp), "2011");
  qztest::MakeRecordFile(
      file,
      {{{S("К"_cp), S("Код"_cp)}},
       {{S("К"_cp), S("Настройки базы данных"_cp)}, {S("ПРД"_cp), S("  ООО Ромашка  "_cp)}, {S("СЧ_ЗП"_cp), "70"}}});
  EXPECT_TRUE(ini.Load(file));
  EXPECT_EQ(ini.Text("ПРД"_cp), S("ООО Ромашка"_cp));
  EXPECT_EQ(ini.Text("СЧ_ЗП"_cp), "70");
  // The record that was found has no МЕС, so the default still shows through beside the loaded
  // values.
  EXPECT_EQ(ini.Text("МЕС"_cp), "01");
  EXPECT_THAT(qztest::FieldOfAll(file, "ПРД"_cp), ElementsAre(S("  ООО Ромашка  "_cp)));  // never saved
}

}  // namespace
