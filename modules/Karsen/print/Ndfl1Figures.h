#pragma once
// The figures of the income-tax register card (form 1-NDFL) without the
// document: the previous employer's sums of a rate, the monthly totals and
// running figures of a rate's table, the year's rows by rate and the rates
// of the "other rates" section. Both card builds use it; the older build's
// rules (whole advance credited, rows summed into the totals, fewer rates)
// are chosen by TNdflRules. Amounts stay decimal texts of the library.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/bindings/DllDataset.h"
#include "modules/Karsen/CardModel.h"

namespace karsen {

enum class TNdflRules { Newer, Older };  // Karsen16a, Karsen08a

using TMonths = std::array<std::string, 12>;

// ---- Printed number forms (an empty text stays empty) ----
std::string MoneyText(std::string_view x);            // two decimals
std::string SignedWholeText(std::string_view x);      // whole, "+" unless negative
std::string NegatedWholeText(std::string_view x);     // whole, sign turned and always written
std::string NegatedWholeNonZero(std::string_view x);  // x itself when zero

struct TNdflLogLine {
  int Level;
  std::string Text;
  bool operator==(const TNdflLogLine&) const = default;
};

// The previous employer's figures of one rate; each empty until a row adds.
struct NDFL1PrevEmployer {
  std::string Income, Discount, Tax, Base, Deduction;
  bool operator==(const NDFL1PrevEmployer&) const = default;
};

// The previous-employer rows of the card's income list (lines as the card
// model holds them) summed for rate; the log lines are appended to log.
NDFL1PrevEmployer NDFL1PrevEmployerSums(std::string_view rate, const std::vector<TCardLine>& rows, TNdflRules rules,
                                        std::vector<TNdflLogLine>& log);
// Writes the lines to the program log.
void NDFL1WriteLog(const std::vector<TNdflLogLine>& log);

// The three kinds of rate table.
enum class TNdflSection {
  Rate13,     // rates 13 and 30 (and the blank table): deductions lower the base
  Dividends,  // rates 9, 13d and 15: no deductions
  Rate35,     // rate 35: the discounts are the deduction, the base kept to two decimals
};

// What a printed rate table leaves for the year's rows.
struct NDFL1RateResult {
  TMonths Base, Tax, Advance, Withheld;
  std::string PrevTax;
};

// The values of one rate table.
struct TNdflTable {
  TMonths Income, Discount, Claimed, Taken;  // monthly totals
  TMonths Net;                               // income less discounts of the month
  std::string NetYear;
  TMonths NetRun;                // net income from the start of the year
  TMonths ClaimedRun, TakenRun;  // deductions from the start of the year
  TMonths Base, Tax;
  bool HasAdvance = false;           // some month holds a non-zero fixed advance
  TMonths Advance, Limit, Credited;  // Credited "0" without advance; empty under the older rules
  TMonths Withheld;
  TMonths TaxpayerDebt, AgentDebt;
  NDFL1RateResult Result;
};

// The sum of a printed row's twelve amounts, from "0.00".
std::string NDFL1RowTotal(const TMonths& amounts);
std::string NDFL1RowTotal(const std::array<StrList, 12>& months, std::size_t row);

TNdflTable NDFL1TableFigures(TNdflSection section, std::string_view rate, const Ndfl116Data& data,
                             const NDFL1PrevEmployer& prev, TNdflRules rules);

// ---- The year's rows by rate ----

// The rates of the rows in their order: 9, 13, 13d, 15, 30, 35 (the older
// build: 9, 13, 30, 35).
std::vector<std::string> NDFL1YearRates(TNdflRules rules);

struct TNdflYearRow {
  std::string Computed, Withheld, TaxpayerDebt, AgentDebt;
  std::string Explanation;     // printed before the debt; empty when none is printed
  bool ExplainsAgent = false;  // the explanation stands before the agent's debt
};

struct TNdflYear {
  std::vector<TNdflYearRow> Rows;                           // by NDFL1YearRates
  std::string Computed, Withheld, TaxpayerDebt, AgentDebt;  // the totals row
};

// results by NDFL1YearRates; a rate whose table was not printed keeps an
// empty result.
TNdflYear NDFL1YearFigures(const std::vector<NDFL1RateResult>& results, TNdflRules rules);

// The rates of the "other rates" section from the totals module's answer
// (its first character is the separator): those the rate tables do not show.
std::vector<std::string> NDFL1OtherRates(std::string_view answer, TNdflRules rules);

}  // namespace karsen
