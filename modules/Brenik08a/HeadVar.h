#pragma once
// Brenik08a: the sick-leave benefits of the working years before 2010 over
// the 2008 builds' frame (working year 2008 by default). A clone's first
// Alarm names the calculations and the accrual list (nothing is opened) and
// binds the timesheet list quietly with the log set-up, the icon and its
// own set-up; the last Retreat releases it. No other module's file is
// written. PrnAppSet with an empty text keeps the first fallback program
// found, else "Start".
#include <cstdint>
#include <memory>
#include <vector>

#include "library/modules/bindings/DllGendo08a.h"
#include "modules/Brenik08a/Records.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

namespace brenik08 {

struct TBrenikItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TSpisUse> SpisUse;
  std::unique_ptr<TQzSisterSet> Sisters;  // the timesheet list
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }

  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
};

// The timesheet list, the one sister bound at Alarm.
std::vector<TQzSisterRow> BrenikSisters();

class TBrenikModule : public TQzModule {
 public:
  TBrenikModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  bool Execute(TQzHeadVarItem& c) override;
  void PrnAppSet(std::int32_t clone, const char* text);
};

inline TBrenikModule& BrenikModule() { return QzThisModuleAs<TBrenikModule>(); }

}  // namespace brenik08
