// The income-tax register card's figures without the document: the
// previous employer's sums, a rate table's running figures and the year's
// rows by rate, each case under both builds' rules.
#include <gtest/gtest.h>

#include <map>

#include "modules/Karsen/print/Ndfl1Figures.h"

namespace {

using namespace karsen;
using Log = std::vector<TNdflLogLine>;

}  // namespace

namespace karsen {
// GoogleTest finds PrintTo by argument-dependent lookup, so this overload and the next must sit in
// karsen beside their types; in the unnamed namespace they would not be found. The quotes tell an
// empty figure from "0", a difference several cases below depend on.
void PrintTo(const NDFL1PrevEmployer& p, std::ostream* os) {
  *os << "{income '" << p.Income << "' discount '" << p.Discount << "' tax '" << p.Tax << "' base '" << p.Base
      << "' deduction '" << p.Deduction << "'}";
}
void PrintTo(const TNdflLogLine& l, std::ostream* os) { *os << l.Level << " '" << l.Text << "'"; }
}  // namespace karsen

namespace {

// A previous-employer line of the card's income list: ЦКД ЦСД ЦКС ЦСС ЦПР ЦФЛ ЦКВ ЦСВ.
TCardLine Prev(const std::string& kd, const std::string& sd, const std::string& ks, const std::string& ss,
               const std::string& pr, const std::string& fl, const std::string& kv = "", const std::string& sv = "") {
  // The values go in by position, so their order must follow the members of TCardLine; the first
  // member is left blank. A swap of two strings would still compile and put a sum under the wrong
  // code.
  return {"", kd, sd, ks, ss, pr, fl, kv, sv};
}

TEST(Ndfl1Figures, NumberForms) {
  struct Case {
    const char* x;
    const char *money, *signedWhole, *negated, *negatedNonZero;
  };
  // Halves round away from zero: "-1500.5" gives "-1501", and negated "+1501". Empty input stays
  // empty in all four forms, while "abc" counts as zero. The last form differs from the third only
  // for "0.00", which it hands back as it is instead of "-0".
  const Case cases[] = {
      {"", "", "", "", ""},
      {"200.00", "200.00", "+200", "-200", "-200"},
      {"-1500.5", "-1500.50", "-1501", "+1501", "+1501"},
      {"0.00", "0.00", "+0", "-0", "0.00"},
      {"2.5", "2.50", "+3", "-3", "-3"},
      {"abc", "0.00", "+0", "-0", "-0"},
  };
  for (const Case& c : cases) {
    // Every row fails at the same lines below, so the trace is what names the input that went
    // wrong.
    SCOPED_TRACE(c.x);
    EXPECT_EQ(MoneyText(c.x), c.money);
    EXPECT_EQ(SignedWholeText(c.x), c.signedWhole);
    EXPECT_EQ(NegatedWholeText(c.x), c.negated);
    EXPECT_EQ(NegatedWholeNonZero(c.x), c.negatedNonZero);
  }
}

TEST(Ndfl1Figures, PreviousEmployer) {
  struct Case {
    const char* name;
    std::vector<TCardLine> rows;
    std::string rate;
    // The fields a case leaves out are expected to be empty strings, not "0".
    NDFL1PrevEmployer newer, older;
    // Left empty, this means the log is not compared for the case, not that no lines are expected.
    Log newerLog;
  };
  // The heading opens both shapes of log. When there is nothing to show, the verdict is joined to
  // it in a single line of level 1; otherwise it stands alone at level 0, followed by the figures
  // and a closing "   ." line.
  const std::string head13 = S("   Предыдущее место работы (13%):"_cp);
  const std::string head30 = S("   Предыдущее место работы (30%):"_cp);
  // The base is income less discount, as in 1000.00-100=900.00, and a negative one becomes zero:
  // 100.00-150.5=-50.50 turns into 0.00. A zero tax survives as "0" when the rows give nothing
  // else but is emptied beside an income. A negative tax is logged as a debt, a positive one as an
  // overpayment. The rate " 13 " matches "13" despite its blanks.
  const Case cases[] = {
      {"no rows at all", {}, "13", {}, {}, {{1, head13 + S(" Нет информации"_cp)}}},
      {"rate 30, no codes, tax 0: the tax stays non-empty",
       {Prev("", "", "", "", "30", "0")},
       "30",
       {.Tax = "0"},
       {.Tax = "0"},
       {{1, head30 + S(" Нулевые суммы"_cp)}}},
      {"income, discount and deduction of 13; another rate ignored",
       {Prev("2000", "1000.00", "103", "100", "13", ""), Prev("", "", "", "", " 13 ", "", "403", "400"),
        Prev("2000", "5000", "", "", "30", "")},
       "13",
       {.Income = "1000.00", .Discount = "100", .Base = "900.00", .Deduction = "400"},
       {.Income = "1000.00", .Discount = "100", .Base = "900.00", .Deduction = "400"},
       {{0, head13}, {0, S("    Доходы-Скидки=1000.00-100=900.00 Вычеты=400"_cp)}, {0, "   ."}}},
      {"deductions at 30 are not summed",
       {Prev("2000", "100", "", "", "30", "", "403", "50")},
       "30",
       {.Income = "100", .Discount = "0", .Base = "100"},
       {.Income = "100", .Discount = "0", .Base = "100"},
       {{0, head30}, {0, S("    Доходы-Скидки=100-0=100 Вычеты="_cp)}, {0, "   ."}}},
      {"a negative base corrected with its decimals; a debt",
       {Prev("2000", "100.00", "103", "150.5", "13", ""), Prev("", "", "", "", "13", "-500")},
       "13",
       {.Income = "100.00", .Discount = "150.5", .Tax = "-500", .Base = "0.00"},
       {.Income = "100.00", .Discount = "150.5", .Tax = "-500", .Base = "0.00"},
       {{0, head13},
        {0, S("    Доходы-Скидки=100.00-150.5=-50.50=>0.00 Вычеты="_cp)},
        {0, S("    НДФЛ=-500 ДОЛГ!"_cp)},
        {0, "   ."}}},
      {"a zero tax beside an income is emptied",
       {Prev("", "", "", "", "13", "0.00"), Prev("2000", "10", "", "", "13", "")},
       "13",
       {.Income = "10", .Discount = "0", .Base = "10"},
       {.Income = "10", .Discount = "0", .Base = "10"},
       {}},
      {"an overpayment",
       {Prev("", "", "", "", "13", "300")},
       "13",
       {.Tax = "300", .Base = "0"},
       {.Tax = "300", .Base = "0"},
       {{0, head13}, {0, S("    Доходы-Скидки=-=0 Вычеты="_cp)}, {0, S("    НДФЛ=300 ПЕРЕПЛАТА!"_cp)}, {0, "   ."}}},
      {"the older build matches 13.5 with 13 by whole numbers",
       {Prev("", "", "", "", "13.5", "300")},
       "13",
       {},
       {.Tax = "300", .Base = "0"},
       {{1, head13 + S(" Нулевые суммы"_cp)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each build writes to a log of its own, so the older build's lines cannot mix into the one
    // compared below.
    Log newerLog, olderLog;
    NDFL1PrevEmployer n = NDFL1PrevEmployerSums(c.rate, c.rows, TNdflRules::Newer, newerLog);
    NDFL1PrevEmployer o = NDFL1PrevEmployerSums(c.rate, c.rows, TNdflRules::Older, olderLog);
    EXPECT_EQ(n, c.newer);
    EXPECT_EQ(o, c.older);
    if (!c.newerLog.empty()) {
      EXPECT_EQ(newerLog, c.newerLog);
    }
  }
}

TEST(Ndfl1Figures, PreviousEmployerDeductionsAt13And35Only) {
  // One set of rows serves all three rates, so a sum that leaked from another rate would show: 13
  // must give 30, not 120.
  const std::vector<TCardLine> rows = {Prev("", "", "", "", "35", "", "403", "70"),
                                       Prev("", "", "", "", "13", "", "403", "30"),
                                       Prev("", "", "", "", "9", "", "403", "20")};
  struct Case {
    const char* rate;
    const char *newer, *older;
  };
  // The newer rules sum deductions at 13 and 35, the older ones at 13 alone, so 35 gives "70"
  // against an empty string. At 9 both leave the figure empty.
  for (const Case& c : {Case{"13", "30", "30"}, Case{"35", "70", ""}, Case{"9", "", ""}}) {
    SCOPED_TRACE(c.rate);
    Log log;
    EXPECT_EQ(NDFL1PrevEmployerSums(c.rate, rows, TNdflRules::Newer, log).Deduction, c.newer);
    EXPECT_EQ(NDFL1PrevEmployerSums(c.rate, rows, TNdflRules::Older, log).Deduction, c.older);
  }
}

// Register data of one rate: income rows by month (month index -> amount).
struct Row {
  std::string code;
  // The keys run from 0 to 11; a month left out becomes an empty string in the register data.
  std::map<int, std::string> amounts;
  std::string discountCode;
  // For a deduction row, Data reads amounts as the sums claimed and these as the sums taken, and
  // discountCode is not used.
  std::map<int, std::string> discounts;
};

Ndfl116Data Data(const std::vector<Row>& income, const std::vector<Row>& deductions = {},
                 const std::map<int, std::string>& withheld = {}, const std::map<int, std::string>& advance = {}) {
  Ndfl116Data d;
  for (const Row& r : income) {
    d.incomeCodes.push_back(r.code);
    d.discountCodes.push_back(r.discountCode);
    // A value is pushed for all twelve months, even an empty one, so that position i in each
    // month's list belongs to the code at position i. Skipping the empty months would shift the
    // later rows to a wrong code.
    for (int m = 0; m < 12; ++m) {
      d.income[m].push_back(r.amounts.count(m) ? r.amounts.at(m) : "");
      d.discounts[m].push_back(r.discounts.count(m) ? r.discounts.at(m) : "");
    }
  }
  for (const Row& r : deductions) {
    d.deductionCodes.push_back(r.code);
    for (int m = 0; m < 12; ++m) {
      d.deductions[m].push_back(r.amounts.count(m) ? r.amounts.at(m) : "");
      d.deductionsTaken[m].push_back(r.discounts.count(m) ? r.discounts.at(m) : "");
    }
  }
  // The key indexes the month directly, with no check, so it must be within 0 to 11. Months not
  // given keep the default of Ndfl116Data.
  for (auto& [m, v] : withheld) d.taxWithheld[m] = v;
  for (auto& [m, v] : advance) d.fixedAdvance[m] = v;
  return d;
}

TEST(Ndfl1Figures, RateTables) {
  struct Case {
    const char* name;
    TNdflSection section;
    std::string rate;
    // Only deductions taken lower the base: 600 claimed and not taken leaves 1000.00. Discounts
    // count only in a row with a discount code: two rows of 1000 with 400 each, one of them
    // without a code, give 1000 + 600 = 1600.00.
    Ndfl116Data data;
    NDFL1PrevEmployer prev;
    // An index from 0, so 11 is December. The figures are running ones: with 1000 in each of two
    // months and 1500.00 taken in the first, month 0 has base 0.00, and month 1 has 2000 - 1500 =
    // 500.00 and tax 65.
    int month;
    // Tax is rounded to whole roubles with halves up: 50.00 at 13 % is 6.5, hence "7", and 5 at 30
    // % is 1.5, hence "2".
    std::string base, tax, withheld;
    // The payer's debt is the tax less the withheld and the previous employer's tax: 1300 -
    // 1000.00 - 200.00 = 100.00. Withholding beyond the tax is the agent's debt: 10.00 - 2 = 8.00.
    // The builds part over an advance of 1500.00 against a tax of 1300: the newer credits 1300 and
    // leaves no debt, the older shows the agent owing 200.00.
    std::string newerPayer, newerAgent, olderPayer, olderAgent;
  };
  const Case cases[] = {
      {"excess deductions: base 0.00 and tax 0",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{0, "1000"}, {1, "1000"}}}}, {{"103", {{0, "1500.00"}}, "", {{0, "1500.00"}}}}),
       {},
       0,
       "0.00",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0"},
      {"the month after is lowered by the excess",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{0, "1000"}, {1, "1000"}}}}, {{"103", {{0, "1500.00"}}, "", {{0, "1500.00"}}}}),
       {},
       1,
       "500.00",
       "65",
       "0",
       "65",
       "0",
       "65",
       "0"},
      {"a claimed deduction not taken does not lower the base",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{0, "1000"}}}}, {{"103", {{0, "600"}}, "", {}}}),
       {},
       0,
       "1000.00",
       "130",
       "0",
       "130",
       "0",
       "130",
       "0"},
      {"discounts only with a discount code",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{0, "1000"}}, "", {{0, "400"}}}, {"2000", {{0, "1000"}}, "501", {{0, "400"}}}}),
       {},
       0,
       "1600.00",
       "208",
       "0",
       "208",
       "0",
       "208",
       "0"},
      {"half a rouble rounds up",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{0, "50.00"}}}}),
       {},
       0,
       "50.00",
       "7",
       "0",
       "7",
       "0",
       "7",
       "0"},
      {"30 %, withheld beyond the tax",
       TNdflSection::Rate13,
       "30",
       Data({{"2000", {{0, "5"}}}}, {}, {{0, "10.00"}}),
       {},
       0,
       "5.00",
       "2",
       "10.00",
       "0",
       "8.00",
       "0",
       "8.00"},
      {"previous employer's tax and the withheld",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{11, "10000"}}}}, {}, {{11, "1000.00"}}),
       {.Tax = "200.00"},
       11,
       "10000.00",
       "1300",
       "1000.00",
       "100.00",
       "0",
       "100.00",
       "0"},
      {"advance 1500.00 credited up to the tax",
       TNdflSection::Rate13,
       "13",
       Data({{"2000", {{11, "10000"}}}}, {}, {}, {{11, "1500.00"}}),
       {},
       11,
       "10000.00",
       "1300",
       "0",
       "0",
       "0",
       "0",
       "200.00"},
      {"dividends: 13d taxed at 13, deductions ignored",
       TNdflSection::Dividends,
       "13d",
       Data({{"1010", {{2, "100"}}}}, {{"103", {{2, "100"}}, "", {{2, "100"}}}}),
       {},
       2,
       "100.00",
       "13",
       "0",
       "13",
       "0",
       "13",
       "0"},
      {"dividends at 9, a previous tax only in the newer rules",
       TNdflSection::Dividends,
       "9",
       Data({{"1010", {{0, "1000"}}}}),
       {.Tax = "50"},
       0,
       "1000.00",
       "90",
       "0",
       "40",
       "0",
       "90",
       "0"},
      {"35 %: the discounts are the deduction, base to two decimals",
       TNdflSection::Rate35,
       "35",
       Data({{"2610", {{0, "1000.004"}}, "2610", {{0, "0.001"}}}}),
       {},
       0,
       "1000.00",
       "350",
       "0",
       "350",
       "0",
       "350",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The older build is given the previous employer's sums in the Rate13 section alone. Hence the
    // dividends at 9 expect 90 from it, against 90 - 50 = 40 under the newer rules.
    const NDFL1PrevEmployer older = c.section == TNdflSection::Rate13 ? c.prev : NDFL1PrevEmployer{};
    TNdflTable n = NDFL1TableFigures(c.section, c.rate, c.data, c.prev, TNdflRules::Newer);
    TNdflTable o = NDFL1TableFigures(c.section, c.rate, c.data, older, TNdflRules::Older);
    const int m = c.month;
    EXPECT_EQ(n.Base[m], c.base);
    EXPECT_EQ(n.Tax[m], c.tax);
    EXPECT_EQ(n.Withheld[m], c.withheld);
    EXPECT_EQ(n.TaxpayerDebt[m], c.newerPayer);
    EXPECT_EQ(n.AgentDebt[m], c.newerAgent);
    EXPECT_EQ(o.Tax[m], c.tax);
    EXPECT_EQ(o.TaxpayerDebt[m], c.olderPayer);
    EXPECT_EQ(o.AgentDebt[m], c.olderAgent);
    // Result is the type NDFL1YearFigures takes for each rate, so it must repeat the table's tax
    // row and carry the previous tax as its original text.
    EXPECT_EQ(n.Result.Tax, n.Tax);
    EXPECT_EQ(n.Result.PrevTax, c.prev.Tax);
  }
}

