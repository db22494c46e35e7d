/*
 * Defines the defaulted destructor of TDllDramin07a outside its class.
 */
#include "library/DllDramin07a.h"

TDllDramin07a::~TDllDramin07a() = default;
