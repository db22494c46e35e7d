// Brenik16a: the sick-leave sheets of a month and their benefit, for the
// working years from 2016: the newer frame with the minimum wage kept, and
// the dates of a sheet.
#include "modules/Brenik16a/HeadVar.h"
#include "modules/common/QzDocumentDates.h"

using brenik16::BrenikModule;
using brenik16::TBrenikItem;

QZ_FRAME(brenik16::TBrenikModule, NEWER)
QZ_EXPORT_SET_INT_OF(TBrenikItem, MROTSet, MROT)
QZ_EXPORT_DOCUMENT_DATES(BrenikModule, TBrenikItem)
