#include "modules/Rindo08a/MainRob.h"

#include "modules/Rindo08a/MainCard.h"
#include "platform/ui/types.h"

namespace rindo {

int TMainRob::CardQuiet(int kind, TQzForm* card, bool isAdd) {
  return Row ? plat::ui::mrOk : mainwindow::TMainRob::CardQuiet(kind, card, isAdd);
}

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) {
    c->Model.Load(record);
    c->FromModel();
  }
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) {
    c->ToModel();
    c->Model.Store(record);
  } else if (Row) {
    Row->Store(record);
  }
}

}  // namespace rindo
