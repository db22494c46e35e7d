#pragma once
// The reference pattern's card job: the card-file window's job (MainRob.h of
// mainwindow/) with the card's edits from the record and back, each trimmed
// (an empty edit removes its field). The reference books put nothing into
// the usage-counter collectors.
#include "modules/common/mainwindow/MainRob.h"

class TMainRob : public mainwindow::TMainRob {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};
