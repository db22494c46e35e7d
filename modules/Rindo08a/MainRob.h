#pragma once
// The timesheet row's card job: the card-file window's job, the row moved
// into the card's model and back by the card itself. A fill gives the job a
// model of its own instead (Row): no card is shown, the row is not loaded
// into it (it keeps the values put in) and it is taken as confirmed.
#include "modules/common/mainwindow/MainRob.h"

namespace rindo {

class TRowCard;

class TMainRob : public mainwindow::TMainRob {
 public:
  TRowCard* Row = nullptr;  // not owned

  int CardQuiet(int kind, TQzForm* card, bool isAdd) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

}  // namespace rindo
