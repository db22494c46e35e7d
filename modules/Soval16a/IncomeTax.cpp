// Stage 3 of the newer build: the income tax of the year to date per person
// and rate, less what earlier months, previous employers and fixed advances
// already took, less the tax already in the month's file, written per
// department; the discounts of the month's accrual lines; the standard tax
// deductions of rate "13". The course is the family's
// (modules/Soval/IncomeTax.h).
#include <algorithm>
#include <map>
#include <unordered_map>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/Soval/DeductionRules.h"
#include "modules/Soval/IncomeTax.h"
#include "modules/Soval/TaxData.h"
#include "modules/Soval16a/Stages.h"
#include "modules/common/formats/Karsen.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

// Works out each person's income tax per rate from the start of the year and writes what is still
// owed for the month, by department. Dataset() loads the tax codes by which EarlierLine() and
// MonthLines() tell tax lines from income and collect sums per person and rate. Items(), ToTake(),
// Shares() and ShareTaken() then place the deductions of rate "13". PersonTax() subtracts what
// ShareTaken() stored in deptDeductions_ from each department's base, so a person's deductions
// must be done before the tax. Lines that cannot be written set LineLost in the run.
void Log(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { plat::ui::App().ProcessMessages(); }
const std::string kAttention = S("Внимание!"_cp);
const std::string kThirteen = "13";

TIncomeTaxStyle Style() { return {DeductionRules16a(), true, false, false, false, true}; }

class TIncomeTax : public TIncomeTaxBody {
 public:
  explicit TIncomeTax(TStageRun& run) : TIncomeTaxBody(run.View(), Style()), r_(run) {}

 private:
  TStageRun& r_;
  std::map<std::string, std::string> taxRate_;   // tax code -> its rate
  std::map<std::string, std::string> rateCode_;  // rate -> the code its tax is written with
  // person, rate -> department -> deductions taken in this run
  std::unordered_map<std::string, std::map<std::string, std::string>> deptDeductions_;
  // type_ is set by CardList() and myDept_ by Items(), and Shares() reads both without checking
  // whose they are. For one person the calls have to come in that order, with no other person in
  // between.
  int type_ = 0;        // the person's deduction type
  std::string myDept_;  // the person's card department

  const std::string& TN(const std::string& k) { return who_(k).first; }
  const std::string& FIO(const std::string& k) { return who_(k).second; }
  // United counts as set when it is neither empty nor "0".
  TIncomeRow& RowOf(TPersonSums& p, const TCodeData& d) {
    return p.RowOf(d.Income, d.Discount, !d.United.empty() && d.United != "0");
  }

  void Dataset() override;
  TIncomeRow& PreviousRow(TPersonSums& p, const std::string& kd, const std::string& ks) override;
  void EarlierLine(const TEarlierLine& l) override;
  void MonthLines(const std::vector<TMonthLine>& lines, TDiscountRewrites& rewrites) override;
  bool RateChecked(const TRateSums& sums) override;
  bool Thirteen(const TRateSums& sums) override { return sums.Rate == kThirteen; }
  // the deductions: each code's row kept up to date as its parts are
  // written, the parts per department taken into the tax's split
  // the deduction type asked with the list, the card's department once the
  // list is read
  std::string CardList(const std::string& person) override {
    std::string list = TIncomeTaxBody::CardList(person);
    type_ = TextToInt(StrTrim(r_.S.DedTypeOf(person)));
    return list;
  }
  std::vector<std::pair<std::string, std::string>> Items(const std::string& person, const std::string& current,
                                                         TTexts& carried) override;
  std::string ToTake(const std::string& person, const std::string& code, const std::string& monthAmount,
                     std::string& text) override;
  void ShareTaken(const std::string& person, const std::string& code, const TDeductionShare& share) override;
  std::vector<TDeductionShare> Shares(const std::string& person, const std::string& code,
                                      const std::string& monthAmount, std::string& takenNow) override;
  // the tax per department, less what the month's file already holds
  void PersonTax(TRateSums& sums, const std::string& person, const TPersonStart& start) override;
};

void TIncomeTax::Dataset() {
  TTaxCodes codes = TaxCodesOf(r_.S.DatasetSoval16());
  taxRate_ = std::move(codes.RateOf);
  rateCode_ = std::move(codes.CodeOf);
}

// A row is matched by its discount code kd; when kd is empty, by ks among the rows whose DK is
// blank. If several rows match, the last one is taken, as the loop does not stop at the first.
TIncomeRow& TIncomeTax::PreviousRow(TPersonSums& p, const std::string& kd, const std::string& ks) {
  TIncomeRow* row = nullptr;
  for (TIncomeRow& x : p.Rows)
    if (kd.empty() ? (StrTrim(x.DK).empty() && x.SK == ks) : x.DK == kd) row = &x;
  if (!row) {
    // Adding a row may move the others, so a reference to a row of this person taken earlier must
    // not be used after this call.
    p.Rows.push_back({kd, {}, {}, ks, {}, {}});
    row = &p.Rows.back();
  }
  return *row;
}

void TIncomeTax::EarlierLine(const TEarlierLine& l) {
  const std::string &person = l.Person, &nach = l.Nach, &sum = l.Sum;
  // Codes beginning with 5 are treated as advances before the tax codes are looked at, here and in
  // MonthLines(). An advance without a rate, or with a rate that is not being calculated, is
  // dropped.
  if (!nach.empty() && nach[0] == '5') {
    const std::string rate = TotalsAdvanceRate(nach);
    if (TRateSums* s = rate.empty() ? nullptr : RateOf(rate)) Withheld(s->Of(person).FA, rate, sum, true);
  } else if (auto t = taxRate_.find(nach); !nach.empty() && t != taxRate_.end()) {
    // A tax line is booked under the rate of its code; rates outside this run are ignored.
    if (TRateSums* s = RateOf(t->second)) Withheld(s->Of(person).NU, t->second, sum, false);
  } else if (!nach.empty()) {
    // Of the remaining codes only accruals count, and then only if the code data are found and
    // their rate is being calculated.
    if (TotalsLineClass(nach, TNonDigit::NoClass) != TLineClass::Accrual) return;
    const TCodeData& d = CodeData(nach);
    TRateSums* s = d.Found ? RateOf(d.Rate) : nullptr;
    if (!s) return;
    TIncomeRow& row = RowOf(s->Of(person), d);
    row.DU = NumStrAdd(row.DU, sum);
    row.SU = NumStrAdd(row.SU, l.Sskd);
  } else if (TotalsTaxDeductionLine(nach, l.Kvych, l.Svych)) {
    // Reached only when the line has no code in Nach, as the branches above take each line that
    // has one.
    EarlierDeduction(person, l);
  }
}

void TIncomeTax::MonthLines(const std::vector<TMonthLine>& lines, TDiscountRewrites& rewrites) {
  // the line's discount: as fixed by hand, or from the allowance left
  auto take = [&](std::size_t i, bool fixedPass) {
    const TMonthLine& l = lines[i];
    // People outside the list are passed over, and so are fixed lines without a code.
    if (!listed_.count(l.Person) || l.Fixed != fixedPass || (fixedPass && l.Nach.empty())) return;
    Pump();
    if (!l.Nach.empty() && l.Nach[0] == '5') {
      const std::string rate = TotalsAdvanceRate(l.Nach);
      if (rate.empty() || !RateOf(rate)) return;
      TMonthEntry& e = MonthEntry(l.Person, rate, l.Otd);
      // Advances and tax already in the month's file are kept by department; PersonTax() subtracts
      // them later. They are taken in either pass, according to the line's mark.
      e.Advances = NumStrAdd(e.Advances, l.Sum);
      LogWriteBuilt(1, [&] { return " " + rate + S("%(аванс) Отдел=\""_cp) + l.Otd + "\": " + l.Sum; });
      return;
    }
    if (auto t = taxRate_.find(l.Nach); !l.Nach.empty() && t != taxRate_.end()) {
      if (!RateOf(t->second)) return;
      TMonthEntry& e = MonthEntry(l.Person, t->second, l.Otd);
      // Several tax lines of one department add up, including those written by an earlier run.
      e.Tax = NumStrAdd(e.Tax, l.Sum);
      LogWriteBuilt(1, [&] { return " " + t->second + S("% Отдел=\""_cp) + l.Otd + "\": " + l.Sum; });
      return;
    }
    if (TotalsLineClass(l.Nach, TNonDigit::NoClass) != TLineClass::Accrual) return;
    const TCodeData& d = CodeData(l.Nach);
    TRateSums* s = d.Found ? RateOf(d.Rate) : nullptr;
    if (!s) return;
    TIncomeRow& row = RowOf(s->Of(l.Person), d);
    std::string discount;
    if (fixedPass) {
      // A fixed discount is taken as it stands in the line and is not held against the allowance.
      discount = l.Sskd;
    } else if (!d.Discount.empty()) {
      const std::string left = AllowanceLeft(d.Allowance, row);
      // The discount is the smaller of the line's sum and the allowance left: with 2500 left, a
      // line of 4000 gets 2500 and a line of 1000 gets 1000.
      discount = NumStrCompare(l.Sum, left) < 0 ? l.Sum : left;
    }
    // The row is updated at once, so the next line with the same discount sees the smaller
    // allowance.
    IncomeAdd(row, d, l.Sum, discount, " ");
    TMonthEntry& e = MonthEntry(l.Person, d.Rate, l.Otd);
    e.Income = NumStrAdd(e.Income, l.Sum);
    e.Discount = NumStrAdd(e.Discount, discount);
    // The line's position goes along with the new discount, so the order of lines must not change
    // until the rewrites are carried out. Fixed lines are never put here. A discount of zero is
    // still noted.
    if (!fixedPass && !d.Discount.empty()) rewrites.push_back({i, {d.Discount, discount}});
  };
  Log(0, S("Учет фиксированных скидок..."_cp));
  for (std::size_t i = 0; i < lines.size(); ++i) take(i, true);
  Log(0, S("Учет фиксированных скидок завершен"_cp));
  Log(0, S("Расчет скидок..."_cp));
  for (std::size_t i = 0; i < lines.size(); ++i) take(i, false);
}

// the current list first, then what is still carried
std::vector<std::pair<std::string, std::string>> TIncomeTax::Items(const std::string& person,
                                                                   const std::string& current, TTexts& carried) {
  std::vector<std::pair<std::string, std::string>> items;
  // The list has the form "A=1400;B=2800". If B and C are still carried, the result is A with
  // 1400, B with 2800 and C with an empty amount.
  std::string rest = current;
  while (!rest.empty()) {
    std::string item;
    StrNextToken(item, rest, ";");
    item = StrTrim(item);
    if (item.empty()) continue;
    const std::string code = StrTrim(StrBeforeChar(item, '=')), amount = StrTrim(StrAfterChar(item, '='));
    // Removing the code keeps it from being listed twice. The caller's list is changed and ends up
    // with just the codes missing from the current one.
    carried.erase(std::remove(carried.begin(), carried.end(), code), carried.end());
    items.push_back({code, amount});
  }
  // A carried code has no amount this month, but ToTake() may still find a remainder from earlier
  // months for it.
  for (const std::string& c : carried) items.push_back({c, ""});
  myDept_ = r_.S.DepartmentOf(person);
  return items;
}

std::string TIncomeTax::ToTake(const std::string& person, const std::string& code, const std::string& monthAmount,
                               std::string& text) {
  const TDeduction& d = *DeductionOf(person, code, true);
  const bool known = !d.Granted.empty() || !d.Taken.empty();
  // What is granted up to and including this month, less what was taken: with 2800 granted before,
  // 1400 for the month and 2000 taken, 2200 is to be taken. A code with no history gives the
  // month's amount. History is judged by empty text, so a stored "0" counts as history.
  std::string toTake = known ? NumStrSub(NumStrAdd(d.Granted, monthAmount), d.Taken) : Rnd(monthAmount);
  text = S(" Вычет ("_cp) + code + ")=" + Rnd(monthAmount) + S(" Учесть="_cp) + toTake;
  return toTake;
}

void TIncomeTax::ShareTaken(const std::string& person, const std::string& code, const TDeductionShare& share) {
  TDeduction& d = *DeductionOf(person, code, true);
  // Granted grows by the full part and Taken by what was really used. Their difference is what a
  // later ToTake() brings forward.
  d.Granted = NumStrAdd(d.Granted, share.Amount);
  d.Taken = NumStrAdd(d.Taken, share.Taken);
  auto& deptTaken = deptDeductions_[Key2(person, kThirteen)];
  // The department's total limits the next deduction in Shares() and lowers the department's base
  // in PersonTax().
  deptTaken[share.Dept] = NumStrAdd(deptTaken[share.Dept], share.Taken);
}

// The deduction's parts by department: by the month's base, or, where the
// card's department has less income than is taken there, spread over the
// others or lowered to it.
std::vector<TIncomeTaxBody::TDeductionShare> TIncomeTax::Shares(const std::string& person, const std::string&,
                                                                const std::string& monthAmount, std::string& takenNow) {
  const int type = type_;
  const std::string& tn = TN(person);
  const std::string& fio = FIO(person);
  auto& entries = Entries(person, kThirteen);
  const std::string& myDept = myDept_;
  auto& deptTaken = deptDeductions_[Key2(person, kThirteen)];
  // departments
  std::string monthBase;
  // Income less discount over all departments at rate 13; the parts are measured against this sum.
  for (const TMonthEntry& e : entries) monthBase = NumStrAdd(monthBase, NumStrSub(e.Income, e.Discount));
  std::vector<std::string> depts;
  std::vector<std::string> parts;
  bool spread = false;
  // Appends the departments from the largest base to the smallest, leaving out the one named.
  // Equal bases keep their order in entries.
  auto byPart = [&](const std::string& first) {
    std::vector<const TMonthEntry*> order;
    for (const TMonthEntry& e : entries)
      if (e.Dept != first) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const TMonthEntry* a, const TMonthEntry* b) {
      return NumStrCompare(NumStrSub(a->Income, a->Discount), NumStrSub(b->Income, b->Discount)) > 0;
    });
    for (const TMonthEntry* e : order) depts.push_back(e->Dept);
  };
  std::string room;
  if (r_.DeductionsSplit == 1 && type == 1) {
    // The name given stands for no department, so none is left out and the deduction is shared
    // over all of them.
    byPart("\x01");
  } else {
    // Deductions already taken in the card's department lower the base here, so that subtracting
    // room further down leaves just the other departments' income.
    monthBase = NumStrSub(monthBase, deptTaken[myDept]);
    std::string in;
    for (const TMonthEntry& e : entries)
      if (e.Dept == myDept) in = NumStrSub(e.Income, e.Discount);
    // What the card's department can still bear. If that covers takenNow, depts stays empty and
    // the whole deduction goes to this department as one part.
    room = NumStrSub(in, deptTaken[myDept]);
    if (NumStrCompare(room, takenNow) < 0) {
      bool spreading = type == 3;
      // Type 3 spreads the excess and type 4 lowers the deduction without asking; for other types
      // the user chooses.
      if (type != 3 && type != 4) {
        const std::string name = r_.S.DepartmentName(myDept);
        const std::string text = "\r(" + tn + ") \"" + fio + "\":\r" + S("\rСумма дохода по отделу ("_cp) + myDept +
                                 ") \"" + name + "\" (" + room + ")" +
                                 S("\rМЕНЬШЕ суммы учитываемого вычета по этому же отделу ("_cp) + takenNow + ")" +
                                 "\r\r" + room + " < " + takenNow +
                                 S("\r\rВАРИАНТЫ ДЕЙСТВИЙ:"_cp
                                   "\r1. Разнести величину превышения учитываемого вычета над суммой дохода"_cp
                                   "\rв \"основном отделе\" по остальным отделам, пропорционально суммам доходов."_cp
                                   "\rВ этом случае НДФЛ по остальным отделам будет меньше,"_cp
                                   "\rхотя общий НДФЛ по сотрудника будет более точным, так как"_cp
                                   "\rвычет предоставляется полностью."_cp
                                   "\rРекомендуется, когда предпочтение отдается правильному расчету"_cp
                                   "\rобщего НДФЛ, а не по отделам (обособленным подразделениям)."_cp
                                   "\r"_cp
                                   "\r2. Уменьшить учитываемый вычет до величины дохода (т.е. считать,"_cp
                                   "\rчто вычет в этом месяце учтен не полностью и будет доучтен в"_cp
                                   "\rследующем месяце), но в этом случае общий НДФЛ сотрудника"_cp
                                   "\rбудет выше по сравнению с ситуацией, когда вычет применен полностью."_cp
                                   "\rРекомендуется, если вычеты по остальным отделам предоставляться не должны"_cp
                                   "\rи предочтение отдается правильному расчету НДФЛ по отделам"_cp
                                   "\r(обособленным подразделениям)."_cp);
        // Only the answer 1 spreads; another result lowers the deduction.
        spreading = InfoAskTextEx(kAttention, "Разнести"_cp, "Уменьшить"_cp, 540, 360, "", text) == 1;
      }
      // Cut to zero after the question, so the user sees the true negative figure while the parts
      // never get a negative amount.
      if (NumStrCompare(room, "0") < 0) room = "0";
      if (spreading) {
        spread = true;
        // With bases of 3000 in the card's department and 6000 and 3000 elsewhere, and 1000
        // already taken, the base was 11000 and room is 2000. The 9000 left is the other two
        // departments' sum.
        monthBase = NumStrSub(monthBase, room);
        depts.push_back(myDept);
        byPart(myDept);
      } else {
        // takenNow is the caller's variable, so the caller sees the lowered figure. The part not
        // taken remains open between Granted and Taken for a later month.
        takenNow = room;
        depts.push_back(myDept);
      }
    }
  }
  // lines
  std::vector<TDeductionShare> out;
  // A zero base cannot be divided by, so everything goes to the card's department in this case as
  // well.
  if (depts.empty() || NumStrIsZero(monthBase)) {
    out.push_back({myDept, Rnd(monthAmount), takenNow});
  } else {
    const int n = DecimalsOf(monthAmount, takenNow, 2);
    std::string amount = Rnd(monthAmount), takenLeft = takenNow;
    std::size_t from = 0;
    if (spread) {
      // The card's department comes first with the month's whole amount and what it can bear. The
      // others share only the remainder taken, with an amount of zero, so that the grant is not
      // counted twice.
      out.push_back({depts[0], NumToText(n, TextToNum(amount)), NumToText(n, TextToNum(room))});
      Log(0, S("  Отдел=\""_cp) + depts[0] + "\": " + amount + S(" (Учтено="_cp) + room + S(") \"Хитрая\" запись"_cp));
      takenLeft = NumStrSub(takenLeft, room);
      amount = "0";
      from = 1;
    }
    // The bases are put in the order of depts, starting at from, and filled up with "0" to the
    // same length. The indexes used for the results below rely on this.
    TTexts partsOf;
    for (std::size_t i = from; i < depts.size(); ++i)
      for (const TMonthEntry& e : entries)
        if (e.Dept == depts[i]) partsOf.push_back(NumStrSub(e.Income, e.Discount));
    while (partsOf.size() < depts.size() - from) partsOf.push_back("0");
    const TTexts amounts = ShareByParts(amount, partsOf, monthBase, n);
    // If 4800 is to be taken and room is 3000, the remaining 1800 over bases of 6000 and 3000
    // gives 1200 and 600.
    const TTexts takens = ShareByParts(takenLeft, partsOf, monthBase, n);
    for (std::size_t i = from; i < depts.size(); ++i) out.push_back({depts[i], amounts[i - from], takens[i - from]});
  }
  return out;
}

