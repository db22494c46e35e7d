#include "modules/Brenik08a/HeadVar.h"

#include "modules/Brenik08a/Main.h"

namespace brenik08 {

std::vector<TQzSisterRow> BrenikSisters() {
  return {QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone())};
}

TBrenikModule::TBrenikModule() : TFrame08Module("Brenik08a", 2008, BrenikSisters) {}

bool TBrenikModule::Execute(TQzHeadVarItem& item) { return ListShow(static_cast<TBrenikItem&>(item), *this); }

}  // namespace brenik08
