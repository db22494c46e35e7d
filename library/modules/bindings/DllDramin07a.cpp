/*
 * Defines the binding's defaulted virtual destructor outside its class.
 */
#include "library/modules/bindings/DllDramin07a.h"

TDllDramin07a::~TDllDramin07a() = default;
