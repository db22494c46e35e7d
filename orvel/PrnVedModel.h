#pragma once
// The choices of the documents dialog ("Печать документов") apart from its
// window: all departments or one, a budget, the three boxes, what each
// enables, and which statement "&Печать" writes. The department is held by
// its key: a department whose name is empty is still a department.
#include <string>

// 1 accruals and deductions, 2 the annual summary, 3 the issue of pay slips.
enum class TDocKind : int { Statement = 1, Annual = 2, SlipIssue = 3 };

// What "&Печать" writes for the choices.
enum class TVedBuilder {
  NoDepartment,  // "Форма 0504402" without a department: "Не указан отдел!"
  Form0504402,
  Department,  // one department (of the budget, when one is chosen)
  Budget,      // all departments of one budget
  AllDepartments,
  Annual,
  SlipIssue,
};

struct TPrnVedChoices {
  TDocKind DocKind = TDocKind::Statement;
  bool AllDepartments = true, AllDepartmentsEnabled = true;
  bool Timesheet = false, TimesheetEnabled = false;
  bool Form = false, FormEnabled = true;  // form 0504402
  bool KppOktmo = false, KppOktmoEnabled = true;
  std::string DepartmentKey, DepartmentName, BudgetKey, BudgetName;

  // "Итого по группе с КПП и ОКТМО" with all departments, "Значения
  // табеля" with one; the check marks stay.
  void Enable();
  // A confirmed department: "Все отделы" unchecked, named or not.
  void DepartmentChosen(const std::string& key, const std::string& name);
  // "Все отделы" clicked: the department forgotten.
  void AllDepartmentsClick();
  // "Форма 0504402" checked: the three others unchecked and disabled;
  // unchecked: "Все отделы" enabled and checked again.
  void FormClick(bool checked);
  void BudgetChosen(const std::string& key, const std::string& name);
  void BudgetClear();

  TVedBuilder Builder() const;
};

// The dialog's minimum height and height for a kind; the statement panel and
// the budget controls shown for it.
struct TPrnVedLook {
  int Height = 0;
  bool Panel = false, Budget = false;
};
TPrnVedLook PrnVedLook(TDocKind kind);

// A code with the code book's name: "101 - Оклад"; the code alone without one.
std::string CodeHeading(const std::string& code, const std::string& name);
// Two decimals with "."; empty for an empty text.
std::string AmountText2(const std::string& text);
