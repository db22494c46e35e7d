/*
 * Defines the defaulted destructor of TDllLosmi09a outside its class.
 */
#include "library/DllLosmi09a.h"

TDllLosmi09a::~TDllLosmi09a() = default;
