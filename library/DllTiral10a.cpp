/*
 * Defines the defaulted destructor of TDllTiral10a outside its class.
 */
#include "library/DllTiral10a.h"

TDllTiral10a::~TDllTiral10a() = default;
