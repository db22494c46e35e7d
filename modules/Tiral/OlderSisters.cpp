/*
 * Describes the sister modules as rows of data and runs their whole life from those rows. A row
 * holds no object itself: its functions reach the binding through the clone record passed in, so
 * one static table serves any clone. The calls go in the order SistersOlderMake, SistersOlderLoad,
 * SistersOlderClose, SistersOlderFree, and the first three should get the same table, since it
 * decides whether Mirel14a takes part.
 */
#include "modules/Tiral/OlderSisters.h"

#include "library/base/QzLog.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/Sisters.h"
#include "platform/codepage.h"

namespace tiral {

namespace {

using C = TQzHeadVarItem;

// Makes one candidate per pattern, in the order given. The folder is a pointer to a member, so its
// path is taken from the clone only when the module is looked for, not when the table is built.
std::vector<TQzCandidate> Under(std::string C::*folder, std::initializer_list<const char*> patterns) {
  std::vector<TQzCandidate> out;
  for (const char* p : patterns) out.push_back({{folder, ""}, p});
  return out;
}

std::vector<TQzCandidate> WinOrvelBeside() {
  return Under(&C::PathApp,
               {"..\\WinOrvel\\*", "..\\WinOrvel\\*\\*", "..\\WinOrvel\\Dll\\*", "..\\WinOrvel\\Dll\\*\\*"});
}

// Called just by the set-ups of Dramin08a and Parvis08a, the two rows with Logs true. The flag and
// this call belong together: a row that gains one needs the other, as SistersOlderClose passes the
// flag on to the release.
void LogSetUp(TQzDll& b, const TQzModule& module) {
  b.LogPathSet(module.LogFolder);
  b.LogLevelSet(module.LogLevel);
  b.LogDefine();
  b.LogEnable();
}

// A code list: the icon, its folders, its file, the year, month and viewer.
void CodeListSetUp(TDllTarlo08a& b, const THeadVarItem& c, const TQzModule& module, const TSisterValues& v,
                   std::string_view stem) {
  b.AppIconDefine(module.AppIcon);
  b.PathAppSet(c.PathApp);
  b.PathDataSet(c.PathSystem);
  b.FileNameSet(std::string(stem));
  // The cast picks the Year of the base record, whatever THeadVarItem itself declares under that
  // name.
  b.YearSet(static_cast<const C&>(c).Year);
  b.MonthSet(v.Month);
  b.PrnAppSet(v.Viewer);
  b.Alarm();
}

TOlderSisterRow Dramin() {
  return {"Dramin08a", [](THeadVarItem& c) -> TQzDll* { return c.DllDramin; },
          Under(&C::PathApp, {"..\\Bestor\\*", "..\\Bestor\\Dll\\*", "..\\Bestor\\Dll\\*\\*"}), true,
          [](THeadVarItem& c, const TQzModule& module, const TSisterValues&) {
            TDllDramin08a& b = *c.DllDramin;
            LogSetUp(b, module);
            b.ParamSetClone("");
            b.AppIconDefine(module.AppIcon);
            b.PathAppSet(c.PathQzBase + "Bestor\\");
            b.PathSystemSet(c.PathSystem);
            b.PathKimsaSet(c.PathKimsa);
            b.PathSysDllSet(c.PathSysDll);
            b.PathDataSet(c.PathBestorData);
            b.YearSet(static_cast<const C&>(c).Year);
            b.Alarm();
          }};
}

// Both rows load the same module but fill different fields of the clone and name different code
// lists. The row's functions are plain pointers, which a lambda with captures can't become, so
// trfss can't be used inside them and each case has its own pair.
TOlderSisterRow Tarlo(bool trfss) {
  if (!trfss)
    return {"Tarlo08a", [](THeadVarItem& c) -> TQzDll* { return c.DllTarlo; }, WinOrvelBeside(), false,
            [](THeadVarItem& c, const TQzModule& module, const TSisterValues& v) {
              CodeListSetUp(*c.DllTarlo, c, module, v, kCodeListTiral);
            }};
  return {"Tarlo08a", [](THeadVarItem& c) -> TQzDll* { return c.DllTarloTrfss; }, WinOrvelBeside(), false,
          [](THeadVarItem& c, const TQzModule& module, const TSisterValues& v) {
            CodeListSetUp(*c.DllTarloTrfss, c, module, v, kCodeListTrfss);
          }};
}

TOlderSisterRow Yolan() {
  return {"Yolan08a", [](THeadVarItem& c) -> TQzDll* { return c.DllYolan; }, WinOrvelBeside(), false,
          [](THeadVarItem& c, const TQzModule& module, const TSisterValues& v) {
            TDllYolan08a& b = *c.DllYolan;
            b.AppIconDefine(module.AppIcon);
            b.PathAppSet(c.PathApp);
            b.PathDataSet(c.PathWinOrvelData);
            b.YearSet(static_cast<const C&>(c).Year);
            b.MonthSet(v.Month);
            b.PrnAppSet(v.Viewer);
            b.Alarm();
          }};
}

TOlderSisterRow Parvis() {
  return {"Parvis08a", [](THeadVarItem& c) -> TQzDll* { return c.DllParvis; },
          Under(&C::PathQzBase, {"WinOrvel\\*", "WinOrvel\\*\\*", "WinOrvel\\Dll\\*", "WinOrvel\\Dll\\*\\*"}), true,
          [](THeadVarItem& c, const TQzModule& module, const TSisterValues& v) {
            TDllParvis08a& b = *c.DllParvis;
            LogSetUp(b, module);
            b.AppIconDefine(module.AppIcon);
            b.PathQzBaseSet(c.PathQzBase);
            b.PathBDSet(c.PathBD);
            b.PathSysSet(c.PathSys);
            b.PathExpSet(c.PathExp);
            b.PrnAppSet(v.Viewer);
            b.YearSet(static_cast<const C&>(c).Year);
            b.MonthSet(v.Month);
            b.Alarm();
          }};
}

// The last true is ReleasedLast: the row is loaded in its table place but released in the second
// pass of SistersOlderClose. The false before the set-up is Logs.
TOlderSisterRow Mirel() {
  return {"Mirel14a",
          [](THeadVarItem& c) -> TQzDll* { return c.DllMirel; },
          Under(&C::PathApp, {"*", "*\\*", "Dll\\*", "Dll\\*\\*"}),
          false,
          [](THeadVarItem& c, const TQzModule& module, const TSisterValues& v) {
            TDllMirel14a& b = *c.DllMirel;
            b.AppIconDefine(module.AppIcon);
            b.PathAppSet(c.PathApp);
            b.PathDataSet(c.PathSystem);
            b.FileNameSet("Mirel");
            b.YearSet(static_cast<const C&>(c).Year);
            b.MonthSet(v.Month);
            b.PrnAppSet(v.Viewer);
            b.Alarm();
          },
          true};
}

// Compares the row's name with the binding's own Module constant, so the text in Mirel() must stay
// equal to it; otherwise SistersOlderMake would create no binding for that row.
bool HasMirel(const std::vector<TOlderSisterRow>& rows) {
  for (const TOlderSisterRow& r : rows)
    if (r.Module == TDllMirel14a::Module) return true;
  return false;
}

}  // namespace

const std::vector<TOlderSisterRow>& SistersOlder2010() {
  static const std::vector<TOlderSisterRow> rows = {Dramin(), Tarlo(false), Tarlo(true), Yolan(), Parvis()};
  return rows;
}

const std::vector<TOlderSisterRow>& SistersOlder2014() {
  static const std::vector<TOlderSisterRow> rows = [] {
    // A copy, so the 2010 table keeps its own candidates. Dramin08a must still be first when
    // front() is changed, and the insertion at begin() + 1 then puts Mirel14a right behind it.
    std::vector<TOlderSisterRow> r = SistersOlder2010();
    // the same files, named from the base folder here
    r.front().Candidates = Under(&C::PathQzBase, {"Bestor\\*", "Bestor\\Dll\\*", "Bestor\\Dll\\*\\*"});
    r.insert(r.begin() + 1, Mirel());
    return r;
  }();
  return rows;
}

// The fields are overwritten without a look at what they held, so bindings made earlier have to go
// through SistersOlderFree first.
void SistersOlderMake(THeadVarItem& c, const std::vector<TOlderSisterRow>& rows) {
  c.DllDramin = new TDllDramin08a;
  c.DllTarlo = new TDllTarlo08a;
  c.DllTarloTrfss = new TDllTarlo08a;
  c.DllYolan = new TDllYolan08a;
  c.DllParvis = new TDllParvis08a;
  if (HasMirel(rows)) c.DllMirel = new TDllMirel14a;
}

bool SistersOlderLoad(THeadVarItem& c, const std::vector<TOlderSisterRow>& rows, const TQzModule& module,
                      const TSisterValues& values) {
  bool all = true;
  for (const TOlderSisterRow& row : rows) {
    TQzDll* b = row.Binding(c);
    // A row without a binding is passed over and does not turn the result false.
    if (b == nullptr) continue;
    // A module that fails to load doesn't stop the others. If Yolan08a is missing from the 2010
    // table, Parvis08a is still loaded and set up, and the result is false. The set-up is skipped
    // for the failed row because its calls go into the module.
    if (!SisterLoad(*b, row.Module, QzCandidatePaths(row.Candidates, row.Module, c))) {
      all = false;
      continue;
    }
    row.SetUp(c, module, values);
  }
  return all;
}

void SistersOlderClose(THeadVarItem& c, const std::vector<TOlderSisterRow>& rows) {
  // Two passes over the same rows: the 2014 table releases Dramin08a, both Tarlo08a, Yolan08a and
  // Parvis08a first, then Mirel14a. With the 2010 table the second pass finds nothing.
  for (bool last : {false, true})
    for (const TOlderSisterRow& row : rows)
      if (row.ReleasedLast == last) SisterRelease(row.Binding(c), row.Logs);
}

// Needs no table: all six fields are handed over, DllMirel too where the 2010 rows left it unmade.
void SistersOlderFree(THeadVarItem& c) {
  SistersDelete(c.DllDramin, c.DllTarlo, c.DllTarloTrfss, c.DllYolan, c.DllParvis, c.DllMirel);
}

}  // namespace tiral
