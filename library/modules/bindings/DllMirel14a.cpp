/*
 * Defines the destructor alone; the binding adds no call to TTarloModule.
 */
#include "library/modules/bindings/DllMirel14a.h"

TDllMirel14a::~TDllMirel14a() = default;
