/*
 * Defines the destructor alone; the binding adds no call to TLordDll.
 */
#include "library/modules/bindings/DllLumev08a.h"

TDllLumev08a::~TDllLumev08a() = default;
