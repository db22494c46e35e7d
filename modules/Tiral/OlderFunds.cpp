/*
 * Computes a card's pension, medical, social and accident contributions for a month and for the
 * year up to it, and fills the fund pages with them. The rate finders of a year fetch a band from
 * a rate table, and the functions ending in _N apply a rate to one base. Those ending in _ras do
 * this for the bases to this month and to the month before, and the difference is the month's
 * contribution. TOlderCalc carries the rules that choose the finders, and the pages share one set
 * of label texts, filled along the way. The zero command at the end stands apart from all this.
 */
#include "modules/Tiral/OlderFunds.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Frame.h"
#include "modules/common/QzValidity.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace tiral::older {

namespace {

constexpr std::string_view kTariffField = "ПРД"_cp, kLower = "МИНС"_cp;

std::string Or0(std::string_view t) { return StrTrim(t).empty() ? std::string("0") : std::string(t); }

const std::string kNoRate(std::string("(Не найдена ставка)"_cp));

// The first band of `table` for the query, none without one.
TQzBFieldList* Band(std::string_view system, std::string_view table, const TQzRateQuery& q) {
  return RateRowFind(system, table, q);
}

TQzRateQuery Query(std::string_view base, std::string_view tariff, std::string_view date, TQzCodeMatch match) {
  // The code matched here is the tariff, not the contribution; the contribution picks its field
  // later, within the row found. The base is part of the query because it decides the band.
  return {.Date = std::string(date),
          .CodeField = kTariffField,
          .Code = std::string(tariff),
          .Match = match,
          .Base = std::string(base)};
}

// The insurance part of a scale without birth bands and funded part.
bool InsuredBand(std::string_view system, std::string_view table, std::string_view base, std::string_view tariff,
                 std::string_view date, TPensionRate& out) {
  TQzBFieldList* row = Band(system, table, Query(base, tariff, date, TQzCodeMatch::Exact));
  if (!row) return false;
  out.Lower = row->FieldGet(kLower, "");
  // This scale has no funded part; clearing the fields keeps values from an earlier use of out
  // from passing for one.
  out.FundedFixed.clear();
  out.FundedRate.clear();
  out.InsuredFixed = row->FieldGet("СПФСт"_cp, "");
  out.InsuredRate = row->FieldGet("ПФСт"_cp, "");
  return true;
}

// A code's rate and fixed sum ("С" + code).
bool CodeBand(std::string_view system, std::string_view table, std::string_view base, std::string_view code,
              std::string_view tariff, std::string_view date, TCodeRate& out) {
  TQzBFieldList* row = Band(system, table, Query(base, tariff, date, TQzCodeMatch::Trimmed));
  if (!row) return false;
  out.Lower = row->FieldGet(kLower, "");
  // For the code "ФОМ" the fixed sum is read from "СФОМ" and the rate from "ФОМ".
  out.Fixed = row->FieldGet(std::string("С"_cp) + std::string(code), "");
  out.Rate = row->FieldGet(code, "");
  return true;
}

// fixed + round2((base - lower) * rate / 100), the empty texts as zero.
std::string Due(std::string_view base, std::string_view lower, std::string_view rate, std::string_view fixed) {
  // A base of 650000 with lower limit 600000, rate 10 and fixed sum 132000 gives 132000 + 50000 *
  // 10 / 100 = 137000. The fixed sum thus covers what is due up to the limit.
  return QzRegressive(Or0(base), Or0(lower), rate, Or0(fixed));
}

std::string CodeDue(TCodeFind find, const TOlderCalc& c, std::string_view code, std::string_view tariff,
                    std::string_view base, std::string& label) {
  TCodeRate r;
  // The null test has to come before the call. A finder not set and a band not found end alike,
  // with "0" due and a label that says so.
  if (find == nullptr || !find(c.System, base, code, tariff, RateDateOf(c.Year), r)) {
    label = kNoRate;
    return "0";
  }
  label = r.Rate + "%";
  return Due(base, r.Lower, r.Rate, r.Fixed);
}

std::string Times2(std::string_view a, std::string_view b) { return NumToText(2, TextToNum(a) * TextToNum(b)); }

// A month routine of one contribution over the bases of the card's months.
template <class Contrib>
TOlderMonth MonthRun(TQzBFieldList* card, int m, std::string_view exemptBefore, std::string_view exemptMonth,
                     Contrib contrib) {
  TOlderMonth r;
  if (card == nullptr) return r;
  const TMonthBases b = MonthBases(*card, m, exemptBefore, exemptMonth);
  r.Read = true;
  r.YearPay = b.YearPay;
  // Bases that are not valid still leave Read and the year's payments in the result; the other
  // amounts keep their defaults.
  if (!b.Valid) return r;
  // The contribution is worked out on totals since January and the month's part is the difference:
  // at 22 percent, with a base of 30000 now and 20000 a month earlier, it is 6600 - 4400 = 2200.
  // In month 1 nothing comes before, so contrib is not called.
  const std::string before = m > 1 ? contrib(b.BaseBefore) : std::string();
  r.MonthPay = b.MonthPay;
  r.YearExempt = b.YearExempt;
  // Must stay the last call of contrib: each call rewrites the label, and the one to be shown
  // belongs to the current base, which may lie in another band than the earlier one.
  r.YearContrib = contrib(b.Base);
  r.MonthContrib = AmountSub2(r.YearContrib, before);
  return r;
}

}  // namespace

