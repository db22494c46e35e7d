/*
 * While Row is set, confirms the card without asking and, when no form is given, stores Row into
 * the record after the base's own store.
 */
#include "modules/Rindo08a/MainRob.h"

#include "modules/Rindo08a/CardModel.h"
#include "platform/ui/types.h"

namespace rindo {

int TMainRob::CardQuiet(int kind, TQzForm* card, bool isAdd) {
  return Row ? plat::ui::mrOk : mainwindow::TMainRob::CardQuiet(kind, card, isAdd);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (!card && Row) Row->Store(record);
}

}  // namespace rindo
