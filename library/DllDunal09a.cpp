/*
 * Defines the defaulted destructor of TDllDunal09a outside its class.
 */
#include "library/DllDunal09a.h"

TDllDunal09a::~TDllDunal09a() = default;
