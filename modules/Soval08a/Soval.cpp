#include "modules/Soval08a/Soval.h"

#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Soval/Frame.h"
#include "modules/Soval/Kore.h"
#include "modules/Soval/Main.h"
#include "modules/Soval/Pickers.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval08 {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> SovalSisters() {
  const std::vector<TQzCloneFolder> appData = {{&C::PathApp}, {&C::PathData}};
  const std::vector<TQzCloneFolder> folders = {
      {&C::PathApp}, {&C::PathSystem}, {&C::PathKimsa}, {&C::PathSysDll}, {&C::PathData}};
  return {
      QzSister<TDllTessar12a>(QzCandidatesProgram(), TQzSetUpKind::OlderFoldersYear, folders),
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, appData),
      QzSister<TDllYolan08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, appData),
      QzSister<TDllNolve08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, appData),
      // the tariff codes live beside the stand-alone contributions program
      // and keep their book in the System folder
      QzSister<TDllMirel16a>(QzCandidatesProgram("..\\Tiral10\\"), TQzSetUpKind::OlderFolders,
                             {{&C::PathApp}, {&C::PathSystem}, {&C::PathKimsa}, {&C::PathSysDll}, {&C::PathSystem}}),
      // the newer set-up from the ready folders; this build has no viewer
      // of its own, so PrnAppSet hands over an empty text
      QzSister<TDllParvis08a>(
          QzCandidatesProgram(), TQzSetUpKind::Newer,
          {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"}, {&C::PathData, "..\\..\\"}}),
  };
}

TSovalModule::TSovalModule()
    : TQzModule({.Name = "Soval08a",
                 .Version = "20161209",
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::OlderLogged,
                 .FileStem = S(soval::kTotalsStem),
                 .FileExt = ".QzB",
                 .Year = 2008,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .CardKind = TQzResultKind::Checked,
                 // a sum longer than the caller's buffer is refused with the
                 // message, never cut into a smaller number
                 .QueryKind = TQzResultKind::Checked}) {}

std::unique_ptr<TQzHeadVarItem> TSovalModule::NewItem() { return std::make_unique<TSovalItem>(); }

bool TSovalModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TSovalItem&>(item);
  c.Use = soval::TotalsUseOpen(c);
  c.Register.Clear();
  c.Annual.Clear();  // the month limit stays
  c.OlderForm.Clear();
  c.Quarter.Clear();
  c.Sisters = std::make_unique<TQzSisterSet>(SovalSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TSovalModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TSovalItem&>(item);
  c.Use.reset();
  c.Register.Clear();
  c.Annual.Clear();  // the month limit stays
  c.OlderForm.Clear();
  c.Quarter.Clear();
  c.Sisters.reset();  // LogDisable, unload and free each
}

bool TSovalModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TSovalItem&>(item);
  if (!c.Opened()) return false;
  TDllTessar12a* codes = c.Sisters->As<TDllTessar12a>();
  TDllKarsen08a* cards = c.Sisters->As<TDllKarsen08a>();
  TDllMirel16a* tariffs = c.Sisters->As<TDllMirel16a>();
  return QzGuardedCalls({codes, cards, tariffs}, [&] {
    soval::TBoundPickers pickers(*cards, *codes, *tariffs);
    soval::TFormMain form(nullptr, &pickers, false);
    form.Bind(c.Clone, *c.Use);
    form.SetCaption(QzListCaption(c.Use->Noun(0, 256), Settings().Version));
    // the lines of 2016 and later are the newer build's to change
    const bool editable = c.Year <= kLastEditableYear;
    form.OnRights = [editable](int, mainwindow::TMainRights& may) {
      if (editable) return;
      may.Add = may.Edit = may.Delete = may.Unlock = false;
    };
    // a line may be chosen: "Да" answers true
    return form.ExecuteChoose(true, true, true);
  });
}

bool TSovalModule::ViewKore(TSovalItem& c, const std::string& card, const std::string& number, const std::string& codes,
                            std::string& sum) {
  if (!c.Opened()) return false;
  TDllKarsen08a* cards = c.Sisters->As<TDllKarsen08a>();
  TDllTessar12a* book = c.Sisters->As<TDllTessar12a>();
  if (!cards || !book) return false;
  return soval::KoreRun(c.Clone, *c.Use, *cards, *book, card, number, codes, sum);
}

}  // namespace soval08
