#pragma once
// The card-file window's card job: the library's add, edit, delete and
// unlock jobs with two collectors of usage-counter changes around the card
// (the one after the card dropped when it did not close with OK) and the
// collector of a delete applied once the record is gone. A module's job
// derives from it and moves its record's fields into its card and back
// (CardLoad, CardStore), or, for a card that shows a model, is a TModelRob.
#include "library/lists/QzBVisIt.h"
#include "library/lists/QzBJobIt.h"

namespace mainwindow {

class TMainRob : public TQzBVisItJobIt {
 public:
  void CountersAfter(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                     int modalResult) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;
};

// The job of a card that shows a model: the card's Model loads itself from
// the record and stores itself into it; FromModel and ToModel move it to and
// from the card's widgets.
template <class Card>
class TModelRob : public TMainRob {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TMainRob::CardLoad(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<Card*>(card)) {
      c->Model.Load(record);
      c->FromModel();
    }
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TMainRob::CardStore(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<Card*>(card)) {
      c->ToModel();
      c->Model.Store(record);
    }
  }
};

}  // namespace mainwindow
