#pragma once
// The job form that takes the place of the card in the modules whose record
// needs a larger form: the card's labelled edits with a wrapped note under
// them, the buttons placed from the right edge, the height fixed unless the
// card gives its least height. Its job
// moves the same fields, trimmed, as the card's.
#include "modules/common/MainCard.h"
#include "modules/common/MainRob.h"

class TFormMainJob : public TFormMainCard {
 public:
  TFormMainJob(plat::ui::Component* owner, const TRefCard& card);

  plat::ui::Label* LabelNote = nullptr;  // none without a note
};

using TMainJob = TMainRob;
