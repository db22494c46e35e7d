/*
 * Works out a section's sums and taxes as a chain of steps, each calling the next, and keeps its
 * lines and notices. LinesRecalc starts the chain from the lines; an entered value restarts it
 * just past its own step. Suggestions go to SumsCalc and TaxesCalc, but later steps read the
 * entered Sums and Taxes, so a suggestion counts further on only once it is taken or typed in.
 * SumFreeCalc and Dividends are the exceptions, being used directly. The chain ends in
 * CancelForbidIfData, which forbids cancelling once the section holds data.
 */
#include "modules/Gorva218a/P050Section.h"

#include <algorithm>
#include <cmath>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/common/reports/ReportRecord.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kZeroSum = "0.00";
constexpr std::string_view kZeroTax = "0";
const std::string kWarning = std::string("ВНИМАНИЕ!"_cp);

bool Has(const std::string& letters, std::string_view letter) { return letters.find(letter) != std::string::npos; }

int MonthOf(const TP050Line& line) { return TextToInt(line.Month); }

// Cuts at backslashes and trims the parts. The result has at least one part, even for empty text,
// and a trailing backslash adds an empty one.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find('\\', from);
    parts.push_back(StrTrim(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

}  // namespace

std::string P050DeductionTotal(const TP050Line& line) {
  std::string sum(kZeroSum);
  for (const auto& part : P050Deductions(line)) sum = NumStrAdd(sum, part.second);
  return sum;
}

// One line may hold several deductions, paired by position: codes "A\B" with sums "500.00\300.00"
// give (A, 500.00) and (B, 300.00). When one list is shorter, the missing halves are empty
// strings, so a sum without a code is still counted in the total.
std::vector<std::pair<std::string, std::string>> P050Deductions(const TP050Line& line) {
  std::vector<std::pair<std::string, std::string>> out;
  // Split would turn two empty fields into one empty pair, so a line without deductions is
  // answered here.
  if (line.DeductionCode.empty() && line.Deduction.empty()) return out;
  const std::vector<std::string> codes = Split(line.DeductionCode), sums = Split(line.Deduction);
  for (std::size_t i = 0; i < std::max(codes.size(), sums.size()); ++i)
    out.emplace_back(i < codes.size() ? codes[i] : std::string(), i < sums.size() ? sums[i] : std::string());
  return out;
}

std::string P050Min(const std::string& a, const std::string& b) { return NumStrCompare(a, b) <= 0 ? a : b; }

// Zero and negative amounts both come back as "0.00", so the limits built on this never go below
// zero.
std::string P050AtLeastZero(const std::string& a) {
  return NumStrCompare(a, kZeroSum) <= 0 ? std::string(kZeroSum) : a;
}

std::string P050Roubles(long double value) { return NumToText(0, value); }

TP050Section::TP050Section(TP050Books& books) : books_(books) {
  Sums.fill(std::string(kZeroSum));
  SumsCalc.fill(std::string(kZeroSum));
  SumFreeCalc = kZeroSum;
  Dividends = kZeroSum;
  Taxes.fill(std::string(kZeroTax));
  TaxesCalc.fill(std::string(kZeroTax));
}

void TP050Section::SignSet(int sign) {
  // Signs 2 and 4 count as 2, and any other value as 1. The rest of the class relies on sign_
  // being one of these two.
  sign_ = sign == 2 || sign == 4 ? 2 : 1;
  if (sign_ != 2) return;
  // Under sign 2 these entered taxes are zeroed, and the recalculation then renews the suggested
  // debt and excess from the zeros.
  for (TP050Tax t : {kP050TaxWithheld, kP050TaxTransferred, kP050TaxExcess}) {
    Taxes[t] = kZeroTax;
    TaxesRecalc();
  }
}

// RateText has to be set before the chain runs, since TaxCountRecalc reads the percentage from it.
void TP050Section::RateShow() {
  RateText = books_.RateName(Rate);
  RateNote = books_.RateRemark(Rate);
  LinesRecalc();
}

// ---- The chain ----

void TP050Section::LinesRecalc() {
  std::string income(kZeroSum), dividends(kZeroSum);
  for (const TP050Line& line : Lines) {
    income = NumStrAdd(income, line.Income);
    // Income whose code belongs to rate "Д" counts as dividends, net of the line's own deductions:
    // 1000.00 with a deduction of 200.00 adds 800.00. The full amount still goes into income.
    if (!line.IncomeCode.empty() && Has(books_.IncomeRates(line.IncomeCode), "Д"_cp))
      dividends = NumStrAdd(dividends, NumStrSub(line.Income, P050DeductionTotal(line)));
  }
  SumsCalc[kP050SumFull] = income;
  Dividends = dividends;
  MemoSum.clear();
  if (NumStrIsNonZero(dividends)) MemoSum.push_back(std::string("ВНИМАНИЕ! Дивиденды="_cp) + dividends);
  SumFreeRecalc();
}

// Looks at month 13 lines only; deductions in other months are taken off earlier, in
// SumFreeRecalc. A code with no known kind falls under "Ф" so that its amount isn't lost, and a
// code listed under several kinds is counted for each of them.
std::string TP050Section::DeductionsOfKind(std::string_view kind) const {
  std::string sum(kZeroSum);
  for (const TP050Line& line : Lines) {
    if (MonthOf(line) != 13) continue;
    for (const auto& [code, value] : P050Deductions(line)) {
      const std::string kinds = books_.DeductionKinds(code);
      const bool other = kind == "Ф"_cp && kinds.empty();
      if (other || (!kinds.empty() && Has(kinds, kind))) sum = NumStrAdd(sum, value);
    }
  }
  return sum;
}

std::string TP050Section::Room(const std::string& deductionsAbove) const {
  return P050AtLeastZero(NumStrSub3(SumFreeCalc, Dividends, deductionsAbove));
}

void TP050Section::SumFreeRecalc() {
  std::string monthly(kZeroSum);
  for (const TP050Line& line : Lines)
    if (MonthOf(line) != 13) monthly = NumStrAdd(monthly, P050DeductionTotal(line));
  // Starts from the entered full sum, not from the total of the lines in SumsCalc, so changed
  // lines alone don't move the income side until that total is taken.
  SumFreeCalc = NumStrSub(Sums[kP050SumFull], monthly);
  // The standard deductions come first, so nothing is used up yet. With 1400.00 claimed and room
  // for 800.00, the suggestion is 800.00. The next steps follow this pattern, each passing Room
  // the entered deductions before it.
  SumsCalc[kP050SumStd] = P050Min(P050AtLeastZero(DeductionsOfKind("С"_cp)), Room(std::string(kZeroSum)));
  SumSocialRecalc();
}

void TP050Section::SumSocialRecalc() {
  SumsCalc[kP050SumSocial] = P050Min(P050AtLeastZero(DeductionsOfKind("Ц"_cp)), Room(Sums[kP050SumStd]));
  SumHouseRecalc();
}

void TP050Section::SumHouseRecalc() {
  SumsCalc[kP050SumHouse] = P050Min(P050AtLeastZero(DeductionsOfKind("И"_cp)),
                                    Room(NumStrAdd(Sums[kP050SumStd], Sums[kP050SumSocial])));
  SumOtherRecalc();
}

void TP050Section::SumOtherRecalc() {
  SumsCalc[kP050SumOther] = P050Min(P050AtLeastZero(DeductionsOfKind("Ф"_cp)),
                                    Room(NumStrAdd3(Sums[kP050SumStd], Sums[kP050SumSocial], Sums[kP050SumHouse])));
  SumTaxableRecalc();
}

void TP050Section::SumTaxableRecalc() {
  // Dividends stay in the taxable sum; they were held back only from the room for deductions.
  SumsCalc[kP050SumTaxable] = P050AtLeastZero(NumStrSub4(SumFreeCalc, "0.00",
                                                         NumStrAdd(Sums[kP050SumStd], Sums[kP050SumSocial]),
                                                         NumStrAdd(Sums[kP050SumHouse], Sums[kP050SumOther])));
  TaxCountRecalc();
}

void TP050Section::TaxCountRecalc() {
  const long double rate = TextToNum(RateText);
  // For these two rates the tax is taken once from the entered taxable sum. For the others each
  // line outside month 13 is converted by P050Roubles before adding, so the result can differ from
  // a tax on the total.
  if (Rate == "П"_cp || Rate == "Н"_cp) {
    TaxesCalc[kP050TaxCount] = P050Roubles(TextToNum(Sums[kP050SumTaxable]) * rate / 100);
  } else {
    std::string tax(kZeroTax);
    for (const TP050Line& line : Lines)
      if (MonthOf(line) != 13)
        tax = NumStrAdd(tax, P050Roubles(TextToNum(NumStrSub(line.Income, P050DeductionTotal(line))) * rate / 100));
    TaxesCalc[kP050TaxCount] = tax;
  }
  TaxesRecalc();
}

void TP050Section::TaxesRecalc() {
  const std::string& count = Taxes[kP050TaxCount];
  const std::string& advance = Taxes[kP050TaxAdvance];
  TaxesCalc[kP050TaxWithheld] = NumStrCompare(count, advance) < 0 ? std::string(kZeroTax) : NumStrSub(count, advance);
  // Follows the entered withheld tax, not the suggestion on the line above.
  TaxesCalc[kP050TaxTransferred] = Taxes[kP050TaxWithheld];
  TaxDiffRecalc();
}

void TP050Section::TaxDiffRecalc() {
  const std::string& count = Taxes[kP050TaxCount];
  const std::string& advance = Taxes[kP050TaxAdvance];
  const std::string due = NumStrCompare(count, advance) > 0 ? NumStrSub(count, advance) : std::string(kZeroTax);
  // With count 1300, advance 300 and withheld 900, 1000 is due and the difference of 100 becomes
  // debt; with 1200 withheld it is -200 and becomes an excess of 200. At most one of the two is
  // non-zero. The 64-bit type keeps the subtraction from overflowing.
  const std::int64_t difference = std::int64_t(TextToInt(due)) - TextToInt(Taxes[kP050TaxWithheld]);
  TaxesCalc[kP050TaxDebt] = difference > 0 ? IntToText(difference) : std::string(kZeroTax);
  TaxesCalc[kP050TaxExcess] = difference < 0 ? IntToText(-difference) : std::string(kZeroTax);
  MemoTax.clear();
  if (sign_ == 1) {
    // The warnings look at the entered debt and excess, so a mere suggestion doesn't raise them.
    // The heading is added once even when both apply.
    if (NumStrIsNonZero(Taxes[kP050TaxDebt])) {
      MemoTax.push_back(kWarning);
      MemoTax.push_back(std::string(
          "Долг по налогу за Декабрь, удерживаемый при выплате дохода в Январе следующего года, указывать не нужно!"_cp));
    }
    if (NumStrIsNonZero(Taxes[kP050TaxExcess])) {
      if (MemoTax.empty()) MemoTax.push_back(kWarning);
      MemoTax.push_back(std::string(
          "Переудержанный налог, образовавшийся за счет удержания в Январе долга за Декабрь предыдуего года, "_cp
          "указывать не нужно!"_cp));
    }
  }
  CancelForbidIfData();
}

// ---- Entered values ----

void TP050Section::SumSet(TP050Sum sum, const std::string& text) {
  Sums[sum] = text;
  // Entering the house sum, for example, renews the other deductions, the taxable sum and the
  // taxes, but leaves its own suggestion and the earlier ones as they are.
  switch (sum) {
    case kP050SumFull: SumFreeRecalc(); break;
    case kP050SumStd: SumSocialRecalc(); break;
    case kP050SumSocial: SumHouseRecalc(); break;
    case kP050SumHouse: SumOtherRecalc(); break;
    case kP050SumOther: SumTaxableRecalc(); break;
    case kP050SumTaxable: TaxCountRecalc(); break;
  }
}

void TP050Section::TaxSet(TP050Tax tax, const std::string& text) {
  Taxes[tax] = text;
  TaxesRecalc();
}

bool TP050Section::SumTake(TP050Sum sum) {
  SumSet(sum, SumsCalc[sum]);
  return true;
}

bool TP050Section::TaxTake(TP050Tax tax) {
  // The advance has no suggestion to take, and under sign 2 withheld and transferred tax must keep
  // the zeros set by SignSet.
  if (tax == kP050TaxAdvance) return false;
  if (sign_ == 2 && (tax == kP050TaxWithheld || tax == kP050TaxTransferred)) return false;
  TaxSet(tax, TaxesCalc[tax]);
  return true;
}

// ---- Lines ----

void TP050Section::LinesSort() {
  // The stable sort keeps lines of one month in the order they were added. Positions may shift, so
  // an index held from before an addition may point at another line.
  std::stable_sort(Lines.begin(), Lines.end(),
                   [](const TP050Line& a, const TP050Line& b) { return MonthOf(a) < MonthOf(b); });
}

void TP050Section::LineAdd(const TP050Line& line) {
  Lines.push_back(line);
  LinesSort();
  LinesRecalc();
}

void TP050Section::LineDelete(std::size_t index) {
  if (index >= Lines.size()) return;
  Lines.erase(Lines.begin() + std::ptrdiff_t(index));
  LinesRecalc();
}

bool TP050Section::CanJoin() const { return Rate == "П"_cp; }

void TP050Section::Join() {
  if (!CanJoin()) return;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    TP050Line& first = Lines[i];
    // Merges each later line with the same month and both codes into the first one: incomes of
    // 100.00 and 50.00 become 150.00. After an erase j stays put, because the next line has moved
    // into its place; first remains valid, since only elements from j onward are affected.
    for (std::size_t j = i + 1; j < Lines.size();) {
      const TP050Line& later = Lines[j];
      if (later.Month != first.Month || later.IncomeCode != first.IncomeCode ||
          later.DeductionCode != first.DeductionCode) {
        ++j;
        continue;
      }
      if (!first.IncomeCode.empty()) first.Income = NumToText2(TextToNum2(first.Income) + TextToNum2(later.Income));
      if (!first.DeductionCode.empty())
        first.Deduction = NumToText2(TextToNum2(first.Deduction) + TextToNum2(later.Deduction));
      Lines.erase(Lines.begin() + std::ptrdiff_t(j));
    }
  }
  LinesSort();
  LinesRecalc();
}

