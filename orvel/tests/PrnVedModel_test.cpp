// The documents dialog's choices: the enabling rule, a department chosen and
// forgotten, "Форма 0504402" on and off, which statement each choice
// prints (an unnamed department included), the headings and amounts.
#include "orvel/PrnVedModel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

TEST(PrnVedChoices, ADepartmentThenAllDepartments) {
  TPrnVedChoices c;
  c.Enable();
  EXPECT_TRUE(c.KppOktmoEnabled);
  EXPECT_FALSE(c.TimesheetEnabled);
  // The mark is set while its box is still enabled, so the check after the choice shows that
  // choosing a department greys the box without clearing it.
  c.KppOktmo = true;
  c.DepartmentChosen("7", std::string("Склад"_cp));
  EXPECT_FALSE(c.AllDepartments);
  EXPECT_FALSE(c.KppOktmoEnabled);
  EXPECT_TRUE(c.TimesheetEnabled);
  EXPECT_TRUE(c.KppOktmo);  // the mark stays
  EXPECT_EQ(c.Builder(), TVedBuilder::Department);
  c.AllDepartmentsClick();
  EXPECT_TRUE(c.AllDepartments);
  EXPECT_EQ(c.DepartmentKey, "");
  EXPECT_EQ(c.DepartmentName, "");
  EXPECT_TRUE(c.KppOktmoEnabled);
  EXPECT_FALSE(c.TimesheetEnabled);
  EXPECT_EQ(c.Builder(), TVedBuilder::AllDepartments);
}

// The name is empty but the key is "9", so the statement must follow the choice itself and not the
// name shown for it.
TEST(PrnVedChoices, AnUnnamedDepartmentIsStillOneDepartment) {
  TPrnVedChoices c;
  c.DepartmentChosen("9", "");
  EXPECT_FALSE(c.AllDepartments);
  EXPECT_EQ(c.Builder(), TVedBuilder::Department);
  // With the form on, the department is chosen again, so a department stands behind Form0504402; a
  // form with none gives NoDepartment, as TheFormBox checks.
  c.FormClick(true);
  c.DepartmentChosen("9", "");
  EXPECT_EQ(c.Builder(), TVedBuilder::Form0504402);
}

TEST(PrnVedChoices, TheFormBox) {
  TPrnVedChoices c;
  c.DepartmentChosen("7", std::string("Склад"_cp));
  c.Timesheet = true;
  c.FormClick(true);
  EXPECT_FALSE(c.AllDepartments || c.Timesheet || c.KppOktmo);
  EXPECT_FALSE(c.AllDepartmentsEnabled || c.TimesheetEnabled || c.KppOktmoEnabled);
  c.AllDepartmentsClick();  // as the unchecking does
  // AllDepartmentsClick has just forgotten department "7", so turning the form on now leaves it
  // without one and Builder must answer NoDepartment.
  c.FormClick(true);
  EXPECT_EQ(c.Builder(), TVedBuilder::NoDepartment);
  c.FormClick(false);
  EXPECT_TRUE(c.AllDepartments);
  EXPECT_TRUE(c.AllDepartmentsEnabled);
  EXPECT_EQ(c.DepartmentKey, "");
  EXPECT_TRUE(c.KppOktmoEnabled);
  EXPECT_FALSE(c.TimesheetEnabled);
}

TEST(PrnVedChoices, TheStatementOfEachChoice) {
  struct Case {
    TDocKind kind;
    const char *department, *budget;
    TVedBuilder builder;
  } cases[] = {
      {TDocKind::Statement, "", "", TVedBuilder::AllDepartments}, {TDocKind::Statement, "", "2", TVedBuilder::Budget},
      {TDocKind::Statement, "7", "2", TVedBuilder::Department},  // of that budget
      {TDocKind::Statement, "7", "", TVedBuilder::Department},    {TDocKind::Annual, "7", "2", TVedBuilder::Annual},
      {TDocKind::SlipIssue, "", "", TVedBuilder::SlipIssue},
  };
  // Each row starts from fresh choices, and an empty string in it means that setter is not called
  // at all. For Statement a department outranks a budget: "7" with "2" gives Department, "" with
  // "2" gives Budget. Annual keeps its own statement even with both chosen.
  for (const Case& k : cases) {
    TPrnVedChoices c;
    c.DocKind = k.kind;
    if (*k.department) c.DepartmentChosen(k.department, "x");
    if (*k.budget) c.BudgetChosen(k.budget, "y");
    EXPECT_EQ(c.Builder(), k.builder) << static_cast<int>(k.kind) << k.department << k.budget;
  }
  TPrnVedChoices c;
  // Clearing the budget must lead back to AllDepartments, not leave the Budget statement selected.
  c.BudgetChosen("2", "y");
  c.BudgetClear();
  EXPECT_EQ(c.Builder(), TVedBuilder::AllDepartments);
}

TEST(PrnVedChoices, LooksByKind) {
  EXPECT_EQ(PrnVedLook(TDocKind::Statement).Height, 264);
  EXPECT_TRUE(PrnVedLook(TDocKind::Statement).Panel);
  EXPECT_EQ(PrnVedLook(TDocKind::Annual).Height, 192);
  EXPECT_FALSE(PrnVedLook(TDocKind::Annual).Panel);
  EXPECT_TRUE(PrnVedLook(TDocKind::Annual).Budget);
  EXPECT_EQ(PrnVedLook(TDocKind::SlipIssue).Height, 180);
  EXPECT_FALSE(PrnVedLook(TDocKind::SlipIssue).Budget);
}

// A code without a name gets no dangling " - ". An empty amount stays empty instead of becoming
// "0.00", while a present one is filled out to two decimals.
TEST(PrnVedChoices, HeadingsAndAmounts) {
  EXPECT_EQ(CodeHeading("101", std::string("Оклад"_cp)), "101 - " + std::string("Оклад"_cp));
  EXPECT_EQ(CodeHeading("102", ""), "102");
  EXPECT_EQ(AmountText2(""), "");
  EXPECT_EQ(AmountText2("100.5"), "100.50");
  EXPECT_EQ(AmountText2("7"), "7.00");
}

}  // namespace
