/*
 * Works out a card's contributions to four funds by charging the cumulative base through the month
 * and subtracting what the base through the month before was charged. CardFunds gathers the exempt
 * amounts per fund and hands them to the _ras routines, which go through FundRun and MonthBases
 * and call back into the matching _N function for the charge. Pension, medical and social charges
 * come from a rate table row, the accident charge from the rates in TFundYear. TravmCardData
 * builds its print matrix month by month without FundRun. Amounts travel as texts, and the rate
 * labels are filled in along the way through a shared reference.
 */
#include "modules/Tiral/Funds.h"

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Frame.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"

namespace tiral {

namespace {

// An empty or blank value counts as zero.
std::string Or0(std::string_view t) { return StrTrim(t).empty() ? std::string("0") : StrTrim(t); }
std::string Add2(std::string_view a, std::string_view b) { return AmountAdd2(a, b); }
std::string Sub2(std::string_view a, std::string_view b) { return AmountSub2(a, b); }
// The product is rounded to two decimals here, so whatever is computed from it starts from the
// rounded amount.
std::string Times2(std::string_view a, std::string_view b) { return NumToText(2, TextToNum(a) * TextToNum(b)); }

// One date serves the whole year, so the two cumulative charges that FundRun subtracts use the
// same date's rates: "2017" gives "20170101".
std::string RateDate(std::string_view year) { return StrPadRight(year, '0', 4) + "0101"; }

struct TRateRow {
  bool Found = false;
  std::string Rate, Fixed, Lower;
};

// The three texts stay empty when no row fits, so Found has to be checked before they are used.
TRateRow RateOf(const TTiralItem& c, std::string_view table, std::string_view year, std::string_view base,
                std::string_view code) {
  TRateRow r;
  r.Found = FindRate(c, base, table, RateDate(year), code, r.Rate, r.Fixed, r.Lower);
  return r;
}

// fixed + rounded((base - lower) * rate / 100)
std::string Contribution(const TRateRow& r, std::string_view base) {
  if (!r.Found) return "0";
  // Only the part above the lower bound is charged at the row's rate, and only that part is
  // rounded before the fixed sum is added. With lower bound 800, rate 10 and fixed sum 176, a base
  // of 1000 gives 176 + 20 = 196.
  const long double part = (TextToNum(base) - TextToNum(r.Lower)) * TextToNum(r.Rate) / 100;
  return NumStrAdd(Or0(r.Fixed), NumToText(2, part));
}

// Serves as a marker as well as a label: the PFRF_S_N overload with the funded part compares
// against it to learn that no row was found.
const std::string kNoRate(std::string("(Не найдена ставка)"_cp));

std::string Payment(TQzBFieldList& card, int month) { return card.FieldGet(AmountCode(month), ""); }

// The routine shared by the four funds: the year's payments up to month n,
// the cumulative bases of months n - 1 and n, their contributions.
template <class Contrib>
TFundResult FundRun(const TFundYear& y, TQzBFieldList* card, std::string_view exemptBefore,
                    std::string_view exemptMonth, Contrib contrib) {
  TFundResult r;
  if (card == nullptr) return r;
  const TMonthBases b = MonthBases(*card, y.Month, exemptBefore, exemptMonth);
  r.YearPay = b.YearPay;
  if (!b.Valid) return r;
  // The earlier base is charged first because contrib also overwrites the labels: they must end up
  // describing the base through the current month, which may fall in a higher band. In January
  // nothing came before, and the empty text subtracts as zero.
  const std::string before = y.Month > 1 ? contrib(b.BaseBefore) : std::string();
  r.MonthPay = b.MonthPay;
  r.YearExempt = b.YearExempt;
  r.YearContrib = contrib(b.Base);
  // Subtracting rounded cumulative figures makes the months add up to the year. At 5.1 per cent,
  // bases of 100.10 and 200.20 give 5.11 and 10.21, so the second month gets 5.10, although
  // charged alone it would be 5.11.
  r.MonthContrib = Sub2(r.YearContrib, before);
  return r;
}

// The two modes treat an unexpected code in opposite ways: 0 counts as a citizen by residency, but
// as a foreigner by citizenship.
bool Citizen(const TFundYear& y) {
  return y.ByResidency ? TextToNum(y.Citizenship) != 2 : TextToNum(y.Citizenship) == 643;
}

}  // namespace

std::string Amount2(std::string_view amount) { return NumToText(2, TextToNum(amount)); }
std::string MoneyAdd(std::string_view a, std::string_view b) { return AmountAdd2(a, b); }
std::string MoneySub(std::string_view a, std::string_view b) { return AmountSub2(a, b); }

std::string AmountAdd2(std::string_view a, std::string_view b) { return Amount2(NumStrAdd(Or0(a), Or0(b))); }

std::string AmountSub2(std::string_view a, std::string_view b) { return Amount2(NumStrSub(Or0(a), Or0(b))); }

TMonthBases MonthBases(TQzBFieldList& card, int month, std::string_view exemptBefore, std::string_view exemptMonth) {
  TMonthBases b;
  for (int k = 1; k <= month && k <= 12; ++k) {
    b.YearPay = AmountAdd2(b.YearPay, Payment(card, k));
    // Taken while the running sum stands at the previous month, and reduced only by the earlier
    // exemptions. For month 3 with payments of 1000 each, 200 exempt before and 100 in the month,
    // BaseBefore is 1800 and Base is 2700.
    if (k == month - 1) b.BaseBefore = AmountSub2(b.YearPay, exemptBefore);
  }
  if (month < 1 || month > 12) return b;
  b.Valid = true;
  b.MonthPay = Payment(card, month);
  b.YearExempt = AmountAdd2(exemptBefore, exemptMonth);
  b.Base = AmountSub2(b.YearPay, b.YearExempt);
  return b;
}

std::string PFRF_S_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                     TRateLabels& labels) {
  const TRateRow r = RateOf(c, "TaxPFRF", year, base, code);
  if (!r.Found) {
    labels.StavS = labels.StavN = kNoRate;
    labels.MonthS = "Стр.часть"_cp;
    return "0";
  }
  labels.StavS = std::string("Стр.="_cp) + r.Rate + "%";
  labels.StavN = std::string("Нак.="_cp) + "0" + "%";
  labels.MonthS = std::string("Стр.часть="_cp) + r.Rate + "%";
  return Contribution(r, base);
}

