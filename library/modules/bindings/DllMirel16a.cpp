/*
 * Defines the destructor alone; the binding adds no call to TTarloModule.
 */
#include "library/modules/bindings/DllMirel16a.h"

TDllMirel16a::~TDllMirel16a() = default;
