// The eighteen exports of Tiral18a.
#include "modules/Tiral18a/Tiral18a.h"

TIRAL_FRAME(TTiral18a)
