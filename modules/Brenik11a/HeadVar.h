#pragma once
// Brenik11a: the sick-leave sheets of a month over the older frame. Clones
// live in an array; Alarm and Retreat are counted and never fail. The first
// Alarm names the sheet file (not opened), binds the employee cards
// (Karsen08a), the timesheet list (Gendo08a) and the calculation types
// (Nolve08a) quietly, one after the other, and makes the database settings
// record on the data folder's Init.QzB. The last Retreat releases them.
#include <cstdint>
#include <memory>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik11a/MainUse.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/settings/IniDUse.h"

namespace brenik {

struct TBrenikItem : TQzHeadVarItem {
  std::int32_t MROT = 5205;  // the host's minimum wage, kept only
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;
  std::unique_ptr<TDatabaseIni> Ini;

  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
  TDllNolve08a* Nolve() const { return Sisters ? Sisters->As<TDllNolve08a>() : nullptr; }
};

// The three sisters in the order they are bound.
std::vector<TQzSisterRow> BrenikSisters();

// The month's files the sheet's commands open directly, as the clone stands
// when they run.
std::string CardFileOf(const TQzHeadVarItem& c);
std::string DepartmentFileOf(const TQzHeadVarItem& c);

class TBrenikModule : public TQzModule {
 public:
  TBrenikModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The list of the month's sheets in browse mode: false however it closes.
  bool Execute(TQzHeadVarItem& c) override;
};

}  // namespace brenik
