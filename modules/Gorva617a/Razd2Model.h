#pragma once
// The section 2 line editors without their widgets, each a thin form's model:
// TRazd2Model (add or edit one line, TFormRazd2), TRazd2SplitModel (split a
// line in two, TFormRazd2s) and TRazd2MergeModel (merge two lines,
// TFormRazd2m). Dates are DD.MM.YYYY in the editors ("00.00.0000": none);
// questions go through QzAsk, and a refused check leaves the control to
// focus in Focus.

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

inline constexpr std::string_view kD060NoDateDMY = "00.00.0000";

// The weekday of a DD.MM.YYYY text, or "ДД.ММ.ГГГГ" for no valid date.
std::string D060WeekDay(std::string_view dmy);

// The three dates of a section 2 line as both editors show them.
struct TRazd2Dates {
  std::string EditDate1;                                       // 100 income actually received
  std::string EditDate2;                                       // 110 tax withheld
  std::string EditDate3;                                       // 120 transfer deadline
  std::string LabelDate1Info, LabelDate2Info, LabelDate3info;  // their weekdays

  void LabelsRefresh();
  // The date checks of "Сохранить" (line 100 given and a date, lines 110 and
  // 120 dates when given, 120 given exactly when 110 is); true when accepted.
  bool CheckDates(std::string& focus);
};

class TRazd2Model : public TRazd2Dates {
 public:
  std::string EditSum;     // 130 income, two decimals
  std::string EditTax;     // 140 tax withheld, whole
  bool CheckBoxV = false;  // reflected in the calculation
  std::string Focus;

  // Execute's preparation: the focus into the first date, the weekdays, the
  // amounts formatted.
  void Prepare();
  // The date buttons; each sets its target (empty for a source that is no
  // date) and its weekday. The controls to focus next, the first that can
  // take the focus.
  std::vector<std::string> Button2();    // 110 := 100
  std::vector<std::string> Button2p();   // 110 := the day after 100
  std::vector<std::string> Button210();  // 110 := the 10th of the month after 100's
  std::vector<std::string> Button3p();   // 120 := the day after 110
  std::vector<std::string> Button31();   // 120 := the last day of 110's month
  bool CheckInput();
};

class TRazd2SplitModel : public TRazd2Dates {
 public:
  std::string EditSum, EditTax;    // the line (read only)
  std::string EditSum1, EditTax1;  // the first part, typed
  std::string EditSum2, EditTax2;  // the second part, computed
  std::string Focus;

  // The first part's income changed (typed, or rewritten): the second part,
  // and the first part's tax in proportion when income and tax are not zero.
  void SetSum1(std::string_view text);
  // The first part's tax changed: the second part's tax.
  void SetTax1(std::string_view text);
  // Execute's preparation: the focus, the weekdays, the six amounts formatted.
  void Prepare();
  // The date checks, then neither first part larger than the line's amount
  // nor of the other sign.
  bool CheckInput();
};

// A section 2 line as the merge lists show it: its number in the document's
// list, dates YYYYMMDD, income, tax, remark.
struct TRazd2MergeRow {
  int Number = -1;
  std::string Received, Withheld, Deadline, Income, Tax, Remark;
};

class TRazd2MergeModel {
 public:
  TRazd2MergeModel();
  std::vector<TRazd2MergeRow> First;        // every line of the document
  std::vector<TRazd2MergeRow> Second;       // every line but the first chosen
  int FirstChosen = -1, SecondChosen = -1;  // the chosen lines' numbers; -1 none
  // Enabled: the step captions ("2. Выберите строку...", "3. Нажмите...", the
  // result's label), the second list and the button.
  bool Label2 = false, SecondList = false, Label3 = false, Label4 = false, OK = false;
  std::string Label4Text;  // the result's label: "Результат:" until both are chosen

  // A line chosen in the first list (its number, -1 none).
  void FirstRowChange(int number);
  // A line chosen in the second list.
  void SecondRowChange(int number);
  // Both chosen; else the stop and false.
  bool CheckInput();
  const TRazd2MergeRow* Row(int number) const;
};
