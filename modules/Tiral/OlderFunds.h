#pragma once
// The contributions of one card under the rules of 2010 to 2015, as the
// older builds show them on their fund pages and print them: the rate
// look-ups of each build, the routines on one cumulative base and over a
// card's months, the page model of a card and the zero command.
//
// Nothing is stored and nothing of the window is needed: every figure comes
// from the card's payments and exempt rows and from a rate table of the
// System folder, opened for one look-up and closed after it. A year's cap is
// no code here but a band of its table (a top band whose fixed sum is the
// capped contribution); the limits the window shows take no part.
//
// The builds differ in their tables and pages only:
//   2010 to 2013: the pension scale VozPf.QzB with birth-year bands and a
//     funded part, the medical funds' Brimo.QzB, the social fund's
//     FssTax.QzB; five pages with the territorial medical fund.
//   2014: one table Drovan14.QzB for every fund, no birth bands, no funded part.
//   2015: Drovan15.QzB (pension, medical) and TaxFSS15.QzB (social fund);
//     four pages, the limit texts shown.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Tiral/Funds.h"

class TQzBFieldList;
class TQzBUseIt;

namespace tiral::older {

// The band of a pension scale: МИНС, СНАК, НАК, ССХВ, СХВ (2014 and 2015:
// МИНС, the empty funded pair, СПФСт, ПФСт).
struct TPensionRate {
  std::string Lower, FundedFixed, FundedRate, InsuredFixed, InsuredRate;
};
// The band of a medical or social scale: МИНС, the fixed sum "С" + code, the rate.
struct TCodeRate {
  std::string Lower, Fixed, Rate;
};

// The date every look-up of a working year uses: the year padded on the
// right with "0" or cut to four, then "0101".
std::string RateDateOf(std::string_view year);

// The look-ups over the System folder `system` (ends with the separator).
// True when a band was found; the out values are left as they were when not.
using TPensionFind = bool (*)(std::string_view system, std::string_view base, std::string_view born,
                              std::string_view tariff, std::string_view date, TPensionRate& out);
using TCodeFind = bool (*)(std::string_view system, std::string_view base, std::string_view code,
                           std::string_view tariff, std::string_view date, TCodeRate& out);

namespace b2010 {
// VozPf.QzB: birth years РНЧ..РКН of width 4, ПРД exact.
bool FindPensionRate(std::string_view system, std::string_view base, std::string_view born, std::string_view tariff,
                     std::string_view date, TPensionRate& out);
// Brimo.QzB for "ФОМ" and "ТОМ", ПРД trimmed.
bool FindStavNalog(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                   std::string_view date, TCodeRate& out);
// FssTax.QzB for "ФСС", ПРД trimmed.
bool FindStavNalogFSS(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                      std::string_view date, TCodeRate& out);
}  // namespace b2010

namespace b2014 {
// Drovan14.QzB: ПФСт and СПФСт, no birth band (the year of birth plays no
// part), ПРД exact, the funded pair empty.
bool FindRate(std::string_view system, std::string_view base, std::string_view born, std::string_view tariff,
              std::string_view date, TPensionRate& out);
// Drovan14.QzB for "ФОМ", "ТОМ" and "ФСС", ПРД trimmed.
bool FindStavNalog(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                   std::string_view date, TCodeRate& out);
bool FindStavNalogFSS(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
                      std::string_view date, TCodeRate& out);
}  // namespace b2014

namespace b2015 {
// Drovan15.QzB as the 2014 pension look-up.
bool FindRate(std::string_view system, std::string_view base, std::string_view born, std::string_view tariff,
              std::string_view date, TPensionRate& out);
// By code, ПРД trimmed: "ФСС" in TaxFSS15.QzB, "ФОМ" in Drovan15.QzB.
bool FindRate(std::string_view system, std::string_view base, std::string_view code, std::string_view tariff,
              std::string_view date, TCodeRate& out);
}  // namespace b2015

// The 2015 build's rates of a card's head: the pension form for the
// insurance and funded rates, the code form for "ФОМ" and "ФСС", each on the
// base "1000"; a rate without band stays empty.
TCardRateSource CardRates2015(std::string system);
// The 2010 to 2013 and the 2014 builds' rates of a person's card head: the
// pension scale's insurance and funded rates (2014: no funded rate) on the
// base "1000", the medical rates the year parameters ФОМС and ТОМС as given,
// no social rate.
TCardRateSource CardRates2010(const std::string& system, const std::string& foms, const std::string& toms);
TCardRateSource CardRates2014(const std::string& system, const std::string& foms, const std::string& toms);
// Their summary card's head: the medical year parameters only.
TCardRates SummaryHeadRatesOlder(std::string_view foms, std::string_view toms);

// The limit texts the 2015 build's window shows: pension and medical, then
// social insurance ("711000" and "670000", after 2015 "796000" and "718000").
struct TOlderLimits {
  std::string PF, FSS;
};
TOlderLimits LimitsOf2015(std::string_view year);

// What a build's calculation and pages are made of.
struct TOlderRules {
  TPensionFind Pension = nullptr;
  TCodeFind Medical = nullptr;  // "ФОМ" and, with Territorial, "ТОМ"
  TCodeFind Social = nullptr;   // "ФСС"
  bool Territorial = true;      // the ТФОМС page and its display rule
  bool Funded = true;           // the funded part shown (EditNG, EditNM) and LabelMonthN written
  bool Limits = false;          // EditPredSym, EditPredOMS, EditPredFSS filled
};
const TOlderRules& Rules2010();  // 2010 to 2013
const TOlderRules& Rules2014();
const TOlderRules& Rules2015();

// The rate labels the routines write (each keeps its text until written again).
struct TOlderLabels {
  std::string StavS, StavN, MonthS, MonthN, StavToms, StavFoms, StavFss, StavTr;
};

// What a calculation takes besides the card.
struct TOlderCalc {
  const TOlderRules* Rules = &Rules2010();
  std::string System;     // the System folder, with its separator
  std::string Year;       // the working year (ГОД)
  std::string Residency;  // the card list's "Резидент" column of the card's row
  std::string RateAccident, ForeignRateAccident, DisabledPercent;  // ФСС, ФССнер, ФССИНВ
  // The person's birth date (YYYYMMDD) from the personnel module;
  // "00000000" when it does not know the person or is not there.
  std::function<std::string(std::string_view person)> BornOf;
};

struct TPensionDue {
  std::string Insured, Funded;
};

// The contributions on one cumulative base. The pension one asks for the
// birth date of the card's person (КФ; none without a card).
TPensionDue PFRF_S_N(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, std::string_view base,
                     TOlderLabels& labels);
std::string FOMS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels);
std::string TOMS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels);
std::string FSS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels);
// Accident insurance: ФССнер for a row whose residency is "2", else ФСС, on
// the base as given; tariff "03" names the disabled share in the label.
std::string TRFSS_N(const TOlderCalc& c, std::string_view tariff, std::string_view base, TOlderLabels& labels);