// ---- Cancel lock ----

bool TP050Section::Empty() const {
  if (!Lines.empty() || !Notices.empty()) return false;
  for (const std::string& s : Sums)
    if (NumStrIsNonZero(s)) return false;
  for (const std::string& t : Taxes)
    if (NumStrIsNonZero(t)) return false;
  return true;
}

// Closing is refused only when the user cancels after cancelling was forbidden.
bool TP050Section::CloseQuery(bool accepted) const {
  if (accepted || cancel_) return true;
  AskTextOK("Внимание"_cp,
            "\rВ форму внесены изменения, отменить их нельзя!\r\rЧтобы закрыть форму и принять изменения,\r"_cp
            "нажмите \"Принять\"\r\rЕсли все же требуется отменить изменения,\rв данной форме нажмите "_cp
            "\"Принять\",\rа в вышестоящей форме (в форме \"Справки\") - \"Отменить\".\r"_cp,
            "Да"_cp);
  return false;
}

void TP050Section::CancelForbidIfData() {
  if (!Empty()) CancelForbid();
}

// ---- Notifications ----

namespace {
constexpr std::array<std::string_view, 4> kNoticeCodes = {p050::kNoticeType, p050::kNoticeOffice, p050::kNoticeNumber,
                                                          p050::kNoticeDate};
// The callers keep this array in a local variable because their string_views point into it; it
// must outlive the record call.
std::array<std::string, 4> Prefixed(const std::string& prefix) {
  std::array<std::string, 4> codes;
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = prefix + std::string(kNoticeCodes[i]);
  return codes;
}
}  // namespace

