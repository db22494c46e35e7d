/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTessar12a.h"

TDllTessar12a::~TDllTessar12a() = default;
