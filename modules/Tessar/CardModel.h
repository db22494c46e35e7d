#pragma once
// The code card without its widgets: what the card shows and enables, its
// handlers' effects, the record's fields into the card and back, and the
// card's rules. The form (Main's card seam) is a thin view over it.
//
// The layout follows the first character of the code: "6".."9" is a
// deduction (type and tax kind, the rate only for income tax), anything else
// an accrual (income and discount codes, funds, the rate). The fund code
// "0.0" means "not subject to contributions": it fills every fund and locks
// all pickers but the pension one.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Tessar/MainModel.h"

class TQzBase;

namespace tessar {

class TMainUse;

enum TFund { kFundPF, kFundFSS, kFundFO, kFundTO, kFundTR, kFundCount };
inline constexpr std::array<std::string_view, kFundCount> kFundFields = {kNupf, kNufs, kNufo, kNuto, kNutr};

// A rule the card failed: its message (none when the user chose to go back
// from a question) and the control that takes the focus.
struct TCardRefusal {
  std::optional<TMessage> Message;
  std::string Focus;
};

class TCardModel {
 public:
  // The record key of the code on the card; empty for a new code.
  std::string Key;
  std::string Code, Name, Income, Discount, Sum, Rate, Payroll, Accounting;
  std::string Esn;  // the unified social tax code НУЕ (the 2008 card)
  std::array<std::string, kFundCount> Funds;
  bool Hide = false, JoinIncomes = false, JoinDiscounts = false, Dividend = false;
  int TypeIndex = 0;   // "--- Не определен ---", "1 - Удержание", "2 - Выплата"; -1 none
  int KindIndex = -1;  // "--- Не является НДФЛ ---", for the calculation, for the budgets; -1 none
  int SideIndex = -1;  // payroll account: "Дебет", "Кредит"; -1 none
  bool SumEnabled = true, JoinsEnabled = true;
  bool FundsZeroed = false;  // the four pickers other than the pension one are locked
  // The build's card: deduction types and their rules, the rate normalised
  // on a save, the fields a save writes (empty: all of them).
  bool Types = true, Normalise = true;
  // The 2010 and 2008 rules: a code beginning with "5" is an accrual that
  // needs a rate, and no code prefix is reserved.
  bool FiveAccrues = false;
  // The pension code "0.0" fills and locks the other funds, and its clearing
  // clears them again (off, the older cards: the pension pick fills only the
  // empty social-insurance and medical codes, its clearing clears itself).
  bool ZeroFund = true;
  // The dividend box (off: a rate is stored without "d").
  bool Dividends = true;
  // The 2008 card: a deduction disables its tax-code edits, pickers and
  // union boxes rather than hiding them, the rate edit opens with the first
  // accrual, and a discount code does not open the sum: the sum and the
  // union boxes follow the code typed.
  bool LockOnDeduction = false;
  bool Locked = false, RateOpen = true;
  std::vector<std::string_view> Stored;

  static const std::array<std::string_view, 3> kTypeItems, kKindItems, kSideItems;

  bool Deduction() const;
  // The code of the chosen type item: "", "1" or "2".
  std::string TypeCode() const;
  bool KindEnabled() const;
  // 1 for an accrual, the chosen kind of a deduction whose kind can be chosen, else -1.
  int TaxKind() const;
  bool RateShown() const;
  bool DividendEnabled() const { return Dividends && Rate == "13"; }
  // The accounting account always on the other side.
  int AccountingSide() const { return SideIndex == 0 ? 1 : 0; }

  void CodeChange(std::string_view text);
  // A key typed into the code, decided by the code's first character (the
  // key when the code is empty); only the 2008 card acts on it.
  void CodeKey(char key);
  void TypeChange(int index);
  void Activate();
  void DiscountChange(std::string_view code);
  void DiscountClear();
  void JoinIncomesClick(bool ticked);
  void JoinDiscountsClick(bool ticked);
  void RateExit();
  void FundsZero();
  void FundsEnable();
  // A picker's answer: the chosen code, none when nothing was chosen.
  void FundPicked(TFund fund, const std::optional<std::string>& chosen);
  void FundClear(TFund fund);

  void Load(TQzBase& record, std::string_view defaultAccount);
  void Store(TQzBase& record) const;
  // The normalisation, then the rules in order; `leave` answers a
  // reservation question ("Оставить так" true, "Вернуться" false).
  std::optional<TCardRefusal> ValuesCheck(TMainUse& use, const std::function<bool(const TMessage&)>& leave);
};

// The rate written back as the number it holds, with as many decimals as it
// had after its first "."; an empty rate stays empty.
std::string RateNormal(std::string_view rate);

}  // namespace tessar
