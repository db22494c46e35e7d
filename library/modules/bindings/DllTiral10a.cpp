/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTiral10a.h"

TDllTiral10a::~TDllTiral10a() = default;
