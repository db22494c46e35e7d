// The nineteen exports of Tiral15a.
#include "modules/Tiral15a/Tiral15a.h"

TIRAL_FRAME_OLDER(TTiral15a)
