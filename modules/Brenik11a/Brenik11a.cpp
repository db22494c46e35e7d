// Brenik11a: the sick-leave sheets of a month and their benefit, for the
// working years from 2011.
#include "modules/Brenik11a/HeadVar.h"

QZ_FRAME(brenik::TBrenikModule, KARSEN08)
QZ_EXPORT_SET_INT_OF(brenik::TBrenikItem, MROTSet, MROT)
