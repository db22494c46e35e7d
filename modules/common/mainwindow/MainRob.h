#pragma once
// The card-file window's card job: the library's add, edit, delete and
// unlock jobs with two collectors of usage-counter changes around the card
// (the one after the card dropped when it did not close with OK) and the
// collector of a delete applied once the record is gone. A card that keeps
// its fields in a model of its own (a TModelCard) takes the record in and
// gives it back itself; a module's job otherwise derives from it and moves
// its record's fields into its card and back (CardLoad, CardStore).
#include "library/lists/QzBVisIt.h"

namespace mainwindow {

// A card whose record goes in and out through its own model.
class TModelCard {
 public:
  virtual ~TModelCard() = default;
  // The record into the model, the model into the controls.
  virtual void RecordIn(TQzBase& record) = 0;
  // The controls into the model, the model into the record.
  virtual void RecordOut(TQzBase& record) = 0;
};

// The usual such card: a member Model with Load and Store, and FromModel and
// ToModel moving it into the controls and back.
template <class Card>
class TModelCardOf : public TModelCard {
 public:
  void RecordIn(TQzBase& record) override {
    Card& c = static_cast<Card&>(*this);
    c.Model.Load(record);
    c.FromModel();
  }
  void RecordOut(TQzBase& record) override {
    Card& c = static_cast<Card&>(*this);
    c.ToModel();
    c.Model.Store(record);
  }
};

class TMainRob : public TQzBVisItJobIt {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CountersAfter(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                     int modalResult) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;
};

}  // namespace mainwindow
