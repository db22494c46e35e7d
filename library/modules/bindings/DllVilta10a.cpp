/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllVilta10a.h"

TDllVilta10a::~TDllVilta10a() = default;
