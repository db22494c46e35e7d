#pragma once
// The timesheet row's card job: the card-file window's job with the row
// moved into the card's model and back. A fill gives it a model of its own
// instead (Row): no card is shown, the row is not loaded into it (it keeps
// the values put in) and it is taken as confirmed.
#include "modules/Rindo08a/MainCard.h"
#include "modules/common/mainwindow/MainRob.h"

namespace rindo {

class TMainRob : public mainwindow::TModelRob<TFormMainCard> {
 public:
  TRowCard* Row = nullptr;  // not owned

  int CardQuiet(int kind, TQzForm* card, bool isAdd) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

}  // namespace rindo