void TP050Section::NoticesLoad(TQzBFieldList& record, const std::string& prefix) {
  const std::array<std::string, 4> codes = Prefixed(prefix);
  const std::array<std::string_view, 4> views = {codes[0], codes[1], codes[2], codes[3]};
  Notices.clear();
  // Columns come in the order of kNoticeCodes, which the notice's fields and NoticesStore must
  // follow too.
  for (const std::vector<std::string>& row : ReportRowsRead(record, views))
    Notices.push_back({row[0], row[1], row[2], row[3]});
  NoticesSort();
}

void TP050Section::NoticesStore(TQzBFieldList& record, const std::string& prefix) const {
  const std::array<std::string, 4> codes = Prefixed(prefix);
  const std::array<std::string_view, 4> views = {codes[0], codes[1], codes[2], codes[3]};
  std::vector<std::vector<std::string>> rows;
  for (const TP050Notice& n : Notices) rows.push_back({n.Type, n.Office, n.Number, n.Date});
  ReportRowsWrite(record, views, rows);
}

void TP050Section::NoticesSort() {
  std::stable_sort(Notices.begin(), Notices.end(),
                   [](const TP050Notice& a, const TP050Notice& b) { return a.Type < b.Type; });
}

int TP050Section::NoticeCount(const std::string& type) const {
  return int(std::count_if(Notices.begin(), Notices.end(), [&](const TP050Notice& n) { return n.Type == type; }));
}

void TP050Section::NoticeAdd(const TP050Notice& notice) {
  // Notices take no part in the calculation chain, so each change to them forbids cancelling
  // itself.
  CancelForbid();
  Notices.push_back(notice);
  NoticesSort();
}

void TP050Section::NoticeReplace(std::size_t index, const TP050Notice& notice) {
  // A bad index returns before the lock, so a call that changes nothing doesn't block cancelling.
  // After a replacement the sort may move the notice to another index.
  if (index >= Notices.size()) return;
  CancelForbid();
  Notices[index] = notice;
  NoticesSort();
}

void TP050Section::NoticeDelete(std::size_t index) {
  if (index >= Notices.size()) return;
  // Called outright rather than through CancelForbidIfData, because deleting the last notice may
  // leave the section empty and that test would then skip the lock.
  CancelForbid();
  Notices.erase(Notices.begin() + std::ptrdiff_t(index));
}
