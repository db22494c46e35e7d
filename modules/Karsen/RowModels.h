#pragma once
// What the card editor's six row dialogs do, apart from their widgets: the
// row's values in the order of its group, the picks through the clone's
// sister modules (and the two modules bound for one pick), the test
// calculation and the check before "Сохранить". The forms (RowForms.h) show
// a model and hand the typed values back; tests drive the models alone.
//
// Every pick is a guarded call: a sister that is not loaded shows its
// missing-module message and nothing changes; a pick cancelled in the other
// module changes nothing either.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/common/formats/Karsen.h"

class TDllNolve08a;
class TDllParvis08a;
class TDllQzBs10a;
class TDllWislo08a;
class TTessarBook;
class TQzModule;
struct TQzHeadVarItem;

namespace karsen {

struct TKarsenItem;

// The clone's modules the dialogs pick from (none where absent: the pick
// then does nothing) and the clone itself (folders, year, month, log) for
// the modules bound for one pick.
struct TRowSisters {
  TTessarBook* Codes = nullptr;  // Tessar16a, or Tessar10a in the older build
  TDllNolve08a* Types = nullptr;
  TDllParvis08a* Departments = nullptr;
  TDllQzBs10a* TaxCodes = nullptr;
  TDllWislo08a* Parameters = nullptr;
  const TQzHeadVarItem* Clone = nullptr;
  const TQzModule* Module = nullptr;  // the card module: its log folder, level and icon
  TCardFields Fields = TCardFields::Newer;
};
TRowSisters RowSistersOf(TKarsenItem* item, TCardFields fields);

// Where a failed check puts the focus.
enum class TRowFocus { None, Start, End, Value, Bic, BankName };

// ---- Accruals, deductions, debit and credit ----
class TPermanentRow {
 public:
  enum TKind { Accrual, Deduction, Accounts };
  TPermanentRow(TKind kind, const TRowSisters& sisters, std::string cardKey = {});

  const TKind Kind;
  TRowSisters Sisters;
  std::string CardKey;
  std::string Code, Name, TypeName, TypeKey, DeptName, DeptKey, Extra, Start, End, Tariff;
  std::string Flag = "0";  // "0" calculated, "1" not, "-1" a typed text that is neither
  std::string Debit, Credit;

  // Accrual: code, name, type name, type key, department name, department
  // key, extra sum, flag, start, end, tariff code; the deduction the same
  // without the tariff; accounts: code, name, debit, credit.
  void ValuesSet(const std::vector<std::string>& values);
  std::vector<std::string> ValuesGet() const;

  // True when they changed the row.
  bool CodePick();
  bool TypePick();
  bool DepartmentPick();
  bool ExtraPick();   // Nubra08a, bound for the pick
  bool TariffPick();  // Mirel16a, bound for the pick
  // The calculation of the stored card by the type, shown in the message
  // window; false (nothing shown) when the module answers false.
  bool Calculate();

  // The required fields, then the dates (trimmed in place, the start first);
  // the message shown. Ok: TRowFocus::None and true.
  bool Check(TRowFocus& focus);
};

// The flag of a "Да"/"Нет" box: its item, or a text typed into it.
std::string FlagOfBox(int index, const std::string& text);

// ---- Income-tax deduction ----
class TTaxDeductionRow {
 public:
  explicit TTaxDeductionRow(const TRowSisters& sisters) : Sisters(sisters) {}
  TRowSisters Sisters;
  std::string Name, Code, Sum, NotCounted;  // NotCounted: "1" or empty (newer build only)

  // Name, code, sum (, flag in the newer build).
  void ValuesSet(const std::vector<std::string>& values);
  std::vector<std::string> ValuesGet() const;
  bool CodePick();
  // Name, a chosen code and a sum other than "0.00"; the sum rewritten with
  // two decimals when it passes.
  bool Check();
};

// ---- Card parameter ----
class TParameterRow {
 public:
  explicit TParameterRow(const TRowSisters& sisters) : Sisters(sisters) {}
  TRowSisters Sisters;
  std::string Key, Name, Code, Value, Type, Bank, Bic;

  bool Newer() const { return Sisters.Fields == TCardFields::Newer; }
  // A bank card account: its bank's name and BIC shown and checked.
  bool IsBank() const { return Newer() && Type == "1"; }
  // Key, name, code, value (, type, bank name, BIC in the newer build).
  void ValuesSet(const std::vector<std::string>& values);
  std::vector<std::string> ValuesGet() const;
  bool Pick();
  // The required fields; then for a bank account the three tests in order,
  // each failing one shown, the focus on the last that failed.
  bool Check(TRowFocus& focus);
};

// ---- Previous employer ----
class TIncomeRow {
 public:
  enum TKind { None = -1, Income, Deduction, Tax };
  explicit TIncomeRow(const TRowSisters& sisters) : Sisters(sisters) {}
  TRowSisters Sisters;
  // ЦКД, ЦСД, ЦКС, ЦСС, ЦФЛ, ЦКВ, ЦСВ and the percent of each kind's edit.
  std::string IncomeCode, IncomeSum, DiscountCode, DiscountSum, TaxSum, DedCode, DedSum;
  std::array<std::string, 3> Percent;
  TKind Kind = None;
  bool DiscountEditable = false;

  // The eight values trimmed, the percent into all three edits, the kind by
  // the first of income code, deduction code and percent that is present.
  void ValuesSet(const std::vector<std::string>& values);
  // The chosen kind's fields, every other one empty.
  std::vector<std::string> ValuesGet() const;
  // The guidance lines of the kind.
  static std::vector<std::string> Guidance(TKind kind);
  bool IncomePick();
  bool DeductionPick();
  // However it ends, a discount code makes its sum editable.
  bool DiscountPick();
};

// The period of the tax-code books: the clone's year and "0101".
std::string TaxPeriod(const TRowSisters& sisters);

}  // namespace karsen
