/*
 * Defines the defaulted destructor of TDllSoval08a outside its class.
 */
#include "library/DllSoval08a.h"

TDllSoval08a::~TDllSoval08a() = default;
