#pragma once
// The reference pattern's card job: the card's edits from the record and back,
// each trimmed (an empty edit removes its field), and the two usage-counter
// collectors around the card, the later one dropped when the card closed
// without OK. The reference books put nothing into either.
#include "library/lists/QzBVisIt.h"

class TMainRob : public TQzBVisItJobIt {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CountersAfter(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                     int modalResult) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;
};
