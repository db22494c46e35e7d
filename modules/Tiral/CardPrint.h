#pragma once
// What the print commands collect before a writer sees it: the card data
// of one card as the monthly grid prints it (bases, exempt amounts by legal
// ground, contributions, the caps of the year), the sums over many cards,
// the quarter of the accident table, and the month's payroll files that
// say which person works in which department.
//
// Nothing here knows a window: the window reads the card and hands its
// month, year and limits over, so the figures are tested as tables.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modules/Tiral/Funds.h"
#include "modules/Tiral/PrintAmounts.h"
#include "modules/Tiral/print/PrnRtf.h"

class TQzBFieldList;

namespace tiral {

struct TTiralItem;

// The card's exempt amounts by fund and legal ground, 20 rows of 12 months
// in the print matrix's layout. Within a fund (pension from row 0, federal
// medical from 5, territorial medical from 10 where a build has it, social
// insurance from 15): the
// ground "8.7", the grounds "9.1"/"9.2" and every other code, "9.3.1",
// "9.3.2", then the code "9.1.01.1" once more on its own.
inline constexpr int kExemptRows = 20;
using CardExemptMatrix = std::array<std::string, std::size_t(kExemptRows) * kMonths>;
using CardExemptAmounts = std::array<TPrintAmount, std::size_t(kExemptRows) * kMonths>;
inline constexpr int kExemptPension = 0, kExemptMedical = 5, kExemptTerritorial = 10, kExemptSocial = 15;
enum TExemptGround : int { kGround87, kGround91, kGround931, kGround932, kGroundBenefit };
// The ground of an exempt code by its leading characters (9.1.01.1 is of
// the "9.1" ground; its second count is the caller's).
TExemptGround ExemptGroundOf(std::string_view code);

// What the collection takes besides the card.
struct TGatherInput {
  std::string Year;               // the working year: the rates of its 1 January
  std::int32_t Month = 0;         // 1..12; 0: no month chosen, only the tariff is taken
  std::string LimitPF, LimitFSS;  // the caps of the pension and social bases
};

// The cumulative contributions of one month's uncapped cumulative bases.
struct TCardDues {
  std::string Insured, Funded, Federal, Territorial, Social;
};
using TCardDuesOf = std::function<TCardDues(std::string_view pension, std::string_view federal,
                                            std::string_view territorial, std::string_view social)>;

// What the builds' gatherings differ in. The defaults are the 2015 to 2017
// builds': no territorial fund (rows 26 and 27 "0.00"), the pension and
// social bases capped each by its own limit, "0.00" once a limit was reached.
struct TGatherRules {
  // The territorial rows read into the exempt rows 10 to 14, its dues into
  // rows 26 and 27, and rows 14, 15 and 30 combined texts where the
  // territorial fund's figures differ.
  bool Territorial = false;
  // One limit over the pension, medical and social bases, the month base
  // empty once it was reached; asked (true: cap) for a month whose three
  // cumulative bases are not the same. Empty: the two caps.
  std::function<bool()> OneLimitAsk;
  bool OneLimit = false;
  TCardDuesOf Dues;
};

// The matrix of a readable card for months 1 to n (1..12), every cell
// "0.00" before: what every build's gathering shares.
void GatherCardMatrix(const TGatherRules& rules, TQzBFieldList& card, int n, std::string_view limitPF,
                      std::string_view limitFSS, CardPrintMatrix& matrix, CardExemptMatrix& exempt);
// The cells of both matrices as texts.
void CardCellsWrite(const CardAmountMatrix& amounts, const CardExemptAmounts& exempts, CardPrintMatrix& matrix,
                    CardExemptMatrix& exempt);
// The same cells kept as amounts (PrintAmounts.h), for a print that adds them.
void GatherCardAmounts(const TGatherRules& rules, TQzBFieldList& card, int n, std::string_view limitPF,
                       std::string_view limitFSS, CardAmountMatrix& matrix, CardExemptAmounts& exempt);

// The card (none: unreadable) into the print matrix, every cell "0.00"
// first: payments, exempt amounts, bases, contributions and the benefits
// row for months 1 to n, the caps applied. The tariff code is the card's
// (unchanged for an unreadable card). False when the card could not be read.
bool GatherCardPrint(const TTiralItem& c, const TGatherInput& in, TQzBFieldList* card, CardPrintMatrix& matrix,
                     CardExemptMatrix& exempt, std::string& tariff);
bool GatherCardPrint(const TTiralItem& c, const TGatherInput& in, TQzBFieldList* card, CardAmountMatrix& matrix,
                     CardExemptAmounts& exempt, std::string& tariff);
// A build's gathering into amounts (its GatherCardPrint of CardAmountMatrix),
// the cells then written as texts.
template <class TCalc, class TIn>
bool GatherCardTexts(const TCalc& c, const TIn& in, TQzBFieldList* card, CardPrintMatrix& matrix,
                     CardExemptMatrix& exempt, std::string& tariff) {
  CardAmountMatrix amounts;
  CardExemptAmounts exempts;
  const bool read = GatherCardPrint(c, in, card, amounts, exempts, tariff);
  CardCellsWrite(amounts, exempts, matrix, exempt);
  return read;
}

// The amount a summed cell contributes: a plain amount itself, a text that
// begins with an amount that amount, any other text zero (the benefits
// row's comparison texts).
std::string CellAmount(std::string_view cell);
// sum + cell; a cell that is not a plain amount gives a sum of two decimals.
std::string CellSumAdd(std::string_view sum, std::string_view cell);
// Every cell of `card` added to the same cell of `sum`.
void MatrixSumAdd(CardPrintMatrix& sum, const CardPrintMatrix& card);

// The accident table's quarter months for the working month n: the
// months of its quarter up to n, 0 for one still to come.
std::array<std::int32_t, 3> QuarterMonths(std::int32_t n);

// The month's payroll cards (tab number, department) and departments (key,
// group, name) of one year and month, read once: the department and group
// tests of a print command ask this instead of the files.
class TPayrollMonth {
 public:
  // PathWinOrvelData + YYYY + "\Karsen<MM>.QzB" and "\Parvis<MM>.QzB".
  TPayrollMonth(const std::string& pathOrvelData, std::string_view year, std::int32_t month);
  TPayrollMonth(const std::string& cardsFile, const std::string& departmentsFile);
  // The old dBase payroll of the older builds: PathOrvel + "KARSEN.DBF"
  // (NOM, YCH; deleted records count too) and "OTDEL.DBF" (N, IT).
  static TPayrollMonth OldPayroll(const std::string& pathOrvel);

  // The department of the first payroll card with that tab number; empty
  // without the file, without such a card and for an empty tab number.
  std::string DepartmentOf(std::string_view tabNumber) const;
  bool IsPersonInDepartment(std::string_view tabNumber, std::string_view department) const;
  bool IsPersonInGroup(std::string_view tabNumber, std::string_view group) const;
  // The group of a department; empty when it is not there.
  std::string DepartmentGroup(std::string_view department) const;
  // The names of the departments of the group, joined by ", "; false (the
  // names untouched) without a departments file.
  bool DepartmentNamesOfGroup(std::string_view group, std::string& names) const;

 private:
  TPayrollMonth() = default;
  void Read(const std::string& cardsFile, const std::string& departmentsFile);
  struct TDepartment {
    std::string Key, Group, Name;
  };
  std::unordered_map<long long, std::string> departmentOf_;  // the first card of each tab number
  bool departmentsThere_ = false;
  std::vector<TDepartment> departments_;  // file order
};

}  // namespace tiral
