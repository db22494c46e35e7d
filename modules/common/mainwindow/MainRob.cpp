#include "modules/common/mainwindow/MainRob.h"

#include "library/dialogs/QzForm.h"
#include "library/records/QzBCnt.h"
#include "platform/ui/types.h"

namespace mainwindow {

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TModelCard*>(card)) c->RecordIn(record);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TModelCard*>(card)) c->RecordOut(record);
}

void TMainRob::CountersAfter(TQzBJobIt&, int, TQzForm*, bool, bool, TQzBCnt& later, int modalResult) {
  if (modalResult != plat::ui::mrOk) later.Clear();
}

void TMainRob::DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  TQzBVisItJobIt::DeleteFinish(kind, record, collector);
  if (collector) collector->Apply();
}

}  // namespace mainwindow
