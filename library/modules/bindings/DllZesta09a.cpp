/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllZesta09a.h"

TDllZesta09a::~TDllZesta09a() = default;
