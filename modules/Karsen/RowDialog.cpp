// Where the card editor's lists get their row dialogs: the one maker every
// list calls for an add or an edit. The card module has none of them yet, so
// a list's add and edit change nothing.
#include "modules/Karsen/CardEditor.h"

namespace karsen {

std::unique_ptr<TRowDialog> RowDialogNew(TGroupIndex, std::int32_t, const std::string&) { return nullptr; }

}  // namespace karsen
