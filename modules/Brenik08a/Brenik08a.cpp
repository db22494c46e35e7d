// Brenik08a: the sick-leave benefits of a month for the working years
// before 2010, calculated from the older payroll.
#include "modules/Brenik08a/HeadVar.h"

QZ_FRAME(brenik08::TBrenikModule, TESSAR10)
QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)
QZ_EXPORT void PrnAppSet(std::int32_t clone, const char* text) { brenik08::BrenikModule().PrnAppSet(clone, text); }
