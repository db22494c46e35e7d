// Karsen16a: the employee card module of the newer generation's frame. It
// takes four parent folders and derives its own at the first Alarm, binds
// its eight sisters all at once, answers through the checked buffer, and
// shows the card list for Execute and ExecuteCard.
#include "modules/Karsen/KarsenExports.h"

namespace {

class TKarsen16a : public karsen::TKarsenModule {
 public:
  TKarsen16a()
      : TKarsenModule({.Module = {.Name = "Karsen16a",
                                  .Version = "20180220",
                                  .Table = TQzCloneTable::List,
                                  .Alarm = TQzAlarmKind::Newer,
                                  .VersionLine = true,
                                  .FileStem = "Karsen",
                                  .Year = 2016,
                                  .Folders = QzFoldersNewer(),
                                  .FileNameKind = TQzResultKind::Checked,
                                  .CardKind = TQzResultKind::Checked,
                                  .QueryKind = TQzResultKind::Checked},
                       .Fields = karsen::TCardFields::Newer,
                       .Sisters = karsen::KarsenSisters16a,
                       .SisterOrder = TQzSisterOrder::AllThenAll,
                       .Personnel = "Dramin16a",
                       .Totals = "Soval16a",
                       .CodeBook = "Tessar16a",
                       .MemoryLists = 47}) {}

  bool Execute(TQzHeadVarItem& c) override { return CardList(static_cast<karsen::TKarsenItem&>(c), nullptr); }
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override {
    return CardList(static_cast<karsen::TKarsenItem&>(c), &key);
  }
};

}  // namespace

QZ_FRAME(TKarsen16a, NEWER)
QZ_FRAME_EXECUTE_CARD()
KARSEN_QUERY_EXPORTS()
KARSEN_NEWER_QUERY_EXPORTS()
