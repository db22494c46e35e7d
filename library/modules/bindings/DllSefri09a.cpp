/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllSefri09a.h"

TDllSefri09a::~TDllSefri09a() = default;
