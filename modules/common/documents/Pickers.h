#pragma once
// What the vacation card's pickers know, without their windows: the rows of
// one person's old pay stub with their marks and the sum that counts, and
// the person's vacation orders from the personnel data.
#include <set>
#include <string>
#include <vector>

#include "library/dbase/DBF_Use.h"
#include "library/modules/QzModule.h"
#include "modules/common/documents/Earnings.h"
#include "modules/common/documents/Records.h"

namespace lumev {

// ---- The pay stub ("Корешок") of the older payroll ----

// The month file of the older payroll and its code list, beside the data folder.
std::string OldTotalsFile(const TQzHeadVarItem& c, int year, int month);  // ..\..\orvel\itYYYYMM.dbf
std::string OldCodesFile(const TQzHeadVarItem& c);                        // ..\..\orvel\nachud.dbf

// Whether an accrual list holds a code: the library's field look-up of НАЧ
// (no list: none).
TCodeListed SpisListed(TSpisUse* list);
// The codes НАЧ of an accrual list's file (none when it is missing).
std::set<std::string> SpisCodes(const TSpisUse& list);

// Marks of a row: counted, not counted, none (a deduction or no code).
inline const std::string& MarkCounted() {
  static const std::string m(std::string("З"_cp));
  return m;
}
inline constexpr const char* kMarkNotCounted = "0";

struct TDItgRow {
  std::string Nom, Nach, Name, Sym;
  std::string Mark;  // MarkCounted(), "0" or empty
};

// The mark a row starts with: none when the code is empty or 50 and above
// (deductions), counted when list "C" holds it, else not counted.
std::string DItgMark(const std::string& nach, const std::set<std::string>& listC);

// The stub's reader: the records of one person (Choice holds the number),
// handed to the rows as they are scanned.
class TDItgList : public TDItgUse {
 public:
  std::set<std::string> ListC;
  std::vector<TDItgRow> Rows;
  void ScanBegin(TQvBase& file) override;
  void ScanRecord(TQvBase& file) override;
};

// The sum of the counted rows: each SYM added as a decimal, the running sum
// written with the larger count of decimals of its own text and the one
// added; empty when no row counts.
std::string DItgSum(const std::vector<TDItgRow>& rows);
// running + added by that rule.
std::string DItgAdd(const std::string& running, const std::string& added);

// The toggle of the selected row: counted and not counted swap, no mark
// stays; the selection moves on to the next row (not beyond the last).
void DItgToggle(std::vector<TDItgRow>& rows, int& selected);

// The toggle button for a row's mark.
struct TDItgToggleLook {
  std::string Caption, Hint;
  int Picture;  // 0 descending arrow, 1 minus, 2 plus
};
TDItgToggleLook DItgToggleLook(const std::string& mark);

// ---- The vacation orders ("Приказ на отпуск (форма Т-6)") ----

// <data folder>..\..\Bestor\Data\<year, unpadded>\Lumev.QzB
std::string OrdersFile(const TQzHeadVarItem& c);

// A line of the list with the values it shows beside it, so that a kind
// holding "|" cannot shift the dates handed on.
struct TOrderLine {
  std::string Text;
  std::string Number, Kind, WorkFrom, WorkTo, From, To;  // dates DD.MM.YYYY
};
// The person's orders (the key after the last occurrence of ФК's first
// character); a missing file gives none.
std::vector<TOrderLine> OrderLines(const std::string& file, const std::string& person);

// The six edits of the dialog: kind, order number, working period, vacation.
struct TOrderEdits {
  std::string Kind, Number, WorkFrom, WorkTo, From, To;
  bool operator==(const TOrderEdits&) const = default;
};
// A click on line `index`: its values into the edits; no line, no change.
void OrderClick(const std::vector<TOrderLine>& lines, int index, TOrderEdits& edits);

}  // namespace lumev