// A month routine's answer, all empty when there is no card.
struct TOlderMonth {
  bool Read = false;
  std::string YearPay, MonthPay, YearExempt, YearContrib, MonthContrib;
  std::string YearFunded, MonthFunded;  // the pension's funded part
};
// For month m (1..12) with the exempt amounts of months 1..m-1 and of m.
TOlderMonth PFRF_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                     std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels);
TOlderMonth FOMS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                     std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels);
TOlderMonth TOMS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                     std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels);
TOlderMonth FSS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                    std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels);
// The bases multiplied by round2(ФССИНВ / 100) for tariff "03" (by 1 else);
// the exempt amounts returned without it.
TOlderMonth TRFSS_ras(const TOlderCalc& c, TQzBFieldList* card, std::string_view tariff, int m,
                      std::string_view exemptBefore, std::string_view exemptMonth, TOlderLabels& labels);

// ---- The fund pages of a card ----

enum TOlderPage : int { kPagePension, kPageFederal, kPageTerritorial, kPageSocial, kPageAccident, kPageCount };

// The names of a page's eight amount edits: year and month payments, exempt
// amounts, bases, contributions.
std::array<std::string_view, 8> PageEditNames(TOlderPage page);

// An exemption row as its page's list shows it: column 1 the code, 2 its
// name, 3 the sum from January to the month, 4 the working month's amount
// as stored (column 0 is empty).
using TOlderRow = TExemptShown;

struct TOlderPageShown {
  bool Present = false;  // the build has the page
  std::string Caption;
  std::vector<TOlderRow> Rows;  // sorted by code
};

// A fill's values: the card is the open card file's record of the row's
// kind and key.
struct TOlderFill {
  TQzBUseIt* Cards = nullptr;
  std::int32_t Kind = 0;
  std::string Key;
  std::int32_t MonthIndex = 0;      // the month box: 0 = January
  std::int32_t WorkMonthIndex = 0;  // МЕС of the year parameters (column 4)
  std::string LimitPF, LimitFSS;    // the window's limit texts
};

// The pages of the main window without widgets: the texts of every field
// and label by control name, each page's list, the busy flag and the card
// list job's month index. A fill while one runs is dropped.
class TOlderFundPages {
 public:
  explicit TOlderFundPages(TOlderCalc calc);

  TOlderCalc Calc;  // its Residency and year parameters are the fill's
  std::function<std::string(std::string_view code)> ExemptNameOf, TrfssExemptNameOf;
  std::function<void()> CommandsUpdate;  // after the month index is set

  bool Busy = false;
  std::int32_t MonthIndex = 0;  // TMainJob.MonthIndex
  std::array<TOlderPageShown, kPageCount> Pages;

  void ShowCardFunds(const TOlderFill& fill);
  // The text of an edit or label ("" before any fill writes it).
  std::string Text(std::string_view control) const;
  const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }

 private:
  void Set(std::string_view control, std::string text);
  TOlderLabels labels_;
  std::map<std::string, std::string, std::less<>> texts_;
};

// ---- The zero command ----

// The window's side of "Обнуление данных".
class TZeroWindow {
 public:
  virtual ~TZeroWindow() = default;
  bool StopRequested = false;     // set by "Стоп"
  virtual void ListFreeze() = 0;  // the search panel hidden, the refresh timer stopped
  virtual void PanelMainEnable(bool on) = 0;
  virtual void CommandsUpdate() = 0;
  virtual void StopShow(bool on) = 0;     // "Стоп" enabled and shown, or hidden and disabled
  virtual void ProcessShow(bool on) = 0;  // the progress label, empty
  virtual void ListThaw() = 0;            // focus, the refresh timer again and one check of the file
};

// The question, then "Стоп" shown and hidden again and the closing message;
// no card is changed. False when the question was not answered "Обнулить".
bool MenuFunZeroClick(TZeroWindow& w);

}  // namespace tiral::older
