#pragma once
// The section's editors without their windows: the line editor, the
// twelve-month table and the notification dialog, each with its check run
// by "Сохранить" (messages and questions through the library's ask; a check
// that fails names the control to focus).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modules/Gorva218a/P050Section.h"

// A code as on leaving its edit: trimmed, read as an integer, a non-zero
// value padded with "0" to digits, anything else empty.
std::string P050CodePad(const std::string& text, int digits);
// A sum as on leaving a line editor's edit: two decimals, empty for zero.
std::string P050SumLeave(const std::string& text);

// ---- Line editor ----

enum class TP050LineFocus { None, ButtonPro, ButtonDed, ProSum, DedSum };

struct TP050LineEditor {
  static constexpr int kNoMonth = 12;  // the item "00": a deduction of the year
  int MonthItem = 0;                   // item i is month i + 1
  std::string Pro, ProSum, Ded, DedSum;
  std::string Rate;
  int Mode = 1;  // 1 adding (the month first), 2 editing (the sum first)

  bool IncomeEnabled() const { return MonthItem != kNoMonth; }
  // The month chosen: the income part goes with "00".
  void MonthChange(int item);
  // For adding: empty, or after the selected line (the month after it, "00"
  // after December or after a line without a month), codes and sums copied.
  void PrefillAdd(const TP050Line* selected);
  void PrefillEdit(const TP050Line& line);
  // The line the editor gives: each part only with its code.
  TP050Line Line() const;
  // The deduction kinds the chooser offers: "СИФЦ" without a month, else
  // the income code's, "?" when it has none.
  std::string DeductionKindsOffered(TP050Books& books) const;
};
bool P050CheckLine(TP050LineEditor& editor, TP050Books& books, TP050LineFocus& focus);

// The section's line list with its editor: the editor run (its window;
// true on "Сохранить") between the prefill and the change; the index of
// the line selected after it (-1 none).
using TP050EditorRun = std::function<bool(TP050LineEditor& editor)>;
int P050LineAdd(TP050Section& section, int selected, TP050LineEditor& editor, const TP050EditorRun& run);
int P050LineEdit(TP050Section& section, int selected, TP050LineEditor& editor, const TP050EditorRun& run);
// Asks first; the line at the same place (or the last) selected after.
int P050LineDelete(TP050Section& section, int selected);
// The memo of the selected line's code names.
std::vector<std::string> P050LineMemo(const TP050Line& line, TP050Books& books);
// A rate chosen for the section: shown, with the notice when it changed a
// rate that lines were entered under.
void P050RateChosen(TP050Section& section, const std::string& rate);

// ---- Twelve-month table ----

struct TP050TableFocus {
  enum Where { None, ButtonPro, ButtonDed, ProSum, DedSum };
  Where Control = None;
  int Month = 0;  // 1..12 for the month edits
  bool operator==(const TP050TableFocus&) const = default;
};

struct TP050Table {
  TP050Table();
  std::string Rate, Pro, Ded, Fun;
  std::array<std::string, 12> ProSums, DedSums;
  std::string ProTotal, DedTotal;

  bool ProActive() const;
  bool DedActive() const;
  bool FunEnabled() const { return ProActive() && !Fun.empty(); }
  // The enabling with its zeroing, then the totals.
  void SumsEnable();
  void TotalsRecalc();
  // On the income months only.
  void FunSet();
  void FunAdd();
  void FunMul();
  // "*" in a month (1..12): the previous month's sum; "/" in a deduction:
  // the same month's income. False when nothing was copied.
  bool ProStar(int month);
  bool DedStar(int month);
  bool DedSlash(int month);
  // The remembered value of the table ("\" first, each of the 27 fields
  // followed by "\"), and a remembered value read back (the rate letter
  // not checked here).
  std::string Remembered() const;
  void Restore(const std::string& value);
  // The letter of a remembered value.
  static std::string RememberedRate(const std::string& value);

 private:
  bool Copy(std::array<std::string, 12>& to, int month, const std::array<std::string, 12>& from, int fromMonth);
};
bool P050CheckTable(TP050Table& table, TP050Books& books, TP050TableFocus& focus);
// The lines of an accepted table into the section: one per month with a
// non-zero sum, each part only with a non-zero code and sum.
void P050LinesByMonths(TP050Section& section, const TP050Table& table);

// ---- Notification dialog ----

enum class TP050NoticeFocus { None, Type, Fns, Num, Date };

struct TP050NoticeEditor {
  int TypeItem = -1;           // 0..2
  std::string Fns, Num, Date;  // the date as typed, DD.MM.YYYY
  TP050Notice Notice() const;  // the date as YYYYMMDD, empty when no date
  void Prefill(const TP050Notice& notice);
};
bool P050CheckUved(TP050NoticeEditor& editor, TP050NoticeFocus& focus);
// The section's checks of an accepted notification against its others
// (editing: the row edited left out); true to take it.
bool P050NoticeAccept(const TP050Section& section, const TP050Notice& notice, int edited = -1);