void TIncomeTax::PersonTax(TRateSums& sums, const std::string& person, const TPersonStart& start) {
  TPersonSums& p = sums.People[person];
  const std::string& rate = sums.Rate;
  std::string tax = TaxOfBase(start.Taxable, rate);
  auto& entries = Entries(person, rate);
  // The advances of earlier months and of this month are put together, while already holds only
  // the tax in this month's file.
  std::string advances = p.FA, already;
  for (const TMonthEntry& e : entries) {
    advances = NumStrAdd(advances, e.Advances);
    already = NumStrAdd(already, e.Tax);
  }
  advances = Rnd(advances), already = Rnd(already);
  if (!NumStrIsZero(advances)) {
    std::string left = NumStrSub(tax, advances);
    const bool below = NumStrCompare(left, "0") < 0;
    Log(0, S(" НДФЛ: "_cp) + tax + "-" + advances + S("(аванс)="_cp) + left + (below ? S(" ОБНУЛЕН!"_cp) : ""));
    // Advances can bring the tax down to zero but not below: a tax of 1000 with advances of 1200
    // gives 0, not -200.
    tax = below ? "0" : left;
  }
  // The tax of the year so far less that of earlier lines: 5200 less 3900 leaves 1300 for this
  // month. The result may be negative when too much was withheld before.
  const std::string due = NumStrSub(tax, p.NU);
  Log(0,
      S(" НДФЛ: "_cp) + tax + "-" + Rnd(p.NU) + "=" + due + (NumStrCompare(due, "0") < 0 ? S(" ПЕРЕУДЕРЖАН!"_cp) : ""));
  Log(0, S(" НДФЛ(уже в БД)="_cp) + already);
  const std::string head = S(" Итоги: НДФЛ ("_cp) + due + ")";
  // A zero rate writes no line, so it needs no tax code; RateChecked() lets it through for the
  // same reason.
  if (TextToNum(rate) == 0) {
    Log(0, head + S(" 0% НЕ записывается!"_cp));
    return;
  }
  // RateChecked() refuses a non-zero rate without a code, so this lookup is meant to find one; for
  // an unknown rate it would add an empty code.
  const std::string code = rateCode_[rate];
  const std::string lost = S("\rОШИБКА записи НДФЛ!\r\rСообщение не должно появляться!\r"_cp
                             "Обязательно сообщите обслуживающему персоналу!\r"_cp);
  std::string deb, krd;
  // Without the accounts no department's line can be written, so the person's tax at this rate
  // counts as lost and the other people go on.
  if (!r_.S.DebKred(person, code, deb, krd)) {
    Log(0, S("  ОШИБКА! "_cp) + head + S(" Не определены \"Д/К\"!"_cp));
    MsgTextOK(kAttention, lost, "Продолжить"_cp);
    r_.LineLost = true;
    return;
  }
  // A negative tax that equals what the file holds, such as -500 and -500, has been refunded by
  // hand already, and nothing is added.
  if (NumStrCompare(due, "0") < 0 && NumStrCompare(due, already) == 0) {
    Log(0, head + S(" Выполнено пользователем!"_cp));
    return;
  }
  // the month base: the departments' income less discount less the deductions taken there
  std::string monthBase;
  for (const TMonthEntry& e : entries) monthBase = NumStrAdd(monthBase, NumStrSub(e.Income, e.Discount));
  std::string deductionsSum;
  // Deductions are stored under rate 13 alone, so for other rates this map is empty and the base
  // is income less discount.
  auto& deptTaken = deptDeductions_[Key2(person, rate)];
  for (const auto& [d, t] : deptTaken) deductionsSum = NumStrAdd(deductionsSum, t);
  monthBase = NumStrSub(monthBase, deductionsSum);
  struct TShare {
    std::string Dept, Share, Amount;
  };
  std::vector<TShare> shares;
  std::vector<TMonthEntry*> order;
  // Without the tax split order stays empty, which leads to the single line below. Departments
  // that have tax but neither income nor discount are left out; their tax is settled with the last
  // department.
  if (r_.TaxSplit == 1)
    for (TMonthEntry& e : entries)
      if (!StrTrim(e.Income).empty() || !StrTrim(e.Discount).empty()) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const TMonthEntry* a, const TMonthEntry* b) {
    return NumStrCompare(NumStrSub(a->Income, a->Discount), NumStrSub(b->Income, b->Discount)) > 0;
  });
  // One line for the card's department takes the whole sum, less the tax found in all departments.
  // This also covers a base of zero, which cannot be divided by.
  if (order.empty() || NumStrIsZero(monthBase)) {
    const std::string dept = r_.S.DepartmentOf(person);
    const std::string amount = NumStrSub(due, already);
    LogWriteBuilt(1, [&] {
      return S(" Отдел=\""_cp) + dept + "\": " + due + "-" + already + S("(уже в БД, разные отделы)="_cp) + amount;
    });
    shares.push_back({dept, due, amount});
  } else {
    TTexts parts;
    for (TMonthEntry* e : order) {
      // Searched with find() so that a department without deductions is not added to the map.
      auto t = deptTaken.find(e->Dept);
      parts.push_back(NumStrSub(NumStrSub(e->Income, e->Discount), t == deptTaken.end() ? "" : t->second));
    }
    // The tax is shared without decimals, in proportion to each department's base after
    // deductions.
    const TTexts split = ShareByParts(due, parts, monthBase, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
      TMonthEntry& e = *order[i];
      std::string amount;
      if (i + 1 < order.size()) {
        amount = NumStrSub(split[i], e.Tax);
        // Marks this department's tax as subtracted; the last department then takes all that is
        // not marked.
        e.Used = true;
        LogWriteBuilt(1, [&] {
          return S(" Отдел=\""_cp) + e.Dept + "\": " + due + "*" + parts[i] + "/" + monthBase + "=" + split[i] + "-" +
                 Rnd(e.Tax) + S("(уже в БД)="_cp) + amount;
        });
      } else {
        std::string rest;
        for (const TMonthEntry& x : entries)
          if (!x.Used) rest = NumStrAdd(rest, x.Tax);
        // For a tax of 1300 split 800 and 500, let the file hold 300 in the first department, 100
        // in the second and 50 in one without income. The lines are 800-300=500 and 500-150=350,
        // together 850, which is 1300 less the 450 already there.
        amount = NumStrSub(split[i], rest);
        LogWriteBuilt(1, [&] {
          return S(" Отдел=\""_cp) + e.Dept + "\": " + split[i] + "-" + Rnd(rest) + S("(уже в БД, разные отделы)="_cp) +
                 amount;
        });
      }
      shares.push_back({e.Dept, split[i], amount});
    }
  }
  bool reported = false;
  for (TShare& s : shares) {
    // Tax is not refunded here: a negative amount is put in the report and set to zero. The
    // heading with the person's name is added once, however many departments are negative.
    if (NumStrCompare(s.Amount, "0") < 0) {
      if (!reported) {
        reported = true;
        const std::string dismissal = r_.S.DismissalOf(person);
        report_.push_back("(" + TN(person) + ") \"" + FIO(person) + "\"" +
                          (dismissal.empty() ? "" : S(" Дата увольнения=\""_cp) + dismissal + "\""));
        if (!NumStrIsZero(advances)) report_.push_back(S("  Фиксированный авансовый платеж=\""_cp) + advances + "\"");
      }
      report_.push_back(S("  Ставка "_cp) + rate + "%" + S(" Отдел=("_cp) + s.Dept + ")\"" +
                        r_.S.DepartmentName(s.Dept) + "\":" + S(" Нужно=\""_cp) + s.Share + "\"" +
                        S(" Уже в БД=\""_cp) + NumStrSub(s.Share, s.Amount) + "\"" + S(" Разница=\""_cp) + s.Amount +
                        "\".");
      report_.push_back(S("   Обнулен! (Возврат не выполняется!)"_cp));
      Log(0, head + S(" Отдел=\""_cp) + s.Dept + "\": " + s.Amount + S(" Обнулен (Возврат не выполняется!)"_cp));
      // The line is still written, with a sum of 0.
      s.Amount = "0";
    }
    TTotalsLine line;
    line.Kod = person, line.Tnm = TN(person), line.Fio = FIO(person);
    line.Nuk = r_.S.KOfNU(code), line.Nach = code, line.Naz = r_.S.NameOfNU(code);
    line.Sum = s.Amount, line.Deb = deb, line.Krd = krd, line.Otd = s.Dept;
    const std::string text = head + S(" Отдел=\""_cp) + s.Dept + "\"=" + s.Amount;
    if (TotalsLineAppend(r_.Use, line)) {
      Log(0, text);
    } else {
      // A failed line does not stop the loop; the remaining departments are still written, and the
      // run learns of the loss from LineLost.
      r_.LineLost = true;
      Log(0, S("  ОШИБКА! "_cp) + text);
      MsgTextOK(kAttention, lost, "Продолжить"_cp);
    }
  }
  Log(0, "\"" + person + "\".");
}

