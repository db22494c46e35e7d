/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTiral14a.h"

TDllTiral14a::~TDllTiral14a() = default;
