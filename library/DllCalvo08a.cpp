/*
 * Defines the defaulted destructor of TDllCalvo08a outside its class.
 */
#include "library/DllCalvo08a.h"

TDllCalvo08a::~TDllCalvo08a() = default;
