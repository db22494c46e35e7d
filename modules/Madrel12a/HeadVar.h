#pragma once
// Madrel12a: average earnings over the older frame. Clones live in an array
// (a freed row is taken again with fresh defaults); Alarm and Retreat are
// counted, never logged and never fail. The first Alarm names the
// calculation file and the two accrual lists (opening none) and binds the
// employee cards, the timesheet list, the code book, the calculation types
// and the totals module quietly, one after the other, each with the older
// set-up; a missing one tells its message only when a command needs it.
// The last Retreat frees the files, then the sisters in that order.
#include <cstdint>
#include <memory>
#include <string>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Madrel12a/MainUse.h"
#include "modules/common/QzSisters.h"
#include "modules/common/documents/Records.h"

namespace madrel {

struct TMadrelItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  // The two accrual lists, named by the first Alarm: the previous payroll's
  // accrual numbers and the current payroll's codes.
  std::unique_ptr<lumev::TSpisUse> SpMadr, SnMadr;
  std::unique_ptr<TQzSisterSet> Sisters;

  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
  TDllTessar12a* Tessar() const { return Sisters ? Sisters->As<TDllTessar12a>() : nullptr; }
  TDllNolve08a* Nolve() const { return Sisters ? Sisters->As<TDllNolve08a>() : nullptr; }
  TDllSoval08a* Soval() const { return Sisters ? Sisters->As<TDllSoval08a>() : nullptr; }
};

// The five sisters in the order they are bound.
std::vector<TQzSisterRow> MadrelSisters();

class TMadrelModule : public TQzModule {
 public:
  TMadrelModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // Logged; the list of calculations, shown once the calculation file and
  // the previous payroll's list are prepared. True only when it closed with
  // OK, which it never offers.
  bool Execute(TQzHeadVarItem& c) override;
};

}  // namespace madrel
