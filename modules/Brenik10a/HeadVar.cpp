/*
 * Sets up what a 2010 clone works with: the modules it binds and the code book's accrual list,
 * opened and closed through the frame's hooks. Execute then shows the sheet list over that clone.
 */
#include "modules/Brenik10a/HeadVar.h"

#include "modules/Brenik10a/Main.h"

namespace brenik10 {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> BrenikSisters() {
  // Read once and shared by the three rows set up the older way; the employee cards name their two
  // paths themselves.
  const std::vector<TQzCloneFolder> older = QzFoldersOfClone();
  return {
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, {{&C::PathApp}, {&C::PathData}}),
      QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllSoval08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllNolve08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
  };
}

TBrenikModule::TBrenikModule() : TFrame08Module("Brenik10a", 2010, BrenikSisters) {}

void TBrenikModule::ListsOpen(TBrenikItem& c) {
  c.SpiNUse = std::make_unique<TSpiNUse>(lumev::SpisBook(), brenik::ListFile(c, "SpHn"), c.Clone);
}

void TBrenikModule::ListsClose(TBrenikItem& c) { c.SpiNUse.reset(); }

// The cast is unchecked and relies on this module's clones being TBrenikItem.
bool TBrenikModule::Execute(TQzHeadVarItem& item) { return ListShow(static_cast<TBrenikItem&>(item), *this); }

}  // namespace brenik10
