#pragma once
// Lumev10a: vacation pay of the working years from 2010 (the older frame).
// A clone's first Alarm names its record files (the calculations and the two
// accrual lists; nothing is opened) and binds its six sisters quietly, one
// after the other (one not found makes only the work that needs it show its
// missing-module message); the last Retreat frees the records, then the
// bindings.
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/documents/Records.h"

namespace lumev10 {

struct TLumevItem : TQzHeadVarItem {
  std::unique_ptr<lumev::TMainUse> Use;    // the calculations
  std::unique_ptr<lumev::TSpisUse> ListC;  // codes of the older payroll
  std::unique_ptr<lumev::TSpisUse> ListN;  // codes of the code book
  std::unique_ptr<TQzSisterSet> Sisters;
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }

  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
  TDllTessar10a* Tessar() const { return Sisters ? Sisters->As<TDllTessar10a>() : nullptr; }
  TDllNolve08a* Nolve() const { return Sisters ? Sisters->As<TDllNolve08a>() : nullptr; }
  TDllSoval08a* Soval() const { return Sisters ? Sisters->As<TDllSoval08a>() : nullptr; }
  TDllYolan08a* Yolan() const { return Sisters ? Sisters->As<TDllYolan08a>() : nullptr; }
};

class TLumevModule : public TQzModule {
 public:
  TLumevModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The list of the month's calculations in browse mode, logged: false
  // however it closes.
  bool Execute(TQzHeadVarItem& c) override;

  // The accrual and payment dates (YYYYMMDD) of the calculation `key`; false
  // when the key is empty, the file, the record or either field is missing.
  // List "Н"'s card step: a code of Tessar10a chosen there, through a
  // binding of its own (missing: its message, false).
  bool ChooseNU(const TLumevItem& c, std::string& code, std::string& name);

  bool Dates(TLumevItem& c, const std::string& key, std::string& accrued, std::string& paid);
};

inline TLumevModule& LumevModule() { return QzThisModuleAs<TLumevModule>(); }

// The six sisters in the order they are made, set up and released.
std::vector<TQzSisterRow> LumevSisters();

}  // namespace lumev10
