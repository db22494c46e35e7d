/*
 * Defines the defaulted destructor of TDllYemra09a outside its class.
 */
#include "library/DllYemra09a.h"

TDllYemra09a::~TDllYemra09a() = default;