// Rates are asked for the first of January whatever the month: "2014" gives "20140101".
std::string RateDateOf(std::string_view year) { return StrPadRight(year, '0', 4) + "0101"; }

namespace b2010 {

bool FindPensionRate(std::string_view system, std::string_view base, std::string_view born, std::string_view tariff,
                     std::string_view date, TPensionRate& out) {
  TQzRateQuery q = Query(base, tariff, date, TQzCodeMatch::Exact);
  // The scale depends on age, so a row must also cover the birth year. Width 4 goes with the
  // four-character year that PFRF_S_N cuts from the date.
  q.Ranges.push_back({.First = "РНЧ"_cp, .Last = "РКН"_cp, .Value = std::string(born), .Width = 4});
  TQzBFieldList* row = Band(system, "VozPf", q);
  if (!row) return false;
  out.Lower = row->FieldGet(kLower, "");
  out.FundedFixed = row->FieldGet("СНАК"_cp, "");
  out.FundedRate = row->FieldGet("НАК"_cp, "");
  out.InsuredFixed = row->FieldGet("ССХВ"_cp, "");
  out.InsuredRate = row->FieldGet("СХВ"_cp, "");
  return true;
}

bool FindStavNalog(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                   std::string_view date, TCodeRate& out) {
  return CodeBand(system, "Brimo", base, code, tariff, date, out);
}

bool FindStavNalogFSS(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                      std::string_view date, TCodeRate& out) {
  return CodeBand(system, "FssTax", base, code, tariff, date, out);
}

}  // namespace b2010

namespace b2014 {

// The birth date goes unused, as this scale has no birth bands; the parameter is there so that the
// function fits the Pension entry of the rules.
bool FindRate(std::string_view system, std::string_view base, std::string_view, std::string_view tariff,
              std::string_view date, TPensionRate& out) {
  return InsuredBand(system, "Drovan14", base, tariff, date, out);
}

bool FindStavNalog(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                   std::string_view date, TCodeRate& out) {
  return CodeBand(system, "Drovan14", base, code, tariff, date, out);
}

bool FindStavNalogFSS(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                      std::string_view date, TCodeRate& out) {
  return FindStavNalog(system, base, code, tariff, date, out);
}

}  // namespace b2014

namespace b2015 {

bool FindRate(std::string_view system, std::string_view base, std::string_view, std::string_view tariff,
              std::string_view date, TPensionRate& out) {
  return InsuredBand(system, "Drovan15", base, tariff, date, out);
}

bool FindRate(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
              std::string_view date, TCodeRate& out) {
  // The social code has a table of its own; every other code is read from the one that also holds
  // the insurance part.
  return CodeBand(system, code == "ФСС"_cp ? "TaxFSS15" : "Drovan15", base, code, tariff, date, out);
}

}  // namespace b2015

TCardRateSource CardRates2015(std::string system) {
  return [system = std::move(system)](std::string_view tariff, std::string_view date, std::string_view born) {
    TCardRates r;
    TPensionRate p;
    // The band is looked up for a fixed base of 1000, so the rates are not those of a higher band
    // that a card may have reached in the year. A miss leaves the rates at their defaults.
    if (b2015::FindRate(system, "1000", born, tariff, date, p)) {
      r.Insurance = p.InsuredRate;
      r.Funded = p.FundedRate;
    }
    TCodeRate m, s;
    if (b2015::FindRate(system, "1000", "ФОМ"_cp, tariff, date, m)) r.Medical = m.Rate;
    if (b2015::FindRate(system, "1000", "ФСС"_cp, tariff, date, s)) r.Social = s.Rate;
    return r;
  };
}

