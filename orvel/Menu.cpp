/*
 * Describes the main menu as a table and turns its items into runs of loadable modules. An item
 * and the working year select a build, which names the module, the factory of its binding and the
 * sequence of set-up steps; SetUpCall carries out each step with the host's folders, period and
 * viewer. ModulesRun loads, sets up and starts a group of builds, hands them to the caller's work
 * and undoes everything in reverse, and ModuleRun is the same for one. InsuredPersonRun and
 * BooksRun follow the same course with bindings of their own through TLordUse.
 */
#include "orvel/Menu.h"

#include <type_traits>
#include <vector>

#include "library/base/QzSys.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllHovak10a.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllNubra08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllVesto08a.h"
#include "library/modules/bindings/DllWislo08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "platform/codepage.h"

namespace {

using K = TItemKind;

// Each row starts with the name of its parent, empty for the top level, and a parent stands above
// its children. A K::Module row needs rules in kRules and a K::Books row an entry in BooksRun's
// table, both matched by the item's name.
constexpr TMenuEntry kEntries[] = {
    {"", "N1", "Ведомости"_cp, K::Group},
    {"N1", "N2", "Выписка ведомостей и расходно-кассовых ордеров"_cp, K::Module},
    {"N1", "N3", "Сводные ведомости"_cp, K::Group},
    {"N3", "N34", "Сводная ведомость начислений/удержаний"_cp, K::Dialog},
    {"N3", "N51", "Сводная ведомость за год"_cp, K::Dialog},
    {"N3", "N37", "Ведомость выдачи расчетных листков"_cp, K::Dialog},
    {"N1", "N23", "Итоговый файл"_cp, K::Module, true},
    {"N1", "N21", "Справочник доходов"_cp, K::Books},
    {"N1", "N28", "Справочник скидок"_cp, K::Books},
    {"N1", "N29", "Справочник ЕСН"_cp, K::Module},
    {"N1", "N30", "Справочник вычетов"_cp, K::Books},
    {"N1", "N33", "Работа с бюджетами финансирования"_cp, K::Module},
    {"", "N4", "Зарплата"_cp, K::Group},
    {"N4", "N5", "Карточки людей"_cp, K::Module},
    {"N4", "N6", "Табель"_cp, K::Module},
    {"N4", "N7", "Прочие начисления и удержания"_cp, K::Module},
    {"N4", "N8", "Расчет отпусков"_cp, K::Module},
    {"N4", "N9", "Расчет больничного"_cp, K::Group},
    {"N9", "NBlOsn", "Основной"_cp, K::Module},
    {"N9", "NBlAlt", "Альтернативный(по беременности и родам) "_cp, K::Module},
    {"N4", "N10", "Расчет зарплаты"_cp, K::Dialog, true},
    {"N4", "N11", "Печать корешков"_cp, K::Dialog},
    {"N4", "N12", "Печать ведомостей"_cp, K::None},
    {"", "N13", "Справочники"_cp, K::Group},
    {"N13", "N14", "Начисления и удержания"_cp, K::Module, false, "Вызов справочника-начислений/удержаний"_cp},
    {"N13", "N15", "Календарь"_cp, K::Calendar, true},
    {"N13", "N16", "Отделы"_cp, K::Module},
    {"N13", "N17", "Параметры карточек"_cp, K::Module},
    {"N13", "N18", "Параметры для расчета"_cp, K::Module},
    {"N13", "N19", "Типы расчета"_cp, K::Module},
    {"N13", "N20", "Таблица выслуги лет"_cp, K::Module},
    {"", "MainManu1Service", "Функции (Сервис)"_cp, K::Group},
    {"MainManu1Service", "N22", "Справка ФСС"_cp, K::Dialog},
    {"MainManu1Service", "N24", "Cправка об алиментах"_cp, K::Dialog},  // a Latin "C" first
    {"MainManu1Service", "Old1", "Справка о зарплате (Old)"_cp, K::Dialog},
    {"MainManu1Service", "N26", "-", K::Line},
    {"MainManu1Service", "MainManu1ServiceOptions", "Настройка (Параметры)..."_cp, K::Options, true},
    {"MainManu1Service", "N31", "Переход"_cp, K::Module},
    {"", "N25", "Дополнительные программы"_cp, K::Group},
    {"N25", "N32", "Материальная выгода по займу"_cp, K::Module},
    {"N25", "N35", "Расчет Нарядов"_cp, K::Group},
    {"N35", "NNaryd", "Наряды"_cp, K::Module},
    {"N35", "NSprNar", "Справочники"_cp, K::Module},
    {"N25", "N36", "Расчет среднего заработка..."_cp, K::Module},
    {"", "N27", "Выход"_cp, K::Exit, false, "Выход из программы"_cp, plat::ui::MakeShortCut(plat::ui::key::Escape)},
};

// ---- Set-up sequences ----

using S = TSetUp;
// The steps run in the order written. S::Newer passes the viewer itself, so the sequences that
// begin with it have no S::Viewer.
constexpr TSetUp kNewer[] = {S::Newer, S::Year, S::Month};
constexpr TSetUp kNewerStem[] = {S::Newer, S::Stem, S::Year, S::Month};
constexpr TSetUp kNewerAccount[] = {S::Newer, S::Year, S::Month, S::Account};
constexpr TSetUp kAll[] = {S::App, S::Data, S::Sys, S::Adr, S::Lib, S::Year, S::Month, S::Viewer};
constexpr TSetUp kAllIni[] = {S::App, S::Data, S::Sys, S::Adr, S::Lib, S::Year, S::Month, S::Viewer, S::IniM, S::IniD};
constexpr TSetUp kAllPrn[] = {S::App, S::Data, S::Sys, S::Adr, S::Lib, S::Year, S::Month, S::Viewer, S::Prn};
constexpr TSetUp kAllStem[] = {S::App, S::Data, S::Sys, S::Adr, S::Lib, S::Stem, S::Year, S::Month, S::Viewer};
constexpr TSetUp kBook[] = {S::App, S::Data, S::Sys, S::Adr, S::Lib, S::Stem, S::Year, S::Month, S::Viewer, S::Prn};
constexpr TSetUp kBookAccount[] = {S::App,  S::Data,  S::Sys,    S::Adr, S::Lib,    S::Stem,
                                   S::Year, S::Month, S::Viewer, S::Prn, S::Account};
// The same as kBookAccount without S::Prn.
constexpr TSetUp kConversion12[] = {S::App,  S::Data, S::Sys,   S::Adr,    S::Lib,
                                    S::Stem, S::Year, S::Month, S::Viewer, S::Account};
// S::NoViewer passes an empty viewer, whereas a sequence with neither viewer step makes no such
// call.
constexpr TSetUp kCertificateCodes[] = {S::App,  S::Sys,   S::Adr,      S::Lib, S::Data,
                                        S::Year, S::Month, S::NoViewer, S::Prn};
constexpr TSetUp kDataSys[] = {S::App, S::Data, S::Sys, S::Year, S::Month, S::Viewer};
constexpr TSetUp kSick11[] = {S::App, S::Data, S::Sys, S::Year, S::Month, S::MinWage, S::Viewer};
constexpr TSetUp kPlain[] = {S::App, S::Data, S::Year, S::Month, S::Viewer};
constexpr TSetUp kPlainStem[] = {S::App, S::Data, S::Stem, S::Year, S::Month, S::Viewer};
constexpr TSetUp kPlainPrn[] = {S::App, S::Data, S::Year, S::Month, S::Viewer, S::Prn};
// S::DataSys stands in for S::Data, so the module gets the system folder as its data folder.
constexpr TSetUp kRates[] = {S::App, S::DataSys, S::Stem, S::Year, S::Month, S::Viewer};
constexpr TSetUp kPick[] = {S::App, S::Data, S::Year, S::Month};
constexpr TSetUp kInsuredPerson[] = {S::BestorApp, S::Sys,   S::Adr,      S::Lib, S::BestorData,
                                     S::Year,      S::Month, S::NoViewer, S::Prn};
// kAll without the viewer.
constexpr TSetUp kAllBare[] = {S::App, S::Data, S::Sys, S::Adr, S::Lib, S::Year, S::Month};

// Gives each binding type a plain function returning the common base, so the tables can hold a
// pointer to it and no binding exists until a run needs one.
template <class TDll>
std::unique_ptr<TLordDll> MakeDll() {
  return std::make_unique<TDll>();
}

// The span refers to the array without copying it, so setUp must be one of the namespace-level
// sequences. The stem reaches the module through S::Stem; a build given a stem therefore needs a
// sequence with that step.
template <class TDll>
constexpr TModuleBuild Build(std::span<const TSetUp> setUp, std::string_view stem = {}) {
  return {TDll::Module, &MakeDll<TDll>, setUp, stem};
}

// The year rules of the module items: a build for the working years From..To.
struct TYearRule {
  std::string_view Item;
  int From, To;
  TModuleBuild Build;
};

// Open ends for a rule's range, wide enough for any four-digit year.
constexpr int kAny = 0, kEver = 9999;

// ModuleBuildOf takes the first row that fits, and the rows of one item may stand in any order
// because their ranges neither overlap nor leave a gap. Keep both when adding a build: shorten the
// old range in the same change. For N14 the year 2013 falls into 2012..2015 and gives
// TDllTessar12a, while 2016 gives TDllTessar16a.
const TYearRule kRules[] = {
    {"N2", kAny, kEver, Build<TDllVesto08a>(kAllIni)},
    {"N23", 2016, kEver, Build<TDllSoval16a>(kNewer)},
    {"N23", kAny, 2015, Build<TDllSoval08a>(kDataSys)},
    {"N29", kAny, 2009, Build<TDllTarlo08a>(kPlainStem, "EsnK")},
    {"N29", 2010, kEver, Build<TDllTarlo08a>(kRates, "Tiral")},
    {"N33", kAny, kEver, Build<TDllYolan08a>(kAll)},
    {"N5", 2016, kEver, Build<TDllKarsen16a>(kNewer)},
    {"N5", kAny, 2015, Build<TDllKarsen08a>(kAllPrn)},
    {"N6", kAny, kEver, Build<TDllGendo08a>(kAllPrn)},
    {"N7", kAny, kEver, Build<TDllCalvo08a>(kDataSys)},
    {"N8", 2010, kEver, Build<TDllLumev10a>(kPlain)},
    {"N8", kAny, 2009, Build<TDllLumev08a>(kPlain)},
    {"NBlOsn", kAny, 2009, Build<TDllBrenik08a>(kPlain)},
    {"NBlOsn", 2010, 2010, Build<TDllBrenik10a>(kPlain)},
    {"NBlOsn", 2011, kEver, Build<TDllBrenik11a>(kSick11)},
    {"NBlAlt", kAny, 2015, Build<TDllBrenik10a>(kPlainStem, "HsAl")},
    {"NBlAlt", 2016, kEver, Build<TDllBrenik16a>(kNewerStem, "HsAl")},
    {"N14", 2016, kEver, Build<TDllTessar16a>(kNewerAccount)},
    {"N14", 2012, 2015, Build<TDllTessar12a>(kBookAccount, "Tessar")},
    {"N14", 2010, 2011, Build<TDllTessar10a>(kBook, "Tessar")},
    {"N14", kAny, 2009, Build<TDllTessar08a>(kBook, "Tessar")},
    {"N16", kAny, kEver, Build<TDllParvis08a>(kNewer)},
    {"N17", kAny, kEver, Build<TDllWislo08a>(kPlain)},
    {"N18", kAny, kEver, Build<TDllNubra08a>(kPick)},
    {"N19", kAny, kEver, Build<TDllNolve08a>(kPlainPrn)},
    {"N20", kAny, kEver, Build<TDllSolim08a>(kPlain)},
    {"N31", kAny, kEver, Build<TDllJelko08a>(kPlainStem, "Jelko")},
    {"N32", kAny, kEver, Build<TDllFenwo08a>(kAll)},
    {"NNaryd", kAny, kEver, Build<TDllQuorin10a>(kAllStem, "Quorin")},
    {"NSprNar", kAny, kEver, Build<TDllHovak10a>(kAllStem, "1MdOp")},
    {"N36", kAny, kEver, Build<TDllMadrel12a>(kAll)},
};

// Builds used outside the rules by year. Several name the same module as a menu item with another
// sequence, since the set-up depends on the task: kCards08 has neither viewer nor print folder,
// while the rule of N5 for the same binding passes both.
const TModuleBuild kConversion16 = Build<TDllTessar16a>(kNewerAccount);
const TModuleBuild kConversion12Build = Build<TDllTessar12a>(kConversion12, "Tessar");
const TModuleBuild kFormulaPick = Build<TDllNolve08a>(kPick);
const TModuleBuild kParamPick = Build<TDllWislo08a>(kPick);
const TModuleBuild kCards16 = Build<TDllKarsen16a>(kNewer);
const TModuleBuild kCards08 = Build<TDllKarsen08a>(kAllBare);
const TModuleBuild kTotals16 = Build<TDllSoval16a>(kNewer);
const TModuleBuild kTotals08 = Build<TDllSoval08a>(kPlain);
const TModuleBuild kDepartments = Build<TDllParvis08a>(kNewer);
const TModuleBuild kTimesheetLists = Build<TDllGendo08a>(kAll);
const TModuleBuild kBudgets = Build<TDllYolan08a>(kAll);
const TModuleBuild kCodeBook10 = Build<TDllTessar10a>(kAll);
const TModuleBuild kCertificateCodesBuild = Build<TDllTessar12a>(kCertificateCodes);
// Relative to PathApp; ModulesRun and InsuredPersonRun put a build's base between that folder and
// the module name. S::BestorApp sends the module to the same place for its program folder.
constexpr std::string_view kBestor = "..\\Bestor\\";
// Has no factory, as InsuredPersonRun creates the binding itself. It must not be given to
// ModulesRun, which calls Make without a test.
const TModuleBuild kInsuredPersonBuild{TDllDramin08a::Module, nullptr, kInsuredPerson, {}, kBestor};
// The order here is the order of the bindings in the span that ModulesRun hands to its work, so a
// callback that picks them by index depends on it.
const TModuleBuild* const kDocuments[] = {&kBudgets, &kCards16, &kCodeBook10, &kDepartments};

// The set-up steps as every binding takes them; the steps of the common set
// alone (the newer folders, the statements module's settings files, the
// account and the minimum wage) only for bindings of that set.
template <class TDll>
void SetUpCall(TDll& dll, TSetUp step, const TModuleBuild& build, const TModuleHostValues& host) {
  const THeadVar& hv = *host.Hv;
  // Tested with if constexpr below, which drops the calls while compiling; a plain if would demand
  // these methods from bindings outside the common set too.
  constexpr bool common = std::is_base_of_v<TLordDll, TDll>;
  switch (step) {
    case S::Newer:
      if constexpr (common) {
        dll.PathQzBaseSet(hv.PathApp + "..\\");
        dll.PathBDSet(hv.PathData + "..\\..\\");
        dll.PathSysSet(hv.PathSystem + "..\\");
        dll.PathExpSet(hv.PathData + "..\\..\\");
        dll.PrnAppSet(host.Viewer);
      }
      break;
    case S::App: dll.PathAppSet(hv.PathApp); break;
    case S::Data: dll.PathDataSet(hv.PathData); break;
    case S::DataSys: dll.PathDataSet(hv.PathSystem); break;
    case S::Sys: dll.PathSystemSet(hv.PathSystem); break;
    case S::Adr: dll.PathKimsaSet(hv.PathKimsa); break;
    case S::Lib: dll.PathSysDllSet(hv.PathSysDll); break;
    case S::Stem: dll.FileNameSet(std::string(build.Stem)); break;
    // The host keeps the year and the month as text, while the bindings take numbers.
    case S::Year: dll.YearSet(TextToInt(hv.Year)); break;
    case S::Month: dll.MonthSet(TextToInt(hv.Month)); break;
    case S::Viewer: dll.PrnAppSet(host.Viewer); break;
    case S::NoViewer: dll.PrnAppSet(""); break;
    case S::Prn: dll.PrnPathSet(hv.PathPrn); break;
    case S::BestorApp: dll.PathAppSet(hv.PathApp + "..\\Bestor\\"); break;
    case S::BestorData: dll.PathDataSet(hv.PathData + "..\\..\\Bestor\\Data\\"); break;
    // the settings files go only to the statements module (where the settings do
    // not apply, the cases below are alike: each does nothing)
    case S::IniM:  // NOLINT(bugprone-branch-clone)
      if constexpr (common)
        if (auto* statements = dynamic_cast<TDllVesto08a*>(&dll)) statements->FileIniMSet(hv.FileIniM);
      break;
    case S::IniD:
      if constexpr (common)
        if (auto* statements = dynamic_cast<TDllVesto08a*>(&dll)) statements->FileIniDSet(hv.FileIniD);
      break;
    case S::Account:
      if constexpr (common) dll.BuhUchSet(host.Account);
      break;
    case S::MinWage:
      if constexpr (common) dll.MROTSet(host.MinWage);
      break;
  }
}

}  // namespace

