/*
 * Defines the defaulted destructor of TDllTovmar09a outside its class.
 */
#include "library/DllTovmar09a.h"

TDllTovmar09a::~TDllTovmar09a() = default;
