#pragma once
// The benefit editor's model of the 2008 build without its window: the
// family's editor with the eight reasons, the three accrual rows
// ("Организ", "ФСС", "Спец.нал"), the person from the older people file, no
// source choice and no withholdings; and this build's own parts over it
// (TBenefit08): the reasons' layout, the four maximum labels and the
// minimum-wage panel of the special-regime reason, which splits row 1's
// benefit between the fund and the employer. "Расчитать " fills the twelve
// months from the older payroll; the month buttons show the pay slip, the
// "Табель" buttons the timesheet through the timesheet list.
#include <memory>
#include <string>
#include <string_view>

#include "modules/Brenik/Editor.h"
#include "modules/Brenik08a/Benefit.h"
#include "modules/Brenik08a/HeadVar.h"
#include "modules/Brenik08a/SheetPrint.h"

namespace brenik08 {

class TBenefit08;
// Where the editor's hooks find the build's parts once they exist.
using TModelSlot = std::shared_ptr<TBenefit08*>;

// The person's timesheet of a month (caption MM.YYYY) through the clone's
// timesheet list: `days` back when the list is not loaded (its message),
// refuses the Alarm, or has no timesheet of the person ("Нет табеля с
// данным человеком!"); else the value taken there.
std::string MonthTimesheet(TBrenikItem& c, const std::string& caption, const std::string& tn, const std::string& days);

// This build's differences; the hooks reach the parts through the slot.
brenik::TEditorSettings EditorSettings(const TModelSlot& slot);

// This build's parts beside the family's editor model: every change of a
// control that they follow comes here, runs the editor's rule, then theirs.
class TBenefit08 {
 public:
  TBenefit08(brenik::TBenefitEditor& editor, TBrenikItem& c, TModelSlot slot);
  ~TBenefit08();
  TBenefit08(const TBenefit08&) = delete;
  TBenefit08& operator=(const TBenefit08&) = delete;

  brenik::TBenefitEditor& E;
  TBrenikItem& Clone;
  TPanel Panel;
  bool MaxLabelsVisible = true;  // the four maximum labels
  bool Row3Visible = false;      // accrual row 3 ("Спец.нал")
  bool PanelHeadings = false;    // Label13, Label14, Label15
  // Under the panel: the days and sums of the three rows read-only, row 1's
  // "Начисление" disabled.
  bool Locked = false;

  bool Special() const { return E.ComboBox1 == kSpecialRegime; }

  // ---- the controls' changes ----
  void SetEditSt(std::string_view t);
  void SetEditFn(std::string_view t);
  void SetEdit(int n, std::string_view t);
  void SetEditT(int n, std::string_view t);
  void SetEditPr(std::string_view t);
  void SetPanelMin(int j, std::string_view t);  // panel row j 0..2
  void SetPanelOt(int j, std::string_view t);

  // ---- the commands ----
  void Activate();
  void ReasonChosen(int reason);
  // "Фамилия И.О.": the person chosen in the older people file.
  void PersonChoose();
  // "Расчитать ": the checks, then the twelve months from the older payroll.
  void Calculate();
  // Row n's month button: its pay slip; the sum accepted becomes its earnings.
  void MonthPaySlip(int n);
  // Row n's "Табель": its days from the person's timesheet.
  void MonthTimesheet(int n);
  // Panel row j's "Табель": its sick days from the timesheet.
  void PanelTimesheet(int j);

  // What the sheet prints beyond the older builds' sheet.
  TSheet08 SheetOwn() const;

  void LoadTail(TQzBase& record);
  void StoreTail(TQzBase& record) const;

 private:
  void ReasonApply();
  // The panel's amounts and total recomputed, then its effect on the rows.
  void PanelChanged();
  void Effect();
  TModelSlot slot_;
};

// The family's editor model with this build's parts, without a window.
struct TEditor08 {
  explicit TEditor08(TBrenikItem& c, const TQzModule* module = nullptr);
  TModelSlot Slot;
  brenik::TBenefitEditor Editor;
  TBenefit08 Model;
};

}  // namespace brenik08
