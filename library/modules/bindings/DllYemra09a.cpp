/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllYemra09a.h"

TDllYemra09a::~TDllYemra09a() = default;
