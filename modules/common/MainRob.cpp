#include "modules/common/MainRob.h"

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/common/MainCard.h"
#include "platform/ui/types.h"

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) c->Load(record);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) c->Store(record);
}

void TMainRob::CountersAfter(TQzBJobIt&, int, TQzForm*, bool, bool, TQzBCnt& later, int modalResult) {
  if (modalResult != plat::ui::mrOk) later.Clear();
}

void TMainRob::DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  TQzBVisItJobIt::DeleteFinish(kind, record, collector);
  if (collector) collector->Apply();
}
