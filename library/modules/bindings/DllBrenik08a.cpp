/*
 * Holds the out-of-line definition of the binding's defaulted virtual destructor.
 */
#include "library/modules/bindings/DllBrenik08a.h"

TDllBrenik08a::~TDllBrenik08a() = default;