std::span<const TMenuEntry> MenuEntries() { return kEntries; }

// Returns a pointer into the constant table, which stays valid for the whole run, or null for an
// unknown name.
const TMenuEntry* MenuEntryOf(std::string_view name) {
  for (const TMenuEntry& e : kEntries)
    if (e.Name == name) return &e;
  return nullptr;
}

// The lookup may answer null for an item that is not there, and that item is then skipped. The
// order of the tests matters: every year above 2012 hides NBlAlt, and from 2016 the next test
// shows it again under a new caption, so it stays hidden for 2013 to 2015.
void YearCaptionsApply(const std::function<plat::ui::MenuItem*(std::string_view)>& item, int year) {
  plat::ui::MenuItem* rates = item("N29");
  plat::ui::MenuItem* alternative = item("NBlAlt");
  if (year >= 2010 && rates) rates->SetCaption("Справочник НБФ"_cp);
  if (year > 2012 && alternative) alternative->SetVisible(false);
  if (year >= 2016 && alternative) {
    alternative->SetVisible(true);
    alternative->SetCaption("Прямые выплаты ФСС"_cp);
  }
}

// Null when no rule has the item, as for groups and dialogs, or when the year lies outside 0 to
// 9999.
const TModuleBuild* ModuleBuildOf(std::string_view item, int year) {
  for (const TYearRule& r : kRules)
    if (r.Item == item && year >= r.From && year <= r.To) return &r.Build;
  return nullptr;
}

