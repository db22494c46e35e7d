// The nineteen exports of Tiral14a.
#include "modules/Tiral14a/Tiral14a.h"

TIRAL_FRAME_OLDER(TTiral14a)