std::string PFRF_S_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                     TRateLabels& labels, std::string& funded) {
  std::string insurance = PFRF_S_N(c, year, base, code, labels);
  // The call above sets StavS whether or not a row was found, so this never reads a label left
  // from an earlier look-up.
  if (labels.StavS == kNoRate) funded = "0";
  return insurance;
}

std::string FOMS_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                   TRateLabels& labels) {
  const TRateRow r = RateOf(c, "TaxFOMS", year, base, code);
  labels.StavFoms = r.Found ? r.Rate + "%" : kNoRate;
  return Contribution(r, base);
}

std::string FSS_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                  TRateLabels& labels) {
  const TRateRow r = RateOf(c, "TaxFSS", year, base, code);
  labels.StavFss = r.Found ? r.Rate + "%" : kNoRate;
  return Contribution(r, base);
}

// The tariff changes only the label here; the caller must already have reduced the base for "03".
std::string TRFSS_N(const TFundYear& y, std::string_view base, std::string_view tariff, TRateLabels& labels) {
  const std::string& rate = Citizen(y) ? y.RateAccident : y.ForeignRateAccident;
  labels.StavTr = rate + "%";
  if (tariff == "03") labels.StavTr += " * " + y.DisabledAccidentPercent + "%";
  return NumToText(2, TextToNum(base) * TextToNum(rate) / 100);
}

TFundResult PFRF_ras(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, std::string_view code,
                     std::string_view exemptBefore, std::string_view exemptMonth, TRateLabels& labels) {
  return FundRun(y, card, exemptBefore, exemptMonth,
                 [&](const std::string& base) { return PFRF_S_N(c, y.Year, base, code, labels); });
}

TFundResult FOMS_ras(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, std::string_view code,
                     std::string_view exemptBefore, std::string_view exemptMonth, TRateLabels& labels) {
  return FundRun(y, card, exemptBefore, exemptMonth,
                 [&](const std::string& base) { return FOMS_N(c, y.Year, base, code, labels); });
}

TFundResult FSS_ras(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, std::string_view code,
                    std::string_view exemptBefore, std::string_view exemptMonth, TRateLabels& labels) {
  return FundRun(y, card, exemptBefore, exemptMonth,
                 [&](const std::string& base) { return FSS_N(c, y.Year, base, code, labels); });
}

TFundResult TRFSS_ras(const TFundYear& y, TQzBFieldList* card, std::string_view tariff, std::string_view exemptBefore,
                      std::string_view exemptMonth, TRateLabels& labels) {
  // A percentage of 60 becomes "0.60". The share applies to the base before the rate does: 1000
  // becomes 600.00, and at a rate of 0.2 the charge is 1.20.
  const std::string multiplier = tariff == "03" ? NumToText(2, TextToNum(y.DisabledAccidentPercent) / 100)
                                                : std::string("1");
  return FundRun(y, card, exemptBefore, exemptMonth,
                 [&](const std::string& base) { return TRFSS_N(y, Times2(base, multiplier), tariff, labels); });
}

