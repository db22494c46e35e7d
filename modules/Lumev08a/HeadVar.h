#pragma once
// Lumev08a: vacation pay of the working years before 2010, kept in the
// module's own file (nothing goes into the totals file). A clone's first
// Alarm names the calculations and the accrual list (nothing is opened),
// makes the personnel module's binding unloaded and binds the timesheet
// list quietly with its set-up; the last Retreat frees them in that order.
// Execute binds the personnel module around the list window.
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/documents/Records.h"

namespace lumev08 {

struct TLumevItem : TQzHeadVarItem {
  std::unique_ptr<lumev::TMainUse> Use;      // the calculations
  std::unique_ptr<lumev::TSpisUse> SpisUse;  // the older payroll's accrual codes
  std::unique_ptr<TDllDramin07a> DllDramin;  // loaded by Execute only
  std::unique_ptr<TQzSisterSet> Sisters;     // the timesheet list
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }

  TDllDramin07a* Dramin() const { return DllDramin.get(); }
  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
};

class TLumevModule : public TQzModule {
 public:
  TLumevModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The personnel module loaded (with its message) and set up, its Alarm,
  // the list window, its Retreat, and its release however the window ends;
  // true when the window closed with OK.
  bool Execute(TQzHeadVarItem& c) override;
};

inline TLumevModule& LumevModule() { return QzThisModuleAs<TLumevModule>(); }

// The personnel module's three candidates under "<program>..\Bestor\".
std::vector<std::string> DraminCandidates(const TQzHeadVarItem& c);
// The timesheet list, the one sister bound at Alarm.
std::vector<TQzSisterRow> LumevSisters();

}  // namespace lumev08
