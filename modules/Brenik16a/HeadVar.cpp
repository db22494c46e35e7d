/*
 * Describes the module to the frame and looks after what a clone owns: the sheet file, the
 * database settings and the sister modules. Open creates the three, Close drops them, and Execute
 * and Dates work on a clone that has been opened.
 */
#include "modules/Brenik16a/HeadVar.h"

#include "modules/Brenik16a/Main.h"
#include "modules/common/QzDocumentDates.h"

namespace brenik16 {

// The 16a rows take the newer set-up with the clone's parents, the 08a rows the older one with the
// clone's folders. Row order is also the order of work on the sisters, so moving a row changes
// when it is loaded and released.
std::vector<TQzSisterRow> BrenikSisters() {
  return {
      QzSister<TDllKarsen16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllGendo08a>(QzCandidatesBeside(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllNolve08a>(QzCandidatesBeside(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllTessar16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllZentra16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllYolan08a>(QzCandidatesBeside(), TQzSetUpKind::Older, QzFoldersOfClone()),
  };
}

TBrenikModule::TBrenikModule()
    : TQzModule({.Name = "Brenik16a",
                 .Version = "20180702",
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Newer,
                 .VersionLine = true,
                 .FileStem = "Brenik",
                 .FileExt = ".QzB",
                 .Year = 2016,
                 .Month = 1,
                 .Folders = QzFoldersNewer(),
                 .FileNameKind = TQzResultKind::Checked,
                 .CardKind = TQzResultKind::Checked,
                 .QueryKind = TQzResultKind::Checked}) {}

// The static casts in Open, Close and Execute rely on the item being a TBrenikItem, as made here.
std::unique_ptr<TQzHeadVarItem> TBrenikModule::NewItem() { return std::make_unique<TBrenikItem>(); }

bool TBrenikModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  // only named: the list window prepares the file
  c.Use = std::make_unique<TMainUse>(c.Clone);
  c.Use->SetFileName(c.RecordFile());
  c.IniD = std::make_unique<TDatabaseIni>();
  c.IniD->SetFileName(c.FileIniD);
  c.Sisters = std::make_unique<TQzSisterSet>(BrenikSisters(), TQzSisterOrder::AllThenAll);
  // Comes last, so that the clone passed on already has its sheet file and settings.
  c.Sisters->Open(c, *this);
  return true;
}

void TBrenikModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use.reset();
  c.IniD.reset();
  c.Sisters.reset();  // LogDisable, unload and free each, in table order
}

bool TBrenikModule::Execute(TQzHeadVarItem& item) { return ListShow(static_cast<TBrenikItem&>(item), *this); }

bool TBrenikModule::Dates(TBrenikItem& c, const std::string& key, std::string& accrued, std::string& paid) {
  // Opened is tested first because *c.Use must not be reached on a clone that is closed.
  return c.Opened() && QzDocumentDates(*c.Use, key, kAccrued, kPaid, accrued, paid);
}

}  // namespace brenik16