namespace {

TCardRateSource PensionCardRates(TPensionFind find, bool funded, std::string system, std::string foms,
                                 std::string toms) {
  return [find, funded, system = std::move(system), foms = std::move(foms),
          toms = std::move(toms)](std::string_view tariff, std::string_view date, std::string_view born) {
    // The medical and territorial percentages are given by the caller and not looked up; just the
    // pension parts come from the year's table.
    TCardRates r = SummaryHeadRatesOlder(foms, toms);
    TPensionRate p;
    if (find(system, "1000", born, tariff, date, p)) {
      r.Insurance = p.InsuredRate;
      if (funded) r.Funded = p.FundedRate;
    }
    return r;
  };
}

}  // namespace

TCardRateSource CardRates2010(const std::string& system, const std::string& foms, const std::string& toms) {
  return PensionCardRates(&b2010::FindPensionRate, true, system, foms, toms);
}

TCardRateSource CardRates2014(const std::string& system, const std::string& foms, const std::string& toms) {
  return PensionCardRates(&b2014::FindRate, false, system, foms, toms);
}

TCardRates SummaryHeadRatesOlder(std::string_view foms, std::string_view toms) {
  TCardRates r;
  r.Medical = StrTrim(foms);
  r.Territorial = StrTrim(toms);
  return r;
}

TOlderLimits LimitsOf2015(std::string_view year) {
  // The test is strict: 2016 gives this pair, 2015 itself the one below.
  if (TextToNum(year) > 2015) return {"796000", "718000"};
  return {"711000", "670000"};
}

const TOlderRules& Rules2010() {
  // Static, so that the pointer a TOlderCalc keeps stays valid. Flags not named here keep the
  // defaults of TOlderRules.
  static const TOlderRules r{
      .Pension = &b2010::FindPensionRate, .Medical = &b2010::FindStavNalog, .Social = &b2010::FindStavNalogFSS};
  return r;
}

const TOlderRules& Rules2014() {
  static const TOlderRules r{
      .Pension = &b2014::FindRate, .Medical = &b2014::FindStavNalog, .Social = &b2014::FindStavNalogFSS};
  return r;
}

const TOlderRules& Rules2015() {
  // The casts name which overload of FindRate is meant. Medical and Social share one finder, which
  // chooses the table by the code it is given. Territorial false takes the second page away, and
  // Funded false leaves the funded edits and the funded month caption unset.
  static const TOlderRules r{.Pension = static_cast<TPensionFind>(&b2015::FindRate),
                             .Medical = static_cast<TCodeFind>(&b2015::FindRate),
                             .Social = static_cast<TCodeFind>(&b2015::FindRate),
                             .Territorial = false,
                             .Funded = false,
                             .Limits = true};
  return r;
}

// ---- Per base ----

TPensionDue PFRF_S_N(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, std::string_view base,
                     TOlderLabels& labels) {
  const std::string person = card ? card->FieldGet(kCardPerson, "") : std::string();
  std::string born = c.BornOf ? c.BornOf(person) : std::string("00000000");
  // The birth bands go by the year alone. Without a source of dates it is "0000"; an empty date
  // stays empty, since substr from 0 does not throw.
  born = born.substr(0, 4);
  TPensionRate r;
  const bool found = c.Rules->Pension && c.Rules->Pension(c.System, base, born, tariff, RateDateOf(c.Year), r);
  // A miss rewrites the labels too, or they would go on showing the percentages of an earlier card
  // or month.
  if (!found) {
    labels.StavS = labels.StavN = kNoRate;
    labels.MonthS = "Стр.часть"_cp;
    if (c.Rules->Funded) labels.MonthN = "Нак.часть"_cp;
    return {"0", "0"};
  }
  labels.StavS = std::string("Стр.="_cp) + r.InsuredRate + "%";
  labels.StavN = std::string("Нак.="_cp) + r.FundedRate + "%";
  labels.MonthS = std::string("Стр.часть="_cp) + r.InsuredRate + "%";
  if (c.Rules->Funded) labels.MonthN = std::string("Нак.часть="_cp) + r.FundedRate + "%";
  return {Due(base, r.Lower, r.InsuredRate, r.InsuredFixed), Due(base, r.Lower, r.FundedRate, r.FundedFixed)};
}

