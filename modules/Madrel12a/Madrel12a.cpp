// Madrel12a: a person's average daily earnings over the months before a
// start date, and the accrual lines they pay in the month's totals file.
#include "modules/Madrel12a/HeadVar.h"
#include "modules/common/QzFrame.h"

QZ_FRAME(madrel::TMadrelModule, KARSEN08)
