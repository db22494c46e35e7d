#pragma once
// The list of a report's certificates: one row per rate section of every
// certificate (at least one, also without sections), in twenty columns:
// status picture, number, surname, first name, patronymic, date of birth,
// INN, document, rate, income, taxable, computed, advance payments,
// withheld, debt, not withheld, withheld in excess, personnel number,
// correction number and a closing column. Each row's item code is its
// certificate's key; the person's columns repeat on every row of a
// certificate, so the footer's count counts sections.
//
// Pictures: 0 and 1 the sort marks, 2 a normal record, 3 one being edited,
// 4 a busy one, 5 a positive tax debt.

#include <cstdint>
#include <functional>
#include <string>

#include "library/lists/QzBVisIt.h"
#include "modules/Gorva218a/P050Use.h"

inline constexpr int kP050ImageEdit = 3, kP050ImageBusy = 4, kP050ImageDebt = 5;

// The columns by number.
enum TP050Column : std::int32_t {
  kP050Status,
  kP050Number,
  kP050Surname,
  kP050Name,
  kP050Patronymic,
  kP050Born,
  kP050Inn,
  kP050Document,
  kP050Rate,
  kP050Income,
  kP050Taxable,
  kP050Computed,
  kP050Advance,
  kP050Withheld,
  kP050Debt,
  kP050NotWithheld,
  kP050Excess,
  kP050TabNumber,
  kP050Correction,
  kP050Closing,
  kP050ColumnCount
};

// The debt of a section: computed less advance payments (none when they
// are more), less withheld; on number texts.
std::string P050Debt(const std::string& computed, const std::string& advance, const std::string& withheld);

class TP050View : public TQzBVisIt {
 public:
  explicit TP050View(plat::ui::Panel* panel);
  ~TP050View() override;

  // The record class over People.QzB and the certificate card's job.
  TP050Use Use;
  TQzBVisItJobIt CardJob;
  bool ChooseFlag = true;
  // A row double-clicked: its certificate becomes the window's current one.
  std::function<void(const std::string& code)> OnChosen;

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  bool ChooseAllowed(int kind) override;
  // The certificate card its window makes (the library's plain card without one).
  std::function<TQzForm*()> CardMake;
  void CardCreate(int kind, TQzForm*& card) override;
  void CardFree(int kind, TQzForm*& card) override;

  // The record codes of the rows in the order shown.
  std::vector<std::string> RowCodes() const;
};
