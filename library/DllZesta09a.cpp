/*
 * Defines the defaulted destructor of TDllZesta09a outside its class.
 */
#include "library/DllZesta09a.h"

TDllZesta09a::~TDllZesta09a() = default;