// Before 2012 there is no build, so the caller has to expect null.
const TModuleBuild* ConversionBuildOf(int year) {
  if (year >= 2016) return &kConversion16;
  if (year >= 2012) return &kConversion12Build;
  return nullptr;
}

const TModuleBuild& FormulaPickBuild() { return kFormulaPick; }
const TModuleBuild& ParamPickBuild() { return kParamPick; }

// The cards come first and the totals second, the order in which ModulesRun passes them on. The
// change at 2016 is the same as in the rules of N5 and N23.
std::array<const TModuleBuild*, 2> CalculationBuildsOf(int year) {
  if (year >= 2016) return {&kCards16, &kTotals16};
  return {&kCards08, &kTotals08};
}

const TModuleBuild& DepartmentsBuild() { return kDepartments; }
// Takes no year: the same build serves every period.
const TModuleBuild& SlipCardsBuild() { return kCards16; }
const TModuleBuild& TimesheetListsBuild() { return kTimesheetLists; }
std::span<const TModuleBuild* const> DocumentsBuilds() { return kDocuments; }
const TModuleBuild& CertificateCodesBuild() { return kCertificateCodesBuild; }

// Each stage is finished for all builds before the next begins, so work starts with the whole
// group loaded, set up and started. The first failed load or start returns false without calling
// work, and the guard undoes what was done so far. The pointers given to work are good during that
// call, as the bindings are destroyed on return.
bool ModulesRun(std::span<const TModuleBuild* const> builds, const TModuleHostValues& host,
                const std::function<void(std::span<TLordDll* const>)>& work) {
  struct TBound {
    std::unique_ptr<TLordDll> Dll;
    // Each flag marks a stage that needs its counterpart in the undo.
    bool Loaded = false, Logged = false, Raised = false;
  };
  std::vector<TBound> bound(builds.size());
  std::vector<TLordDll*> dlls;
  for (std::size_t i = 0; i < builds.size(); ++i) {
    bound[i].Dll = builds[i]->Make();
    dlls.push_back(bound[i].Dll.get());
  }
  // in reverse, one step for all before the next, also when an exception passes
  struct TUndo {
    std::vector<TBound>& Bound;
    // If the third of four modules fails to load, the second and then the first are unloaded, the
    // third is left alone since its Loaded is false, and all four bindings are destroyed. Going
    // stage by stage means no module is unloaded while another is still started.
    ~TUndo() {
      for (auto b = Bound.rbegin(); b != Bound.rend(); ++b)
        if (b->Raised) b->Dll->Retreat();
      for (auto b = Bound.rbegin(); b != Bound.rend(); ++b)
        if (b->Logged) b->Dll->LogDisable();
      for (auto b = Bound.rbegin(); b != Bound.rend(); ++b)
        if (b->Loaded) b->Dll->Unload();
      for (auto b = Bound.rbegin(); b != Bound.rend(); ++b) b->Dll.reset();
    }
  } undo{bound};
  for (std::size_t i = 0; i < builds.size(); ++i) {
    const std::string module(builds[i]->Module);
    bound[i].Dll->AddProgramCandidates(host.Hv->PathApp + std::string(builds[i]->Base), module);
    bound[i].Dll->SetMissingModule(module);
    // The result is stored before it is tested, so the guard knows which modules to unload.
    if (!(bound[i].Loaded = bound[i].Dll->Load())) return false;
  }
  for (std::size_t i = 0; i < builds.size(); ++i) {
    // Set before the call, so LogDisable still follows when SetUpLog or a later step throws.
    bound[i].Logged = true;
    bound[i].Dll->SetUpLog(host.Hv->PathLog, host.Hv->LogLevel, host.Icon);
    for (TSetUp step : builds[i]->SetUp) SetUpCall(*bound[i].Dll, step, *builds[i], host);
  }
  // A nonzero answer from Alarm means started. A module that answers 0 gets no Retreat, but those
  // started before it do.
  for (TBound& b : bound)
    if (!(b.Raised = b.Dll->Alarm() != 0)) return false;
  work(dlls);
  return true;
}

