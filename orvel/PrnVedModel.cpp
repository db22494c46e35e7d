/*
 * Keeps the dialog's choices consistent with one another and derives from them which statement to
 * build. The click and selection methods update the choices, and with them the enabled flags where
 * these depend on them; Builder only reads the result. The free functions give each document
 * kind's look and format headings and amounts.
 */
#include "orvel/PrnVedModel.h"

#include "library/base/QzSys.h"

void TPrnVedChoices::Enable() {
  if (Form) return;  // the form keeps the others off
  KppOktmoEnabled = AllDepartments;
  TimesheetEnabled = !AllDepartments;
}

void TPrnVedChoices::DepartmentChosen(const std::string& key, const std::string& name) {
  DepartmentKey = key;
  DepartmentName = name;
  AllDepartments = false;
  Enable();
}

void TPrnVedChoices::AllDepartmentsClick() {
  AllDepartments = true;
  DepartmentKey.clear();
  DepartmentName.clear();
  Enable();
}

// Checking keeps a department chosen earlier, so Builder can return the form at once. Unchecking
// drops it through AllDepartmentsClick, whose Enable call takes effect only because Form is
// already false.
void TPrnVedChoices::FormClick(bool checked) {
  Form = checked;
  if (checked) {
    AllDepartments = Timesheet = KppOktmo = false;
    AllDepartmentsEnabled = TimesheetEnabled = KppOktmoEnabled = false;
    return;
  }
  AllDepartmentsEnabled = true;
  AllDepartmentsClick();
}

void TPrnVedChoices::BudgetChosen(const std::string& key, const std::string& name) {
  BudgetKey = key;
  BudgetName = name;
}

void TPrnVedChoices::BudgetClear() {
  BudgetKey.clear();
  BudgetName.clear();
}

TVedBuilder TPrnVedChoices::Builder() const {
  switch (DocKind) {
    case TDocKind::Annual: return TVedBuilder::Annual;
    case TDocKind::SlipIssue: return TVedBuilder::SlipIssue;
    case TDocKind::Statement: break;
  }
  if (Form) return DepartmentKey.empty() ? TVedBuilder::NoDepartment : TVedBuilder::Form0504402;
  // A chosen department outranks a budget: with both keys set the result is Department.
  if (!AllDepartments && !DepartmentKey.empty()) return TVedBuilder::Department;
  return BudgetKey.empty() ? TVedBuilder::AllDepartments : TVedBuilder::Budget;
}

TPrnVedLook PrnVedLook(TDocKind kind) {
  switch (kind) {
    case TDocKind::Statement: return {264, true, true};
    case TDocKind::Annual: return {192, false, true};
    case TDocKind::SlipIssue: return {180, false, false};
  }
  return {};
}

std::string CodeHeading(const std::string& code, const std::string& name) {
  return name.empty() ? code : code + " - " + name;
}

// Empty text stays empty instead of being converted as a number.
std::string AmountText2(const std::string& text) {
  return text.empty() ? std::string() : NumToText(2, TextToNum(text));
}
