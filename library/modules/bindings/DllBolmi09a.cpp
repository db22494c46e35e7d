/*
 * Defines the binding's virtual destructor out of line, in one translation unit.
 */
#include "library/modules/bindings/DllBolmi09a.h"

TDllBolmi09a::~TDllBolmi09a() = default;
