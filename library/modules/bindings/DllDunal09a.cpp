/*
 * Keeps the binding's destructor out of line, defined in one place.
 */
#include "library/modules/bindings/DllDunal09a.h"

TDllDunal09a::~TDllDunal09a() = default;
