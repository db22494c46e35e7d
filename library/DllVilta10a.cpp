/*
 * Defines the defaulted destructor of TDllVilta10a outside its class.
 */
#include "library/DllVilta10a.h"

TDllVilta10a::~TDllVilta10a() = default;
