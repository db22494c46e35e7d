#include "modules/Soval/BackYolan.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace soval {

void TBackYolanModel::Fill(const std::vector<std::string>& budgets, const std::vector<std::string>& own,
                           const std::function<std::string(const std::string&)>& nameOf) {
  Rows.clear();
  for (std::size_t i = 0; i < budgets.size(); ++i)
    Rows.push_back({budgets[i], nameOf ? nameOf(budgets[i]) : std::string(), i < own.size() ? own[i] : "", "0.00"});
  Sort();
}

void TBackYolanModel::Sort() {
  std::stable_sort(Rows.begin(), Rows.end(),
                   [](const TBackRow& a, const TBackRow& b) { return plat::AnsiCompareText(a.Name, b.Name) < 0; });
}

std::string TBackYolanModel::Total() const {
  std::string total = "0";
  int decimals = 0;
  for (const TBackRow& r : Rows) {
    total = NumStrAdd(total, r.Amount);
    decimals = std::max(decimals, NumStrDecimals(r.Amount));
  }
  return NumToText(decimals, TextToNum(total));
}

std::string TBackYolanModel::Remainder() const { return NumStrSub(Sum, Total()); }

bool TBackYolanModel::IsZero(const std::string& t) { return NumStrCompare(t, "0") == 0; }

TBackLabel TBackYolanModel::Label() const {
  const std::string left = Remainder();
  const int cmp = NumStrCompare(left, "0");
  if (cmp == 0) return {std::string(kBackSplitDone), false};
  if (cmp > 0) return {std::string(kBackSplitLeft) + left, false};
  return {std::string(kBackSplitOver) + left, true};
}

std::string TBackYolanModel::Proposed(std::size_t row) const {
  if (row >= Rows.size()) return {};
  return IsZero(Rows[row].Amount) ? Remainder() : Rows[row].Amount;
}

std::size_t TBackYolanModel::Edited(std::size_t row, const std::string& amount) {
  if (row >= Rows.size()) return row;
  Rows[row].Amount = amount;
  const std::string budget = Rows[row].Budget;
  Sort();
  for (std::size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i].Budget == budget) return i;
  return row;
}

void TBackYolanModel::Delete(std::size_t row) {
  if (row < Rows.size()) Rows.erase(Rows.begin() + std::ptrdiff_t(row));
}

std::vector<std::pair<std::string, std::string>> TBackYolanModel::Result() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TBackRow& r : Rows) out.push_back({r.Budget, r.Amount});
  return out;
}

}  // namespace soval
