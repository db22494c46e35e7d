#pragma once
// The budget card apart from its widgets: the budget's name and accounts,
// its accrual rows and its deduction rows in the order they were added, the
// duplicate refusals, the budget record in and out; and the two row
// dialogs' models, each keeping the code last chosen in the code book apart
// from what was typed, with their checks and the excluded accruals
// normalised.
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/RowLists.h"
#include "platform/codepage.h"

class TQzBase;

namespace yolan {

struct TAccrualRow {
  std::string Code, Name;  // НЧС, НЗВ
};

struct TDeductionRow {
  std::string General, GeneralName;  // УДЖ, УНЗ
  std::string Budget, BudgetName;    // БДЖ, БНЗ
  std::string Excluded;              // ИНЧ: "," + codes joined by ",", or empty
};

// Where a row goes: a new one, or the one being edited.
inline constexpr int kNewRow = kRowNew;

class TBudgetCardModel {
 public:
  std::string Key, Name, Debit, Credit;  // К (shown only), НАЗ, ДБЮ, КБЮ
  std::vector<TAccrualRow> Accruals;
  std::vector<TDeductionRow> Deductions;

  // The record's fields, trimmed, each row group as its rows.
  void Load(TQzBase& record);
  // НАЗ, ДБЮ, КБЮ set (an empty one removed), then each row group written
  // anew in row order, every value trimmed, an empty value as one blank.
  void Store(TQzBase& record) const;

  // Puts the row at `index` (kNewRow: appends it); false, nothing changed,
  // when another row holds its code (НЧС, or УДЖ in the deduction rows).
  bool AccrualPut(int index, const TAccrualRow& row);
  bool DeductionPut(int index, const TDeductionRow& row);
  // The refusals of a duplicate, for an added or an edited row.
  static std::string_view AccrualDuplicate(int index);
  static std::string_view DeductionDuplicate(int index);
};

// The question before a row is removed from either list.
std::string RowDeleteQuestion();

// The excluded accruals as typed, cut at every ",", each piece trimmed, the
// empty ones dropped: " 2001, ,2002 " gives "2001,2002".
std::string ExcludedNormalise(std::string_view typed);
// As stored (",2001,2002") and shown in the list and the dialog (without the
// leading ",").
std::string ExcludedShown(std::string_view stored);
std::string ExcludedStored(std::string_view shown);

// The accrual row dialog: the code handed back is the one last chosen (or
// given at the start), whatever was typed into its edit.
struct TAccrualDialog {
  std::string Chosen;  // the remembered code
  std::string EditKod, EditNaz;

  void ValuesSet(const TAccrualRow& row);
  TAccrualRow ValuesGet() const;
  void CodeChosen(const std::string& code, const std::string& name);
  // Both edits and the remembered code filled.
  bool Check() const;
};

// The deduction row dialog: the same for the general and the budget code.
struct TDeductionDialog {
  std::string ChosenGeneral, ChosenBudget;
  std::string EditKod, EditNaz, EditKd, EditNz, EditIskluch;

  void ValuesSet(const TDeductionRow& row);
  TDeductionRow ValuesGet() const;
  void GeneralChosen(const std::string& code, const std::string& name);
  void BudgetChosen(const std::string& code, const std::string& name);
  // The four edits and both remembered codes filled; then the excluded
  // accruals are normalised in their edit.
  bool Check();
};

}  // namespace yolan
