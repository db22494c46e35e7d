#include "modules/Rindo08a/MainRob.h"

#include "platform/ui/types.h"

namespace rindo {

int TMainRob::CardQuiet(int kind, TQzForm* card, bool isAdd) {
  return Row ? plat::ui::mrOk : mainwindow::TModelRob<TFormMainCard>::CardQuiet(kind, card, isAdd);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TModelRob<TFormMainCard>::CardStore(sender, kind, record, card, quiet);
  if (!card && Row) Row->Store(record);
}

}  // namespace rindo
