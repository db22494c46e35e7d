/*
 * Defines the defaulted destructor of TDllTovrin09a outside its class.
 */
#include "library/DllTovrin09a.h"

TDllTovrin09a::~TDllTovrin09a() = default;
