// Stage 3: the income tax of the year to date per person and rate, less the
// tax already withheld and the fixed advances, written as one line per
// person and rate; the discounts of the month's accrual lines; the standard
// tax deductions of rate "13", spread over the departments of the month.
//
// The per-rate working files of earlier builds are kept in memory
// (soval::TRateSums). A leftover of one is still deleted first, so a stale
// file never outlives the stage.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Soval/DeductionRules.h"
#include "modules/Soval/TaxData.h"
#include "modules/Soval08a/Stages.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

void Log(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { plat::ui::App().ProcessMessages(); }
const std::string kAttention = S("Внимание!"_cp);
const std::string kThirteen = "13";
std::string Rnd(const std::string& a) { return a.empty() ? "0" : a; }

constexpr TTaxRate kRates[] = {{"13", "82", "582"}, {"09", "83", "583"}, {"30", "93", "593"}, {"35", "95", "595"}};

// A department's income and discount of the month (rate "13").
struct TDeptEntry {
  std::string Dept, Income, Discount;
};

struct TDeduction {
  std::string Code, Sum, Counted, Other;
};

class TIncomeTax {
 public:
  explicit TIncomeTax(TStageRun& run) : r_(run) {}
  bool Run();

 private:
  TStageRun& r_;
  std::vector<TRateSums> rates_;
  TCodeBook codes_{r_.S};
  std::unordered_set<std::string> listed_;
  std::unordered_map<std::string, std::vector<TDeptEntry>> month_;       // person -> departments
  std::unordered_map<std::string, std::vector<TDeduction>> deductions_;  // person -> codes
  plat::StringList report_;
  TWhoOf who_{r_.S};

  TRateSums* RateOf(const std::string& rate) {
    for (TRateSums& s : rates_)
      if (s.Rate == rate) return &s;
    // "9" and "09" are one rate
    const TTaxRate* row = TaxRateOf(rate);
    for (TRateSums& s : rates_)
      if (row && TaxRateOf(s.Rate) == row) return &s;
    return nullptr;
  }
  const TCodeData& CodeData(const std::string& code) { return codes_(code); }
  TIncomeRow& RowOf(TPersonSums& p, const TCodeData& d) { return p.RowOf(d.Income, d.Discount, !d.United.empty()); }
  TDeptEntry& DeptOf(const std::string& person, const std::string& dept) {
    auto& list = month_[person];
    for (TDeptEntry& e : list)
      if (e.Dept == dept) return e;
    list.push_back({dept, {}, {}});
    return list.back();
  }
  TDeduction* DeductionOf(const std::string& person, const std::string& code, bool make) {
    auto& list = deductions_[person];
    for (TDeduction& d : list)
      if (d.Code == code) return &d;
    if (!make) return nullptr;
    list.push_back({code, {}, {}, {}});
    return &list.back();
  }
  std::string Person(const std::string& kod, const std::string& tnm) {
    return kod.empty() && !tnm.empty() ? r_.S.KOfTN(tnm) : kod;
  }
  // Withheld tax and fixed advances of a line; false when the line is neither.
  bool TaxOrAdvance(const std::string& person, const std::string& nach, const std::string& sum);
  // An accrual's income and its discount as given.
  void Accrual(const std::string& person, const TCodeData& d, const std::string& sum, const std::string& discount);

  bool Rates();
  void PreviousEmployers();
  void EarlierMonths();
  bool WorkingMonth();
  bool Tax(TRateSums& sums);
  void Person(TRateSums& sums, const std::string& person);
  void Deductions(const std::string& person, const std::string& base, const std::string& other,
                  const std::string& yearIncome, std::string& total, std::string& counted);
  void DeleteFiles();
};

bool TIncomeTax::TaxOrAdvance(const std::string& person, const std::string& nach, const std::string& sum) {
  if (const TTaxRate* t = TaxRateOfTaxCode(nach)) {
    if (TRateSums* s = RateOf(std::string(t->Rate))) {
      std::string& nu = s->Of(person).NU;
      const std::string old = Rnd(nu);
      nu = NumStrAdd(nu, sum);
      LogWriteBuilt(1, [&] { return " " + s->Rate + "%: " + old + "+" + sum + "=" + nu; });
    }
    return true;
  }
  if (const TTaxRate* t = TaxRateOfAdvance(nach)) {
    if (TRateSums* s = RateOf(std::string(t->Rate))) {
      std::string& fa = s->Of(person).FA;
      const std::string old = Rnd(fa);
      fa = NumStrAdd(fa, sum);
      LogWriteBuilt(1, [&] { return " " + s->Rate + S("%(аванс): "_cp) + old + "+" + sum + "=" + fa; });
    }
    return true;
  }
  return false;
}

void TIncomeTax::Accrual(const std::string& person, const TCodeData& d, const std::string& sum,
                         const std::string& discount) {
  TRateSums* s = RateOf(d.Rate);
  if (!s) return;
  TIncomeRow& row = RowOf(s->Of(person), d);
  const std::string oldDU = Rnd(row.DU), oldSU = Rnd(row.SU);
  row.DU = NumStrAdd(row.DU, sum);
  row.SU = NumStrAdd(row.SU, discount);
  LogWriteBuilt(1, [&] {
    return S("  Доход("_cp) + d.Income + ")=" + oldDU + "+" + sum + "=" + row.DU + S(" Скидка("_cp) + d.Discount +
           ")=" + oldSU + "+" + Rnd(discount) + "=" + row.SU;
  });
}

bool TIncomeTax::Rates() {
  return RateSumsMake(
      r_.S, [&](const std::string& rate) { return r_.MonthFile(r_.Stem, r_.Month, "_" + rate); },
      [&](const std::string& rate) { return RateOf(rate) != nullptr; }, rates_, false);
}

void TIncomeTax::PreviousEmployers() {
  TPreviousEmployers with;
  with.Listed = [&](const std::string& k) { return listed_.count(k) > 0; };
  with.RateOf = [&](const std::string& rate) { return RateOf(rate); };
  with.Deduction = [&](const std::string& k, const std::string& code, const std::string& sum) {
    TDeduction& d = *DeductionOf(k, code, true);
    if (d.Other.empty()) d.Other = "0.00";
    d.Other = NumStrAdd(d.Other, sum);
    return d.Other;
  };
  // keyed by the income code alone
  with.Row = [](TPersonSums& p, const std::string& kd, const std::string&) -> TIncomeRow& {
    for (TIncomeRow& x : p.Rows)
      if (x.DK == kd && x.SK.empty()) return x;
    p.Rows.push_back({kd, {}, {}, {}, {}, {}});
    return p.Rows.back();
  };
  PreviousEmployersRead(r_.MonthFile("Karsen", r_.Month), with);
}

void TIncomeTax::EarlierMonths() {
  const TEarlierMonths months{[&](int m) { return r_.MonthFile(r_.Stem, m); }, r_.Month, r_.Use.HeaderCount,
                              [&](const std::string& k) { return listed_.count(k) > 0; },
                              [&](const std::string& tn) { return r_.S.KOfTN(tn); }};
  EarlierMonthsRead(months, [&](const TEarlierLine& l) {
    Pump();
    if (TaxOrAdvance(l.Person, l.Nach, l.Sum)) return;
    if (l.Nach.empty()) {
      if (!TotalsTaxDeductionLine(l.Nach, l.Kvych, l.Svych)) return;
      const std::string counted = l.PrVych.empty() ? l.Svych : l.PrVych;
      TDeduction& d = *DeductionOf(l.Person, l.Kvych, true);
      d.Sum = NumStrAdd(d.Sum, l.Svych);
      d.Counted = NumStrAdd(d.Counted, counted);
      LogWriteBuilt(1, [&] { return S(" Вычет("_cp) + l.Kvych + ")=" + d.Sum + S(" Учтено="_cp) + d.Counted; });
      return;
    }
    if (TotalsLineClass(l.Nach, TNonDigit::AsZero) != TLineClass::Accrual) return;
    const TCodeData& d = CodeData(l.Nach);
    if (d.Found) Accrual(l.Person, d, l.Sum, l.Sskd);
  });
}

bool TIncomeTax::WorkingMonth() {
  std::vector<TMonthLine> lines;
  if (!MonthLinesChecked(r_.Use, lines)) return false;
  for (TMonthLine& l : lines) l.Person = Person(l.Person, l.Tnm);

  Log(0, S("Учет фиксированных скидок..."_cp));
  for (const TMonthLine& l : lines) {
    if (!listed_.count(l.Person)) continue;
    LogWriteBuilt(1, [&] {
      return " \"" + l.Person + "\"=(" + l.Tnm + S(") НаУд="_cp) + l.Nach + " bRedFix=" + (l.Fixed ? "True" : "False");
    });
    if (!l.Fixed || l.Nach.empty() || TaxRateOfTaxCode(l.Nach) || l.Nach[0] == '5') continue;
    if (TotalsLineClass(l.Nach, TNonDigit::AsZero) != TLineClass::Accrual) continue;
    const TCodeData& d = CodeData(l.Nach);
    if (!d.Found || !RateOf(d.Rate)) continue;
    Accrual(l.Person, d, l.Sum, l.Sskd);
    if (RateOf(d.Rate) == RateOf(kThirteen)) {
      TDeptEntry& e = DeptOf(l.Person, l.Otd);
      e.Income = NumStrAdd(e.Income, l.Sum);
      e.Discount = NumStrAdd(e.Discount, l.Sskd);
    }
  }

  Log(0, S("Расчет скидок..."_cp));
  TDiscountRewrites rewrites;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TMonthLine& l = lines[i];
    if (!listed_.count(l.Person) || l.Fixed) continue;
    Pump();
    if (TaxOrAdvance(l.Person, l.Nach, l.Sum) || l.Nach.empty()) continue;
    if (TotalsLineClass(l.Nach, TNonDigit::AsZero) != TLineClass::Accrual) continue;
    const TCodeData& d = CodeData(l.Nach);
    TRateSums* s = d.Found ? RateOf(d.Rate) : nullptr;
    if (!s) continue;
    std::string discount;
    if (!d.Discount.empty()) {
      const std::string left = AllowanceLeft(d.Allowance, RowOf(s->Of(l.Person), d));
      discount = NumStrCompare(l.Sum, left) < 0 ? l.Sum : left;
    }
    Accrual(l.Person, d, l.Sum, discount);
    if (s == RateOf(kThirteen)) {
      TDeptEntry& e = DeptOf(l.Person, l.Otd);
      e.Income = NumStrAdd(e.Income, l.Sum);
      e.Discount = NumStrAdd(e.Discount, discount);
    }
    if (!d.Discount.empty()) rewrites.push_back({i, {d.Discount, discount}});
  }
  const bool ok = DiscountsRewrite(r_.Use, rewrites);
  Log(0, S("Расчет скидок завершен"_cp));
  return ok;
}