std::string FOMS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels) {
  return CodeDue(c.Rules->Medical, c, "ФОМ"_cp, tariff, base, labels.StavFoms);
}

std::string TOMS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels) {
  return CodeDue(c.Rules->Medical, c, "ТОМ"_cp, tariff, base, labels.StavToms);
}

std::string FSS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels) {
  return CodeDue(c.Rules->Social, c, "ФСС"_cp, tariff, base, labels.StavFss);
}

std::string TRFSS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels) {
  const std::string& rate = StrTrim(c.Residency) == "2" ? c.ForeignRateAccident : c.RateAccident;
  labels.StavTr = rate + "%";
  // The label names the reduction but the amount below does not apply it: base must come already
  // reduced, as TRFSS_ras passes it.
  if (tariff == "03") labels.StavTr += " * " + c.DisabledPercent + "%";
  return NumToText(2, TextToNum(base) * TextToNum(rate) / 100);
}

// ---- Over the months ----

TOlderMonth PFRF_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                     std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels) {
  TOlderMonth r;
  if (card == nullptr) return r;
  const TMonthBases b = MonthBases(*card, m, exemptBefore, exemptMonth);
  r.Read = true;
  r.YearPay = b.YearPay;
  if (!b.Valid) return r;
  // The steps are those of MonthRun, written out because each search yields two contributions. The
  // earlier month goes first, so the labels end with the rate of the current base.
  const TPensionDue before = m > 1 ? PFRF_S_N(c, card, tariff, b.BaseBefore, labels) : TPensionDue{};
  const TPensionDue year = PFRF_S_N(c, card, tariff, b.Base, labels);
  r.MonthPay = b.MonthPay;
  r.YearExempt = b.YearExempt;
  r.YearContrib = year.Insured;
  r.MonthContrib = AmountSub2(year.Insured, before.Insured);
  r.YearFunded = year.Funded;
  r.MonthFunded = AmountSub2(year.Funded, before.Funded);
  return r;
}

TOlderMonth FOMS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                     std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels) {
  return MonthRun(card, m, exemptBefore, exemptMonth,
                  [&](const std::string& base) { return FOMS_N(c, tariff, base, labels); });
}

TOlderMonth TOMS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                     std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels) {
  return MonthRun(card, m, exemptBefore, exemptMonth,
                  [&](const std::string& base) { return TOMS_N(c, tariff, base, labels); });
}

TOlderMonth FSS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                    std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels) {
  return MonthRun(card, m, exemptBefore, exemptMonth,
                  [&](const std::string& base) { return FSS_N(c, tariff, base, labels); });
}

TOlderMonth TRFSS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                      std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels) {
  // A percentage of 60 becomes "0.60", so a base of 10000 counts as 6000.00 and at a rate of 0.2
  // gives 12.00. Just the bases are reduced; the payments and exempt amounts in the result stay
  // whole.
  const std::string k = tariff == "03" ? NumToText(2, TextToNum(c.DisabledPercent) / 100) : std::string("1");
  return MonthRun(card, m, exemptBefore, exemptMonth,
                  [&](const std::string& base) { return TRFSS_N(c, tariff, Times2(base, k), labels); });
}

// ---- The pages ----

namespace {

// The edits of a page: year and month payments, exempt amounts, bases, contributions.
struct TPageEdits {
  std::string_view YearPay, MonthPay, YearExempt, MonthExempt, YearBase, MonthBase, YearContrib, MonthContrib;
};
// Indexed by page number, like kPageGroup below, so a new page needs an entry at the same place in
// both.
constexpr TPageEdits kEdits[kPageCount] = {
    {"EditGIt_P", "EditMIt_P", "EditLG_P", "EditLM_P", "EditBG_P", "EditBM_P", "EditSG", "EditSM"},
    {"EditGit_F", "EditMIt_F", "EditLG_F", "EditLM_F", "EditBG_F", "EditBM_F", "EditGF", "EditMF"},
    {"EditGIt_T", "EditMIt_T", "EditLG_T", "EditLM_T", "EditBG_T", "EditBM_T", "EditGT", "EditMT"},
    {"EditGIt_FS", "EditMIt_FS", "EditLG_Fs", "EditLM_Fs", "EditBG_Fs", "EditBM_Fs", "EditGFs", "EditMFs"},
    {"EditGIt_TR", "EditMIt_TR", "EditLG_TR", "EditLM_TR", "EditBG_TR", "EditBM_TR", "EditGTR", "EditMTR"}};

constexpr TCardGroup kPageGroup[kPageCount] = {kGroupPfrf, kGroupFo, kGroupTo, kGroupFss, kGroupTr};

}  // namespace

