// Stage 3 of the older build: the income tax of the year to date per person
// and rate, less the tax already withheld and the fixed advances, written as
// one line per person and rate; the discounts of the month's accrual lines;
// the standard tax deductions of rate "13", spread over the departments of
// the month. The course is the family's (modules/Soval/IncomeTax.h).
#include <algorithm>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Soval/DeductionRules.h"
#include "modules/Soval/IncomeTax.h"
#include "modules/Soval/TaxData.h"
#include "modules/Soval08a/Stages.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

void Log(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { plat::ui::App().ProcessMessages(); }
const std::string kThirteen = "13";

// The lookups below hand out pointers into this array, so two rate texts mean the same rate when
// they give the same pointer. No tax or advance code here is the beginning of another, so the
// order of the rows does not decide a match.
constexpr TTaxRate kRates[] = {{"13", "82", "582"}, {"09", "83", "583"}, {"30", "93", "593"}, {"35", "95", "595"}};

TIncomeTaxStyle Style() { return {DeductionRules08a(), false, true, true, true, false}; }

// The base class's Run drives the stage and calls back into the overrides here. Earlier lines and
// the month's lines fill the sums by person and rate, and PersonTax turns those sums into tax
// lines. Items, ToTake and Shares answer for the standard deductions, using the department entries
// that MonthLines has left.
class TIncomeTax : public TIncomeTaxBody {
 public:
  explicit TIncomeTax(TStageRun& run) : TIncomeTaxBody(run.View(), Style()), r_(run) {}

 private:
  // Kept beside the view given to the base, because the overrides ask its services for
  // departments, accounts and names and set LineLost on it.
  TStageRun& r_;

  // "9" and "09" are one rate
  TRateSums* RateOf(const std::string& rate) override {
    // The base's own lookup goes first. Failing that, both texts are resolved to a table row and
    // the rows compared: "9" and a stored "09" both give the second row. A rate outside the table,
    // or one this run has no sums for, gives null, and callers must test for it.
    if (TRateSums* s = TIncomeTaxBody::RateOf(rate)) return s;
    const TTaxRate* row = TaxRateOf(rate);
    for (TRateSums& s : rates_)
      if (row && TaxRateOf(s.Rate) == row) return &s;
    return nullptr;
  }
  // Accrual and the allowance reckoning in MonthLines both pick their row here, so the discount is
  // measured against the same row the income is added to.
  TIncomeRow& RowOf(TPersonSums& p, const TCodeData& d) { return p.RowOf(d.Income, d.Discount, !d.United.empty()); }
  // Withheld tax and fixed advances of a line; false when the line is neither.
  bool TaxOrAdvance(const std::string& person, const std::string& nach, const std::string& sum);
  // An accrual's income and its discount as given.
  void Accrual(const std::string& person, const TCodeData& d, const std::string& sum, const std::string& discount);
  // The month's income and discount of rate "13" by department.
  void DeptAdd(const std::string& person, const std::string& dept, const std::string& sum,
               const std::string& discount) {
    // Both passes of MonthLines add to these entries, and Shares later reads them as the base for
    // spreading the deductions.
    TMonthEntry& e = MonthEntry(person, kThirteen, dept);
    e.Income = NumStrAdd(e.Income, sum);
    e.Discount = NumStrAdd(e.Discount, discount);
  }

  TIncomeRow& PreviousRow(TPersonSums& p, const std::string& kd, const std::string& ks) override;
  void EarlierLine(const TEarlierLine& l) override;
  void MonthLines(const std::vector<TMonthLine>& lines, TDiscountRewrites& rewrites) override;
  bool RateSkipped(const TRateSums& sums) override { return sums.Order.empty(); }  // its table is never made
  // Compares the objects, not the rate texts, so another spelling of the rate still counts.
  bool Thirteen(const TRateSums& sums) override { return &sums == RateOf(kThirteen); }
  void PersonTax(TRateSums& sums, const std::string& person, const TPersonStart& start) override;
  // the person's number and name asked first
  std::string CardList(const std::string& person) override {
    who_(person);
    return TIncomeTaxBody::CardList(person);
  }
  std::vector<std::pair<std::string, std::string>> Items(const std::string& person, const std::string& card,
                                                         TTexts& owed) override;
  std::string ToTake(const std::string& person, const std::string& code, const std::string& monthAmount,
                     std::string& text) override;
  std::vector<TDeductionShare> Shares(const std::string& person, const std::string& code,
                                      const std::string& monthAmount, std::string& takenNow) override;
};

// True means the line is used up, even when its rate has no sums in this run and nothing was
// added; the caller must then not treat it as an accrual. Code "820" begins with "82" and goes to
// the withheld tax NU of "13", while "5821" begins with "582" and goes to the advances FA.
bool TIncomeTax::TaxOrAdvance(const std::string& person, const std::string& nach, const std::string& sum) {
  if (const TTaxRate* t = TaxRateOfTaxCode(nach)) {
    if (TRateSums* s = RateOf(std::string(t->Rate))) Withheld(s->Of(person).NU, s->Rate, sum, false);
    return true;
  }
  if (const TTaxRate* t = TaxRateOfAdvance(nach)) {
    if (TRateSums* s = RateOf(std::string(t->Rate))) Withheld(s->Of(person).FA, s->Rate, sum, true);
    return true;
  }
  return false;
}

void TIncomeTax::Accrual(const std::string& person, const TCodeData& d, const std::string& sum,
                         const std::string& discount) {
  // An accrual at a rate without sums in this run is left out of the tax altogether.
  TRateSums* s = RateOf(d.Rate);
  if (!s) return;
  IncomeAdd(RowOf(s->Of(person), d), d, sum, discount, "  ");
}

// keyed by the income code alone
TIncomeRow& TIncomeTax::PreviousRow(TPersonSums& p, const std::string& kd, const std::string&) {
  // The discount code passed in is ignored: only a row with an empty SK matches, so amounts of one
  // income code with different discount codes meet in one row. The first call for a code makes
  // that row.
  for (TIncomeRow& x : p.Rows)
    if (x.DK == kd && x.SK.empty()) return x;
  p.Rows.push_back({kd, {}, {}, {}, {}, {}});
  return p.Rows.back();
}

void TIncomeTax::EarlierLine(const TEarlierLine& l) {
  // Lets the windows handle their messages while many lines are read.
  Pump();
  if (TaxOrAdvance(l.Person, l.Nach, l.Sum)) return;
  // An empty code cannot match a tax or advance prefix, so such a line gets this far. It counts
  // only when it is recognised as a tax deduction line.
  if (l.Nach.empty()) {
    if (TotalsTaxDeductionLine(l.Nach, l.Kvych, l.Svych)) EarlierDeduction(l.Person, l);
    return;
  }
  if (TotalsLineClass(l.Nach, TNonDigit::AsZero) != TLineClass::Accrual) return;
  const TCodeData& d = CodeData(l.Nach);
  // Earlier months keep the discount stored on the line; only the current month's discounts are
  // worked out anew.
  if (d.Found) Accrual(l.Person, d, l.Sum, l.Sskd);
}

void TIncomeTax::MonthLines(const std::vector<TMonthLine>& lines, TDiscountRewrites& rewrites) {
  Log(0, S("Учет фиксированных скидок..."_cp));
  // Fixed lines go first because their discounts are given and not recalculated. They must already
  // be in the rows before the second loop asks how much allowance is left for the other lines.
  for (const TMonthLine& l : lines) {
    if (!listed_.count(l.Person)) continue;
    LogWriteBuilt(1, [&] {
      return " \"" + l.Person + "\"=(" + l.Tnm + S(") НаУд="_cp) + l.Nach + " bRedFix=" + (l.Fixed ? "True" : "False");
    });
    // The empty test must come before the look at the first character. A leading '5' covers all
    // four advance codes, so neither a fixed tax line nor a fixed advance enters the income here.
    if (!l.Fixed || l.Nach.empty() || TaxRateOfTaxCode(l.Nach) || l.Nach[0] == '5') continue;
    if (TotalsLineClass(l.Nach, TNonDigit::AsZero) != TLineClass::Accrual) continue;
    const TCodeData& d = CodeData(l.Nach);
    if (!d.Found || !RateOf(d.Rate)) continue;
    Accrual(l.Person, d, l.Sum, l.Sskd);
    // Only rate "13" is kept by department, since only its deductions are spread.
    if (RateOf(d.Rate) == RateOf(kThirteen)) DeptAdd(l.Person, l.Otd, l.Sum, l.Sskd);
  }

  Log(0, S("Расчет скидок..."_cp));
  // Runs by index because a rewrite names its line by its position in the list.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TMonthLine& l = lines[i];
    if (!listed_.count(l.Person) || l.Fixed) continue;
    Pump();
    // The call comes first for its effect: it adds withheld tax and advances to the sums, and only
    // the remaining lines go on as possible accruals.
    if (TaxOrAdvance(l.Person, l.Nach, l.Sum) || l.Nach.empty()) continue;
    if (TotalsLineClass(l.Nach, TNonDigit::AsZero) != TLineClass::Accrual) continue;
    const TCodeData& d = CodeData(l.Nach);
    TRateSums* s = d.Found ? RateOf(d.Rate) : nullptr;
    if (!s) continue;
    std::string discount;
    // The discount is the smaller of the line's sum and the allowance left. With 2500 left, a sum
    // of 3000 gets 2500 and a sum of 1000 gets 1000. A code without a discount code keeps an empty
    // discount.
    if (!d.Discount.empty()) {
      const std::string left = AllowanceLeft(d.Allowance, RowOf(s->Of(l.Person), d));
      discount = NumStrCompare(l.Sum, left) < 0 ? l.Sum : left;
    }
    // Added only after the discount is settled: the allowance is read from a row without this
    // line, and the next line of the same row finds this one counted.
    Accrual(l.Person, d, l.Sum, discount);
    if (s == RateOf(kThirteen)) DeptAdd(l.Person, l.Otd, l.Sum, discount);
    // The lines are read-only here, so the new discount is handed back to the caller, a zero one
    // included.
    if (!d.Discount.empty()) rewrites.push_back({i, {d.Discount, discount}});
  }
}