// The standard tax deductions of a person at rate "13" (total and counted
// are the person's sums, raised by what this month grants).
void TIncomeTax::Deductions(const std::string& person, const std::string& base, const std::string& other,
                            const std::string& yearIncome, std::string& total, std::string& counted) {
  std::string left = NumStrSub(base, counted);
  const std::string limitBase = NumStrAdd(base, other);
  Log(0, S(" СуммаДляПредела(+Иное)="_cp) + base + "+" + Rnd(other) + "=" + limitBase);
  const auto& [tn, fio] = who_(person);
  const std::string who = "(" + tn + ") \"" + fio + "\"";
  TTexts owed;
  for (const TDeduction& d : deductions_[person])
    if (NumStrCompare(d.Sum, d.Counted) > 0) owed.push_back(d.Code);
  const std::string card = StrTrim(r_.S.DedListOf(person));
  if (card.empty() && owed.empty()) return;
  auto joined = [](const TTexts& t) {
    std::string j;
    for (const std::string& c : t) j += (j.empty() ? "" : ",") + c;
    return j;
  };
  Log(0, S(" Вычеты(текущие): \""_cp) + card + "\"");
  if (!owed.empty()) Log(0, S(" Вычеты(недоучтено)=\""_cp) + joined(owed) + "\"");
  std::string monthIncome, monthDiscount;
  for (const TDeptEntry& e : month_[person]) {
    monthIncome = NumStrAdd(monthIncome, e.Income);
    monthDiscount = NumStrAdd(monthDiscount, e.Discount);
  }
  if (NumStrCompare(yearIncome, "0") <= 0 || NumStrCompare(monthIncome, "0") <= 0) {
    if (!NoIncomeGrant(tn, fio, r_.S.DismissalOf(person), monthIncome, monthDiscount, yearIncome, base, card)) return;
  }
  // the card's list first, then what is still owed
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

  for (const auto& [code, monthSum] : items) {
    const TDeductionCheck check = DeductionCheck(DeductionRules08a(), r_.Year, code);
    if (check.Verdict == TDeductionVerdict::Refused) {
      Log(0, S(" ОШИБКА! Вычет ("_cp) + code + ") " + check.Phrase);
      MsgTextOK("Ошибка!"_cp, "\r" + who + "\r\r" + S("Вычет ("_cp) + code + ") " + check.Phrase + "\r",
                "Продолжить"_cp);
    }
    if (!DeductionWithinLimit(check, limitBase)) {
      Log(0, S(" Итоги: Вычет ("_cp) + code + S(") НЕ предоставляется"_cp));
      continue;
    }
    TDeduction* row = DeductionOf(person, code, false);
    std::string toCount, text;
    if (!row) {
      toCount = Rnd(monthSum);
      text = S(" Вычет ("_cp) + code + ")=" + monthSum + S(" Всего="_cp) + monthSum + S(" Учесть="_cp) + monthSum;
    } else {
      const std::string sum = NumStrAdd(row->Sum, monthSum);
      toCount = NumStrSub(sum, row->Counted);
      text = S(" Вычет ("_cp) + code + ")=" + monthSum + S(" Всего="_cp) + Rnd(row->Sum) + "+" + monthSum + "=" + sum +
             S(" Учесть="_cp) + sum + "-" + Rnd(row->Counted) + "=" + toCount;
    }
    std::string now = NumStrCompare(left, toCount) < 0 ? left : toCount;
    if (NumStrCompare(now, "0") < 0) now = "0";
    Log(0, text + S(" Учтено="_cp) + now);
    if (NumStrIsZero(monthSum) && NumStrIsZero(now)) {
      Log(0, S("  Итоги: Вычет ("_cp) + code + S(") НУЛЕВОЙ НЕ записывается"_cp));
      continue;
    }
    // the departments by their base of the month, smallest first, the
    // remainder to the largest
    struct TShare {
      std::string Dept, Sum, Counted;
    };
    std::vector<TShare> shares;
    std::vector<std::pair<std::string, std::string>> depts;  // department, base
    std::string monthBase;
    for (const TDeptEntry& e : month_[person]) {
      depts.push_back({e.Dept, NumStrSub(e.Income, e.Discount)});
      monthBase = NumStrAdd(monthBase, depts.back().second);
    }
    std::stable_sort(depts.begin(), depts.end(), [](const auto& a, const auto& b) {
      const int c = NumStrCompare(a.second, b.second);
      return c != 0 ? c < 0 : a.first < b.first;
    });
    if (depts.empty() || NumStrIsZero(monthBase)) {
      shares.push_back({r_.S.DepartmentOf(person), Rnd(monthSum), now});
    } else {
      const int n = DecimalsOf(monthSum, now, 2);
      TTexts parts;
      for (const auto& d : depts) parts.push_back(d.second);
      const TTexts sums = ShareByParts(Rnd(monthSum), parts, monthBase, n);
      const TTexts counts = ShareByParts(now, parts, monthBase, n);
      for (std::size_t i = 0; i < depts.size(); ++i) {
        shares.push_back({depts[i].first, sums[i], counts[i]});
        if (i + 1 < depts.size())
          Log(0, S("  Отдел=\""_cp) + depts[i].first + "\": " + Rnd(monthSum) + "*" + parts[i] + "/" + monthBase + "=" +
                     sums[i] + S(" (Учтено="_cp) + now + "*" + parts[i] + "/" + monthBase + "=" + counts[i] + ")");
        else Log(0, S("  Отдел=\""_cp) + depts[i].first + "\": " + sums[i] + S(" (Учтено="_cp) + counts[i] + ")");
      }
    }
    for (const TShare& sh : shares) {
      total = NumStrAdd(total, sh.Sum);
      counted = NumStrAdd(counted, sh.Counted);
      const std::string before = left;
      left = NumStrSub(left, sh.Counted);
      TTotalsLine line;
      line.Kod = person, line.Tnm = tn, line.Fio = fio, line.Otd = sh.Dept;
      line.Kvych = code, line.Svych = sh.Sum, line.PrVych = sh.Counted;
      if (!DeductionLineWrite(r_.Use, line, before, left)) r_.LineLost = true;
    }
  }
}

