/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTiral17a.h"

TDllTiral17a::~TDllTiral17a() = default;
