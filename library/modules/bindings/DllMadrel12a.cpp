/*
 * Defines the destructor alone; the binding adds no call to TLordDll.
 */
#include "library/modules/bindings/DllMadrel12a.h"

TDllMadrel12a::~TDllMadrel12a() = default;
