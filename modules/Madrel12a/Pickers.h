#pragma once
// The card's commands that ask a sister module, over the clone's bindings:
// the month's pay slip of the current payroll (Soval08a), the month's
// timesheet (Gendo08a), the person (Karsen08a) and an accrual row's code
// (Tessar12a). A sister that is not loaded tells its missing-module text
// and nothing changes.
#include "modules/Madrel12a/Calc.h"

namespace madrel {

struct TMadrelItem;

// ButtonK<i>, current payroll: the pay slip of the row's month with the
// listed codes; the sum accepted there replaces the row's sum. The year and
// month stay set in the totals module's clone.
bool Look_sovalNew(TMadrelItem& c, TCalcModel& m, int i);
// ButtonT<i>: the row's month's timesheet; the value accepted there, or the
// unchanged text, becomes the row's days.
void TimesheetShow(TMadrelItem& c, TCalcModel& m, int i);
// Button1: the person chosen in the card list, then PersonFill.
bool PersonChoose(TMadrelItem& c, TCalcModel& m);
// Tab number, name and department of the card key, each empty when not found.
void PersonFill(TMadrelItem& c, TCalcModel& m);
// The "Начисление" button of row n: a code chosen in the code book, with
// its name (empty when the book does not know it).
bool AccrualChoose(TMadrelItem& c, TCalcModel& m, int n);

// "По&мощь": the document <data folder>pp922_otp.rtf in the clone's viewer
// program, its one argument; a failure to start it is told. No document is
// shipped: the site puts its own there.
int HelpShow(const TMadrelItem& c);

}  // namespace madrel
