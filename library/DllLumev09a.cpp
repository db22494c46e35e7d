/*
 * Defines the defaulted destructor of TDllLumev09a outside its class.
 */
#include "library/DllLumev09a.h"

TDllLumev09a::~TDllLumev09a() = default;
