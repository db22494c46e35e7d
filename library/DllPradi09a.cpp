/*
 * Defines the defaulted destructor of TDllPradi09a outside its class.
 */
#include "library/DllPradi09a.h"

TDllPradi09a::~TDllPradi09a() = default;
