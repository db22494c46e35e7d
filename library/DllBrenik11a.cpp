/*
 * Defines the defaulted destructor of TDllBrenik11a outside its class.
 */
#include "library/DllBrenik11a.h"

TDllBrenik11a::~TDllBrenik11a() = default;
