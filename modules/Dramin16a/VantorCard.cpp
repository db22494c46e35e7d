#include "modules/Dramin16a/VantorCard.h"

TFormVantorCardRob* VantorCardEditorNew(plat::ui::Component*) { return nullptr; }
