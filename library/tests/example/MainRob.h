#pragma once
// Example module "staff", unit MainRob: the edit job of the list. It moves
// the record's fields to the card and back; locking, codes, counters and the
// index are the library's.
#include "library/lists/QzBVisIt.h"
#include "library/records/QzBase.h"
#include "library/tests/example/MainCard.h"
#include "library/tests/example/MainUse.h"

namespace staff {

class TMainRob : public TQzBVisItJobIt {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<TFormMainCard*>(card)) c->EditName->SetText(record.FieldGet(kFieldName, ""));
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<TFormMainCard*>(card)) record.FieldSet(kFieldName, c->EditName->Text());
  }
};

}  // namespace staff
