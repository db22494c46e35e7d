/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTiral16a.h"

TDllTiral16a::~TDllTiral16a() = default;