// An empty use runs the module's own Execute. True means that the module was loaded and started,
// and says nothing about how Execute ended.
bool ModuleRun(const TModuleBuild& build, const TModuleHostValues& host, const std::function<void(TLordDll&)>& use) {
  const TModuleBuild* const builds[] = {&build};
  return ModulesRun(builds, host, [&](std::span<TLordDll* const> dll) {
    if (use) use(*dll[0]);
    else dll[0]->Execute();  // its result is not used
  });
}

// Repeats the stages of ModulesRun for a binding type of its own, so that use receives that type
// and not the common base. Finish is called after use returns normally.
bool InsuredPersonRun(const TModuleHostValues& host, const std::function<void(TDllDramin08a&)>& use) {
  const TModuleBuild& build = kInsuredPersonBuild;
  const std::string module(build.Module);
  TLordUse<TDllDramin08a> command;
  QzProgramCandidates(command.Dll(), host.Hv->PathApp + std::string(build.Base), module);
  command->SetMissingModule(module);
  if (!command.Load()) return false;
  command.SetUpLog(host.Hv->PathLog, host.Hv->LogLevel, host.Icon);
  for (TSetUp step : build.SetUp) SetUpCall(command.Dll(), step, build, host);
  if (!command.Alarm()) return false;
  use(command.Dll());
  command.Finish();
  return true;
}

