/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllWenki09a.h"

TDllWenki09a::~TDllWenki09a() = default;
