#pragma once
// The totals line's card job: the card-file window's job with the line
// moved into the card and back through the card's model (CardModel.h).
#include "modules/Soval/MainCard.h"
#include "modules/common/mainwindow/MainRob.h"

namespace soval {

class TMainRob : public mainwindow::TModelRob<TFormMainCard> {};

}  // namespace soval
