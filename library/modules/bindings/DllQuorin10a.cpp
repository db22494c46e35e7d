/*
 * Defines the destructor alone; the binding adds no call to TLordDll.
 */
#include "library/modules/bindings/DllQuorin10a.h"

TDllQuorin10a::~TDllQuorin10a() = default;
