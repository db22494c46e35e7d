#include "modules/Gorva617a/D060Check.h"

#include "modules/Gorva617a/D060Model.h"

bool D060CheckDocument(TD060Model&) { return true; }
