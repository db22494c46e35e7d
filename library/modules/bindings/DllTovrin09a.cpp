/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTovrin09a.h"

TDllTovrin09a::~TDllTovrin09a() = default;
