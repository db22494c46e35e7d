/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTiral15a.h"

TDllTiral15a::~TDllTiral15a() = default;
