/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllSoval08a.h"

TDllSoval08a::~TDllSoval08a() = default;