std::array<std::string_view, 8> PageEditNames(TOlderPage page) {
  const TPageEdits& e = kEdits[page];
  return {e.YearPay, e.MonthPay, e.YearExempt, e.MonthExempt, e.YearBase, e.MonthBase, e.YearContrib, e.MonthContrib};
}

TOlderFundPages::TOlderFundPages(TOlderCalc calc) : Calc(std::move(calc)) {
  // Read from the member, since the parameter has been moved from. Rules must be set by now, as it
  // is used without a test.
  const bool territorial = Calc.Rules->Territorial;
  Pages[kPagePension] = {true, std::string("&1. ПФР"_cp), {}};
  Pages[kPageFederal] = {true, std::string(territorial ? "&3. ФФОМС"_cp : "&3. ОМС"_cp), {}};
  Pages[kPageTerritorial] = {territorial, territorial ? std::string("&2. ТФОМС"_cp) : std::string(), {}};
  Pages[kPageSocial] = {true, std::string("&4. ФСС"_cp), {}};
  Pages[kPageAccident] = {true, std::string("&5. ФСС (Травматизм)"_cp), {}};
  // the month's pension parts keep the window's captions until a rate names them
  labels_.MonthS = "Стр.часть"_cp;
  Set("LabelMonthS", labels_.MonthS);
  if (Calc.Rules->Funded) {
    labels_.MonthN = "Нак.часть"_cp;
    Set("LabelMonthN", labels_.MonthN);
  }
}

void TOlderFundPages::Set(std::string_view control, std::string text) {
  // A later text replaces the earlier one of the same control, which ShowCardFunds relies on for
  // the reduced territorial bases.
  texts_.insert_or_assign(std::string(control), std::move(text));
}

std::string TOlderFundPages::Text(std::string_view control) const {
  const auto it = texts_.find(control);
  return it == texts_.end() ? std::string() : it->second;
}

