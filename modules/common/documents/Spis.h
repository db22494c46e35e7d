#pragma once
// The two accrual lists' windows: the accrual lists' window design over all
// rows of the list's file, the quick search on "Наименование", and a card
// step that is a chooser (no card is ever shown): list "C" chooses from the
// older payroll's code list, list "Н" from the code book of its module.
#include <functional>
#include <string>
#include <utility>

#include "library/modules/QzModule.h"
#include "modules/common/QzSisters.h"
#include "modules/common/Spis.h"
#include "modules/common/documents/Records.h"

namespace lumev {

// A code chosen for a row: the row's code in (empty for a new one), the
// chosen code and its name out; false when nothing was chosen.
using TCodeChoice = std::function<bool(std::string& code, std::string& name)>;

// The list window with that choice as its card step.
class TFormSpisOf : public ::TFormSpis {
 public:
  TFormSpisOf(plat::ui::Component* owner, TSpisUse& use, TCodeChoice choose);
};

// List "C": codes of the older payroll, each chosen from its code list.
class TFormSpis : public TFormSpisOf {
 public:
  TFormSpis(plat::ui::Component* owner, TSpisUse& use, const TQzHeadVarItem& c);
};

// List "Н": codes of the code book, chosen by the module's choice.
class TFormSpiN : public TFormSpisOf {
 public:
  TFormSpiN(plat::ui::Component* owner, TSpisUse& use, TCodeChoice choose)
      : TFormSpisOf(owner, use, std::move(choose)) {
    SetName("FormSpiN");
  }
};

// An accrual list's window run as the vacation lists' buttons run it: the
// list's plural noun as its caption ("Начисления"), browse mode, every
// panel shown.
void SpisRun(::TFormSpis& list);

// A code of the code book TDll chosen in it, through a binding of its own
// for this one choice (loaded with its message when missing): the row's code
// as the start, on a choice the code and its name in the book. Without log
// the binding gets no log set-up.
template <class TDll>
bool ChooseNU(const TQzHeadVarItem& c, const TQzModule* module, std::string& code, std::string& name, bool log = true) {
  return QzBoundOnce<TDll>(QzCandidatePaths(QzCandidatesProgram(), TDll::Module, c), [&](TDll& dll) {
    if (log) {
      if (module) {
        dll.LogPathSet(module->LogFolder);
        dll.LogLevelSet(module->LogLevel);
      }
      dll.LogDefine();
      dll.LogEnable();
    }
    if (module) dll.AppIconDefine(module->AppIcon);
    dll.PathAppSet(c.PathApp);
    dll.PathDataSet(c.PathData);
    dll.PathSystemSet(c.PathSystem);
    dll.PathKimsaSet(c.PathKimsa);
    dll.PathSysDllSet(c.PathSysDll);
    dll.YearSet(c.Year);
    dll.MonthSet(c.Month);
    if (dll.Alarm() == 0) return false;
    std::string nu = code;
    const bool chosen = dll.ExecuteNU(nu);
    if (chosen) {
      code = nu;
      name = dll.FindNameOfNU(nu, "");
    }
    dll.Retreat();
    return chosen;
  });
}

}  // namespace lumev
