// Lumev10a: the exports of the vacation-pay build: the older frame with the
// ready folders, the cut file name, and the dates of a calculation answered
// by the checked rule.
#include "library/base/QzLog.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/common/QzDocumentDates.h"

using lumev10::LumevModule;
using lumev10::TLumevItem;

QZ_FRAME_BASE(lumev10::TLumevModule, KARSEN08)
QZ_EXPORT_EXECUTE()

// The accrual date into buffer 1 and the payment date into buffer 2.
QZ_EXPORT_DOCUMENT_DATES(LumevModule, TLumevItem)