// the card's list first, then what is still owed
std::vector<std::pair<std::string, std::string>> TIncomeTax::Items(const std::string&, const std::string& card,
                                                                   TTexts& owed) {
  auto joined = [](const TTexts& t) {
    std::string j;
    for (const std::string& c : t) j += (j.empty() ? "" : ",") + c;
    return j;
  };
  // With the card "101=1400;103=500" and 101 and 104 owed, the result is 101 with 1400, 103 with
  // 500 and 104 with an empty sum. Each card item strikes at most one owed entry, and owed is
  // changed for the caller too.
  std::vector<std::pair<std::string, std::string>> items;
  std::string rest = card;
  while (!rest.empty()) {
    std::string item;
    StrNextToken(item, rest, ";");
    const std::string code = StrTrim(StrBeforeChar(item, '=')), sum = StrTrim(StrAfterChar(item, '='));
    if (code.empty()) continue;
    if (auto it = std::find(owed.begin(), owed.end(), code); it != owed.end()) {
      LogWriteBuilt(1, [&] { return S(" Надо=\""_cp) + joined(owed) + S("\" до удаления"_cp); });
      owed.erase(it);
      LogWriteBuilt(1, [&] { return S(" Надо=\""_cp) + joined(owed) + "\""; });
    }
    items.push_back({code, sum});
  }
  if (!owed.empty()) LogWriteBuilt(1, [&] { return S(" Вычеты(недоучтенные)=\""_cp) + joined(owed) + "\""; });
  for (const std::string& c : owed) items.push_back({c, ""});
  return items;
}

