/*
 * Defines the defaulted destructor of TDllTessar12a outside its class.
 */
#include "library/DllTessar12a.h"

TDllTessar12a::~TDllTessar12a() = default;
