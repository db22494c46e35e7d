// A module library with a single export and none of the common protocol: the
// binding must skip every export it lacks.
#include "library/modules/QzExport.h"

namespace {
int g_calls = 0;
}

QZ_EXPORT int CountCalls() { return ++g_calls; }
