/*
 * Keeps the binding's destructor out of line, defined in one place.
 */
#include "library/modules/bindings/DllFenwo08a.h"

TDllFenwo08a::~TDllFenwo08a() = default;
