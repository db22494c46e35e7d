#pragma once
// The timesheet window: the card-file window over the timesheet's rows,
// maximised, choosing nothing, with "Списком..." (the fill by list) and
// "Пе&чать" (the print into the print folder) beside the row commands; the
// employee-card module stays open while it shows.
#include <memory>

#include "modules/Rindo08a/Fill.h"
#include "modules/Rindo08a/MainView.h"
#include "modules/common/mainwindow/Main.h"

namespace rindo {

struct TRindoItem;

class TFormMain : public mainwindow::TFormMain {
 public:
  // persons, departments: the sisters' picks for the cards and the fill (not owned).
  TFormMain(TRindoItem& clone, TPersons& persons, TDepartments& departments);
  ~TFormMain() override;

  TRindoItem& Clone;
  TPersons& Persons;
  TDepartments& Departments;
  plat::ui::MenuItem *MenuEditAddList, *MenuEditPrint;
  plat::ui::BitBtn *BitBtnAddList, *BitBtnPrint;

  TMainView& List() const { return static_cast<TMainView&>(*View); }

  // Browse mode with every panel, while the employee-card module is open;
  // without it its missing-module message and no window. False.
  bool Execute();

  void BitBtnAddListClick();
  void BitBtnPrintClick();
};

// The window of the clone: its list bound to the clone's record class, the
// parameter columns read, the columns defined.
std::unique_ptr<TFormMain> TableFormCreate(TRindoItem& clone, TPersons& persons, TDepartments& departments);

}  // namespace rindo
