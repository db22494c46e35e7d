// The eighteen exports of Tiral17a.
#include "modules/Tiral17a/Tiral17a.h"

TIRAL_FRAME(TTiral17a)
