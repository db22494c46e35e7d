/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllSoval16a.h"

TDllSoval16a::~TDllSoval16a() = default;
