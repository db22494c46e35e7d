// Lumev08a: the exports of the 2008 vacation build: the family's 2008
// frame with the older set-up row, and Execute.
#include "modules/Lumev08a/HeadVar.h"

QZ_FRAME(lumev08::TLumevModule, KARSEN08)
