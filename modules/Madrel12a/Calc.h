#pragma once
// One average-earnings calculation as its card holds it, without the
// widgets: one text per control, the person's card key and department the
// card keeps. Setting a text through the setters runs the control's change
// handler (a text equal to the current one fires nothing), as the card's
// events do; the operations carry the card's names. Month row i (1..12) is
// the month i months before the start month; accrual row n is 1..5.
#include <array>
#include <string>
#include <string_view>

#include "modules/common/documents/Earnings.h"

class TQzBase;

namespace madrel {

// Where the fill reads: the clone's data folder and its two accrual lists.
struct TCalcSources {
  std::string PathData;
  std::string SpMadr;  // the previous payroll's accrual numbers that count
  std::string SnMadr;  // the current payroll's accrual codes that count
};

struct TMonthRow {
  std::string ButtonK;  // MM.YYYY, "Корешок" or "Не найден"
  std::string Edit;     // the month's sum
  std::string ButtonT;  // "Табель", or "<days>/Таб." after a previous-payroll fill
  std::string EditTb;   // the month's days
  bool Visible = true;
};

struct TAccrualRow {
  std::string EditC, EditNch, EditD, EditSym;
};

struct TCalcModel {
  TCalcModel();

  std::string LabelCod, EditTn, EditFio;
  std::string Kod;        // the person's employee card key
  std::string KodOpened;  // the person as the calculation was loaded
  std::string Otd;        // the person's department, as received
  std::string EditSt, EditKLM;
  bool RadioButton2 = false;  // the current payroll; RadioButton1 otherwise
  std::array<TMonthRow, 12> Rows;
  std::string LabelCorrSum, Label22, EditSped;  // Label22: the days total
  std::array<TAccrualRow, 5> Accruals;
  bool Enabled = true;  // the card and ButtonCalc while the fill runs

  // ---- the controls' changes ----
  void SetEditSt(std::string_view t);
  void SetEditKLM(std::string_view t);
  void SetRadioButton2(bool on);  // the click: EditStChange
  void SetEdit(int i, std::string_view t);
  void SetEditTb(int i, std::string_view t);
  void SetEditD(int n, std::string_view t);
  void SetEditSped(std::string_view t);

  // ---- the handlers ----
  void EditStChange();
  void EditKLMChange();
  // ButtonCalc: the shown months filled from the selected payroll. The
  // control that gets the focus after a refusal ("EditFio", "EditSt"), else
  // empty.
  std::string ButtonCalcClick(const TCalcSources& s);
  std::string Choose_Sr() const;
  std::string Choose_Tb() const;
  void AverageUpdate();
  void EditDChange(int n);
  void EditSpedChange();
  // The two checks before saving, each with its message.
  bool CardCheck() const;

  // The number of rows shown (EditKLM read as an integer).
  int Shown() const;

  // The record into the card, values trimmed, the handlers running as the
  // values arrive; and back, trimmed (the department as received).
  void Load(TQzBase& record);
  void Store(TQzBase& record) const;
};

// ---- the month figures ----
// The month captions, the totals files, the previous payroll's tables and
// the person's number there are the kit's (modules/common/documents/).

// The person's ОД of the last matching timesheet row of the month.
std::string open_TabelNew(const TCalcSources& s, std::string_view yyyy, std::string_view mm, const std::string& kod);

// A list holds the code in НАЧ (under a key).
bool ListHolds(const std::string& list, std::string_view code);

}  // namespace madrel
