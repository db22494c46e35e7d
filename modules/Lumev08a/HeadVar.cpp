/*
 * Ties a clone to its two record files, the personnel module and the timesheet list, and runs the
 * list window. Open creates the objects, and Execute relies on them: it loads the personnel
 * module, passes it paths and the year, starts its Alarm and calls ListShow. Close drops
 * everything that Open made.
 */
#include "modules/Lumev08a/HeadVar.h"

#include "modules/Lumev08a/Main.h"
#include "modules/common/documents/Frame08.h"

namespace lumev08 {

using C = TQzHeadVarItem;

std::vector<std::string> DraminCandidates(const TQzHeadVarItem& c) {
  const TQzCloneFolder bestor{&C::PathApp, "..\\Bestor\\"};
  return QzCandidatePaths({{bestor, "*"}, {bestor, "Dll\\*"}, {bestor, "Dll\\*\\*"}}, TDllDramin07a::Module, c);
}

std::vector<TQzSisterRow> LumevSisters() {
  const std::vector<TQzCloneFolder> older = {{&C::PathApp},    {&C::PathSystem}, {&C::PathKimsa},
                                             {&C::PathSysDll}, {&C::PathData},   {&C::PrnPath}};
  return {QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older)};
}

TLumevModule::TLumevModule() : TQzModule(lumev::Frame2008("Lumev08a", "Lumev")) {}

std::unique_ptr<TQzHeadVarItem> TLumevModule::NewItem() { return std::make_unique<TLumevItem>(); }

bool TLumevModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TLumevItem&>(item);
  c.Use = std::make_unique<lumev::TMainUse>(lumev::Main08Book(), lumev::MainFile(c), c.Clone);
  c.SpisUse = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(), lumev::SpisFileC(c), c.Clone);
  c.DllDramin = std::make_unique<TDllDramin07a>();
  c.DllDramin->Candidates = DraminCandidates(c);
  c.DllDramin->SetMissingModule(std::string(TDllDramin07a::Module));
  c.Sisters = std::make_unique<TQzSisterSet>(LumevSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TLumevModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TLumevItem&>(item);
  c.Use.reset();
  c.SpisUse.reset();
  c.DllDramin.reset();  // unloads the personnel module if still loaded
  c.Sisters.reset();    // LogDisable, unload and free
}

bool TLumevModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TLumevItem&>(item);
  // DllDramin is null before Open and again after Close, so the check comes before the dereference
  // below.
  if (!c.Opened() || !c.DllDramin) return false;
  TDllDramin07a& d = *c.DllDramin;
  if (!d.Load()) return false;
  // Declared before Retreat and so destroyed after it: on the way out Retreat runs first and
  // Unload second, whichever return is taken.
  struct Unload {
    TDllDramin07a& d;
    ~Unload() { d.Unload(); }
  } unload{d};
  d.ParamSet("");
  d.IconDefine(AppIcon);
  d.PathAppSet(c.PathApp);
  // The parts are simply joined, so PathData has to end in a backslash for the "..\" steps to
  // start at the right folder.
  d.PathSystemSet(c.PathData + "..\\..\\System\\");
  d.PathKimsaSet(c.PathData + "..\\..\\System\\Kimsa\\");
  d.PathSysDllSet(c.PathApp + "..\\SysDll\\");
  d.PathDataSet(c.PathData + "..\\..\\Bestor\\Data\\");
  d.YearSet(c.Year);
  // A zero leaves before the Retreat guard exists, so the module is unloaded without a Retreat.
  if (d.Alarm() == 0) return false;
  struct Retreat {
    TDllDramin07a& d;
    ~Retreat() { d.Retreat(); }
  } retreat{d};
  return ListShow(c);
}

}  // namespace lumev08