std::string TIncomeTax::ToTake(const std::string& person, const std::string& code, const std::string& monthSum,
                               std::string& text) {
  const TDeduction* row = DeductionOf(person, code, false);
  // Without a record for this person and code there is nothing earlier to settle, so the month's
  // amount is taken whole.
  if (!row) {
    text = S(" Вычет ("_cp) + code + ")=" + monthSum + S(" Всего="_cp) + monthSum + S(" Учесть="_cp) + monthSum;
    return Rnd(monthSum);
  }
  // Whatever was granted but not yet taken is caught up. Granted 2800, taken 1400 and 1400 for the
  // month give 4200 - 1400 = 2800 to count.
  const std::string sum = NumStrAdd(row->Granted, monthSum);
  std::string toCount = NumStrSub(sum, row->Taken);
  text = S(" Вычет ("_cp) + code + ")=" + monthSum + S(" Всего="_cp) + Rnd(row->Granted) + "+" + monthSum + "=" + sum +
         S(" Учесть="_cp) + sum + "-" + Rnd(row->Taken) + "=" + toCount;
  return toCount;
}

// the departments by their base of the month, smallest first, the
// remainder to the largest
std::vector<TIncomeTaxBody::TDeductionShare> TIncomeTax::Shares(const std::string& person, const std::string&,
                                                                const std::string& monthSum, std::string& now) {
  std::vector<TDeductionShare> shares;
  std::vector<std::pair<std::string, std::string>> depts;  // department, base
  std::string monthBase;
  for (const TMonthEntry& e : Entries(person, kThirteen)) {
    depts.push_back({e.Dept, NumStrSub(e.Income, e.Discount)});
    monthBase = NumStrAdd(monthBase, depts.back().second);
  }
  // Equal bases are ordered by department, so the same data always gives the same split.
  std::stable_sort(depts.begin(), depts.end(), [](const auto& a, const auto& b) {
    const int c = NumStrCompare(a.second, b.second);
    return c != 0 ? c < 0 : a.first < b.first;
  });
  // With no entries or a zero base there is nothing to divide by, so the whole amount goes to the
  // person's own department.
  if (depts.empty() || NumStrIsZero(monthBase)) {
    shares.push_back({r_.S.DepartmentOf(person), Rnd(monthSum), now});
    return shares;
  }
  const int n = DecimalsOf(monthSum, now, 2);
  TTexts parts;
  for (const auto& d : depts) parts.push_back(d.second);
  // Both splits use the same parts, base and decimals, and their results run parallel to depts.
  // For 1400 over bases of 10000 and 20000 at two decimals, the first share is 1400*10000/30000 =
  // 466.67 and the last takes the remaining 933.33.
  const TTexts sums = ShareByParts(Rnd(monthSum), parts, monthBase, n);
  const TTexts counts = ShareByParts(now, parts, monthBase, n);
  for (std::size_t i = 0; i < depts.size(); ++i) {
    shares.push_back({depts[i].first, sums[i], counts[i]});
    // The last department is logged without a formula because its share is the remainder, not a
    // product.
    if (i + 1 < depts.size())
      Log(0, S("  Отдел=\""_cp) + depts[i].first + "\": " + Rnd(monthSum) + "*" + parts[i] + "/" + monthBase + "=" +
                 sums[i] + S(" (Учтено="_cp) + now + "*" + parts[i] + "/" + monthBase + "=" + counts[i] + ")");
    else Log(0, S("  Отдел=\""_cp) + depts[i].first + "\": " + sums[i] + S(" (Учтено="_cp) + counts[i] + ")");
  }
  return shares;
}

