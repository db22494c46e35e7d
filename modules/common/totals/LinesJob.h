#pragma once
// The edit job of a document whose lines go into the month's totals file
// (sick leave, average earnings): the record into the card's model and back,
// the lines written after every save (a failure told, the record saved all
// the same) and removed before a delete (false keeps the document). A module
// gives its clone and its model; its SovalUpdate and SovalRemove are found
// beside them. A job of the card-file window derives from its card job
// (Base), which applies a delete's counters itself.
#include <functional>
#include <type_traits>

#include "library/base/QzSys.h"
#include "library/lists/QzBVisIt.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval {

template <class Item, class Model, class Base = TQzBVisItJobIt>
class TLinesJob : public Base {
 public:
  explicit TLinesJob(Item& clone) : Clone(clone) {}

  Item& Clone;
  // The model a card shows; none: the card has no document to take.
  std::function<Model*(TQzForm* card)> ModelOf;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    Base::CardLoad(sender, kind, record, card, quiet);
    if (Model* m = ModelOf ? ModelOf(card) : nullptr) Load(*m, record);
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    Base::CardStore(sender, kind, record, card, quiet);
    if (Model* m = ModelOf ? ModelOf(card) : nullptr) Store(*m, record);
  }
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override {
    if (!Base::RecordDeleting(kind, record, collector)) return false;
    return SovalRemove(Clone, record.FieldGet(kQzFieldCode, ""), record.FieldGet(kKod, ""));
  }
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override {
    Base::DeleteFinish(kind, record, collector);
    if constexpr (std::is_same_v<Base, TQzBVisItJobIt>)
      if (collector) collector->Apply();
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
