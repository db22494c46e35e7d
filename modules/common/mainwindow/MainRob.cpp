#include "modules/common/mainwindow/MainRob.h"

#include "library/records/QzBCnt.h"
#include "platform/ui/types.h"

namespace mainwindow {

void TMainRob::CountersAfter(TQzBJobIt&, int, TQzForm*, bool, bool, TQzBCnt& later, int modalResult) {
  if (modalResult != plat::ui::mrOk) later.Clear();
}

void TMainRob::DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  TQzBVisItJobIt::DeleteFinish(kind, record, collector);
  if (collector) collector->Apply();
}

}  // namespace mainwindow