TEST(Ndfl1Figures, RateTableRunningRows) {
  // The amounts are chosen to show where rounding happens: summed exactly, 100.005 + 200 - 0.004
  // is 300.001 and would print as 300.00, not the 300.01 expected below. Claimed and taken sums
  // differ in month 0, so the two running rows cannot be confused.
  const Ndfl116Data data = Data({{"2000", {{0, "100.005"}, {1, "200"}}, "503", {{0, "0.004"}}}},
                                {{"103", {{0, "50"}, {1, "50"}}, "", {{0, "40"}, {1, "50"}}}}, {}, {{1, "10"}});
  TNdflTable t = NDFL1TableFigures(TNdflSection::Rate13, "13", data, {}, TNdflRules::Newer);
  // A month's own income and discount keep the text they came with; the net is the first figure
  // here rounded to two decimals.
  EXPECT_EQ(t.Income[0], "100.005");
  EXPECT_EQ(t.Discount[0], "0.004");
  EXPECT_EQ(t.Net[0], "100.00");
  // The running sums are rounded at every step: 100.01 + 200.00 less 0.00.
  EXPECT_EQ(t.NetRun[1], "300.01");
  EXPECT_EQ(t.NetYear, "300.01");
  EXPECT_EQ(t.ClaimedRun[1], "100.00");
  EXPECT_EQ(t.TakenRun[1], "90.00");
  // Months without entries repeat the running sum up to December.
  EXPECT_EQ(t.ClaimedRun[11], "100.00");
  EXPECT_TRUE(t.HasAdvance);
  // One month with an advance is enough to fill the whole row, so the other months show "0".
  // Without any advance the row stays empty, as the last check of this test expects.
  EXPECT_EQ(t.Advance[0], "0");
  EXPECT_EQ(t.Advance[1], "10");
  EXPECT_EQ(t.Credited[1], "10");
  // The row total is the exact sum, 100.005 + 200, without the rounding of the running rows.
  EXPECT_EQ(NDFL1RowTotal(data.income, 0), "300.005");
  // An empty rate with empty data must still give a complete table, with zeros up to December.
  TNdflTable none = NDFL1TableFigures(TNdflSection::Rate13, "", Ndfl116Data{}, {}, TNdflRules::Newer);
  EXPECT_FALSE(none.HasAdvance);
  EXPECT_EQ(none.Base[11], "0.00");
  EXPECT_EQ(none.Tax[11], "0");
  EXPECT_EQ(none.Credited[11], "0");
  EXPECT_EQ(none.Advance[11], "");
}

