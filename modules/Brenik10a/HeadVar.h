#pragma once
// Brenik10a: the sick-leave sheets of the working year 2010 over the 2008
// builds' frame (working year 2010 by default). A clone's first Alarm names
// the sheet file and the two accrual lists (nothing is opened) and binds the
// employee cards, the timesheet list, the totals and the calculation types
// quietly, one after the other, each with the log set-up, the icon and its
// own set-up; the last Retreat releases them in that order. PrnAppSet with
// an empty text keeps the first fallback program found, else "Start".
#include <cstdint>
#include <memory>
#include <vector>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik10a/Records.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

namespace brenik10 {

struct TBrenikItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TSpisUse> SpisUse;
  std::unique_ptr<TSpiNUse> SpiNUse;
  std::unique_ptr<TQzSisterSet> Sisters;
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }

  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
  TDllSoval08a* Soval() const { return Sisters ? Sisters->As<TDllSoval08a>() : nullptr; }
  TDllNolve08a* Nolve() const { return Sisters ? Sisters->As<TDllNolve08a>() : nullptr; }
};

// The four sisters in the order they are bound.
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

}  // namespace brenik10