void TIncomeTax::Person(TRateSums& sums, const std::string& person) {
  TPersonSums& p = sums.People[person];
  const std::string& rate = sums.Rate;
  Log(0, "\"" + person + "\":");
  std::string DU, SU, Du, Su;
  for (const TIncomeRow& row : p.Rows) {
    DU = NumStrAdd(DU, row.DU), SU = NumStrAdd(SU, row.SU);
    Du = NumStrAdd(Du, row.Du), Su = NumStrAdd(Su, row.Su);
  }
  const std::string other = NumStrSub(Du, Su), base = NumStrSub(DU, SU);
  const std::string otherText = S(" Иное="_cp) + Rnd(Du) + "-" + Rnd(Su) + "=" + other;
  Log(0, otherText);
  Log(0, S(" Доходы-Скидки="_cp) + Rnd(DU) + "-" + Rnd(SU) + "=" + base + otherText);
  std::string total, counted, previous;
  const bool thirteen = &sums == RateOf(kThirteen);
  if (thirteen)
    for (const TDeduction& d : deductions_[person]) {
      total = NumStrAdd(total, d.Sum);
      counted = NumStrAdd(counted, d.Counted);
      previous = NumStrAdd(previous, d.Other);
    }
  Log(0, S(" Вычеты="_cp) + Rnd(total) + S(" (Учтено="_cp) + Rnd(counted) + S(") Иное="_cp) + Rnd(previous));
  if (thirteen) {
    Deductions(person, base, other, DU, total, counted);
    Log(0, S(" Вычеты(новые)="_cp) + Rnd(total) + S(" Учтено="_cp) + Rnd(counted));
  }
  std::string taxable = NumStrSub(base, counted);
  const bool negative = NumStrCompare(taxable, "0") < 0;
  if (negative) taxable = "0";
  Log(0, S(" СГД="_cp) + base + "-" + Rnd(counted) + "=" + taxable + (negative ? S(" Обнулен"_cp) : ""));
  const std::string due = TaxOfBase(taxable, rate);
  const std::string fa = Rnd(p.FA), nu = Rnd(p.NU);
  std::string difference = NumStrSub(NumStrSub(due, fa), nu);
  Log(0, S(" НДФЛ: "_cp) + due + "-" + fa + S("(аванс)-"_cp) + nu + "=" + difference);
  if (NumStrCompare(difference, "0") < 0) {
    // never refunded: the excess is reported beyond the advances
    const std::string amount = NumStrSub("0", difference);
    if (NumStrCompare(amount, fa) > 0) {
      const std::string dismissal = r_.S.DismissalOf(person);
      const auto& [tn, fio] = who_(person);
      report_.Add("(" + tn + ") \"" + fio + "\"" +
                  (dismissal.empty() ? "" : S(" Дата увольнения=\""_cp) + dismissal + "\""));
      report_.Add(S("  Ставка "_cp) + rate + "%:" +
                  (NumStrIsZero(fa) ? "" : S(" Фиксированный аванс=\""_cp) + fa + "\"") + S(" Был удержан=\""_cp) + nu +
                  S("\" Нужно=\""_cp) + due + S("\" Разница=\""_cp) + NumStrSub(fa, amount) + "\".");
    }
    difference.clear();
    Log(0, S(" НДФЛ: Обнулен (Возврат не выполняется!)"_cp));
  }
  const TTaxRate* row = TaxRateOf(rate);
  const std::string head = S(" Итоги: НДФЛ ("_cp) + difference + ")";
  TTotalsLine line;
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

bool TIncomeTax::Tax(TRateSums& sums) {
  if (sums.Order.empty()) return true;  // no line at this rate: its table is never made
  Log(0, S("Расчетная БД=\""_cp) + sums.Path + "\"");
  for (const std::string& person : sums.Order) {
    Person(sums, person);
    Pump();
  }
  return true;
}

void TIncomeTax::DeleteFiles() { RateFilesDelete(rates_); }

bool TIncomeTax::Run() {
  for (const std::string& k : r_.People) listed_.insert(k);
  bool ok = Rates();
  if (ok) {
    PreviousEmployers();
    EarlierMonths();
    ok = WorkingMonth();
  }
  if (ok) {
    Log(0, S("Расчет НДФЛ..."_cp));
    ok = r_.Use.Hold();
    for (TRateSums& s : rates_)
      if (ok) ok = Tax(s);
    r_.Use.Release();
    if (ok) Log(0, S("Расчет НДФЛ завершен"_cp));
  }
  if (!report_.Empty()) InfoShowList("Переудержанный налог"_cp, "Закрыть"_cp, report_);
  if (!ok) MsgTextCancel(kAttention, "\rОшибка при выполнении расчета!\r"_cp, "Отмена"_cp);
  DeleteFiles();
  return ok;
}

}  // namespace

std::span<const TTaxRate> TaxRates08a() { return kRates; }

const TTaxRate* TaxRateOf(std::string_view rate) {
  const std::string t = StrTrim(std::string(rate));
  if (t.empty()) return nullptr;
  for (const TTaxRate& r : kRates)
    if (t == r.Rate ||
        (t.find_first_not_of("0123456789.") == std::string::npos && TextToNum(t) == TextToNum(std::string(r.Rate))))
      return &r;
  return nullptr;
}

const TTaxRate* TaxRateOfTaxCode(std::string_view nach) {
  const std::string t = StrTrim(std::string(nach));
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

std::string TStageRun::MonthFile(const std::string& stem, int month, const std::string& tail) const {
  return TaxMonthFile(PathData, stem, Year, month, tail);
}

bool IncomeTaxStage(TStageRun& run) { return TIncomeTax(run).Run(); }

}  // namespace soval08
