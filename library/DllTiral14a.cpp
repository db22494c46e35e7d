/*
 * Defines the defaulted destructor of TDllTiral14a outside its class.
 */
#include "library/DllTiral14a.h"

TDllTiral14a::~TDllTiral14a() = default;
