/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTessar10a.h"

TDllTessar10a::~TDllTessar10a() = default;