// An item outside the table is refused before anything is loaded.
bool BooksRun(std::string_view item, const TModuleHostValues& host) {
  struct TBook {
    std::string_view Item, Caption;
    bool Income;
    std::string_view Tax, Reduction;
  };
  // Income chooses the call made at the end: N21 opens the book through NDFLProExecuteKod, while
  // N28 and N30 share NDFLDedExecuteKod, the one that also takes Reduction.
  static constexpr TBook kBooks[] = {
      {"N21", "Доходы (ФНС)..."_cp, true, "ДПВБ"_cp, {}},
      {"N28", "Скидки (ФНС)..."_cp, false, {}, {}},
      {"N30", "Вычеты (ФНС)..."_cp, false, "П"_cp, "СИФ"_cp},
  };
  const TBook* book = nullptr;
  for (const TBook& b : kBooks)
    if (b.Item == item) book = &b;
  if (!book) return false;
  const THeadVar& hv = *host.Hv;
  TLordUse<TDllQzBs10a> command;
  // Adds four candidates, both tails under the system folder and then both under the program
  // folder, so the module may lie directly in SysDll or in a subfolder of its own.
  for (const std::string& base : {hv.PathSystem, hv.PathApp})
    for (const char* tail : {"..\\SysDll\\QzBs10a", "..\\SysDll\\QzBs10a\\QzBs10a"})
      command->Candidates.push_back(base + tail + kQzDllExt);
  command->SetMissingModule("QzBs10a");
  if (!command.Load()) return false;
  command.SetUpLog(hv.PathLog, hv.LogLevel, host.Icon);
  command->PathSystemSet(hv.PathSystem);
  command->PathKimsaSet(hv.PathKimsa);
  command->PathSysDllSet(hv.PathSysDll);
  if (!command.Alarm()) return false;
  // The period is the first day of the working year, whatever the working month: year 2016 gives
  // "20160101".
  const std::string caption(book->Caption), period = hv.Year + "0101";
  std::string code;  // the book is only looked through
  if (book->Income) command->NDFLProExecuteKod(caption, period, std::string(book->Tax), code);
  else command->NDFLDedExecuteKod(caption, period, std::string(book->Tax), std::string(book->Reduction), code);
  command.Finish();
  return true;
}
