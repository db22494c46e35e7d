// Brenik10a: the sick-leave sheets of a month and their benefit, for the
// working year 2010 (and the alternative sheets up to 2015).
#include "modules/Brenik10a/HeadVar.h"

QZ_FRAME(brenik10::TBrenikModule, TESSAR10)
QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)
QZ_EXPORT void PrnAppSet(std::int32_t clone, const char* text) { brenik10::BrenikModule().PrnAppSet(clone, text); }
