/*
 * Defines the defaulted destructor of TDllHulvo09a outside its class.
 */
#include "library/DllHulvo09a.h"

TDllHulvo09a::~TDllHulvo09a() = default;
