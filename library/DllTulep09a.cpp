/*
 * Defines the defaulted destructor of TDllTulep09a outside its class.
 */
#include "library/DllTulep09a.h"

TDllTulep09a::~TDllTulep09a() = default;
