#pragma once
// One vacation calculation of the 2008 build as its card holds it, without
// the widgets: one text per control under the control's name. Setting a
// text through a setter runs the control's change rule (a text equal to
// the current one runs nothing), as the card's events do, also while a
// record loads; every step rounds to two decimals and the next reads the
// rounded text. Month row n is 1..12 (row 1 the month before the
// vacation's), line j 1..5.
//
// The average daily earnings are the total corrected earnings over the
// total counted days; a fully worked month counts 29.4 days, a partly
// worked one its calendar days worked × 29.4 / the month's days; each line
// of vacation pay is its days × the average.
#include <array>
#include <string>
#include <string_view>

#include "modules/common/documents/Earnings.h"

class TQzBase;

namespace lumev08 {

using lumev::TMonthRow;

struct TPayLine {
  std::string EditC, EditNch, EditD, EditSym;
};

struct TDeduction {
  std::string EditU, EditNud, EditUS;
};

struct TCardModel {
  std::string CardCode;  // the personnel module's card reference (КОД)
  std::string EditTn, EditFio, EditSt, EditFn;
  std::array<TMonthRow, 12> Rows;
  std::string Label20, LabelCorrSum, Label22, EditSped;  // Label20, Label22: the earnings and days totals
  std::array<TPayLine, 5> Lines;
  std::array<TDeduction, 5> Deductions;
  bool Enabled = true;  // the card and ButtonCalc while Calculate runs
  std::string Focused;  // the control a refusal moved the focus to

  // ---- the controls' changes ----
  void SetEditSt(std::string_view t);
  void SetEdit(int n, std::string_view t);
  void SetEditK(int n, std::string_view t);
  void SetEditCorr(int n, std::string_view t);
  void SetEditTb(int n, std::string_view t);
  void SetEditT(int n, std::string_view t);
  void SetEditD(int j, std::string_view t);

  // ---- the rules ----
  void Count_corr(int n);
  void EditCorrChange();
  void EditTChange();
  void Count_sped();
  void EditSpedChange();
  void EditDChange(int j);

  std::string Choose_Sr() const;
  std::string Choose_Corr() const;
  std::string Choose_Tb() const;
  bool prov_sym() const;
  bool prov_tab() const;
  // Both checks, each refusal told by its message; true when both pass.
  bool prov_save() const;

  // "Расcчитать ": refused without a person or a complete start date (its
  // message and focus); otherwise the months from the previous payroll's
  // tables beside the data folder, the number matched as the card shows it.
  void Calculate(const std::string& pathData, const lumev::TCodeListed& listed);

  // The record into the card in its load order, each value trimmed and its
  // rule running as it arrives, but a timesheet day or coefficient that is
  // no number runs none (the stored days counted and corrected earnings
  // stand); and back, an empty text removing the field.
  void Load(TQzBase& record);
  void Store(TQzBase& record) const;
};

// The days a month counts in full.
inline constexpr long double kFullMonthDays = 29.4L;

}  // namespace lumev08
