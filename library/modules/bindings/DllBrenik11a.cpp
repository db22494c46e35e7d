/*
 * Defines the defaulted virtual destructor outside the class body.
 */
#include "library/modules/bindings/DllBrenik11a.h"

TDllBrenik11a::~TDllBrenik11a() = default;
