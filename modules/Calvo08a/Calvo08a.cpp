// Calvo08a: the month's other accruals and deductions, entered as lines of
// the totals file marked "ПРНУ", bound by a fixed name in every year. A
// clone binds the card module, the code book and the budgets for its life;
// Alarm and Retreat are not counted, and an Alarm of an open clone first
// releases what the earlier one made.
#include <memory>

#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Calvo08a/Main.h"
#include "modules/Calvo08a/OtherRecord.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/totals/TotalsFields.h"

namespace calvo {

struct TCalvoItem : TQzHeadVarItem {
  std::unique_ptr<TOtherUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;
  // The card's memory, for the clone's life.
  TOtherMemory Memory;
};

class TCalvoModule : public TQzModule {
 public:
  TCalvoModule()
      : TQzModule({.Name = "Calvo08a",
                   .Version = "20171221",
                   .Table = TQzCloneTable::List,
                   .Alarm = TQzAlarmKind::Uncounted,
                   .FileStem = S(soval::kTotalsStem),
                   .FileExt = ".QzB",
                   .Year = 2008,
                   .Month = 1,
                   .FileNameKind = TQzResultKind::TruncFull}) {}

  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TCalvoItem>(); }

  bool Open(TQzHeadVarItem& item) override {
    auto& c = static_cast<TCalvoItem&>(item);
    Close(c);
    c.Use = std::make_unique<TOtherUse>();
    c.Use->SetFileName(c.RecordFile());
    c.Use->CodePrefixSet(c.Prefix);
    c.Sisters = std::make_unique<TQzSisterSet>(
        std::vector<TQzSisterRow>{
            QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone()),
            QzSister<TDllTessar10a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone()),
            QzSister<TDllYolan08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone())},
        TQzSisterOrder::OneByOne);
    c.Sisters->Open(c, *this);
    return true;
  }

  void Close(TQzHeadVarItem& item) override {
    auto& c = static_cast<TCalvoItem&>(item);
    c.Use.reset();
    c.Sisters.reset();  // LogDisable, unload and free
  }

  bool Execute(TQzHeadVarItem& item) override {
    auto& c = static_cast<TCalvoItem&>(item);
    if (!c.Use || !c.Sisters) return false;
    const TOtherContext context{
        &c,       this, c.Sisters->As<TDllKarsen08a>(), c.Sisters->As<TDllTessar10a>(), c.Sisters->As<TDllYolan08a>(),
        &c.Memory};
    TFormMain form(nullptr, context);
    form.Bind(c.Clone, *c.Use);
    form.CaptionFromNoun();
    return form.Execute(true, true, true);
  }
};

}  // namespace calvo

QZ_FRAME(calvo::TCalvoModule, REFERENCE)
QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem)
