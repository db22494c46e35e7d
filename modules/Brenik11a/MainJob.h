#pragma once
// The sheet's edit job: the record into the calculation card's model and
// back, the sheet's lines written into the totals file after every save and
// removed before a delete. The card window gives its model through ModelOf;
// Load and Store are the same steps on a model of the caller's.
#include <functional>

#include "library/lists/QzBVisIt.h"
#include "modules/Brenik11a/MainUse.h"
#include "modules/Brenik11a/Sheet.h"

namespace brenik {

struct TBrenikItem;

class TMainJob : public TQzBVisItJobIt {
 public:
  explicit TMainJob(TBrenikItem& clone);

  TBrenikItem& Clone;
  // The model a card shows; none: the card has no sheet to take.
  std::function<TSheetModel*(TQzForm* card)> ModelOf;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  // False keeps the sheet: its lines could not be removed.
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;

  static void Load(TSheetModel& m, TQzBase& record);
  // The model into the record, the key back into the model, the lines into
  // the totals file: their failure is told, the record is saved all the same.
  void Store(TSheetModel& m, TQzBase& record);
};

}  // namespace brenik
