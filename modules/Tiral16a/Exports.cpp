// The eighteen exports of Tiral16a.
#include "modules/Tiral16a/Tiral16a.h"

TIRAL_FRAME(TTiral16a)
