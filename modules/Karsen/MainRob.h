#pragma once
// The card job of the employee card file: the card-file window's job, with a
// card record moved into the card editor's model and back (CardModel.h).

#include "modules/Karsen/CardModel.h"
#include "modules/common/mainwindow/MainRob.h"

namespace karsen {

class TMainRob : public mainwindow::TMainRob {
 public:
  // The model of the card being shown when no editor window is (a test's);
  // not owned. With an editor window the job works on the window's model.
  TCardModel* Model = nullptr;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

}  // namespace karsen
