#pragma once
// Where the card list gets its card editor (TFormVantorCard) from: the one
// maker the list calls for a card's add and edit. Until the editor is part of
// the module it makes none, and a card's add or edit then changes nothing.

#include "platform/ui/control.h"

class TFormVantorCardRob;

// A new card editor owned by owner; nullptr when the module has none.
TFormVantorCardRob* VantorCardEditorNew(plat::ui::Component* owner);