bool TIncomeTax::RateChecked(const TRateSums& sums) {
  // Checked before any tax is written for the rate: a non-zero rate must have a code in rateCode_,
  // otherwise the user is told and false is returned.
  if (TextToNum(sums.Rate) == 0 || rateCode_.count(sums.Rate)) return true;
  // Cuts off the letter after the number, so that "9d" is shown as 9 with the word for dividends
  // beside it.
  const std::string digits = sums.Rate.substr(0, sums.Rate.find_first_not_of("0123456789."));
  Log(0, S(" ОШИБКА! НЕТ удержания для ставки \""_cp) + sums.Rate + "\"");
  MsgTextCancel("Внимание! Ошибка!"_cp,
                S("\rНЕТ удержания для ставки \""_cp) + digits + "%" +
                    (sums.Rate.ends_with('d') ? S(" (дивиденды)"_cp) : "") + "\"\r",
                "Прервать"_cp);
  return false;
}

}  // namespace

std::string TStageRun::MonthFile(const std::string& stem, int month, const std::string& tail) const {
  return TaxMonthFile(PathData, stem, Year, month, tail);
}

TTaxCodes TaxCodesOf(const std::string& text) {
  TTaxCodes codes;
  std::size_t at = 0;
  // The text is a table with rows ended by a carriage return and fields parted by tabs. The row
  // "\t70\t13\t1" gives code 70 the rate 13, and makes 70 the code with which tax at 13 is
  // written.
  while (at < text.size()) {
    std::size_t end = text.find('\r', at);
    // The last row may lack its end mark.
    if (end == std::string::npos) end = text.size();
    const std::string row = text.substr(at, end - at);
    at = end + 1;
    // Rows that do not begin with a tab are no data rows and are passed over.
    if (row.empty() || row[0] != '\t') continue;
    TTexts f;
    std::string rest = row.substr(1);
    while (!rest.empty()) {
      std::string field;
      StrNextToken(field, rest, "\t");
      f.push_back(field);
    }
    if (f.empty() || f[0].empty()) continue;
    const std::string rate = f.size() > 1 ? f[1] : "";
    // emplace keeps the first entry, so a repeated code does not change its rate.
    codes.RateOf.emplace(f[0], rate);
    // Only rows with "1" in the third field can supply the code for writing a rate, and the first
    // such row wins. Other codes are still recognised as tax when lines are read.
    if (f.size() > 2 && f[2] == "1") codes.CodeOf.emplace(rate, f[0]);
  }
  return codes;
}

// A new object for each run, so no sums or deductions are left over from the one before.
bool IncomeTaxStage(TStageRun& run) { return TIncomeTax(run).Run(); }

}  // namespace soval
