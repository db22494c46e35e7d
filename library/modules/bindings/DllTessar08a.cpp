/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTessar08a.h"

TDllTessar08a::~TDllTessar08a() = default;
