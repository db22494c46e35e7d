#pragma once
// The fund figures of one card for the working month, as the main window's
// four fund tabs show them and the accident-insurance table prints them.
// Nothing is stored: the figures come from the card's payments and exempt
// amounts and the rate tables each time they are asked for.
//
// A contribution is that of the cumulative base: the year's figure up to
// the month less the year's figure up to the month before, so a progressive
// scale (a row's fixed sum carrying the contribution up to its lower bound)
// charges the month its share.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Tiral/print/PrnRtf.h"
#include "modules/common/formats/SocProf.h"

class TQzBFieldList;

namespace tiral {

struct TTiralItem;

// The tabs in their calculation order.
enum TFund : int { kFundPension, kFundFoms, kFundFss, kFundTravm, kFundCount };

// An amount rounded to two decimals (NumToText of TextToNum).
std::string Amount2(std::string_view amount);
// The sum and the difference of two amounts with two decimals (an empty or
// blank one counts as zero).
std::string AmountAdd2(std::string_view a, std::string_view b);
std::string AmountSub2(std::string_view a, std::string_view b);

// The cumulative bases a month routine works on: the card's payments from
// January to the month, the exempt amounts to the month (those before it
// and its own), the base through the month and the one through the month
// before (empty in January). Not Valid for a month outside 1..12; the
// payments are then empty.
struct TMonthBases {
  bool Valid = false;
  std::string YearPay, MonthPay, YearExempt, BaseBefore, Base;
};
TMonthBases MonthBases(TQzBFieldList& card, int month, std::string_view exemptBefore, std::string_view exemptMonth);
// The money texts' arithmetic: each result with exactly two decimals, an
// empty text counting as zero; the sum and difference exact before rounding.
inline std::string MoneyRound(std::string_view a) { return Amount2(a); }
std::string MoneyAdd(std::string_view a, std::string_view b);
std::string MoneySub(std::string_view a, std::string_view b);

// What the calculation takes besides the card.
struct TFundYear {
  std::string Year;         // YYYY: the rates are those of its 1 January
  std::int32_t Month = 1;   // 1..12
  std::string Citizenship;  // the card list's citizenship code of the card
  std::string RateAccident, ForeignRateAccident, DisabledAccidentPercent;  // the year record's
  // The older builds: Citizenship holds the list's residency column, and
  // the foreign rate is that of residency 2 (not of a citizenship other
  // than 643).
  bool ByResidency = false;
};
using TExemptNameOf = std::function<std::string(std::string_view code)>;

// The rate labels of the last look-ups.
struct TRateLabels {
  std::string StavS, StavN, MonthS;  // pension
  std::string StavFoms, StavFss, StavTr;
};

// One fund routine's answer; empty when the card could not be read.
struct TFundResult {
  std::string YearPay, MonthPay, YearExempt, YearContrib, MonthContrib;
};

// The contribution of a cumulative base from a rate table (TaxPFRF,
// TaxFOMS, TaxFSS) for the rate code: the fixed sum plus the rate on the
// part above the row's lower bound; "0" without a row. The labels are set
// either way.
std::string PFRF_S_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                     TRateLabels& labels);
// The same with the funded part as its second result: "0" when no rate row
// is found, otherwise left as it was (no funded part in these years).
std::string PFRF_S_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                     TRateLabels& labels, std::string& funded);
std::string FOMS_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                   TRateLabels& labels);
std::string FSS_N(const TTiralItem& c, std::string_view year, std::string_view base, std::string_view code,
                  TRateLabels& labels);
// The accident contribution of a base (already multiplied): the rate by the
// citizenship; LabelStavTR with the disabled share for tariff "03".
std::string TRFSS_N(const TFundYear& y, std::string_view base, std::string_view tariff, TRateLabels& labels);

// The fund routines over a card (none: unreadable) for month n with the
// exempt amounts before the month and of the month.
TFundResult PFRF_ras(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, std::string_view code,
                     std::string_view exemptBefore, std::string_view exemptMonth, TRateLabels& labels);
TFundResult FOMS_ras(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, std::string_view code,
                     std::string_view exemptBefore, std::string_view exemptMonth, TRateLabels& labels);
TFundResult FSS_ras(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, std::string_view code,
                    std::string_view exemptBefore, std::string_view exemptMonth, TRateLabels& labels);
TFundResult TRFSS_ras(const TFundYear& y, TQzBFieldList* card, std::string_view tariff, std::string_view exemptBefore,
                      std::string_view exemptMonth, TRateLabels& labels);

// One row of a tab's exemption list: code, name, months 1..n, month n as stored.
struct TExemptShown {
  std::string Code, Name, YearSum, MonthValue;
};
struct TFundTab {
  std::vector<TExemptShown> Rows;  // card order: the list sorts them
  std::string YearPay, MonthPay, YearExempt, MonthExempt, YearBase, MonthBase, YearContrib, MonthContrib;
};
struct TCardFunds {
  std::array<TFundTab, kFundCount> Tabs;
  TRateLabels Labels;
  std::string Tariff;
  std::string PensionCode = "00", MedicalCode = "00", SocialCode = "00";
};

// The four tabs of a card (none: unreadable; then no rows, no payments or
// contributions, the exempt amounts and bases 0.00, no rate looked up). Names of the exemption codes through
// exemptName, the accident rows' through travmName.
TCardFunds CardFunds(const TTiralItem& c, const TFundYear& y, TQzBFieldList* card, const TExemptNameOf& exemptName,
                     const TExemptNameOf& travmName);

// The accident-insurance table's figures of a card, rows 0 to 7 of the
// matrix for months 1 to n (every other cell empty): payments of the month
// and from January, exempt amounts of the month and from January, a
// disabled person's payments of the month and from January (tariff "03"),
// the contribution of the month and from January. A disabled person is
// charged on 60 per cent of the base. False, the outputs untouched but the
// matrix emptied, when the card could not be read. `exemptOnlyWithRows`:
// without accident exemption rows the exempt amounts stay empty.
struct TTravmData {
  std::string Tariff;   // ТРФ, "01" when missing
  std::string Percent;  // "60" for tariff "03", else empty
  std::string Rate;     // by the citizenship
};
bool TravmCardData(const TFundYear& y, TQzBFieldList* card, CardPrintMatrix& matrix, TTravmData& out,
                   bool exemptOnlyWithRows = false);

}  // namespace tiral
