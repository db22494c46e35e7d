#include "modules/Brenik08a/HeadVar.h"

#include "modules/Brenik08a/Main.h"
#include "modules/common/documents/Frame08.h"

namespace brenik08 {

std::vector<TQzSisterRow> BrenikSisters() {
  return {QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone())};
}

namespace {
TQzModuleSettings Brenik08Settings() {
  TQzModuleSettings s = lumev::Frame2008("Brenik08a", "Brenik");
  s.Year = 2008;
  return s;
}
}  // namespace

TBrenikModule::TBrenikModule() : TQzModule(Brenik08Settings()) {}

std::unique_ptr<TQzHeadVarItem> TBrenikModule::NewItem() { return std::make_unique<TBrenikItem>(); }

bool TBrenikModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use = std::make_unique<TMainUse>();
  c.Use->CloneNo = c.Clone;
  c.Use->SetFileName(MainFile(c));
  c.SpisUse = std::make_unique<TSpisUse>(lumev::SpisBook(), SpisFile(c), c.Clone);
  c.Sisters = std::make_unique<TQzSisterSet>(BrenikSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TBrenikModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use.reset();
  c.SpisUse.reset();
  c.Sisters.reset();  // LogDisable, unload and free
}

bool TBrenikModule::Execute(TQzHeadVarItem& item) { return ListShow(static_cast<TBrenikItem&>(item), *this); }

void TBrenikModule::PrnAppSet(std::int32_t clone, const char* text) {
  Call(clone, [&](TQzHeadVarItem& c) { c.PrnApp = QzPrnAppOrFallback(text ? text : ""); });
}

}  // namespace brenik08
