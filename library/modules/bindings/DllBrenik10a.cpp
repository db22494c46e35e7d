/*
 * Gives the binding's virtual destructor its single, defaulted definition.
 */
#include "library/modules/bindings/DllBrenik10a.h"

TDllBrenik10a::~TDllBrenik10a() = default;
