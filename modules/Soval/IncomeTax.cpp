// Stage 3's course, alike in both builds. The per-rate working files of
// earlier builds are kept in memory (TRateSums); a leftover of one is still
// deleted first, so a stale file never outlives the stage.
#include "modules/Soval/IncomeTax.h"

#include <algorithm>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Soval/TaxData.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

void Log(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { plat::ui::App().ProcessMessages(); }
const std::string kThirteen = "13";

}  // namespace

std::string TStageView::MonthFile(const std::string& stem, int month, const std::string& tail) const {
  return TaxMonthFile(PathData, stem, Year, month, tail);
}

TRateSums* TIncomeTaxBody::RateOf(const std::string& rate) {
  for (TRateSums& s : rates_)
    if (s.Rate == rate) return &s;
  return nullptr;
}

TIncomeTaxBody::TMonthEntry& TIncomeTaxBody::MonthEntry(const std::string& person, const std::string& rate,
                                                        const std::string& dept) {
  auto& list = Entries(person, rate);
  for (TMonthEntry& e : list)
    if (e.Dept == dept) return e;
  list.push_back({dept, {}, {}, {}, {}, false});
  return list.back();
}

TIncomeTaxBody::TDeduction* TIncomeTaxBody::DeductionOf(const std::string& person, const std::string& code, bool make) {
  auto& list = deductions_[person];
  for (TDeduction& d : list)
    if (d.Code == code) return &d;
  if (!make) return nullptr;
  list.push_back({code, {}, {}, {}});
  return &list.back();
}

std::string TIncomeTaxBody::CardList(const std::string& person) { return StrTrim(run_.S.DedListOf(person)); }

void TIncomeTaxBody::Withheld(std::string& into, const std::string& rate, const std::string& sum, bool advance) {
  const std::string old = Rnd(into);
  into = NumStrAdd(into, sum);
  LogWriteBuilt(1, [&] { return " " + rate + (advance ? S("%(аванс): "_cp) : "%: ") + old + "+" + sum + "=" + into; });
}

void TIncomeTaxBody::IncomeAdd(TIncomeRow& row, const TCodeData& d, const std::string& sum, const std::string& discount,
                               const char* indent) {
  const std::string oldDU = Rnd(row.DU), oldSU = Rnd(row.SU);
  row.DU = NumStrAdd(row.DU, sum);
  row.SU = NumStrAdd(row.SU, discount);
  LogWriteBuilt(1, [&] {
    return indent + S("Доход("_cp) + d.Income + ")=" + oldDU + "+" + sum + "=" + row.DU + S(" Скидка("_cp) +
           d.Discount + ")=" + oldSU + "+" + Rnd(discount) + "=" + row.SU;
  });
}

void TIncomeTaxBody::EarlierDeduction(const std::string& person, const TEarlierLine& l) {
  const std::string taken = l.PrVych.empty() ? l.Svych : l.PrVych;
  TDeduction& d = *DeductionOf(person, l.Kvych, true);
  d.Granted = NumStrAdd(d.Granted, l.Svych);
  d.Taken = NumStrAdd(d.Taken, taken);
  LogWriteBuilt(1, [&] { return S(" Вычет("_cp) + l.Kvych + ")=" + d.Granted + S(" Учтено="_cp) + d.Taken; });
}

bool TIncomeTaxBody::Rates() {
  return RateSumsMake(
      run_.S, [&](const std::string& rate) { return run_.MonthFile(run_.Stem, run_.Month, "_" + rate); },
      [&](const std::string& rate) { return RateOf(rate) != nullptr; }, rates_, style_.LogEachRate);
}

void TIncomeTaxBody::PreviousEmployers() {
  TPreviousEmployers with;
  with.Listed = [&](const std::string& k) { return listed_.count(k) > 0; };
  with.RateOf = [&](const std::string& rate) { return RateOf(rate); };
  with.Deduction = [&](const std::string& k, const std::string& code, const std::string& sum) {
    TDeduction& d = *DeductionOf(k, code, true);
    if (style_.PreviousFromZero && d.Previous.empty()) d.Previous = "0.00";
    d.Previous = NumStrAdd(d.Previous, sum);
    return d.Previous;
  };
  with.Row = [&](TPersonSums& p, const std::string& kd, const std::string& ks) -> TIncomeRow& {
    return PreviousRow(p, kd, ks);
  };
  PreviousEmployersRead(run_.MonthFile("Karsen", run_.Month), with);
}

