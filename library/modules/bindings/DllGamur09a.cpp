/*
 * Keeps the binding's destructor out of line, defined in one place.
 */
#include "library/modules/bindings/DllGamur09a.h"

TDllGamur09a::~TDllGamur09a() = default;