TCardFunds CardFunds(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, const TExemptNameOf& exemptName,
                     const TExemptNameOf& travmName) {
  TCardFunds out;
  // Stands in for an unreadable card so that the reads below need no null checks; the fund
  // routines still receive the null pointer and compute nothing.
  TQzBFieldList empty;
  TQzBFieldList& read = card ? *card : empty;
  out.Tariff = read.FieldGet(kCardTariff, "");
  // The result is ignored because it is false even on a match; without a fitting row the codes
  // keep their "00" defaults.
  FindTariffTables(c, RateDate(y.Year), out.Tariff, out.PensionCode, out.MedicalCode, out.SocialCode);
  const int n = y.Month;
  // Indexed by the TFund value, so the order must follow that enum.
  static constexpr std::array<TCardGroup, kFundCount> kGroups = {kGroupPfrf, kGroupFo, kGroupFss, kGroupTr};
  for (int f = 0; f < kFundCount; ++f) {
    TFundTab& tab = out.Tabs[std::size_t(f)];
    std::string before = "0.00", month = "0.00";
    for (const TExemptRow& row : GroupRows(read, kGroups[std::size_t(f)])) {
      std::string sum, sumBefore;
      // Month n goes into the row's year sum but not into sumBefore, since the fund routines take
      // the two parts separately. Month must be at least 1, as n - 1 indexes the row's months.
      for (int k = 1; k <= n; ++k) {
        const std::string value = Amount2(row.Months[std::size_t(k - 1)]);
        sum = Add2(sum, value);
        if (k < n) sumBefore = Add2(sumBefore, value);
      }
      const TExemptNameOf& name = f == kFundTravm ? travmName : exemptName;
      tab.Rows.push_back({row.Code, name ? name(row.Code) : std::string(), sum, row.Months[std::size_t(n - 1)]});
      if (n > 1) before = Add2(before, sumBefore);
      month = Add2(month, Amount2(row.Months[std::size_t(n - 1)]));
    }
    // a card that cannot be read: the routines compute nothing, the
    // exempt amount keeps what went in
    TFundResult r;
    switch (f) {
      case kFundPension: r = PFRF_ras(c, y, card, out.PensionCode, before, month, out.Labels); break;
      case kFundFoms: r = FOMS_ras(c, y, card, out.MedicalCode, before, month, out.Labels); break;
      case kFundFss: r = FSS_ras(c, y, card, out.SocialCode, before, month, out.Labels); break;
      default: r = TRFSS_ras(y, card, out.Tariff, before, month, out.Labels); break;
    }
    if (card == nullptr) r.YearExempt = before;
    tab.YearPay = r.YearPay;
    tab.MonthPay = r.MonthPay;
    tab.YearExempt = r.YearExempt;
    tab.MonthExempt = month;
    // This is the unreduced base: for tariff "03" the disabled share is applied only inside
    // TRFSS_ras, so the accident contribution is not simply this figure times the rate.
    tab.YearBase = Sub2(r.YearPay, r.YearExempt);
    tab.MonthBase = Sub2(r.MonthPay, month);
    tab.YearContrib = r.YearContrib;
    tab.MonthContrib = r.MonthContrib;
  }
  return out;
}

bool TravmCardData(const TFundYear& y, TQzBFieldList* card, CardPrintMatrix& matrix, TTravmData& out,
                   bool exemptOnlyWithRows) {
  // Emptied before the null check so that an unreadable card cannot leave the previous card's
  // figures in the matrix.
  matrix.fill(std::string());
  if (card == nullptr) return false;
  const int n = y.Month;
  out.Rate = Citizen(y) ? y.RateAccident : y.ForeignRateAccident;
  out.Percent.clear();
  out.Tariff = card->FieldGet(kCardTariff, "01");
  auto cell = [&](int row, int m) -> std::string& { return matrix[PrintCell(row, m)]; };
  // The loops build on each other: running payments and exemptions (rows 1 and 3) must be complete
  // before the last loop takes their difference as the base.
  for (int m = 1; m <= n; ++m) {
    cell(0, m) = Payment(*card, m);
    cell(1, m) = Add2(m > 1 ? cell(1, m - 1) : std::string(), cell(0, m));
  }
  const std::vector<TExemptRow> exempt = GroupRows(*card, kGroupTr);
  for (const TExemptRow& row : exempt)
    for (int m = 1; m <= n; ++m) cell(2, m) = Add2(cell(2, m), row.Months[std::size_t(m - 1)]);
  // When skipped, row 3 stays empty and the subtraction below counts it as zero.
  if (!exemptOnlyWithRows || !exempt.empty())
    for (int m = 1; m <= n; ++m) cell(3, m) = Add2(m > 1 ? cell(3, m - 1) : std::string(), cell(2, m));
  for (int m = 1; m <= n; ++m) {
    std::string base = Sub2(cell(1, m), cell(3, m));
    if (out.Tariff == "03") {
      // Rows 4 and 5 repeat the full payments; only the base is reduced.
      cell(4, m) = cell(0, m);
      cell(5, m) = cell(1, m);
      base = Times2(base, "0.6");
      out.Percent = "60";
    }
    cell(7, m) = NumToText(2, TextToNum(base) * TextToNum(out.Rate) / 100);
    // Row 7 has to be filled first, as the month's share is the growth of the cumulative charge.
    // At a rate of 0.2, bases of 1000 and 2500 give 2.00 and 5.00, so February shows 3.00.
    cell(6, m) = m == 1 ? cell(7, m) : Sub2(cell(7, m), cell(7, m - 1));
  }
  return true;
}

}  // namespace tiral
