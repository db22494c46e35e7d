/*
 * Defines the destructor alone; the binding adds no call to TLordDll.
 */
#include "library/modules/bindings/DllJelko08a.h"

TDllJelko08a::~TDllJelko08a() = default;
