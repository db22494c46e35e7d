/*
 * Defines the defaulted destructor of TDllTiral16a outside its class.
 */
#include "library/DllTiral16a.h"

TDllTiral16a::~TDllTiral16a() = default;
