// The nineteen exports of Tiral10a.
#include "modules/Tiral10a/Tiral10a.h"

TIRAL_FRAME_OLDER(TTiral10a)
