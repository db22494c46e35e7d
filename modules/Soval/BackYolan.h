#pragma once
// The hand split of a returned deduction among the budgets: the rows (budget
// key, name, the budget's own deduction code, amount), what is left to place
// and the label that tells it, the edit that proposes the remainder, the
// deletion that keeps keys and rows in step, and the closing question. The
// windows (TFormBackYolan, TFormBackForm) stay thin over TBackYolanModel.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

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

// What the dialog asks of the clone's sisters: the person's personnel number
// and name (the card module), the budget rows of a deduction (false when the
// budgets module cannot tell) and a budget's name.
struct TBackSources {
  std::function<std::string(const std::string&)> TNOf, FIOOf, BudgetName;
  std::function<bool(const std::string& code, std::vector<std::string>& budgets, std::vector<std::string>& general,
                     std::vector<std::string>& own)>
      RowsOf;
};

// The dialog "Возврат удержания по бюджетам..." (460 by 320) over the model:
// the person and the deduction at the top, the budget rows with their
// amounts and total, the label of what is left, "Записать" and "Отменить".
class TFormBackYolan : public TQzFormMain {
 public:
  explicit TFormBackYolan(plat::ui::Component* owner);
  ~TFormBackYolan() override;

  TBackYolanModel Model;

  plat::ui::Panel *PanelMain, *PanelYolan, *PanelDown;
  plat::ui::Label *LabelTN, *LabelFIO, *LabelNU, *LabelSum;
  plat::ui::Edit *EditTN, *EditFIO, *EditNU;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  plat::ui::Image *Image09, *Image90, *ImageCardNormal;
  std::unique_ptr<TQzMaster> ListYolan;

  // Fills the dialog for the person's deduction and shows it; 0 without
  // showing when the budgets module gives no rows.
  int Run(const TBackSources& sources, const std::string& person, const std::string& code, const std::string& sum);
  // The label from the model.
  void LabelUpdate();
  void RowEdit();
  void RowDelete();
  void BitBtnOKClick();

 private:
  // The model's rows into the list (row number = index), the row `select` current.
  void RowsShow(int select);
  std::array<plat::ui::Bitmap, 5> pictures_;
  plat::ui::Image *imageEdit_ = nullptr, *imageBusy_ = nullptr;
};

// The hand split as the calculation runs it: the dialog for the clone, the
// rows (budget key, amount as typed) when they were written.
bool BackYolanSplit(const TBackSources& sources, std::int32_t clone, const std::string& person, const std::string& code,
                    const std::string& sum, std::vector<std::pair<std::string, std::string>>& rows);

inline constexpr std::string_view kBackSplitDone = "Сумма разделена!"_cp;
inline constexpr std::string_view kBackSplitLeft = "Осталось: "_cp;
inline constexpr std::string_view kBackSplitOver = "Перебор: "_cp;

}  // namespace soval
