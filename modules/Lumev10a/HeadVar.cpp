/*
 * Takes a clone through its life: NewItem makes its state, Open fills it with three record-file
 * objects and the set of bindings, and Close empties it again. Execute, ChooseNU and Dates are the
 * work done in between, each handed on to a function elsewhere together with the clone's state.
 * What lasts between calls sits in TLumevItem, not in these methods.
 */
#include "modules/Lumev10a/HeadVar.h"

#include "modules/Lumev10a/Main.h"
#include "modules/common/documents/Spis.h"

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/records/QzBase.h"
#include "modules/common/QzDocumentDates.h"
#include "modules/common/totals/Totals.h"

namespace lumev10 {

// Each row gets the same folder list, so a folder added to it reaches all six bindings.
std::vector<TQzSisterRow> LumevSisters() {
  // program, System, address, SysDll and data folder, year, month, viewer
  // and print folder, as the older set-up hands them on
  const std::vector<TQzCloneFolder> older = {{&TQzHeadVarItem::PathApp},   {&TQzHeadVarItem::PathSystem},
                                             {&TQzHeadVarItem::PathKimsa}, {&TQzHeadVarItem::PathSysDll},
                                             {&TQzHeadVarItem::PathData},  {&TQzHeadVarItem::PrnPath}};
  return {
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllTessar10a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllNolve08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllSoval08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllYolan08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
  };
}

// Designated initializers have to follow the order in which the settings are declared; a member
// left out takes its default.
TLumevModule::TLumevModule()
    : TQzModule({.Name = "Lumev10a",
                 .Version = "20180702",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Lumev",
                 .FileExt = ".QzB",
                 .Year = 2009,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .QueryKind = TQzResultKind::Checked}) {}

// Has to be a TLumevItem: Open, Close and Execute cast the item down with static_cast, which
// checks nothing at run time.
std::unique_ptr<TQzHeadVarItem> TLumevModule::NewItem() { return std::make_unique<TLumevItem>(); }

bool TLumevModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TLumevItem&>(item);
  // only the names: the files are opened by the work that needs them
  c.Use = std::make_unique<lumev::TMainUse>(lumev::MainBook(), lumev::MainFile(c), c.Clone);
  c.ListC = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(), lumev::SpisFileC(c), c.Clone);
  c.ListN = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(), lumev::SpisFileN(c), c.Clone);
  c.Sisters = std::make_unique<TQzSisterSet>(LumevSisters(), TQzSisterOrder::OneByOne);
  // What comes of the binding does not affect the answer: Open returns true in any case.
  c.Sisters->Open(c, *this);
  return true;
}

// Once Use is null, Opened() is false, so Dates and ListShow turn the clone away. Resetting an
// empty pointer does nothing, so a repeated Close changes nothing.
void TLumevModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TLumevItem&>(item);
  c.Use.reset();
  c.ListC.reset();
  c.ListN.reset();
  c.Sisters.reset();  // LogDisable, unload and free each
}

bool TLumevModule::Execute(TQzHeadVarItem& item) {
  LogWrite(10, "Execute...");
  const bool ok = ListShow(static_cast<TLumevItem&>(item), *this);
  LogWrite(10, "Execute Done");
  return ok;
}

bool TLumevModule::ChooseNU(const TLumevItem& c, std::string& code, std::string& name) {
  return lumev::ChooseNU<TDllTessar10a>(c, this, code, name);
}

bool TLumevModule::Dates(TLumevItem& c, const std::string& key, std::string& accrued, std::string& paid) {
  // Opened() is tested first because *c.Use would otherwise dereference null; when it is false,
  // accrued and paid keep what they held.
  return c.Opened() && QzDocumentDates(*c.Use, key, lumev::kAccrued, lumev::kPaid, accrued, paid);
}

}  // namespace lumev10
