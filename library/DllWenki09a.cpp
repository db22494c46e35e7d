/*
 * Defines the defaulted destructor of TDllWenki09a outside its class.
 */
#include "library/DllWenki09a.h"

TDllWenki09a::~TDllWenki09a() = default;
