#pragma once
// The card-file window's card job: the library's add, edit, delete and
// unlock jobs with two collectors of usage-counter changes around the card
// (the one after the card dropped when it did not close with OK) and the
// collector of a delete applied once the record is gone. A module's job
// derives from it and moves its record's fields into its card and back
// (CardLoad, CardStore).
#include "library/lists/QzBVisIt.h"

namespace mainwindow {

class TMainRob : public TQzBVisItJobIt {
 public:
  void CountersAfter(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                     int modalResult) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;
};

}  // namespace mainwindow