void TIncomeTaxBody::EarlierMonths() {
  const TEarlierMonths months{[&](int m) { return run_.MonthFile(run_.Stem, m); }, run_.Month, run_.Use.HeaderCount,
                              [&](const std::string& k) { return listed_.count(k) > 0; },
                              [&](const std::string& tn) { return run_.S.KOfTN(tn); }};
  EarlierMonthsRead(months, [&](const TEarlierLine& l) { EarlierLine(l); });
}

bool TIncomeTaxBody::WorkingMonth() {
  std::vector<TMonthLine> lines;
  if (!MonthLinesChecked(run_.Use, lines)) return false;
  for (TMonthLine& l : lines) l.Person = Person(l.Person, l.Tnm);
  TDiscountRewrites rewrites;
  MonthLines(lines, rewrites);
  const bool ok = DiscountsRewrite(run_.Use, rewrites);
  Log(0, S("Расчет скидок завершен"_cp));
  return ok;
}

// The standard tax deductions of a person at rate "13" (granted and taken
// are the person's sums, raised by what this month grants).
void TIncomeTaxBody::Deductions(const std::string& person, const std::string& base, const std::string& other,
                                const std::string& yearIncome, std::string& granted, std::string& taken) {
  std::string left = NumStrSub(base, taken);
  const std::string limitBase = NumStrAdd(base, other);
  Log(0, S(" СуммаДляПредела(+Иное)="_cp) + base + "+" + Rnd(other) + "=" + limitBase);
  TTexts owed;
  for (const TDeduction& d : DeductionsOf(person))
    if (NumStrCompare(d.Granted, d.Taken) > 0) owed.push_back(d.Code);
  const std::string card = CardList(person);
  if (card.empty() && owed.empty()) return;
  Log(0, S(" Вычеты(текущие): \""_cp) + card + "\"");
  if (!owed.empty()) {
    std::string joined;
    for (const std::string& c : owed) joined += (joined.empty() ? "" : ",") + c;
    Log(0, S(" Вычеты(недоучтено)=\""_cp) + joined + "\"");
  }
  std::string monthIncome, monthDiscount;
  for (const TMonthEntry& e : Entries(person, kThirteen)) {
    monthIncome = NumStrAdd(monthIncome, e.Income);
    monthDiscount = NumStrAdd(monthDiscount, e.Discount);
  }
  const auto& [tn, fio] = who_(person);
  if (NumStrCompare(yearIncome, "0") <= 0 || NumStrCompare(monthIncome, "0") <= 0) {
    if (!NoIncomeGrant(tn, fio, run_.S.DismissalOf(person), monthIncome, monthDiscount, yearIncome, base, card)) return;
  }
  for (const auto& [code, monthAmount] : Items(person, card, owed)) {
    const TDeductionCheck check = DeductionCheck(style_.Rules, run_.Year, code);
    if (!check.Phrase.empty()) {
      Log(0, S(" ОШИБКА! Вычет ("_cp) + code + ") " + check.Phrase);
      MsgTextOK("Ошибка!"_cp,
                "\r(" + tn + ") \"" + fio + "\"\r\r" + S("Вычет ("_cp) + code + ") " + check.Phrase + "\r" +
                    (check.Note ? S("\rПриказ ФНС России от 22.11.2016 №ММВ-7-11/633@.\r"_cp) : ""),
                "Продолжить"_cp);
    }
    if (!DeductionWithinLimit(check, limitBase)) {
      Log(0, S(" Итоги: Вычет ("_cp) + code + S(") НЕ предоставляется"_cp));
      continue;
    }
    std::string text;
    const std::string toTake = ToTake(person, code, monthAmount, text);
    std::string now = NumStrCompare(left, toTake) < 0 ? left : toTake;
    if (NumStrCompare(now, "0") < 0) now = "0";
    Log(0, text + S(" Учтено="_cp) + now);
    if (NumStrIsZero(monthAmount) && NumStrIsZero(now)) {
      Log(0, S("  Итоги: Вычет ("_cp) + code + S(") НУЛЕВОЙ НЕ записывается"_cp));
      continue;
    }
    for (const TDeductionShare& sh : Shares(person, code, monthAmount, now)) {
      granted = NumStrAdd(granted, sh.Amount);
      taken = NumStrAdd(taken, sh.Taken);
      const std::string before = left;
      left = NumStrSub(left, sh.Taken);
      TTotalsLine line;
      line.Kod = person, line.Tnm = tn, line.Fio = fio, line.Otd = sh.Dept;
      line.Kvych = code, line.Svych = sh.Amount, line.PrVych = sh.Taken;
      if (!DeductionLineWrite(run_.Use, line, before, left)) run_.LineLost = true;
      ShareTaken(person, code, sh);
    }
  }
}

