/*
 * Computes the figures of the income tax card as decimal texts: the twelve-month table of one
 * rate, the sums from a previous employer, and the year's rows and totals. The previous employer's
 * sums go into NDFL1TableFigures; its Result holds the month columns and the previous tax, from
 * which NDFL1YearFigures takes December, index 11. Results are matched to rates by position, so
 * they must come in the order of NDFL1YearRates. TNdflRules switches several steps between an
 * older and a newer reckoning.
 */
#include "modules/Karsen/print/Ndfl1Figures.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"

namespace karsen {

namespace {

// Looks at the first character alone, so a minus must lead the text with no space before it.
bool Negative(std::string_view t) { return !t.empty() && t.front() == '-'; }
std::string Unsigned(std::string_view t) { return std::string(Negative(t) ? t.substr(1) : t); }
std::string NotBelowZero(const std::string& t, std::string_view zero) { return Negative(t) ? std::string(zero) : t; }

// The card's income list: the cell of a code (its column after the empty lead).
std::string Cell(const TCardLine& line, int code) {
  const std::size_t column = std::size_t(ColumnOf(kGroups[kIncome], code));
  return column < line.size() ? StrTrim(line[column]) : std::string();
}
enum { kCKD, kCSD, kCKS, kCSS, kCPR, kCFL, kCKV, kCSV };

std::string Round2Sum(std::string_view run, std::string_view add) {
  return NumToText(2, TextToNum(run) + TextToNum(add));
}

}  // namespace

std::string MoneyText(std::string_view x) { return x.empty() ? std::string() : NumToText(2, TextToNum(x)); }

// A result without a minus gets a plus, zero included: 250 becomes +250, while -250 stays.
std::string SignedWholeText(std::string_view x) {
  if (x.empty()) return {};
  std::string w = NumToText(0, TextToNum(x));
  return Negative(w) ? w : "+" + w;
}

std::string NegatedWholeText(std::string_view x) {
  if (x.empty()) return {};
  std::string w = NumToText(0, TextToNum(x));
  return Negative(w) ? "+" + w.substr(1) : "-" + w;
}

// Returns a zero text unchanged, where NegatedWholeText would put a minus before it.
std::string NegatedWholeNonZero(std::string_view x) { return NumStrIsZero(x) ? std::string(x) : NegatedWholeText(x); }

NDFL1PrevEmployer NDFL1PrevEmployerSums(std::string_view rate, const std::vector<TCardLine>& rows, TNdflRules rules,
                                        std::vector<TNdflLogLine>& log) {
  NDFL1PrevEmployer p;
  const std::string head = S("   Предыдущее место работы ("_cp) + std::string(rate) + "%):";
  if (rows.empty()) {
    log.push_back({1, head + S(" Нет информации"_cp)});
    return p;
  }
  const bool deductions = rules == TNdflRules::Older ? NumStrCompare(rate, "13") == 0
                                                     : NumStrCompare(rate, "13") == 0 || NumStrCompare(rate, "35") == 0;
  for (const TCardLine& row : rows) {
    const std::string r = Cell(row, kCPR);
    // The exact comparison keeps a row of rate 13d apart from rate 13; the older rules compare the
    // whole numbers read from both texts.
    const bool ours = rules == TNdflRules::Older ? TextToInt(r) == TextToInt(rate) : r == rate;
    if (!ours) continue;
    const bool income = !Cell(row, kCKD).empty(), deduction = !Cell(row, kCKV).empty();
    // A row with neither an income nor a deduction code counts as tax. A row with both codes can
    // add to both sums, and its tax cell is not read.
    if (!income && !deduction) p.Tax = NumStrAdd(p.Tax, Cell(row, kCFL));
    if (income) {
      p.Income = NumStrAdd(p.Income, Cell(row, kCSD));
      p.Discount = NumStrAdd(p.Discount, Cell(row, kCSS));
    }
    if (deduction && deductions) p.Deduction = NumStrAdd(p.Deduction, Cell(row, kCSV));
  }
  if (NumStrIsZero(p.Income) && NumStrIsZero(p.Discount) && NumStrIsZero(p.Deduction) && NumStrIsZero(p.Tax)) {
    log.push_back({1, head + S(" Нулевые суммы"_cp)});
    return p;
  }
  log.push_back({0, head});
  const std::string base = NumStrSub(p.Income, p.Discount);
  std::string line = S("    Доходы-Скидки="_cp) + p.Income + "-" + p.Discount + "=" + base;
  p.Base = base;
  if (Negative(base)) {
    const std::size_t point = base.find_first_of(".,");
    // The zero keeps the decimals of the text it replaces: -12.50 has its point at 3 and length 6,
    // so 6 - 3 - 1 = 2 and Base becomes 0.00.
    p.Base = NumToText(point == std::string::npos ? 0 : int(base.size() - point - 1), 0);
    line += "=>" + p.Base;
  }
  log.push_back({0, line + S(" Вычеты="_cp) + p.Deduction});
  // A zero tax is cleared to an empty text, which OlderRow takes as no previous tax to explain.
  const int sign = NumStrCompare(p.Tax, "0");
  if (sign < 0) log.push_back({0, S("    НДФЛ="_cp) + p.Tax + S(" ДОЛГ!"_cp)});
  else if (sign == 0) p.Tax.clear();
  else log.push_back({0, S("    НДФЛ="_cp) + p.Tax + S(" ПЕРЕПЛАТА!"_cp)});
  log.push_back({0, "   ."});
  return p;
}

void NDFL1WriteLog(const std::vector<TNdflLogLine>& log) {
  for (const TNdflLogLine& l : log) LogWrite(l.Level, l.Text);
}

std::string NDFL1RowTotal(const TMonths& amounts) {
  std::string t = "0.00";
  for (const std::string& a : amounts) t = NumStrAdd(t, a);
  return t;
}

std::string NDFL1RowTotal(const std::array<StrList, 12>& months, std::size_t row) {
  TMonths a;
  // Months may differ in their number of rows; a row missing from a month counts as an empty
  // amount.
  for (int m = 0; m < 12; ++m) a[m] = row < months[m].size() ? months[m][row] : std::string();
  return NDFL1RowTotal(a);
}

TNdflTable NDFL1TableFigures(TNdflSection section, std::string_view rate, const Ndfl116Data& data,
                             const NDFL1PrevEmployer& prev, TNdflRules rules) {
  TNdflTable t;
  const bool older = rules == TNdflRules::Older;
  const std::string& prevTax = prev.Tax;
  for (int m = 0; m < 12; ++m) {
    for (std::size_t r = 0; r < data.income[m].size(); ++r) {
      t.Income[m] = NumStrAdd(t.Income[m], data.income[m][r]);
      // A discount counts if its row has a nonblank discount code and the month's list reaches
      // that row; the income above is added either way.
      if (r < data.discountCodes.size() && !StrTrim(data.discountCodes[r]).empty() && r < data.discounts[m].size())
        t.Discount[m] = NumStrAdd(t.Discount[m], data.discounts[m][r]);
    }
    if (section == TNdflSection::Rate13)
      for (std::size_t r = 0; r < data.deductionCodes.size(); ++r) {
        if (StrTrim(data.deductionCodes[r]).empty()) continue;
        if (r < data.deductions[m].size()) t.Claimed[m] = NumStrAdd(t.Claimed[m], data.deductions[m][r]);
        if (r < data.deductionsTaken[m].size()) t.Taken[m] = NumStrAdd(t.Taken[m], data.deductionsTaken[m][r]);
      }
  }
  // Needs its own pass before the figures: a single advance in December already fills the advance
  // columns from January on.
  for (int m = 0; m < 12; ++m) t.HasAdvance = t.HasAdvance || NumStrIsNonZero(data.fixedAdvance[m]);

  const long double rateValue = section == TNdflSection::Rate13 ? TextToNum(rate) : TextToInt(rate);
  std::string incomeRun, discountRun, claimedRun, takenRun, base = "0.00", advance = "0", withheld = "0";
  for (int m = 0; m < 12; ++m) {
    t.Net[m] = NumToText(2, TextToNum(t.Income[m]) - TextToNum(t.Discount[m]));
    incomeRun = Round2Sum(incomeRun, t.Income[m]);
    discountRun = Round2Sum(discountRun, t.Discount[m]);
    t.NetRun[m] = NumToText(2, TextToNum(incomeRun) - TextToNum(discountRun));
    claimedRun = Round2Sum(claimedRun, t.Claimed[m]);
    takenRun = Round2Sum(takenRun, t.Taken[m]);
    t.ClaimedRun[m] = claimedRun;
    t.TakenRun[m] = takenRun;

    switch (section) {
      case TNdflSection::Rate13:
        // The deductions taken lower the base; the claimed ones have their own columns but are not
        // subtracted.
        base = NumStrAdd(base, NumStrSub(NumStrSub(t.Income[m], t.Discount[m]), t.Taken[m]));
        break;
      case TNdflSection::Dividends: base = NumStrAdd(base, NumStrSub(t.Income[m], t.Discount[m])); break;
      case TNdflSection::Rate35:
        base = NumToText(2, TextToNum(base) + TextToNum(t.Income[m]) - TextToNum(t.Discount[m]));
        break;
    }
    // A negative running base prints as zero but keeps lowering the months after it.
    t.Base[m] = NotBelowZero(base, "0.00");
    // The tax is cumulative like the base. At 13 percent, 1000 of income and 1400 of deductions
    // taken in January leave -400, shown as 0.00 with tax 0; February with 1000 more and no
    // deduction gives 600 and tax 78.
    t.Tax[m] = NumToText(0, rateValue * TextToNum(t.Base[m]) / 100);

    if (t.HasAdvance) {
      advance = NumStrAdd(advance, data.fixedAdvance[m]);
      t.Advance[m] = advance;
      // The credit is the smaller of the running advance and the tax left after the previous
      // employer's. Without previous tax, a tax of 500 and an advance of 800 credit 500; once the
      // running tax reaches 900, the full 800 is credited.
      t.Limit[m] = NotBelowZero(NumStrSub(t.Tax[m], prevTax), "0");
      t.Credited[m] = NumStrCompare(t.Limit[m], advance) >= 0 ? advance : t.Limit[m];
    } else {
      t.Credited[m] = "0";
    }
    withheld = NumStrAdd(withheld, data.taxWithheld[m]);
    t.Withheld[m] = withheld;

    // d is the signed debt for the year so far: tax 780 less 800 withheld gives -20, which goes to
    // AgentDebt as 20 and leaves TaxpayerDebt at 0.
    std::string d;
    if (!older) {
      d = NumStrSub4(t.Tax[m], prevTax, t.Credited[m], withheld);
    } else {
      // The older build credits the whole advance; the previous employer
      // enters the rate-13 kind of table alone.
      t.Limit[m].clear();
      t.Credited[m].clear();
      d = section == TNdflSection::Rate13 ? NumStrSub4(t.Tax[m], withheld, prevTax, t.Advance[m])
                                          : NumStrSub3(t.Tax[m], withheld, t.Advance[m]);
    }
    t.TaxpayerDebt[m] = Negative(d) ? "0" : d;
    t.AgentDebt[m] = Negative(d) ? Unsigned(d) : "0";
  }
  t.NetYear = t.NetRun[11];
  t.Result = {t.Base, t.Tax, t.Advance, t.Withheld, prevTax};
  return t;
}

// The position in this list is also the index of the rate's result in NDFL1YearFigures, so
// reordering it means reordering the results passed there.
std::vector<std::string> NDFL1YearRates(TNdflRules rules) {
  if (rules == TNdflRules::Older) return {"9", "13", "30", "35"};
  return {"9", "13", "13d", "15", "30", "35"};
}

namespace {

TNdflYearRow NewerRow(const NDFL1RateResult& r) {
  TNdflYearRow row;
  const std::string &computed = r.Tax[11], &withheld = r.Withheld[11], &advance = r.Advance[11], &previous = r.PrevTax;
  row.Computed = computed;
  row.Withheld = withheld;
  std::string credited = advance;
  if (NumStrIsNonZero(advance)) {
    // The same cap as in the newer month table, applied to the December figures.
    const std::string limit = NotBelowZero(NumStrSub(computed, previous), "0");
    if (Negative(NumStrSub(limit, advance))) credited = limit;
  }
  const std::string d = NumStrSub4(computed, previous, credited, withheld);
  const bool owed = !Negative(d);
  row.TaxpayerDebt = owed ? d : "0";
  row.AgentDebt = owed ? "0" : Unsigned(d);
  // The signs follow the side that owes. Computed 1000, withheld 800 and previous 100 give "200
  // (-100) = " and a taxpayer debt of 100; with 1000 withheld it is "0 (+100) = " and an agent
  // debt of 100.
  auto form = owed ? NegatedWholeNonZero : SignedWholeText;
  std::string parts;
  if (NumStrIsNonZero(previous)) parts += " (" + form(previous) + ")";
  if (NumStrIsNonZero(advance)) {
    parts += " [" + form(advance) + S("(ф.ав.)"_cp);
    // A capped credit is shown after the advance, for example [-800(ф.ав.) =-500].
    if (credited != advance) parts += " =" + form(credited);
    parts += "]";
  }
  if (!parts.empty())
    row.Explanation = (owed ? NumStrSub(computed, withheld) : NumStrSub(withheld, computed)) + parts + " = ";
  row.ExplainsAgent = !owed;
  return row;
}

// The older build's row; debt is the signed amount its totals add.
TNdflYearRow OlderRow(const NDFL1RateResult& r, bool explained, std::string& debt) {
  TNdflYearRow row;
  const std::string &computed = r.Tax[11], &withheld = r.Withheld[11], &advance = r.Advance[11], &previous = r.PrevTax;
  row.Computed = computed;
  row.Withheld = withheld;
  if (!explained) {
    // The row shows whole amounts, while debt goes to the totals as subtracted. Equal amounts meet
    // both conditions, so both columns get a zero.
    debt = NumStrSub(computed, withheld);
    row.TaxpayerDebt = NumStrCompare(withheld, computed) <= 0 ? NumToText(0, TextToNum(debt)) : "0";
    row.AgentDebt = NumStrCompare(computed, withheld) <= 0 ? NumToText(0, -TextToNum(debt)) : "0";
    return row;
  }
  debt = NumStrSub4(computed, withheld, previous, advance);
  const bool owed = !Negative(debt);
  row.TaxpayerDebt = owed ? debt : "0";
  row.AgentDebt = owed ? "0" : Unsigned(debt);
  row.ExplainsAgent = !owed;
  // The test is for empty text, not for zero as in NewerRow.
  if (!previous.empty() || !advance.empty()) {
    auto form = owed ? NegatedWholeText : SignedWholeText;
    row.Explanation = owed ? NumStrSub(computed, withheld) : NumStrSub(withheld, computed);
    if (!previous.empty()) row.Explanation += "(" + form(previous) + ")";
    if (!advance.empty()) row.Explanation += "(" + form(advance) + ")";
    row.Explanation += "=";
  }
  return row;
}

// Debts of opposite sign are not netted: 100 at one rate and -30 at another give 100 for the
// taxpayer and 30 for the agent.
void AddDebt(TNdflYear& y, const std::string& t) {
  if (Negative(t)) y.AgentDebt = NumStrAdd(y.AgentDebt, Unsigned(t));
  else y.TaxpayerDebt = NumStrAdd(y.TaxpayerDebt, t);
}

}  // namespace

TNdflYear NDFL1YearFigures(const std::vector<NDFL1RateResult>& results, TNdflRules rules) {
  TNdflYear y;
  y.TaxpayerDebt = y.AgentDebt = "0";
  const std::vector<std::string> rates = NDFL1YearRates(rules);
  long double computed = 0, withheld = 0;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    const NDFL1RateResult empty{};
    // A rate without a result still gets a row, reckoned from empty texts, so Rows keeps one entry
    // per rate.
    const NDFL1RateResult& r = i < results.size() ? results[i] : empty;
    computed += TextToNum(r.Tax[11]);
    withheld += TextToNum(r.Withheld[11]);
    if (rules == TNdflRules::Older) {
      std::string debt;
      y.Rows.push_back(OlderRow(r, rates[i] == "13" || rates[i] == "30", debt));
      AddDebt(y, debt);
      continue;
    }
    y.Rows.push_back(NewerRow(r));
    // The totals take the whole advance off the computed tax.
    std::string t = NumStrSub(r.Tax[11], r.Advance[11]);
    // The floor applies before withheld and previous tax come off: computed 500, advance 800 and
    // withheld 100 give 0 - 100 = -100, an agent debt of 100.
    if (NumStrCompare(t, "0") <= 0) t = "0";
    AddDebt(y, NumStrSub3(t, r.Withheld[11], r.PrevTax));
  }
  // Rounded once after adding the rates, so no rounding per rate enters the totals.
  y.Computed = NumToText(0, computed);
  y.Withheld = NumToText(0, withheld);
  return y;
}

std::vector<std::string> NDFL1OtherRates(std::string_view answer, TNdflRules rules) {
  std::vector<std::string> rates;
  if (answer.empty()) return rates;
  // The answer's first character is its separator: |9|15|20 is split at | and gives 20 under the
  // newer rules, 15 and 20 under the older.
  for (const std::string& rate : SplitAt(answer.substr(1), answer.front())) {
    const int n = TextToInt(rate);
    const bool shown = n == 9 || n == 13 || n == 30 || n == 35 || (n == 15 && rules == TNdflRules::Newer);
    if (!shown) rates.push_back(rate);
  }
  return rates;
}

}  // namespace karsen
