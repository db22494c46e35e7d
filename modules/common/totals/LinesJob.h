#pragma once
// The edit job of a document whose lines go into the month's totals file
// (sick leave, average earnings): the record into the card's model and back,
// the lines written after every save (a failure told, the record saved all
// the same) and removed before a delete (false keeps the document). A module
// gives its clone and its model; its SovalUpdate and SovalRemove are found
// beside them. It is the card-file window's job, so a list window takes it
// as its own.
#include <functional>

#include "library/base/QzSys.h"
#include "library/lists/QzBVisIt.h"
#include "library/records/QzBase.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval {

template <class Item, class Model>
class TLinesJob : public mainwindow::TMainRob {
 public:
  explicit TLinesJob(Item& clone) : Clone(clone) {}

  Item& Clone;
  // The model a card shows; none: the card has no document to take.
  std::function<Model*(TQzForm* card)> ModelOf;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
    if (Model* m = ModelOf ? ModelOf(card) : nullptr) Load(*m, record);
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
    if (Model* m = ModelOf ? ModelOf(card) : nullptr) Store(*m, record);
  }
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override {
    if (!mainwindow::TMainRob::RecordDeleting(kind, record, collector)) return false;
    return SovalRemove(Clone, record.FieldGet(kQzFieldCode, ""), record.FieldGet(kKod, ""));
  }

  static void Load(Model& m, TQzBase& record) { m.Load(record); }
  // The model into the record, the key back into the model, the lines into
  // the totals file.
  void Store(Model& m, TQzBase& record) {
    m.Store(record);
    m.LabelCod = StrTrim(record.FieldGet(kQzFieldCode, ""));
    if (!SovalUpdate(Clone, m)) TotalsFailureMessage();
  }
};

}  // namespace soval