void TIncomeTaxBody::PersonOf(TRateSums& sums, const std::string& person) {
  TPersonSums& p = sums.People[person];
  Log(0, "\"" + person + "\":");
  std::string DU, SU, Du, Su;
  for (const TIncomeRow& row : p.Rows) {
    DU = NumStrAdd(DU, row.DU), SU = NumStrAdd(SU, row.SU);
    Du = NumStrAdd(Du, row.Du), Su = NumStrAdd(Su, row.Su);
  }
  TPersonStart start;
  start.DU = DU, start.Base = NumStrSub(DU, SU), start.Other = NumStrSub(Du, Su);
  if (style_.OtherOwnLine) {
    const std::string otherText = S(" Иное="_cp) + Rnd(Du) + "-" + Rnd(Su) + "=" + start.Other;
    Log(0, otherText);
    Log(0, S(" Доходы-Скидки="_cp) + Rnd(DU) + "-" + Rnd(SU) + "=" + start.Base + otherText);
  } else {
    Log(0, S(" Доходы-Скидки="_cp) + DU + "-" + SU + "=" + start.Base + S(" Иное="_cp) + Du + "-" + Su + "=" +
               start.Other);
  }
  std::string previous;
  const bool thirteen = Thirteen(sums);
  if (thirteen)
    for (const TDeduction& d : DeductionsOf(person)) {
      start.Granted = NumStrAdd(start.Granted, d.Granted);
      start.Taken = NumStrAdd(start.Taken, d.Taken);
      previous = NumStrAdd(previous, d.Previous);
    }
  Log(0,
      S(" Вычеты="_cp) + Rnd(start.Granted) + S(" (Учтено="_cp) + Rnd(start.Taken) + S(") Иное="_cp) + Rnd(previous));
  if (thirteen) {
    Deductions(person, start.Base, start.Other, DU, start.Granted, start.Taken);
    Log(0, S(" Вычеты(новые)="_cp) + Rnd(start.Granted) + S(" Учтено="_cp) + Rnd(start.Taken));
  }
  start.Taxable = NumStrSub(start.Base, start.Taken);
  start.Negative = NumStrCompare(start.Taxable, "0") < 0;
  if (start.Negative && style_.TaxableClamped) start.Taxable = "0";
  Log(0, S(" СГД="_cp) + start.Base + "-" + Rnd(start.Taken) + "=" + start.Taxable +
             (start.Negative ? S(" Обнулен"_cp) : ""));
  if (start.Negative) start.Taxable = "0";
  PersonTax(sums, person, start);
}

bool TIncomeTaxBody::Tax(TRateSums& sums) {
  if (RateSkipped(sums)) return true;
  Log(0, S("Расчетная БД=\""_cp) + sums.Path + "\"");
  if (!RateChecked(sums)) return false;
  for (const std::string& person : sums.Order) {
    PersonOf(sums, person);
    Pump();
  }
  return true;
}

bool TIncomeTaxBody::Run() {
  for (const std::string& k : run_.People) listed_.insert(k);
  bool ok = Rates();
  if (ok) {
    Dataset();
    PreviousEmployers();
    EarlierMonths();
    ok = WorkingMonth();
  }
  if (ok) {
    Log(0, S("Расчет НДФЛ..."_cp));
    ok = run_.Use.Hold();
    for (TRateSums& s : rates_)
      if (ok) ok = Tax(s);
    run_.Use.Release();
    if (ok && !style_.ReportWhenDone) Log(0, S("Расчет НДФЛ завершен"_cp));
  }
  if (!report_.empty() && (ok || !style_.ReportWhenDone)) {
    plat::StringList lines;
    for (const std::string& l : report_) lines.Add(l);
    InfoShowList("Переудержанный налог"_cp, "Закрыть"_cp, lines);
  }
  if (ok && style_.ReportWhenDone) Log(0, S("Расчет НДФЛ завершен"_cp));
  if (!ok) MsgTextCancel(S("Внимание!"_cp), "\rОшибка при выполнении расчета!\r"_cp, "Отмена"_cp);
  RateFilesDelete(rates_);
  return ok;
}

}  // namespace soval
