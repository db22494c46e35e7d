#include "modules/Madrel12a/HeadVar.h"

#include "library/base/QzLog.h"
#include "modules/Madrel12a/Main.h"
#include "modules/common/totals/Totals.h"

namespace madrel {

std::vector<TQzSisterRow> MadrelSisters() {
  const std::vector<TQzCandidate> program = QzCandidatesProgram();
  return {
      QzSister<TDllKarsen08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllGendo08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllTessar12a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllNolve08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllSoval08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
  };
}

TMadrelModule::TMadrelModule()
    : TQzModule({.Name = "Madrel12a",
                 .Version = "20121128",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Madrel",
                 .FileExt = ".QzB",
                 .Year = 2012,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull}) {}

std::unique_ptr<TQzHeadVarItem> TMadrelModule::NewItem() { return std::make_unique<TMadrelItem>(); }

bool TMadrelModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TMadrelItem&>(item);
  c.Use = std::make_unique<TMainUse>(c.Clone);
  c.Use->SetFileName(c.RecordFile());
  c.SpMadr = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(),
                                               QzMonthFile(c.PathData, c.Year, "SpMadr", c.Month, ".QzB"), c.Clone);
  c.SnMadr = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(),
                                               QzMonthFile(c.PathData, c.Year, "SnMadr", c.Month, ".QzB"), c.Clone);
  c.Sisters = std::make_unique<TQzSisterSet>(MadrelSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TMadrelModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TMadrelItem&>(item);
  c.Use.reset();
  c.SpMadr.reset();
  c.SnMadr.reset();
  c.Sisters.reset();  // LogDisable, unload and free each, in table order
}

bool TMadrelModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TMadrelItem&>(item);
  LogWrite(10, "Execute...");
  const bool ok = ListShow(c, *this);
  LogWrite(10, "Execute Done");
  return ok;
}

}  // namespace madrel
