#pragma once
// Vesto08a: the month's pay statements over the older frame. Clones live in
// an array; Alarm and Retreat are counted and never fail. The first Alarm
// makes the statement list's record class (its file name fixed then), the
// line class of the salary and advance statements, and binds the employee
// cards (Karsen08a), the departments (Parvis08a, the newer set-up from the
// parents of our folders) and the budgets (Yolan08a) quietly: a sister not
// found makes only the work that needs it tell so. The last Retreat (or
// CloneFree of an open clone) releases them.
#include <cstdint>
#include <memory>
#include <string>

#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Vesto08a/Records.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

namespace vesto {

struct TVestoItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Vedm;
  std::unique_ptr<TVDPAUse> Lines;
  std::unique_ptr<TDPVDUse> BankLines;  // the same totals lines with the bank's dictionary
  std::unique_ptr<TQzSisterSet> Sisters;
  bool BudgetsExist = false;  // set by every Execute
  plat::ui::Bitmap Icon;      // the host's, handed on to a code book bound for a pick

  bool Opened() const { return AlarmCount > 0 && Vedm != nullptr; }
  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllParvis08a* Parvis() const { return Sisters ? Sisters->As<TDllParvis08a>() : nullptr; }
  TDllYolan08a* Yolan() const { return Sisters ? Sisters->As<TDllYolan08a>() : nullptr; }
};

// The three sisters in the order they are bound.
std::vector<TQzSisterRow> VestoSisters();

// The code book bound for one pick, started on `code`: true with the chosen
// code and its name; its message when it is missing.
bool CodePick(const TVestoItem& c, std::string& code, std::string& name);
// The code book's names of the codes; false when it did not load or answer.
bool CodeNames(const TVestoItem& c, const std::vector<std::string>& codes, std::vector<std::string>& names);

class TVestoModule : public TQzModule {
 public:
  TVestoModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The statement list; true when it closed with OK. 0 when the budgets or
  // the departments module is missing (its message for the latter two).
  bool Execute(TQzHeadVarItem& c) override;
};

inline TVestoModule& VestoModule() { return QzThisModuleAs<TVestoModule>(); }

}  // namespace vesto
