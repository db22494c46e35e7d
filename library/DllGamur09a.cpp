/*
 * Defines the defaulted destructor of TDllGamur09a outside its class.
 */
#include "library/DllGamur09a.h"

TDllGamur09a::~TDllGamur09a() = default;
