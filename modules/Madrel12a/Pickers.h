#pragma once
// The card's commands that open another window: the month's pay slip of
// the previous payroll (the old pay-stub picker) or of the current one
// (Soval08a), the month's timesheet (Gendo08a), the person (Karsen08a) and
// an accrual row's code (Tessar12a), over the clone's bindings; the code of
// a row of the current payroll's accrual list through a binding of its own.
// A sister that is not loaded tells its missing-module text and nothing
// changes.
#include <string>

#include "modules/Madrel12a/Calc.h"

class TQzModule;

namespace madrel {

struct TMadrelItem;

// The clone's data folder and its two accrual lists.
TCalcSources SourcesOf(const TMadrelItem& c);

// ButtonK<i>: the pay slip of the payroll selected on the card.
bool PaySlipShow(TMadrelItem& c, TCalcModel& m, int i);
// ButtonK<i>, previous payroll: the old pay stub of the row's month for the
// three-character tab number, the accrual numbers of SpMadr counted at the
// start; on "Принять" the sum counted there replaces the row's sum.
bool Look_soval(TMadrelItem& c, TCalcModel& m, int i);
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

// The card step of the current payroll's accrual list: a code of Tessar12a
// chosen through a binding made for this one choice (loaded with its
// message; the module's icon, the clone's five folders, year and month, no
// log or print set-up); on a choice the code and its name in the book.
bool ChooseNU(const TMadrelItem& c, const TQzModule* module, std::string& code, std::string& name);

}  // namespace madrel
