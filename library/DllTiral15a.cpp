/*
 * Defines the defaulted destructor of TDllTiral15a outside its class.
 */
#include "library/DllTiral15a.h"

TDllTiral15a::~TDllTiral15a() = default;
