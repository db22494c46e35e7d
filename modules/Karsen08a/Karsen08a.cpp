// Karsen08a: the older employee card module, bound by name in every year. It
// is given its folders ready-made, binds its eight sisters one after the
// other, always opens and closes, and cuts its texts to the caller's buffer.
#include "modules/Karsen/KarsenExports.h"

namespace {

class TKarsen08a : public karsen::TKarsenModule {
 public:
  TKarsen08a()
      : TKarsenModule({.Module = {.Name = "Karsen08a",
                                  .Version = "20161209",
                                  .Table = TQzCloneTable::List,
                                  .Alarm = TQzAlarmKind::OlderLogged,
                                  .FileStem = "Karsen",
                                  .Year = 2008,
                                  .FileNameKind = TQzResultKind::TruncFull,
                                  .CardKind = TQzResultKind::TruncMin,
                                  .QueryKind = TQzResultKind::TruncMin},
                       .Fields = karsen::TCardFields::Older,
                       .Sisters = karsen::KarsenSisters08a,
                       .SisterOrder = TQzSisterOrder::OneByOne,
                       .Personnel = "Dramin08a",
                       .Totals = "Soval08a",
                       .CodeBook = "Tessar10a",
                       .MemoryLists = 47}) {}

  bool Execute(TQzHeadVarItem& c) override { return CardList(static_cast<karsen::TKarsenItem&>(c), nullptr); }
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override {
    return CardList(static_cast<karsen::TKarsenItem&>(c), &key);
  }
};

}  // namespace

QZ_FRAME(TKarsen08a, KARSEN08)
QZ_FRAME_EXECUTE_CARD()
KARSEN_QUERY_EXPORTS()