// The tax still to withhold is the tax on the base less advances and tax already withheld: 13000 -
// 2000 - 10000 = 1000. The result is written as one totals line.
void TIncomeTax::PersonTax(TRateSums& sums, const std::string& person, const TPersonStart& start) {
  TPersonSums& p = sums.People[person];
  const std::string& rate = sums.Rate;
  const std::string due = TaxOfBase(start.Taxable, rate);
  const std::string fa = Rnd(p.FA), nu = Rnd(p.NU);
  std::string difference = NumStrSub(NumStrSub(due, fa), nu);
  Log(0, S(" НДФЛ: "_cp) + due + "-" + fa + S("(аванс)-"_cp) + nu + "=" + difference);
  if (NumStrCompare(difference, "0") < 0) {
    // never refunded: the excess is reported beyond the advances
    const std::string amount = NumStrSub("0", difference);
    // An excess that the advances cover is not reported. With 1000 due, 500 advanced and 2000
    // withheld the excess is 1500, above 500, and the report shows 500 - 1500 = -1000, which is
    // the tax due less the tax withheld.
    if (NumStrCompare(amount, fa) > 0) {
      const std::string dismissal = r_.S.DismissalOf(person);
      const auto& [tn, fio] = who_(person);
      report_.push_back("(" + tn + ") \"" + fio + "\"" +
                        (dismissal.empty() ? "" : S(" Дата увольнения=\""_cp) + dismissal + "\""));
      report_.push_back(S("  Ставка "_cp) + rate +
                        "%:" + (NumStrIsZero(fa) ? "" : S(" Фиксированный аванс=\""_cp) + fa + "\"") +
                        S(" Был удержан=\""_cp) + nu + S("\" Нужно=\""_cp) + due + S("\" Разница=\""_cp) +
                        NumStrSub(fa, amount) + "\".");
    }
    // Only the amount is emptied; the tax line below is still written, with an empty sum.
    difference.clear();
    Log(0, S(" НДФЛ: Обнулен (Возврат не выполняется!)"_cp));
  }
  const TTaxRate* row = TaxRateOf(rate);
  const std::string head = S(" Итоги: НДФЛ ("_cp) + difference + ")";
  TTotalsLine line;
  // The row is tested before its tax code is used. Without a row or a pair of accounts no line is
  // appended, and that counts as lost just like a failed append.
  bool written = row && r_.S.DebKred(person, std::string(row->Tax), line.Deb, line.Krd);
  if (written) {
    const std::string code(row->Tax);
    const auto& [tn, fio] = who_(person);
    line.Kod = person, line.Tnm = tn, line.Fio = fio;
    line.Nuk = r_.S.KOfNU(code), line.Nach = code, line.Naz = r_.S.NameOfNU(code);
    line.Sum = difference, line.Otd = r_.S.DepartmentOf(person);
    written = TotalsLineAppend(r_.Use, line);
  }
  // a tax line not written is a lost line: the run cannot answer true
  if (!written) r_.LineLost = true;
  Log(0, head + (written ? S(" записан"_cp) : S(" НЕ записан"_cp)));
  Log(0, "\"" + person + "\".");
}

}  // namespace

