#pragma once
// The module libraries a module binds when a clone opens (its sisters): a
// table of bindings, each with its candidate rule, missing-module text,
// set-up kind and folder values. At the first Alarm they are made (in table
// order unless the set names another), loaded quietly (a library not found
// stays unloaded and silent), checked where the row has a check, given the log
// folder and level, LogDefine, LogEnable and the icon, then their set-up; at
// the last Retreat each gets LogDisable, is unloaded and freed, in table order.
// Calls through a sister are guarded (QzGuardedCall).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/modules/QzDllFrm.h"
#include "library/modules/QzModule.h"

// A folder of the clone followed by a text ("..\\", "..\\Bestor\\").
struct TQzCloneFolder {
  std::string TQzHeadVarItem::*Folder = nullptr;
  const char* Suffix = "";
  std::string Of(const TQzHeadVarItem& c) const { return (Folder ? c.*Folder : std::string()) + Suffix; }
};

// One candidate path: the folder, then the pattern with every "*" the
// module's name, then the library extension.
struct TQzCandidate {
  TQzCloneFolder Base;
  const char* Pattern = "*";
};

enum class TQzSetUpKind {
  Newer,             // PathQzBaseSet, PathBDSet, PathSysSet, PathExpSet (Values 0-3), PrnAppSet, YearSet, MonthSet
  Older,             // PathAppSet, PathSystemSet, PathKimsaSet, PathSysDllSet, PathDataSet (Values 0-4),
                     // YearSet, MonthSet, PrnAppSet, PrnPathSet (Value 5)
  SysDll,            // PathSystemSet, PathKimsaSet, PathSysDllSet (Values 0-2)
  NewerYear,         // as Newer without MonthSet
  AppData,           // PathAppSet, PathDataSet (Values 0-1), YearSet, MonthSet
  OlderFolders,      // the five folders of Older alone (Values 0-4)
  OlderFoldersYear,  // the five folders of Older, then YearSet, MonthSet
};

struct TQzSisterRow {
  std::string Module;                                // "Parvis08a"
  std::function<std::unique_ptr<TQzDllFrm>()> Make;  // an object of its binding class
  std::vector<TQzCandidate> Candidates;              // tried in this order
  TQzSetUpKind SetUp = TQzSetUpKind::Newer;
  std::vector<TQzCloneFolder> Values;  // the folders its set-up hands over
  // The module's own check of a loaded sister; false leaves it unloaded, or,
  // in the order with a check pass, ends the opening.
  std::function<bool(TQzDllFrm&)> Check{};
  // Calls of the module's own after the set-up (a file stem of its choice).
  std::function<void(TQzDllFrm&)> After{};
};

// The row of a binding class: Make makes a T, Module is the class's module.
template <class T>
TQzSisterRow QzSister(std::vector<TQzCandidate> candidates, TQzSetUpKind setUp, std::vector<TQzCloneFolder> values) {
  return {std::string(T::Module), [] { return std::unique_ptr<TQzDllFrm>(new T); }, std::move(candidates), setUp,
          std::move(values)};
}

// The paths of the candidates for that module, as the clone's folders stand.
std::vector<std::string> QzCandidatePaths(const std::vector<TQzCandidate>& candidates, std::string_view module,
                                          const TQzHeadVarItem& c);

// The usual candidates of a sister beside the module (P: the program folder,
// M: the module folder): P + N, M + N, P + Dll\N, P + N\N, M + N\N, P + Dll\N\N.
std::vector<TQzCandidate> QzCandidatesBeside();
// The main program's order under the program folder P (followed by `up`,
// "..\Tiral10\" for a module beside the contributions program): P + N,
// P + N\N, P + Dll\N, P + Dll\N\N.
std::vector<TQzCandidate> QzCandidatesProgram(const char* up = "");
// The four parents of the newer set-up as the clone holds them.
std::vector<TQzCloneFolder> QzParentsOfClone();
// The ready folders of the older set-up as the clone holds them.
std::vector<TQzCloneFolder> QzFoldersOfClone();
// System, address and SysDll folders of the clone.
std::vector<TQzCloneFolder> QzSysDllFoldersOfClone();

enum class TQzSisterOrder {
  AllThenAll,  // make all, then load all, then set all up
  OneByOne,    // make, load and set up one sister after the other
  // make all, load all, then check every loaded one in table order (the first
  // that fails its check ends the opening: nothing is set up), then set all up
  CheckedPass,
};

class TQzSisterSet {
 public:
  // makeOrder: the modules in the order their bindings are made, when it is
  // not the table's (every row named once).
  TQzSisterSet(std::vector<TQzSisterRow> rows, TQzSisterOrder order,
               const std::vector<std::string_view>& makeOrder = {});
  ~TQzSisterSet();
  TQzSisterSet(const TQzSisterSet&) = delete;
  TQzSisterSet& operator=(const TQzSisterSet&) = delete;

  // Where loading, setting up and releasing do not follow the table (every
  // row named once in each list, else the table's order stays).
  void Orders(const std::vector<std::string_view>& load, const std::vector<std::string_view>& setUp,
              const std::vector<std::string_view>& release);

  // First Alarm of the clone: every sister made, loaded and set up. False
  // only when a check of the checked pass failed; the caller then closes.
  bool Open(const TQzHeadVarItem& c, const TQzModule& module);
  // Last Retreat: LogDisable, unload and free each, in table (or release) order.
  void Close();

