#pragma once
// The calculation's record job: the record into the card's model and back,
// the calculation's lines written into the totals file after every save and
// removed before a delete. The card window gives its model through ModelOf;
// Load and Store are the same steps on a model of the caller's. The module
// keeps no use counters.
#include <functional>

#include "library/lists/QzBVisIt.h"
#include "modules/Madrel12a/Calc.h"

namespace madrel {

struct TMadrelItem;

class TMainJob : public TQzBVisItJobIt {
 public:
  explicit TMainJob(TMadrelItem& clone);

  TMadrelItem& Clone;
  std::function<TCalcModel*(TQzForm* card)> ModelOf;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  // False keeps the calculation: its lines could not be removed.
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;

  // The model into the record, the key back into the model, the lines into
  // the totals file: their failure is told, the record is saved all the same.
  void Store(TCalcModel& m, TQzBase& record);
};

}  // namespace madrel
