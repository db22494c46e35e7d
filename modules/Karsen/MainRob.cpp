/*
 * Runs the base window's job first, then moves the record into the editor's model, or into Model
 * when the card is not an editor; storing goes the opposite way.
 */
#include "modules/Karsen/MainRob.h"

#include "modules/Karsen/MainCard.h"

namespace karsen {

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
  if (auto* editor = dynamic_cast<TFormMainCard*>(card)) {
    karsen::CardLoad(record, editor->Editor.Model);
    editor->Loaded();
  } else if (Model) {
    karsen::CardLoad(record, *Model);
  }
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (auto* editor = dynamic_cast<TFormMainCard*>(card)) {
    // Without this the record would get values from before the last typing.
    editor->ToModel();
    karsen::CardStore(editor->Editor.Model, record);
  } else if (Model) {
    karsen::CardStore(*Model, record);
  }
}

}  // namespace karsen
