// Vesto08a: the month's pay statements and their lines, shown from the main
// program's menu.
#include "modules/Vesto08a/Vesto.h"

QZ_FRAME(vesto::TVestoModule, KARSEN08)
QZ_EXPORT_SET_TEXT(FileIniMSet, FileIniM)
QZ_EXPORT_SET_TEXT(FileIniDSet, FileIniD)
