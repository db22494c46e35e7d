#include "modules/common/MainRob.h"

#include "library/records/QzBase.h"
#include "modules/common/MainCard.h"

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  // the card loads itself: the pattern's model step is not taken
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);  // NOLINT(bugprone-parent-virtual-call)
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) c->Load(record);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);  // NOLINT(bugprone-parent-virtual-call)
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) c->Store(record);
}
