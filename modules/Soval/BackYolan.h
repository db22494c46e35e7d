#pragma once
// The hand split of a returned deduction among the budgets: the rows (budget
// key, name, the budget's own deduction code, amount), what is left to place
// and the label that tells it, the edit that proposes the remainder, the
// deletion that keeps keys and rows in step, and the closing question. The
// windows (TFormBackYolan, TFormBackForm) stay thin over TBackYolanModel.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace soval {

struct TBackRow {
  std::string Budget, Name, Own, Amount;
};

struct TBackLabel {
  std::string Text;
  bool Red = false;
};

class TBackYolanModel {
 public:
  std::string Sum;  // to split, positive
  std::vector<TBackRow> Rows;

  // The rows of the budgets in the module's order, each "0.00", sorted by name.
  void Fill(const std::vector<std::string>& budgets, const std::vector<std::string>& own,
            const std::function<std::string(const std::string&)>& nameOf);
  // The footer: the decimal total of the amounts.
  std::string Total() const;
  // The sum less the total.
  std::string Remainder() const;
  // "Сумма разделена!", "Осталось: " + remainder, or "Перебор: " + remainder in red.
  TBackLabel Label() const;
  // The amount the edit of a row proposes: the remainder for a zero amount.
  std::string Proposed(std::size_t row) const;
  // A confirmed edit: the amount as typed, then the rows sorted again; the
  // row's new place.
  std::size_t Edited(std::size_t row, const std::string& amount);
  // Removes key and row together.
  void Delete(std::size_t row);
  // Closing with OK closes at once only when nothing is left to place.
  bool CloseAsks() const { return !IsZero(Remainder()); }
  // What the calculation reads: (budget key, amount) per row.
  std::vector<std::pair<std::string, std::string>> Result() const;

 private:
  static bool IsZero(const std::string& t);
  void Sort();
};

inline constexpr std::string_view kBackSplitDone = "Сумма разделена!"_cp;
inline constexpr std::string_view kBackSplitLeft = "Осталось: "_cp;
inline constexpr std::string_view kBackSplitOver = "Перебор: "_cp;

}  // namespace soval