void TOlderFundPages::ShowCardFunds(const TOlderFill& fill) {
  if (Busy) return;  // a selection during a fill is dropped, not queued
  Busy = true;
  // Runs on each way out, the early return for a missing card included; a Busy left set would drop
  // every later fill.
  plat::Finally done([this] { Busy = false; });
  const int m = fill.MonthIndex + 1;
  MonthIndex = fill.MonthIndex;
  if (CommandsUpdate) CommandsUpdate();
  // Emptied before the record is looked for, so a missing card does not leave the rows of the
  // previous one.
  for (TOlderPageShown& p : Pages) p.Rows.clear();
  TQzBase record;
  if (fill.Cards == nullptr || !fill.Cards->RecordOfCode(fill.Kind, fill.Key, record)) return;
  const std::string tariff = record.FieldGet(kCardTariff, "");
  const TOlderRules& rules = *Calc.Rules;
  for (int p = 0; p < kPageCount; ++p) {
    TOlderPageShown& page = Pages[std::size_t(p)];
    if (!page.Present) continue;
    // Both are summed over all rows of the page: before up to the end of month m - 1, month for
    // month m alone.
    std::string before = "0.00", month = "0.00";
    for (const TExemptRow& row : GroupRows(record, kPageGroup[p])) {
      TOlderRow shown{.Code = row.Code};
      const auto& nameOf = p == kPageAccident ? TrfssExemptNameOf : ExemptNameOf;
      if (nameOf) shown.Name = nameOf(row.Code);
      std::string sum = "0.00";
      for (int i = 1; i <= m && i <= kMonths; ++i) {
        const std::string amount = Amount2(row.Months[std::size_t(i - 1)]);
        sum = AmountAdd2(sum, amount);
        // sum is the row's running total, so at this point it is the row's whole share of before.
        // With m = 3 and months of 100, 200 and 300, before gains 300, month gains 300 and the
        // row's year sum is 600. For m = 1 this is not reached and before stays "0.00".
        if (i == m - 1) before = AmountAdd2(before, sum);
        if (i == m) month = AmountAdd2(month, amount);
      }
      shown.YearSum = sum;
      // This column follows the work month, which may differ from the month being computed; an
      // index outside the year leaves it unset.
      if (fill.WorkMonthIndex >= 0 && fill.WorkMonthIndex < kMonths)
        shown.MonthValue = row.Months[std::size_t(fill.WorkMonthIndex)];
      page.Rows.push_back(std::move(shown));
    }
    // Codes compare as text, so "10" comes before "9"; rows with the same code keep their order
    // from the card.
    std::stable_sort(page.Rows.begin(), page.Rows.end(),
                     [](const TOlderRow& a, const TOlderRow& b) { return a.Code < b.Code; });
    TOlderMonth r;
    switch (p) {
      case kPagePension: r = PFRF_ras(Calc, &record, tariff, m, before, month, labels_); break;
      case kPageFederal: r = FOMS_ras(Calc, &record, tariff, m, before, month, labels_); break;
      case kPageTerritorial: r = TOMS_ras(Calc, &record, tariff, m, before, month, labels_); break;
      case kPageSocial: r = FSS_ras(Calc, &record, tariff, m, before, month, labels_); break;
      default: r = TRFSS_ras(Calc, &record, tariff, m, before, month, labels_); break;
    }
    const TPageEdits& e = kEdits[p];
    Set(e.YearPay, r.YearPay);
    Set(e.MonthPay, r.MonthPay);
    Set(e.YearExempt, r.YearExempt);
    Set(e.MonthExempt, month);
    Set(e.YearBase, AmountSub2(r.YearPay, r.YearExempt));
    Set(e.MonthBase, AmountSub2(r.MonthPay, month));
    Set(e.YearContrib, r.YearContrib);
    Set(e.MonthContrib, r.MonthContrib);
    if (p == kPagePension && rules.Funded) {
      Set("EditNG", r.YearFunded);
      Set("EditNM", r.MonthFunded);
    }
    // the territorial page of a disabled person's card shows the counted share
    if (p == kPageTerritorial && TextToNum(Calc.Year) > 2011 && tariff == "03") {
      // Has to follow the plain bases set above, which it replaces: 10000 paid and 1000 exempt
      // give 5400.00 in place of 9000.00. The contribution stays as the run gave it.
      Set(e.YearBase, NumToText(2, (TextToNum(r.YearPay) - TextToNum(r.YearExempt)) * 0.6L));
      Set(e.MonthBase, NumToText(2, (TextToNum(r.MonthPay) - TextToNum(month)) * 0.6L));
    }
    if (rules.Limits) {
      if (p == kPagePension) Set("EditPredSym", fill.LimitPF);
      if (p == kPageFederal) Set("EditPredOMS", fill.LimitPF);
      if (p == kPageSocial) Set("EditPredFSS", fill.LimitFSS);
    }
  }
  // Set after the loop, because the runs for the pages are what fills labels_.
  Set("LabelStavS", labels_.StavS);
  Set("LabelStavN", labels_.StavN);
  Set("LabelMonthS", labels_.MonthS);
  if (rules.Funded) Set("LabelMonthN", labels_.MonthN);
  if (rules.Territorial) Set("LabelStavTOMS", labels_.StavToms);
  Set("LabelStavFOMS", labels_.StavFoms);
  Set("LabelStavFSS", labels_.StavFss);
  Set("LabelStavTR", labels_.StavTr);
}

// ---- The zero command ----

bool MenuFunZeroClick(TZeroWindow& w) {
  // An answer other than 1 leaves before the window is touched.
  if (MsgOKCancel("Внимание!"_cp, "Обнулить"_cp, "Отменить"_cp, "\rОбнулить данные за текущий месяц?\r"_cp) != 1)
    return false;
  // a stop left by an earlier run would report this one as stopped
  w.StopRequested = false;
  w.ListFreeze();
  w.PanelMainEnable(false);
  w.CommandsUpdate();
  // Undoes the three calls above on the way out, after the closing message and also when a step
  // throws. The list, frozen first, is thawed last.
  plat::Finally thaw([&w] {
    w.PanelMainEnable(true);
    w.CommandsUpdate();
    w.ListThaw();
  });
  w.StopShow(true);
  w.ProcessShow(true);
  w.ProcessShow(false);
  w.StopShow(false);
  MsgOK("Сообщение"_cp, "OK",
        w.StopRequested ? "\rОбнуление данных отменено!\r"_cp : "\rПроцесс обнуления данных завершен.\r"_cp);
  // True means the command was confirmed, a stopped run included.
  return true;
}

}  // namespace tiral::older
