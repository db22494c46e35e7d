#include "modules/Soval16a/Soval.h"

#include "library/base/QzLog.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Soval/Frame.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> SovalSisters() {
  const std::vector<TQzCloneFolder> appData = {{&C::PathApp}, {&C::PathData}};
  // the contribution codes live beside the stand-alone contributions program
  const TQzCloneFolder tiral{&C::PathApp, "..\\Tiral10\\"};
  TQzSisterRow brenik = QzSister<TDllBrenik16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone());
  brenik.After = [](TQzDllFrm& b) { b.CallCloneText("FileNameSet", "HsAl"); };
  return {
      QzSister<TDllTessar16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllKarsen16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllYolan08a>(QzCandidatesBeside(), TQzSetUpKind::AppData, appData),
      QzSister<TDllNolve08a>(QzCandidatesBeside(), TQzSetUpKind::AppData, appData),
      QzSister<TDllParvis08a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      std::move(brenik),
      QzSister<TDllLumev10a>(QzCandidatesBeside(), TQzSetUpKind::AppData, appData),
      QzSister<TDllMirel16a>({{tiral, "*"}, {tiral, "*\\*"}, {tiral, "Dll\\*"}, {tiral, "Dll\\*\\*"}},
                             TQzSetUpKind::OlderFolders,
                             {{&C::PathApp}, {&C::PathSystem}, {&C::PathKimsa}, {&C::PathSysDll}, {&C::PathSystem}}),
  };
}

void SovalLog(int level, const std::string& text) { LogWrite(level, text); }

TSovalModule::TSovalModule()
    : TQzModule({.Name = "Soval16a",
                 .Version = "20190305",
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Newer,
                 .VersionLine = true,
                 .FileStem = S(soval::kTotalsStem),
                 .Year = 2016,
                 .Folders = QzFoldersNewer(),
                 .FileNameKind = TQzResultKind::Checked,
                 .CardKind = TQzResultKind::Checked,
                 .QueryKind = TQzResultKind::Checked}) {}

std::unique_ptr<TQzHeadVarItem> TSovalModule::NewItem() { return std::make_unique<TSovalItem>(); }

bool TSovalModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TSovalItem&>(item);
  c.Use = TotalsUseOpen(c);
  c.Sisters = std::make_unique<TQzSisterSet>(SovalSisters(), TQzSisterOrder::AllThenAll);
  c.Sisters->Orders(
      {"Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Parvis08a", "Mirel16a", "Brenik16a", "Lumev10a"},
      {"Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Parvis08a", "Brenik16a", "Lumev10a", "Mirel16a"},
      {"Tessar16a", "Karsen16a", "Yolan08a", "Nolve08a", "Mirel16a", "Parvis08a", "Brenik16a", "Lumev10a"});
  c.Sisters->Open(c, *this);
  return true;
}

void TSovalModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TSovalItem&>(item);
  c.Use.reset();
  c.Sisters.reset();  // LogDisable, unload and free each
}

}  // namespace soval
