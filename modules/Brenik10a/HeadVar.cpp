#include "modules/Brenik10a/HeadVar.h"

#include "modules/Brenik10a/Main.h"
#include "modules/common/documents/Frame08.h"

namespace brenik10 {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> BrenikSisters() {
  const std::vector<TQzCloneFolder> older = QzFoldersOfClone();
  return {
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, {{&C::PathApp}, {&C::PathData}}),
      QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllSoval08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllNolve08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
  };
}

namespace {
TQzModuleSettings Brenik10Settings() {
  TQzModuleSettings s = lumev::Frame2008("Brenik10a", "Brenik");
  s.Year = 2010;
  return s;
}
}  // namespace

TBrenikModule::TBrenikModule() : TQzModule(Brenik10Settings()) {}

std::unique_ptr<TQzHeadVarItem> TBrenikModule::NewItem() { return std::make_unique<TBrenikItem>(); }

bool TBrenikModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use = std::make_unique<TMainUse>();
  c.Use->CloneNo = c.Clone;
  c.Use->SetFileName(MainFile(c));
  c.SpisUse = std::make_unique<TSpisUse>(lumev::SpisBook(), SpisFile(c), c.Clone);
  c.SpiNUse = std::make_unique<TSpiNUse>(lumev::SpisBook(), SpiNFile(c), c.Clone);
  c.Sisters = std::make_unique<TQzSisterSet>(BrenikSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TBrenikModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use.reset();
  c.SpisUse.reset();
  c.SpiNUse.reset();
  c.Sisters.reset();  // LogDisable, unload and free each, in table order
}

bool TBrenikModule::Execute(TQzHeadVarItem& item) { return ListShow(static_cast<TBrenikItem&>(item), *this); }

void TBrenikModule::PrnAppSet(std::int32_t clone, const char* text) {
  Call(clone, [&](TQzHeadVarItem& c) { c.PrnApp = QzPrnAppOrFallback(text ? text : ""); });
}

}  // namespace brenik10
