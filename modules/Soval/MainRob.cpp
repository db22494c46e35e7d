#include "modules/Soval/MainRob.h"

#include "modules/Soval/MainCard.h"

namespace soval {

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
  }
}

}  // namespace soval
