#pragma once
// Brenik08a: the sick-leave benefits of the working years before 2010 on the
// family's older frame (working year 2008 by default). A clone's first Alarm
// names the calculations and the accrual list and binds the timesheet list
// alone; no other module's file is written.
#include <vector>

#include "modules/Brenik/Frame08.h"
#include "modules/Brenik08a/MainUse.h"

namespace brenik08 {

struct TBrenikItem : brenik::TFrame08Item<TMainUse> {};

// The timesheet list, the one sister bound at Alarm.
std::vector<TQzSisterRow> BrenikSisters();

class TBrenikModule : public brenik::TFrame08Module<TBrenikItem> {
 public:
  TBrenikModule();

  bool Execute(TQzHeadVarItem& c) override;
};

inline TBrenikModule& BrenikModule() { return QzThisModuleAs<TBrenikModule>(); }

}  // namespace brenik08
