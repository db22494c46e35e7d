/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTovmar09a.h"

TDllTovmar09a::~TDllTovmar09a() = default;
