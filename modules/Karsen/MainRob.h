#pragma once
// The card job of the employee card file: a card record into the card
// editor's model and back (CardModel.h), and a delete's use-counter changes
// applied once it is done.

#include "library/lists/QzBVisIt.h"
#include "modules/Karsen/CardModel.h"

namespace karsen {

class TMainRob : public TQzBVisItJobIt {
 public:
  // The model of the card being shown; set by the editor's owner, not owned.
  TCardModel* Model = nullptr;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;
};

}  // namespace karsen
