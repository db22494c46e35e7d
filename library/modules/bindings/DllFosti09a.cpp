/*
 * Keeps the binding's destructor out of line, defined in one place.
 */
#include "library/modules/bindings/DllFosti09a.h"

TDllFosti09a::~TDllFosti09a() = default;
