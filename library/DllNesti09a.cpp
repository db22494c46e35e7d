/*
 * Defines the defaulted destructor of TDllNesti09a outside its class.
 */
#include "library/DllNesti09a.h"

TDllNesti09a::~TDllNesti09a() = default;