std::string TStageRun::MonthFile(const std::string& stem, int month, const std::string& tail) const {
  return TaxMonthFile(PathData, stem, Year, month, tail);
}

std::span<const TTaxRate> TaxRates08a() { return kRates; }

const TTaxRate* TaxRateOf(std::string_view rate) {
  const std::string t = StrTrim(std::string(rate));
  if (t.empty()) return nullptr;
  // Equal text matches at once. Otherwise only digits and dots are compared as numbers, so "9" and
  // "9.0" find "09" while "13%" finds nothing.
  for (const TTaxRate& r : kRates)
    if (t == r.Rate ||
        (t.find_first_not_of("0123456789.") == std::string::npos && TextToNum(t) == TextToNum(std::string(r.Rate))))
      return &r;
  return nullptr;
}

const TTaxRate* TaxRateOfTaxCode(std::string_view nach) {
  const std::string t = StrTrim(std::string(nach));
  // Matches by beginning, so longer codes fall under their rate; an empty code matches no row.
  for (const TTaxRate& r : kRates)
    if (t.starts_with(r.Tax)) return &r;
  return nullptr;
}

const TTaxRate* TaxRateOfAdvance(std::string_view nach) {
  const std::string t = StrTrim(std::string(nach));
  for (const TTaxRate& r : kRates)
    if (t.starts_with(r.Advance)) return &r;
  return nullptr;
}

bool IncomeTaxStage(TStageRun& run) { return TIncomeTax(run).Run(); }

}  // namespace soval08
