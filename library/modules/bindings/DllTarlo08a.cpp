/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTarlo08a.h"

TDllTarlo08a::~TDllTarlo08a() = default;
