#pragma once
// Brenik10a: the sick-leave sheets of the working year 2010 on the family's
// older frame (working year 2010 by default). A clone's first Alarm names
// the sheet file and the two accrual lists and binds the employee cards, the
// timesheet list, the totals and the calculation types one after the other.
#include <memory>
#include <vector>

#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik/Frame08.h"
#include "modules/Brenik10a/MainUse.h"

namespace brenik10 {

struct TBrenikItem : brenik::TFrame08Item<TMainUse> {
  std::unique_ptr<TSpiNUse> SpiNUse;

  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllSoval08a* Soval() const { return Sisters ? Sisters->As<TDllSoval08a>() : nullptr; }
  TDllNolve08a* Nolve() const { return Sisters ? Sisters->As<TDllNolve08a>() : nullptr; }
};

// The four sisters in the order they are bound.
std::vector<TQzSisterRow> BrenikSisters();

class TBrenikModule : public brenik::TFrame08Module<TBrenikItem> {
 public:
  TBrenikModule();

  bool Execute(TQzHeadVarItem& c) override;

 protected:
  // the code book's list SpHn<MM>.QzB beside the older one
  void ListsOpen(TBrenikItem& c) override;
  void ListsClose(TBrenikItem& c) override;
};

inline TBrenikModule& BrenikModule() { return QzThisModuleAs<TBrenikModule>(); }

}  // namespace brenik10