  // The binding of that module (made by Open), nullptr before or after.
  TQzDllFrm* Find(std::string_view module) const;
  template <class T>
  T* As() const {
    return static_cast<T*>(Find(T::Module));
  }

 private:
  void Make(std::size_t i, const TQzHeadVarItem& c);
  void Load(std::size_t i);
  void SetUp(std::size_t i, const TQzHeadVarItem& c, const TQzModule& module);

  std::vector<TQzSisterRow> rows_;
  TQzSisterOrder order_;
  std::vector<std::size_t> makeOrder_;  // row indices
  std::vector<std::size_t> loadOrder_, setUpOrder_, releaseOrder_;
  std::vector<std::unique_ptr<TQzDllFrm>> bindings_;
};

// A module bound for one pick alone (the rate buttons of the tariff card):
// its binding with these candidates and its missing-module text, loaded with
// the message; the calls on it; then LogDisable and the release, however the
// calls end. `missing` when it does not load.
template <class TDll, class Calls, class R = std::invoke_result_t<Calls&, TDll&>>
// NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the binding below
R QzBoundOnce(std::vector<std::string> candidates, Calls&& calls, R missing = R()) {
  TDll dll;
  dll.Candidates = std::move(candidates);
  dll.SetMissingModule(std::string(TDll::Module));
  if (!dll.Load()) return missing;
  struct Release {
    TDll& d;
    ~Release() {
      d.LogDisable();
      d.Unload();
    }
  } release{dll};
  return calls(dll);
}

// A module bound for one choice as the calling module's own sister: its log
// folder and level, LogDefine, LogEnable and the icon of `module` (none: not
// handed on), PathAppSet with the program folder, PathDataSet with `data`,
// the clone's year and month; Alarm, `choose` (true when something was
// chosen), Retreat. False when it does not load or refuses the Alarm.
template <class TDll, class Choose>
bool QzPickOnce(const TQzHeadVarItem& c, const TQzModule* module, const std::vector<TQzCandidate>& candidates,
                const std::string& data, Choose&& choose) {
  return QzBoundOnce<TDll>(QzCandidatePaths(candidates, TDll::Module, c), [&](TDll& d) {
    if (module) {
      d.LogPathSet(module->LogFolder);
      d.LogLevelSet(module->LogLevel);
    }
    d.LogDefine();
    d.LogEnable();
    if (module) d.AppIconDefine(module->AppIcon);
    d.PathAppSet(c.PathApp);
    d.PathDataSet(data);
    d.YearSet(c.Year);
    d.MonthSet(c.Month);
    if (d.Alarm() == 0) return false;
    const bool picked = choose(d);
    d.Retreat();
    return picked;
  });
}

// A module bound for one use as the older modules bind the code book: the
// main program's candidates under the program folder, loaded with the
// message; `icon` (none: not handed on), PathAppSet, PathDataSet,
// PathSystemSet, PathKimsaSet, PathSysDllSet, the clone's year and month;
// Alarm, `use`, Retreat. False when it does not load or refuses the Alarm.
template <class TDll, class Use>
bool QzUsedOnceOlder(const TQzHeadVarItem& c, const plat::ui::Bitmap* icon, Use&& use) {
  return QzBoundOnce<TDll>(QzCandidatePaths(QzCandidatesProgram(), TDll::Module, c), [&](TDll& d) {
    if (icon) d.AppIconDefine(*icon);
    d.PathAppSet(c.PathApp);
    d.PathDataSet(c.PathData);
    d.PathSystemSet(c.PathSystem);
    d.PathKimsaSet(c.PathKimsa);
    d.PathSysDllSet(c.PathSysDll);
    d.YearSet(c.Year);
    d.MonthSet(c.Month);
    if (d.Alarm() == 0) return false;
    const bool done = use(d);
    d.Retreat();
    return done;
  });
}

// A call through another module: when it is not loaded, the binding's
// missing-module message and nothing else (the default answer); otherwise
// Alarm, the calls, and Retreat however they end.
template <class Calls, class R = std::invoke_result_t<Calls&>>
R QzGuardedCall(TQzDll& binding, Calls&& calls, R missing = R()) {
  if (binding.Unloaded()) {
    binding.MissingMessage();
    return missing;
  }
  binding.Alarm();
  struct Retreat {
    TQzDll& b;
    ~Retreat() { b.Retreat(); }
  } retreat{binding};
  return calls();
}

// A call through several modules at once: when one of them is not loaded,
// the missing-module message of the first such (in the order given) and the
// default answer; otherwise each opened with Alarm in that order (one that
// refuses ends it: those already opened are released, and the default
// answer), the calls, then Retreat in the reverse order however they end.
template <class Calls, class R = std::invoke_result_t<Calls&>>
R QzGuardedCalls(std::initializer_list<TQzDll*> bindings, Calls&& calls, R missing = R()) {
  for (TQzDll* b : bindings)
    if (b == nullptr || b->Unloaded()) {
      if (b) b->MissingMessage();
      return missing;
    }
  std::vector<TQzDll*> opened;
  struct Retreat {
    std::vector<TQzDll*>& o;
    ~Retreat() {
      for (auto it = o.rbegin(); it != o.rend(); ++it) (*it)->Retreat();
    }
  } retreat{opened};
  for (TQzDll* b : bindings) {
    if (b->Alarm() == 0) return missing;
    opened.push_back(b);
  }
  return calls();
}
