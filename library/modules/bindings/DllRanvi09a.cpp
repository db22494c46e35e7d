/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllRanvi09a.h"

TDllRanvi09a::~TDllRanvi09a() = default;
