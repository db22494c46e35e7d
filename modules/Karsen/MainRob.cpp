#include "modules/Karsen/MainRob.h"

#include "library/records/QzBCnt.h"

namespace karsen {

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  if (Model) karsen::CardLoad(record, *Model);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  if (Model) karsen::CardStore(*Model, record);
}

void TMainRob::DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  TQzBVisItJobIt::DeleteFinish(kind, record, collector);
  if (collector) collector->Apply();
}

}  // namespace karsen