NDFL1RateResult December(const std::string& tax, const std::string& withheld, const std::string& advance,
                         const std::string& prev) {
  NDFL1RateResult r;
  // Only index 11 is filled, because the year's figures expected below come from December's
  // running values; the other months stay empty.
  r.Tax[11] = tax;
  r.Withheld[11] = withheld;
  r.Advance[11] = advance;
  r.PrevTax = prev;
  return r;
}

TEST(Ndfl1Figures, YearRowsAndTotals) {
  struct Side {
    // The first three belong to the row of the 13 % rate, the last two to the year as a whole.
    std::string payer, agent, explanation, totalPayer, totalAgent;
  };
  struct Case {
    const char* name;
    NDFL1RateResult r13;
    Side newer, older;
  };
  // With tax 1000, previous tax 300.00 and advance 900.00, the newer row credits just the 700
  // still due, so neither side owes. Its total takes off all 900: 1000 - 300 - 900 = -200, the
  // agent's 200.00. The older row already shows that 200.00. The explanations differ in blanks and
  // signs too, so they are compared to the character. A previous tax of -100 adds to what is due,
  // cutting the 200 withheld in excess to 100.
  const Case cases[] = {
      {"owed, no explanation",
       December("1300", "1000.00", "", ""),
       {"300.00", "0", "", "300.00", "0"},
       {"300.00", "0", "", "300.00", "0"}},
      {"a previous tax explained",
       December("1300", "1000.00", "", "200.00"),
       {"100.00", "0", "300.00 (-200) = ", "100.00", "0"},
       {"100.00", "0", "300.00(-200)=", "100.00", "0"}},
      {"an advance credited up to the tax",
       December("1300", "0", "1500.00", ""),
       {"0", "0", S("1300 [-1500(ф.ав.) =-1300] = "_cp), "0", "0"},
       {"0", "200.00", "-1300(+1500)=", "0", "200.00"}},
      {"the totals credit the whole advance",
       December("1000", "0", "900.00", "300.00"),
       {"0.00", "0", S("1000 (-300) [-900(ф.ав.) =-700] = "_cp), "0", "200.00"},
       {"0", "200.00", "-1000(+300)(+900)=", "0", "200.00"}},
      {"withheld beyond the tax",
       December("1000", "1200", "", "-100"),
       {"0", "100", "200 (-100) = ", "0", "100"},
       {"0", "100", "200(-100)=", "0", "100"}},
      {"no table", NDFL1RateResult{}, {"0", "0", "", "0", "0"}, {"0", "0", "", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A result's place in the list decides its row: six places under the newer rules and four
    // under the older, with 13 % second in both. The empty results around it must add nothing to
    // the totals.
    const std::vector<NDFL1RateResult> newer = {{}, c.r13, {}, {}, {}, {}}, older = {{}, c.r13, {}, {}};
    const TNdflYear n = NDFL1YearFigures(newer, TNdflRules::Newer), o = NDFL1YearFigures(older, TNdflRules::Older);
    // The sizes are asserted, not just expected, because the loop below indexes Rows and would
    // read past the end of a shorter list.
    ASSERT_EQ(n.Rows.size(), 6u);
    ASSERT_EQ(o.Rows.size(), 4u);
    for (const auto& [y, side] : {std::pair{&n, &c.newer}, std::pair{&o, &c.older}}) {
      EXPECT_EQ(y->Rows[1].Computed, c.r13.Tax[11]);
      EXPECT_EQ(y->Rows[1].TaxpayerDebt, side->payer);
      EXPECT_EQ(y->Rows[1].AgentDebt, side->agent);
      EXPECT_EQ(y->Rows[1].Explanation, side->explanation);
      EXPECT_EQ(y->TaxpayerDebt, side->totalPayer);
      EXPECT_EQ(y->AgentDebt, side->totalAgent);
      // A rate without a table has an empty computed tax but debts of "0".
      EXPECT_EQ(y->Rows[0].Computed, "");
      EXPECT_EQ(y->Rows[0].TaxpayerDebt, "0");
      EXPECT_EQ(y->Rows[0].AgentDebt, "0");
    }
  }
}

TEST(Ndfl1Figures, OlderRowsAt9And35AndTotals) {
  // The rows at 9 and 35 show whole roubles while the total debts keep the kopecks: 100.40 - 90 =
  // 10.40 gives "10" in the row and "10.40" in the total, and 350.4 gives "350" and "350.4". The
  // two debts are not set off against each other. Computed and withheld totals are whole: 570.4
  // becomes 570 and 230.40 becomes 230.
  const std::vector<NDFL1RateResult> results = {
      December("90", "100.40", "", ""), December("130", "130", "", ""), {}, December("350.4", "0", "", "")};
  const TNdflYear y = NDFL1YearFigures(results, TNdflRules::Older);
  EXPECT_EQ(y.Rows[0].TaxpayerDebt, "0");
  EXPECT_EQ(y.Rows[0].AgentDebt, "10");
  EXPECT_EQ(y.Rows[0].Explanation, "");
  EXPECT_EQ(y.Rows[3].TaxpayerDebt, "350");
  EXPECT_EQ(y.Rows[3].AgentDebt, "0");
  EXPECT_EQ(y.Computed, "570");
  EXPECT_EQ(y.Withheld, "230");
  EXPECT_EQ(y.TaxpayerDebt, "350.4");
  EXPECT_EQ(y.AgentDebt, "10.40");
}

TEST(Ndfl1Figures, OtherRates) {
  // Each rate is preceded by a carriage return, and the leading one must not yield an empty entry.
  // The rates a build has its own place for are dropped and the rest kept in order, even the
  // non-numeric "x". The newer rules know 15, the older do not, so it is left over there.
  const std::string answer = "\r13\r6\r13d\r15\r30\r35\r9\rx";
  EXPECT_EQ(NDFL1OtherRates(answer, TNdflRules::Newer), (std::vector<std::string>{"6", "x"}));
  EXPECT_EQ(NDFL1OtherRates(answer, TNdflRules::Older), (std::vector<std::string>{"6", "15", "x"}));
  EXPECT_TRUE(NDFL1OtherRates("", TNdflRules::Newer).empty());
}

}  // namespace
