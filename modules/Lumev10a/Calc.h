#pragma once
// One vacation calculation as its form holds it, without the widgets: one
// text per control under the control's name, the private values the form
// keeps, the radio and check states. Setting a text through a setter runs
// the control's change rule (a text equal to the current one runs
// nothing), as the form's events do, also while a record loads; so a
// loaded record's days counted, corrected earnings and pay follow from its
// inputs. Every step rounds to its decimals and the next reads the rounded
// text. Month row n is 1..12 (row 1 the month before the vacation's),
// vacation line i 1..5, deduction row j 1..3.
#include <array>
#include <string>
#include <string_view>

#include "modules/common/documents/Earnings.h"

class TQzBase;

namespace lumev10 {

// Where the calculate button reads: the clone's data folder and the codes
// of its two accrual lists.
struct TCalcSources {
  std::string PathData;
  lumev::TCodeListed ListC;  // the previous payroll's accrual numbers
  lumev::TCodeListed ListN;  // the code book's accrual codes
};

using lumev::TMonthRow;

struct TPayLine {
  std::string EditC, EditNch, EditD, EditSym, LabelM;
};

struct TDeductionRow {
  std::string EditKodF, EditU, EditNud, EditUS;
};

struct TCalcModel {
  // The clone's working year and month: the days per month and the line of
  // the vacation's first month.
  int Year = 0, Month = 0;

  std::string LabelCod, KKarsen, KParvis, DaysPerMonth = "29.4";
  std::string KKarsenOpened;                           // the person as the record was loaded
  std::string PeOrder, PeWorkFrom, PeWorkTo, Label13;  // Label13: the vacation's kind
  std::string EditTn, EditFio, EditSt, EditFn;
  bool CheckBoxUvol = false, EditFnEnabled = true;
  bool RadioButton2 = true;  // the current payroll; RadioButton1 otherwise
  std::array<TMonthRow, 12> Rows;
  std::string Label20, LabelCorrSum, Label22, EditSped;  // Label20, Label22: the earnings and days totals
  std::array<TPayLine, 5> Lines;
  std::string EditItN;
  std::string EditKNDFL, EditNNDFL, EditSNDFL;
  bool RadioButtonY = false;  // standard deductions "Да"; RadioButtonN otherwise
  std::array<TDeductionRow, 3> Deductions;
  std::string EditItU, EditItR;
  std::string EditDtV, EditDtNal;
  bool Enabled = true;  // the form and ButtonCalc while the calculation runs
  std::string Focused;  // the control a refused check moved the focus to

  // ---- the controls' changes ----
  void SetEditSt(std::string_view t);
  void SetEditFn(std::string_view t);
  void SetCheckBoxUvol(bool on);
  void SetEdit(int n, std::string_view t);
  void SetEditK(int n, std::string_view t);
  void SetEditCorr(int n, std::string_view t);
  void SetEditTb(int n, std::string_view t);
  void SetEditT(int n, std::string_view t);
  void SetEditSped(std::string_view t);
  void SetEditD(int i, std::string_view t);
  void SetEditSym(int i, std::string_view t);
  void SetEditItN(std::string_view t);
  void SetEditSNDFL(std::string_view t);
  void SetEditUS(int j, std::string_view t);
  void SetEditItU(std::string_view t);

  // ---- the handlers ----
  void EditStChange();
  void EditFnChange();
  void CheckBoxUvolClick();
  // The earnings and days of the rows from the chosen payroll, then the
  // split of the vacation days; a refused start (no person, a start date
  // shorter than 10) skips both.
  void ButtonCalcClick(const TCalcSources& s);
  void RowCorrect(int n);
  void EditCorrChange();
  void EditTbChange(int n);
  void EditT1Change();
  void AverageUpdate();
  void EditSpedChange();
  void EditDChange(int i);
  void EditSym1Change();
  void EditSNDFLChange();
  void EditItNChange();
  // The vacation days over the months from EditSt and EditFn.
  void Split();
  // The tax of the total pay at the rate in percent (empty: "0"), whole
  // roubles; with "Да" checked the message and an emptied tax.
  void TaxCalc(std::string_view rate);

  std::string Choose_Sr() const;
  std::string Choose_Corr() const;
  std::string Choose_Tb() const;
  bool prov_sym() const;
  bool prov_tab() const;

  // The record into the form in the form's order, each value trimmed and
  // its rule running as it arrives (DaysPerMonth from Year first); a
  // timesheet day or coefficient that is no number runs none, so the days
  // counted and corrected earnings stored beside it stand; and back.
  void Load(TQzBase& record);
  void Store(TQzBase& record) const;
};

// "29.4", or "29.3" from working year 2014 on.
std::string DaysPerMonthOf(int year);

}  // namespace lumev10
