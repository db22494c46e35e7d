#pragma once
// Brenik16a: the sick-leave sheets of a month and their benefit, for the
// working years from 2016, over the newer frame. Clones live in a list
// (numbers: highest + 1); the first Alarm derives the folders from the four
// parents, names the sheet file (not opened), makes the database settings
// record on the data folder's Init.QzB (loaded by its users) and binds the
// six sisters in three passes: all made, all loaded quietly, all set up
// (the newer set-up for the card module, the code book and the reference
// books, the older one with the print folder for the rest). The last Retreat
// frees the record and the settings, then releases the sisters in the same
// order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/modules/bindings/DllZentra16a.h"
#include "modules/Brenik16a/MainUse.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/settings/IniDUse.h"

namespace brenik16 {

struct TBrenikItem : TQzHeadVarItem {
  std::int32_t MROT = 5205;  // MROTSet: kept, never read (the minimum wage comes from its table)
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TDatabaseIni> IniD;
  std::unique_ptr<TQzSisterSet> Sisters;

  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
  TDllKarsen16a* Karsen16a() const { return Sisters ? Sisters->As<TDllKarsen16a>() : nullptr; }
  TDllGendo08a* Gendo08a() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
  TDllNolve08a* Nolve08a() const { return Sisters ? Sisters->As<TDllNolve08a>() : nullptr; }
  TDllTessar16a* Tessar16a() const { return Sisters ? Sisters->As<TDllTessar16a>() : nullptr; }
  TDllZentra16a* Zentra16a() const { return Sisters ? Sisters->As<TDllZentra16a>() : nullptr; }
  TDllYolan08a* Yolan08a() const { return Sisters ? Sisters->As<TDllYolan08a>() : nullptr; }
};

// The six sisters in the order they are made, loaded, set up and released.
std::vector<TQzSisterRow> BrenikSisters();

class TBrenikModule : public TQzModule {
 public:
  TBrenikModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The list of the month's sheets in browse mode: false (nothing is
  // chosen), also when the sheet file cannot be prepared.
  bool Execute(TQzHeadVarItem& c) override;

  // The accrual and payment dates (YYYYMMDD, empty for a text that is no
  // date) of the sheet `key`; false for an empty key, a missing file or
  // sheet, or a sheet without either field.
  bool Dates(TBrenikItem& c, const std::string& key, std::string& accrued, std::string& paid);
};

inline TBrenikModule& BrenikModule() { return QzThisModuleAs<TBrenikModule>(); }

}  // namespace brenik16
