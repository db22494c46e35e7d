// The older window's card editor: the card list makes one for every add
// and edit, with the build's fund table (five pages, or four where the
// year has no territorial medical fund).
#include "modules/Tiral/CardEditor.h"
#include "modules/Tiral/OlderMain.h"

namespace tiral::older {

void EditorCommandsWire(TFormMain& w) {
  TMainView& view = *w.View;
  view.WorkYear = &w.Records.WorkYear;
  const TCardEditRules& rules = w.Rules.Funds->Territorial ? CardEdit2010() : CardEdit2015();
  view.CardMaker = [&rules](int) -> TQzForm* { return new TFormMainJob(nullptr, rules); };
}

}  // namespace tiral::older
